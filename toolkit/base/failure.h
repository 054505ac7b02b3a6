// The failures that leave an event handler and reach the central error report.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace varnholt::toolkit {

class Failure : public std::exception {
public:
    // kind: the failure's class name ("EConvertError", "EFOpenError", ...); message: UTF-8.
    Failure(std::string kind, std::string message)
        : kind_(std::move(kind)), message_(std::move(message)) {}

    const std::string& kind() const noexcept { return kind_; }
    const std::string& message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string kind_;
    std::string message_;
};

} // namespace varnholt::toolkit
