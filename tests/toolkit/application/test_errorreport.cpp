// The error box, the message box, and how failures that leave a handler reach them.
#include "tests/support/modalbox.h"
#include "tests/support/testmain.h"
#include "toolkit/application/errorreport.h"
#include "toolkit/application/messagebox.h"

#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

using varnholt::testsupport::BoxAnswer;
using varnholt::testsupport::kCloseBox;
using varnholt::testsupport::kErrorBoxTail;
using varnholt::testsupport::kPressEscape;
using varnholt::toolkit::Failure;

namespace {

// Run as a child process: reports a failure, answers "Abort", and would say so if the
// program went on afterwards.
int AbortChild(int argc, char** argv) {
    // The title is set before the Application exists, as main does for the normal run. The box
    // tests in this class then expect it as the box's title.
    varnholt::toolkit::Application::SetTitle(QStringLiteral("Varnholt"));
    varnholt::toolkit::Application application(argc, argv);
    // The answer has to be in place before the failure is reported, because ReportFailure does not
    // return while its box is open, and nothing after it could press the button.
    const BoxAnswer answer(QStringLiteral("Abort"));
    varnholt::toolkit::ReportFailure(
        Failure(varnholt::toolkit::TFailureKind::EDivByZero, "Division by zero"));
    // This runs only if ReportFailure comes back after "Abort". Both the printed line and the exit
    // code 3 then give it away, since the parent test expects empty output and exit code 0.
    std::puts("went on after Abort");
    return 3;
}
// Run as a child process: a widget whose key handler fails without a guard of its own.
int UnguardedChild(int argc, char** argv) {
    varnholt::toolkit::Application::SetTitle(QStringLiteral("Varnholt"));
    varnholt::toolkit::Application application(argc, argv);
    // The override throws straight into Qt's event dispatch without going through RunHandler,
    // which is the situation this child exists to produce.
    struct Unguarded : QWidget {
        void keyPressEvent(QKeyEvent*) override {
            throw Failure(varnholt::toolkit::TFailureKind::EConvertError,
                          "\"x\" is an invalid integer");
        }
    } widget;
    const BoxAnswer answer(QStringLiteral("OK"));
    // The exception starts inside this call. Nothing in this function catches it, so the child can
    // get to the lines below only if the toolkit stops the exception on its way through the event
    // dispatch.
    QTest::keyClick(&widget, Qt::Key_X);
    // The box may open later from the event loop, so the wait keeps events running until the
    // answer has seen it. It gives up after 10 seconds, well inside the 20 seconds the parent
    // allows, so a missing box ends as exit code 1 and not as a parent timeout.
    if (!QTest::qWaitFor([&] { return answer.seen().shown; }, 10000)) {
        return 1;
    }
    // The parent compares this output exactly: the text of the box in UTF-8, a line break, then
    // "went on" as proof that control came back here.
    std::printf("%s\nwent on\n", answer.seen().text.toUtf8().constData());
    return 0;
}
} // namespace

// All tests here share the one Application built in main. A box left open or a report left queued
// would therefore reach the next test, which is why the queued tests end by waiting until no modal
// widget is active.
class TestErrorReport : public QObject {
    Q_OBJECT

private slots:
    void reportText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a full stop is appended")
            << "Division by zero" << QString("Division by zero." + kErrorBoxTail);
        QTest::newRow("an existing full stop is kept")
            << "Unknown picture format." << QString("Unknown picture format." + kErrorBoxTail);
        // Only a full stop counts as an end of sentence. Text ending in "!" comes out with "!.",
        // and that odd pair is the expected result.
        QTest::newRow("an exclamation mark still gets a full stop")
            << "UCS-2LE document encoding not supported!"
            << QString("UCS-2LE document encoding not supported!." + kErrorBoxTail);
        // The message goes into Failure as UTF-8 through toStdString, so the two bytes of ß must
        // come back as one character.
        QTest::newRow("quotes and umlauts pass through")
            << "\"Maß\" is an invalid integer"
            << QString("\"Maß\" is an invalid integer." + kErrorBoxTail);
    }

    // The fixed tail follows the full stop, so the order checked is message, full stop if none is
    // there, tail.
    void reportText() {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QCOMPARE(varnholt::toolkit::FailureReportText(Failure(
                     varnholt::toolkit::TFailureKind::EConvertError, message.toStdString())),
                 expected);
    }

    // Long messages keep 60 UTF-16 code units at the start and at the end, cut between whole
    // characters; a pasted field of megabytes is quoted that way.
    void longMessagesAreShortenedInTheMiddle_data() {
        // The expected texts hold the full stop but not the tail, which the test function adds.
        // The full stop is appended after shortening and does not count towards the 60 units at
        // the end.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        const QString digits = QStringLiteral("0123456789").repeated(1'000'000);
        // The first 60 units are the quote and 59 digits. The last 60 are 37 digits and the 23
        // units of the closing quote with " is an invalid integer".
        QTest::newRow("10 MB of digits")
            << "\"" + digits + "\" is an invalid integer"
            << "\"" + digits.left(59) + "…" + digits.right(37) + "\" is an invalid integer.";
        // 121 is 60 + 1 + 60, the length a shortened message has itself, so shortening would save
        // nothing here. With 122 units the middle two give way to the one ellipsis.
        const QString limit = QString(121, u'7');
        QTest::newRow("121 code units stay whole") << limit << limit + ".";
        QTest::newRow("122 are shortened")
            << limit + "8" << QString(60, u'7') + "…" + QString(59, u'7') + "8.";
        // "x" and then e with a combining acute accent: the 60th code unit is an accent.
        const QString accented = "x" + QStringLiteral("e\u0301").repeated(100);
        // A cut after exactly 60 units would part an e from its accent, so the start gives up one
        // unit: 1 + 29 * 2 = 59. The end needs no such step, because 60 units are 30 whole pairs.
        QTest::newRow("an accent stays with its letter")
            << accented
            << "x" + QStringLiteral("e\u0301").repeated(29) + "…" +
                   QStringLiteral("e\u0301").repeated(30) + ".";
        const QString emoji = QStringLiteral("\U0001F528"); // a hammer, two code units
        // The arithmetic is that of the accent row, but here the pair is a surrogate pair. Cutting
        // it would leave half a character, which is not valid UTF-16.
        QTest::newRow("a character beyond the basic plane is not split")
            << "x" + emoji.repeated(100)
            << "x" + emoji.repeated(29) + "…" + emoji.repeated(30) + ".";
    }
    void longMessagesAreShortenedInTheMiddle() {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QCOMPARE(varnholt::toolkit::FailureReportText(Failure(
                     varnholt::toolkit::TFailureKind::EConvertError, message.toStdString())),
                 expected + kErrorBoxTail);
    }

    // The error box has two buttons, so Esc could mean either. The second row pins it to OK: were
    // it taken as "Abort", the test program itself would end.
    void errorBox_data() {
        QTest::addColumn<QString>("reply");
        QTest::newRow("OK button") << QStringLiteral("OK");
        QTest::newRow("Esc answers OK") << kPressEscape;
    }
    void errorBox() {
        QFETCH(QString, reply);
        const BoxAnswer answer(reply);
        // The message carries markup on purpose. The box must hold the tags as plain characters of
        // its text, neither removed nor escaped.
        varnholt::toolkit::ReportFailure(Failure(varnholt::toolkit::TFailureKind::EConvertError,
                                                 "\"<b>x</b>\" is an invalid integer"));
        QVERIFY(answer.seen().shown);
        QCOMPARE(answer.seen().title, QStringLiteral("Varnholt"));
        QCOMPARE(answer.seen().icon, QMessageBox::Critical);
        QCOMPARE(answer.seen().text,
                 QString("\"<b>x</b>\" is an invalid integer." + kErrorBoxTail));
        QCOMPARE(answer.seen().buttons, QStringList({"OK", "Abort"}));
        QCOMPARE(answer.seen().defaultButton, QStringLiteral("OK"));
    }

    // "Abort" ends the whole process, so it can't be tried in the test program itself. The test
    // starts its own executable again and judges the exit from outside.
    void abortEndsTheProgramAtOnce() {
        QProcess child;
        // The child gets a copy of the full environment with one variable added, so settings this
        // run depends on, such as the Qt platform, hold for the child too.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VARNHOLT_TEST_CHILD", "abort");
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // Exit code 0 together with empty output shows that the child ended inside ReportFailure.
        // Had it returned, the code would be 3 and the output would hold a line.
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardOutput(), QByteArray());
    }

    // With a single button there is one possible answer, so the button, Esc and the close box must
    // all end the call.
    void messageBox_data() {
        QTest::addColumn<QString>("reply");
        QTest::newRow("OK button") << QStringLiteral("OK");
        QTest::newRow("Esc") << kPressEscape;
        QTest::newRow("close box") << kCloseBox;
    }
    void messageBox() {
        QFETCH(QString, reply);
        const BoxAnswer answer(reply);
        varnholt::toolkit::ShowMessage(QStringLiteral("Bitte ALLE Felder aufüllen"));
        QVERIFY(answer.seen().shown);
        QCOMPARE(answer.seen().title, QStringLiteral("Varnholt"));
        QCOMPARE(answer.seen().icon, QMessageBox::NoIcon);
        QCOMPARE(answer.seen().text, QStringLiteral("Bitte ALLE Felder aufüllen"));
        QCOMPARE(answer.seen().buttons, QStringList({"OK"}));
    }

    // While a box is open the windows take no input, but timers keep running.
    // Both boxes are dialogs: a title and a close box, neither minimise nor maximise.
    void boxesAreDialogs_data() {
        QTest::addColumn<bool>("error");
        QTest::newRow("notice") << false;
        QTest::newRow("error box") << true;
    }
    void boxesAreDialogs() {
        QFETCH(bool, error);
        Qt::WindowFlags flags;
        QTimer poll;
        // The timer has to run before the box opens, because the call that opens it blocks. Early
        // ticks may find no modal widget or one not yet visible, and they leave the work to a
        // later tick.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible()) {
                // Polling stops before Esc is sent, so no later tick sends a second key. The flags
                // are copied out now because the box is closed by the time they are compared.
                poll.stop();
                flags = box->windowFlags();
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        poll.start(5);
        if (error) {
            varnholt::toolkit::ReportFailure(
                Failure(varnholt::toolkit::TFailureKind::EDivByZero, "Division by zero"));
        } else {
            varnholt::toolkit::ShowMessage(QStringLiteral("Bitte ALLE Felder aufüllen"));
        }
        // The mask cuts away the hint bits and leaves the window type. Comparing for equality
        // matters, since the type values share bits and a single flag test could match another
        // type.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    }

    void openBoxBlocksInputNotTimers() {
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("Berechnen"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicks(button, &QPushButton::clicked);
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(10);
        // A click through the window system, which is where a modal box blocks it.
        const auto clickButton = [&] {
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                              button->geometry().center());
        };
        // The click falls due while ShowMessage below is blocking, so it can be delivered only by
        // the event loop that runs for the open box.
        QTimer::singleShot(100, clickButton);
        const BoxAnswer answer(QStringLiteral("OK"), 300);
        varnholt::toolkit::ShowMessage(QStringLiteral("offen"));
        QCOMPARE(clicks.count(), 0);
        QVERIFY2(ticks > 0, "no timer tick while the box was open");
        // The same click at the same place now counts. This proves that the position hits the
        // button and that the zero above was due to the open box.
        clickButton();
        QCOMPARE(clicks.count(), 1);
    }

    void failureLeavingAHandlerIsReported_data() {
        QTest::addColumn<bool>("ourFailure");
        QTest::addColumn<QString>("expectedText");
        QTest::newRow("our failure") << true << QString("Division by zero." + kErrorBoxTail);
        QTest::newRow("a standard exception")
            << false << QString("vector::at out of range." + kErrorBoxTail);
    }
    void failureLeavingAHandlerIsReported() {
        QFETCH(bool, ourFailure);
        QFETCH(QString, expectedText);
        const BoxAnswer answer(QStringLiteral("OK"));
        // RunHandler is the guard a handler is expected to use. Both kinds of exception must stop
        // in it and be shown before it returns, since the answer is checked straight afterwards.
        varnholt::toolkit::RunHandler([&] {
            if (ourFailure) {
                throw Failure(varnholt::toolkit::TFailureKind::EDivByZero, "Division by zero");
            }
            throw std::out_of_range("vector::at out of range");
        });
        QVERIFY(answer.seen().shown);
        QCOMPARE(answer.seen().text, expectedText);
    }

    // The last resort for a handler that forgot its guard: the failure still reaches the box
    // and the program goes on. Run in a child process, because a failure that crosses Qt's
    // frames skips their clean-up and leaks.
    void unguardedEventHandlerIsReported() {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VARNHOLT_TEST_CHILD", "unguarded");
        // This matters in a build with AddressSanitizer, where the leak described above would make
        // the child exit with an error code and fail the last check. It replaces any options
        // inherited from the environment.
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()),
                 "\"x\" is an invalid integer." + kErrorBoxTail + "\nwent on\n");
        QCOMPARE(child.exitCode(), 0);
    }

    void queuedReportOpensFromTheEventLoop() {
        varnholt::toolkit::QueueFailureReport(
            Failure(varnholt::toolkit::TFailureKind::EInvalidGraphic, "Unknown picture format"));
        // Queueing must return without opening anything. No events are processed between the call
        // and this line, so the answer object created next is still in time.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        const BoxAnswer answer(QStringLiteral("OK"));
        QTRY_VERIFY(answer.seen().shown);
        QCOMPARE(answer.seen().text, QString("Unknown picture format." + kErrorBoxTail));
        // The box can still be closing when the answer has been noted, so the test waits until it
        // is gone before the next one starts.
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // A showing that never runs (its call taken from the event queue here) must not silence
    // the reports after it: the next report shows the one before it too, in order.
    void lostShowingSilencesNothing() {
        using varnholt::toolkit::TFailureKind;
        QStringList textsAnswered;
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible()) {
                textsAnswered << box->text();
                QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
            }
        });
        answerer.start(5);
        varnholt::toolkit::QueueFailureReport(Failure(TFailureKind::EInvalidGraphic, "first"));
        // This removes the queued call that would have shown "first", which is how the showing
        // gets lost. The report itself must still be held elsewhere, or "second" could not bring
        // it along.
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        varnholt::toolkit::QueueFailureReport(Failure(TFailureKind::EInvalidGraphic, "second"));
        QTRY_COMPARE(textsAnswered,
                     QStringList({"first." + kErrorBoxTail, "second." + kErrorBoxTail}));
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // A failure reported while the error box is open opens a box of its own above it;
    // answering both with OK goes on.
    void failureWhileTheBoxIsOpen() {
        QStringList textsAnswered;
        // The active modal widget is the uppermost box, so each call answers whichever box is on
        // top at that moment. The first button is OK.
        const auto answerTopBox = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            textsAnswered << box->text();
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        };
        QTimer::singleShot(50, [] {
            varnholt::toolkit::QueueFailureReport(Failure(
                varnholt::toolkit::TFailureKind::EFOpenError, "Unable to open file \"a.png\""));
        });
        // The second failure is queued at 50 ms, while the first box is open. The answer at 300 ms
        // meets the upper box and the one at 500 ms the lower, so the texts arrive in reverse
        // order of the failures.
        QTimer::singleShot(300, answerTopBox);
        QTimer::singleShot(500, answerTopBox);
        varnholt::toolkit::ReportFailure(
            Failure(varnholt::toolkit::TFailureKind::EDivByZero, "Division by zero"));
        QCOMPARE(textsAnswered, QStringList({"Unable to open file \"a.png\"." + kErrorBoxTail,
                                             "Division by zero." + kErrorBoxTail}));
    }
};

// The child modes are picked before any Application is built, because each child function builds
// its own and a process may have just one. The choice travels in the environment, which leaves the
// arguments free for Qt Test.
int main(int argc, char** argv) {
    if (qEnvironmentVariable("VARNHOLT_TEST_CHILD") == "abort") {
        return AbortChild(argc, argv);
    }
    if (qEnvironmentVariable("VARNHOLT_TEST_CHILD") == "unguarded") {
        return UnguardedChild(argc, argv);
    }
    varnholt::toolkit::Application::SetTitle(QStringLiteral("Varnholt"));
    varnholt::toolkit::Application application(argc, argv);
    TestErrorReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_errorreport.moc"
