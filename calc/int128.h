// 128-bit integers for the calculation's exact intermediates (products of 32-bit values with
// counts beyond 2^32, and the tenths of such quotients).
#pragma once

namespace varnholt::calc {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

} // namespace varnholt::calc
