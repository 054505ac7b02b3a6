// The banner over the heading: the greeting's timeline, and the farewell with close requests
// nested inside it.
#include "tests/support/find.h"
#include "tests/support/testmain.h"
#include "tests/support/windows.h"
#include "toolkit/base/tickcount.h"
#include "toolkit/widgets/digitedit.h"
#include "ui/main/form1.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

using varnholt::testsupport::Find;
using varnholt::testsupport::ProgramWindows;
using varnholt::ui::Form1;
using varnholt::ui::TForm1;
using varnholt::ui::Zaehler;

namespace {
struct BannerState {
    bool visible = false;
    QString text;
    bool terminated = false;
};
} // namespace

class TestBanner : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { VARNHOLT_VERIFY_NO_WINDOW_LEFT(); }

    void greetingEndsOnTheThirdTick() {
        const ProgramWindows windows(false);
        QVERIFY(ProgramWindows::ShowMainWindow());
        auto* banner = Find<QLabel>(Form1, "Label12");
        auto* timer = Find<QTimer>(Form1, "Timer1");
        QCOMPARE(banner->text(), QStringLiteral("Katzenkopf ?"));
        for (int tick = 1; tick <= 2; ++tick) {
            QTRY_COMPARE_WITH_TIMEOUT(Zaehler, tick, 5000);
            QVERIFY(banner->isVisible());
            QVERIFY(timer->isActive());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!banner->isVisible(), 5000);
        QCOMPARE(Zaehler, 0);
        QVERIFY(!timer->isActive());
        // Nothing is left to bring the banner back: no timer of the window runs, and what was
        // already posted leaves it hidden.
        for (const QTimer* other : Form1->findChildren<QTimer*>()) {
            QVERIFY2(!other->isActive(), qPrintable(other->objectName()));
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(Zaehler, 0);
        QVERIFY(!banner->isVisible());
    }

    // Closed while the greeting still runs: the banner says farewell at once, the greeting's
    // third tick still hides it and stops the timer, and the wait goes on to its end. A window
    // other than the main window (here there is none) only hides when closed.
    void closedDuringTheGreeting() {
        TForm1 window;
        window.show();
        auto* banner = Find<QLabel>(&window, "Label12");
        auto* timer = Find<QTimer>(&window, "Timer1");
        QTRY_COMPARE_WITH_TIMEOUT(Zaehler, 1, 5000);
        std::uint32_t now = 0;
        varnholt::toolkit::SetTickSource([&] { return now; });
        BannerState atThirdTick;
        bool hiddenBeforeTheWaitEnded = false;
        bool farewellRunning = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!farewellRunning && banner->text() == QStringLiteral("Sück davon !")) {
                farewellRunning = true;
                QVERIFY(banner->isVisible());
            }
            if (farewellRunning && !timer->isActive() && now == 0) {
                atThirdTick = {banner->isVisible(), banner->text(), false};
                hiddenBeforeTheWaitEnded = !window.isVisible();
                now = 2000;
            }
        });
        watch.start(20);
        window.close();
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 10000);
        varnholt::toolkit::SetTickSource({});
        QVERIFY(farewellRunning);
        QVERIFY2(!atThirdTick.visible, "the third tick left the banner on");
        QCOMPARE(atThirdTick.text, QStringLiteral("Sück davon !"));
        QVERIFY2(!hiddenBeforeTheWaitEnded, "the window closed before the wait was over");
        QCOMPARE(Zaehler, 0);
        QVERIFY(!banner->isVisible());
        QVERIFY(!varnholt::toolkit::Application::Instance()->Terminated());
    }

    // Close requests in a stream, as a held Alt+F4 sends them, from the window manager: the
    // window goes 2000 ms after the last request, however many came, and the requests do not
    // pile up on the stack. The clock moves only when the test says.
    void streamOfCloseRequests_data() {
        QTest::addColumn<QList<int>>("requests"); // the clock's times of the requests
        QTest::addColumn<int>("endsAt");
        const auto every = [](int from, int to, int step) {
            QList<int> times;
            for (int at = from; at <= to; at += step) {
                times << at;
            }
            return times;
        };
        QTest::newRow("one request") << QList<int>{0} << 2000;
        QTest::newRow("two requests 1 s apart") << QList<int>{0, 1000} << 3000;
        QTest::newRow("a third request during the second farewell")
            << QList<int>{0, 800, 1500} << 3500;
        QTest::newRow("50 requests within a second") << every(0, 980, 20) << 2980;
        QTest::newRow("key repeats for 4 s") << every(0, 3990, 10) << 5990;
        QTest::newRow("two bursts 1.5 s apart")
            << every(0, 300, 20) + every(1800, 2100, 20) << 4100;
    }
    void streamOfCloseRequests() {
        QFETCH(QList<int>, requests);
        QFETCH(int, endsAt);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* banner = Find<QLabel>(&window, "Label12");
        std::uint32_t now = 0;
        varnholt::toolkit::SetTickSource([&] { return now; });

        // Where on the stack each request was taken in: one more nested farewell per request
        // would move it further down every time.
        std::vector<std::uintptr_t> stackAt;
        const auto request = [&] {
            const int onTheStack = 0;
            stackAt.push_back(reinterpret_cast<std::uintptr_t>(&onTheStack));
            QCloseEvent windowManagerClose;
            QCoreApplication::sendEvent(window.windowHandle(), &windowManagerClose);
        };
        qsizetype next = 0;
        int hiddenAt = -1;
        bool farewellSeenUntilTheEnd = true;
        QTimer clock;
        connect(&clock, &QTimer::timeout, this, [&] {
            if (hiddenAt < 0 && !window.isVisible()) {
                hiddenAt = static_cast<int>(now);
                return;
            }
            if (next > 0 && now < static_cast<std::uint32_t>(endsAt) &&
                (!banner->isVisible() || banner->text() != QStringLiteral("Sück davon !"))) {
                farewellSeenUntilTheEnd = false;
            }
            while (next < requests.size() && static_cast<int>(now) >= requests[next]) {
                ++next;
                QMetaObject::invokeMethod(this, request, Qt::QueuedConnection);
            }
            now += 10;
        });
        clock.start(1);
        QTRY_VERIFY_WITH_TIMEOUT(hiddenAt >= 0, 60000);
        clock.stop();
        varnholt::toolkit::SetTickSource({});

        QCOMPARE(stackAt.size(), static_cast<std::size_t>(requests.size()));
        QVERIFY2(farewellSeenUntilTheEnd, "the farewell was off before the last wait ended");
        QVERIFY2(hiddenAt >= endsAt && hiddenAt <= endsAt + 50,
                 qPrintable(QStringLiteral("the window went at %1 ms").arg(hiddenAt)));
        const auto [lowest, highest] = std::minmax_element(stackAt.begin(), stackAt.end());
        QVERIFY2(
            *highest - *lowest < 64 * 1024,
            qPrintable(
                QStringLiteral("the requests took %1 bytes of stack").arg(*highest - *lowest)));
        QVERIFY(!banner->isVisible());
    }

    // Closed by the close box, then again by "Programm beenden" and by the window manager
    // during the farewell: the second request runs a farewell of its own inside the first, the
    // third starts that inner wait over, the window still works meanwhile, and the program
    // ends when the last wait is over.
    void nestedFarewells() {
        const ProgramWindows windows(false);
        QVERIFY(ProgramWindows::ShowMainWindow());
        // After the greeting, whose third tick would hide the banner in the middle.
        QTRY_VERIFY_WITH_TIMEOUT(!Find<QLabel>(Form1, "Label12")->isVisible(), 10000);
        std::uint32_t now = 0;
        varnholt::toolkit::SetTickSource([&] { return now; });
        auto* application = varnholt::toolkit::Application::Instance();
        auto* banner = Find<QLabel>(Form1, "Label12");

        std::map<std::uint32_t, BannerState> seen;
        const auto look = [&](std::uint32_t at) {
            return [&, at] {
                seen[at] = {banner->isVisible(), banner->text(), application->Terminated()};
            };
        };
        QString resultDuringFarewell;
        struct Step {
            std::uint32_t at;
            std::function<void()> action;
        };
        std::vector<Step> steps = {
            {300,
             [&] {
                 QTest::keyClicks(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit1"), "12");
                 QTest::keyClicks(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit3"), "1000");
                 QTest::mouseClick(Find<QPushButton>(Form1, "ToggleBox1"), Qt::LeftButton);
                 resultDuringFarewell = Find<QLabel>(Form1, "Label11")->text();
             }},
            {500, look(500)},
            {800,
             [&] {
                 Find<QAction>(Form1, "MenuItem4")->trigger();
             }},
            {1500,
             [&] {
                 QCloseEvent windowManagerClose;
                 QCoreApplication::sendEvent(Form1->windowHandle(), &windowManagerClose);
             }},
            {2200, look(2200)},
            {2900, look(2900)},
            {3400, look(3400)},
        };
        std::uint32_t terminatedAt = 0;
        // Moves the clock on by 50 ms every 5 ms and runs each step once its time has come,
        // from an event of its own, as input would arrive.
        QTimer clock;
        connect(&clock, &QTimer::timeout, this, [&] {
            now += 50;
            for (auto step = steps.begin(); step != steps.end();) {
                if (step->at <= now) {
                    QMetaObject::invokeMethod(this, step->action, Qt::QueuedConnection);
                    step = steps.erase(step);
                } else {
                    ++step;
                }
            }
            if (terminatedAt == 0 && application->Terminated()) {
                terminatedAt = now;
            }
        });
        clock.start(5);

        Form1->close();
        QTRY_VERIFY_WITH_TIMEOUT(application->Terminated(), 30000);
        clock.stop();
        // The waits may all have returned before the clock's next move.
        if (terminatedAt == 0) {
            terminatedAt = now;
        }
        varnholt::toolkit::SetTickSource({});

        QCOMPARE(resultDuringFarewell, QStringLiteral("7 Stäbe mit einen Abstand von 114,5mm"));
        for (std::uint32_t at : {500u, 2200u, 2900u, 3400u}) {
            QVERIFY2(seen.count(at) == 1, qPrintable(QString("no look at %1 ms").arg(at)));
            QVERIFY2(seen[at].visible && !seen[at].terminated,
                     qPrintable(QString("farewell over at %1 ms").arg(at)));
            QCOMPARE(seen[at].text, QStringLiteral("Sück davon !"));
        }
        QVERIFY2(terminatedAt >= 3500 && terminatedAt <= 3700,
                 qPrintable(QString("ended at %1 ms").arg(terminatedAt)));
        QVERIFY(!banner->isVisible());
        // The window is left to the application object, which destroys it at the end.
        QVERIFY(Form1->isVisible());
    }
};

VARNHOLT_TEST_MAIN(TestBanner)

#include "test_banner.moc"
