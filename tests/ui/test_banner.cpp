// The banner over the heading: the greeting's timeline, and the farewell with close requests
// nested inside it.
#include "tests/support/find.h"
#include "tests/support/testmain.h"
#include "toolkit/base/tickcount.h"
#include "ui/main/form1.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <map>
#include <vector>

using varnholt::testsupport::Find;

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
    void initTestCase() {
        varnholt::toolkit::Application::Instance()->CreateForm(Form1);
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }

    void greetingEndsOnTheThirdTick() {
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
        QTest::qWait(1200);
        QCOMPARE(Zaehler, 0);
        QVERIFY(!banner->isVisible());
    }

    // Closed while the greeting still runs: the banner says farewell at once, the greeting's
    // third tick still hides it and stops the timer, and the wait goes on to its end. A window
    // other than the main window only hides when closed.
    void closedDuringTheGreeting() {
        TForm1 window;
        window.show();
        auto* banner = window.findChild<QLabel*>("Label12");
        auto* timer = window.findChild<QTimer*>("Timer1");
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

    // Closed by the close box, then again by "Programm beenden" and by the window manager
    // during the farewell: each request runs a farewell of its own inside the one before, the
    // window still works meanwhile, and the program ends when the last wait is over.
    void nestedFarewells() {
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
                 QTest::keyClicks(Find<QLineEdit>(Form1, "Edit1"), "12");
                 QTest::keyClicks(Find<QLineEdit>(Form1, "Edit3"), "1000");
                 QTest::mouseClick(Find<QPushButton>(Form1, "ToggleBox1"), Qt::LeftButton);
                 resultDuringFarewell = Find<QLabel>(Form1, "Label11")->text();
             }},
            {500, look(500)},
            {800,
             [&] {
                 Form1->findChild<QAction*>("MenuItem4")->trigger();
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
