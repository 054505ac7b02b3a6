#include "toolkit/application/delay.h"

#include "toolkit/base/tickcount.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstdint>

namespace varnholt::toolkit {

namespace {
std::int32_t Elapsed(std::uint32_t start, std::uint32_t stop) {
    // Unsigned subtraction wraps modulo 2^32; the conversion to signed is modular as well.
    return static_cast<std::int32_t>(stop - start);
}
} // namespace

void Delay(std::int32_t milliseconds) {
    const std::uint32_t start = GetTickCount();
    QTimer timeLeft;
    timeLeft.setSingleShot(true);
    timeLeft.setTimerType(Qt::PreciseTimer);
    for (;;) {
        const std::int32_t elapsed = Elapsed(start, GetTickCount());
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (elapsed >= milliseconds) {
            return;
        }
        // The timer wakes the wait when the time is up and no other event came first.
        const std::int64_t left = std::int64_t{milliseconds} - elapsed;
        timeLeft.start(static_cast<int>(std::min<std::int64_t>(left, INT32_MAX)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

} // namespace varnholt::toolkit
