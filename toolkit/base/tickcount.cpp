#include "toolkit/base/tickcount.h"

#include <chrono>
#include <utility>

namespace varnholt::toolkit {

namespace {
std::function<std::uint32_t()>& Source() {
    static std::function<std::uint32_t()> source;
    return source;
}

std::uint32_t SystemTicks() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    // The low 32 bits: conversion to an unsigned type is taken modulo 2^32.
    return static_cast<std::uint32_t>(milliseconds);
}
} // namespace

std::uint32_t GetTickCount() {
    return Source() ? Source()() : SystemTicks();
}

void SetTickSource(std::function<std::uint32_t()> source) {
    Source() = std::move(source);
}

} // namespace varnholt::toolkit
