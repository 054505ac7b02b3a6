// Delay, a wait of a given time on the GUI thread (the farewell waits with it), and the same
// wait that a second close request can start over.
#pragma once

#include <cstdint>

namespace varnholt::toolkit {

// Waits the given milliseconds while dispatching events, so the windows stay responsive.
// The tick count is read before each dispatch and the wait ends once the signed 32-bit
// difference to the start reaches the time, so a wrap of the tick count changes nothing;
// there is at least one dispatch (also for 0 or less) and one more after the time is up.
// Between dispatches it sleeps until the next event or the time left, not spinning.
void Delay(std::int32_t milliseconds);

// A Delay that a handler dispatched inside it may start over.
class RestartableDelay {
public:
    explicit RestartableDelay(std::int32_t milliseconds) : milliseconds_(milliseconds) {}
    RestartableDelay(const RestartableDelay&) = delete;
    RestartableDelay& operator=(const RestartableDelay&) = delete;

    // Waits as Delay does.
    void Run();
    // The wait now lasts its full time from this moment on.
    void Restart();

private:
    std::int32_t milliseconds_;
    std::uint32_t start_ = 0;
};

} // namespace varnholt::toolkit
