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
    RestartableDelay(milliseconds).Run();
}

void RestartableDelay::Run() {
    start_ = GetTickCount();
    QTimer timeLeft;
    timeLeft.setSingleShot(true);
    timeLeft.setTimerType(Qt::PreciseTimer);
    std::uint32_t stop = GetTickCount();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (Elapsed(start_, stop) >= milliseconds_) {
            return;
        }
        // The time left is reckoned from a new reading: a handler just dispatched may have
        // run for long (a nested wait, a message box), and sleeping on the reading from
        // before it would keep the wait going until some unrelated event came.
        stop = GetTickCount();
        const std::int64_t left = std::int64_t{milliseconds_} - Elapsed(start_, stop);
        if (left > 0) {
            // The timer wakes the wait when the time is up and no other event came first.
            timeLeft.start(static_cast<int>(std::min<std::int64_t>(left, INT32_MAX)));
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            stop = GetTickCount();
        }
    }
}

void RestartableDelay::Restart() {
    start_ = GetTickCount();
}

} // namespace varnholt::toolkit
