// Delay against a clock the test controls: when it ends, that it dispatches, that a wrap of
// the 32-bit tick count changes nothing, and a wait started over from inside.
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

    // A handler dispatched inside the wait that runs past its end (a nested wait, a message
    // box) lets the wait return right after it, not only at some later, unrelated event.
    void returnsRightAfterAHandlerThatOutlastsIt() {
        std::uint32_t now = 0;
        varnholt::toolkit::SetTickSource([&] { return now; });
        QMetaObject::invokeMethod(
            this, [&] { now = 2'000'000'000u; }, Qt::QueuedConnection);
        // Without a fresh reading the wait would sleep for its whole time, until this wakes it.
        bool wokenByTheTripwire = false;
        QTimer tripwire;
        tripwire.setSingleShot(true);
        connect(&tripwire, &QTimer::timeout, this, [&] { wokenByTheTripwire = true; });
        tripwire.start(60000);
        varnholt::toolkit::Delay(1'000'000'000);
        QVERIFY2(!wokenByTheTripwire, "the wait slept on after the handler had outlasted it");
        QCOMPARE(now, 2'000'000'000u);
    }

    // A handler inside the wait may start it over: it then lasts its full time from there.
    void restartedFromInside_data() {
        QTest::addColumn<QList<quint32>>("restarts"); // clock readings at which it starts over
        QTest::addColumn<quint32>("endsAt");
        QTest::newRow("not restarted") << QList<quint32>{} << 2000u;
        QTest::newRow("restarted at once") << QList<quint32>{0} << 2000u;
        QTest::newRow("restarted half way") << QList<quint32>{1000} << 3000u;
        QTest::newRow("restarted again and again") << QList<quint32>{500, 1900, 3800} << 5800u;
        QTest::newRow("restarted across the wrap of the tick count")
            << QList<quint32>{0xFFFFFF00u} << 0x6D0u;
    }
    void restartedFromInside() {
        QFETCH(QList<quint32>, restarts);
        QFETCH(quint32, endsAt);
        const std::uint32_t start =
            restarts.isEmpty() || restarts.front() < 0x80000000u ? 0u : restarts.front() - 100u;
        SteppingClock clock{start, 10};
        varnholt::toolkit::SetTickSource([&] { return clock.now; });
        varnholt::toolkit::RestartableDelay wait(2000);
        qsizetype next = 0;
        QTimer step;
        connect(&step, &QTimer::timeout, this, [&] {
            if (next < restarts.size() && clock.now == restarts[next]) {
                ++next;
                wait.Restart();
            }
            clock.now += 10;
        });
        step.start(0);
        wait.Run();
        QCOMPARE(next, restarts.size());
        // The wait sees the clock once per step, so it ends within one step of the time.
        QVERIFY2(clock.now - endsAt <= 10u,
                 qPrintable(QStringLiteral("ended at %1").arg(clock.now)));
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
