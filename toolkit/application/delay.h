#pragma once

#include <cstdint>

namespace varnholt::toolkit {

// Waits the given milliseconds while dispatching events, so the windows stay responsive.
// The tick count is read before each dispatch and the wait ends once the signed 32-bit
// difference to the start reaches the time, so a wrap of the tick count changes nothing;
// there is at least one dispatch (also for 0 or less) and one more after the time is up.
// Between dispatches it sleeps until the next event or the time left, not spinning.
void Delay(std::int32_t milliseconds);

} // namespace varnholt::toolkit
