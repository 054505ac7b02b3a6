// Invariant checks for the fuzz targets: a failed check names itself and aborts, which
// libFuzzer reports as a finding together with the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace varnholt::fuzz {

[[noreturn]] inline void checkFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

} // namespace varnholt::fuzz

#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? static_cast<void>(0)                                                            \
                 : ::varnholt::fuzz::checkFailed(#condition, __FILE__, __LINE__))
