// The system's millisecond tick count, as an unsigned 32-bit value that wraps about every
// 49.7 days, with a seam through which tests put in a clock of their own.
#pragma once

#include <cstdint>
#include <functional>

namespace varnholt::toolkit {

std::uint32_t GetTickCount();

// Replaces the clock behind GetTickCount; an empty function puts the system clock back.
void SetTickSource(std::function<std::uint32_t()> source);

} // namespace varnholt::toolkit
