// 128-bit integers for the calculation's exact intermediates (products of 32-bit values with
// counts beyond 2^32, and the tenths of such quotients).
#pragma once

// GCC and clang have them on 64-bit targets only; debian/control names those architectures.
#ifndef __SIZEOF_INT128__
#error "Varnholt needs a compiler with 128-bit integers (__int128): a 64-bit target."
#endif

namespace varnholt::calc {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

} // namespace varnholt::calc
