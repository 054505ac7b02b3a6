// The failures that leave an event handler and reach the central error report.
#pragma once

#include "toolkit/base/failurekind.h"

#include <exception>
#include <string>
#include <utility>

namespace varnholt::toolkit {

class Failure : public std::exception {
public:
    // message: UTF-8, as the error box shows it (the box adds a missing full stop).
    Failure(TFailureKind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

    TFailureKind kind() const noexcept { return kind_; }
    const std::string& message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    TFailureKind kind_;
    std::string message_;
};

} // namespace varnholt::toolkit
