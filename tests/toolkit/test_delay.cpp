// Delay against a clock the test controls: when it ends, that it dispatches, and that a wrap
// of the 32-bit tick count changes nothing.
#include "tests/support/testmain.h"
#include "toolkit/application/delay.h"
#include "toolkit/base/tickcount.h"

#include <QMetaObject>
#include <QTimer>
#include <chrono>
#include <cstdint>

namespace {
// A clock that moves on by step milliseconds at every reading after the first.
struct SteppingClock {
    std::uint32_t now;
    std::uint32_t step;
    int readings = 0;

    std::uint32_t Read() {
        if (readings++ > 0) {
            now += step; // unsigned: wraps modulo 2^32 as the system count does
        }
        return now;
    }
};
} // namespace

class TestDelay : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { varnholt::toolkit::SetTickSource({}); }

    void endsWhenTheTimeIsUp_data() {
        QTest::addColumn<quint32>("start");
        QTest::addColumn<quint32>("step");
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<int>("expectedReadings");
        // Readings: the start value, then one before each dispatch.
        QTest::newRow("plain wait") << 1000u << 100u << 2000 << 21;
        QTest::newRow("the tick count wraps during the wait") << 0xFFFFFC00u << 100u << 2000 << 21;
        QTest::newRow("the wait ends exactly at the wrap") << 0xFFFFF830u << 100u << 2000 << 21;
        QTest::newRow("a step past the time still ends it") << 0xFFFFFFFFu << 700u << 2000 << 4;
        QTest::newRow("zero dispatches once") << 0xFFFFFFFFu << 100u << 0 << 2;
        QTest::newRow("negative dispatches once") << 5u << 100u << -5 << 2;
    }
    void endsWhenTheTimeIsUp() {
        QFETCH(quint32, start);
        QFETCH(quint32, step);
        QFETCH(int, milliseconds);
        QFETCH(int, expectedReadings);
        SteppingClock clock{start, step};
        varnholt::toolkit::SetTickSource([&] { return clock.Read(); });
        // Keeps an event pending at every moment, so the waits between dispatches end at once.
        QTimer busy;
        busy.start(0);
        varnholt::toolkit::Delay(milliseconds);
        QCOMPARE(clock.readings, expectedReadings);
    }

    // What falls due is handled inside the wait, also for a wait of 0, and the reading that
    // ends the wait is followed by one more dispatch.
    void dispatchesAfterTheLastReading_data() {
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("wait of 0") << 0;
        QTest::newRow("wait of 300") << 300;
    }
    void dispatchesAfterTheLastReading() {
        QFETCH(int, milliseconds);
        bool postedAfterLastReading = false;
        bool delivered = false;
        SteppingClock clock{0, 100};
        varnholt::toolkit::SetTickSource([&] {
            const std::uint32_t now = clock.Read();
            if (!postedAfterLastReading && static_cast<std::int32_t>(now) >= milliseconds &&
                clock.readings > 1) {
                postedAfterLastReading = true;
                QMetaObject::invokeMethod(
                    this, [&] { delivered = true; }, Qt::QueuedConnection);
            }
            return now;
        });
        QTimer busy;
        busy.start(0);
        varnholt::toolkit::Delay(milliseconds);
        QVERIFY(postedAfterLastReading);
        QVERIFY(delivered);
    }

    // With nothing to do, the wait sleeps until the time is up instead of reading the clock
    // over and over.
    void sleepsBetweenDispatches() {
        int readings = 0;
        varnholt::toolkit::SetTickSource([&] {
            ++readings;
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            return static_cast<std::uint32_t>(
                std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        });
        varnholt::toolkit::Delay(200);
        QVERIFY2(readings < 50, qPrintable(QString::number(readings)));
    }
};

VARNHOLT_TEST_MAIN(TestDelay)

#include "test_delay.moc"
