// Huge field texts: how long the error box that quotes a pasted field of 10 MB takes to come up,
// and how the field itself answers with that text in it, each against the same steps with a
// short text and with a plain line edit measured in the same run. Run on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen bench/bench_huge_text
#include "bench/loadaverage.h"
#include "toolkit/application/application.h"
#include "toolkit/application/errorreport.h"
#include "toolkit/widgets/digitedit.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// Milliseconds from the report to its box on screen; the box is answered at once. Negative
// when no box came up.
double BoxComesUp(const std::string& field) {
    QElapsedTimer clock;
    double shownAfter = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible()) {
            shownAfter = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            poll.stop();
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    poll.start(0);
    clock.start();
    varnholt::toolkit::ReportFailure(varnholt::toolkit::Failure(
        varnholt::toolkit::TFailureKind::EConvertError, "\"" + field + "\" is an invalid integer"));
    return shownAfter;
}

struct FieldTimes {
    double paste = 0;        // Ctrl+V until the field has painted
    double key = 0;          // one cursor key until the field has painted
    double typed = 0;        // one digit typed until the field has painted
    double longestPause = 0; // the longest the event loop stood still while the field idled
    bool measured = false;   // the field showed and took the whole text
};

// The field shown, focused and given the text; then left alone for a few blinks of the cursor
// while a timer counts how long the event loop goes without answering.
template <typename Field> FieldTimes FieldAnswers(Field& field, const QString& text) {
    field.show();
    field.activateWindow();
    field.setFocus();
    FieldTimes times;
    if (!QTest::qWaitForWindowActive(&field)) {
        return times;
    }
    QGuiApplication::clipboard()->setText(text);
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    field.repaint();
    times.paste = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    QTest::keyClick(&field, Qt::Key_Home);
    field.repaint();
    times.key = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    QTest::keyClick(&field, Qt::Key_5);
    field.repaint();
    times.typed = static_cast<double>(clock.nsecsElapsed()) / 1e6;

    constexpr qint64 kIdleMs = 3000;
    QTimer tick;
    qint64 last = 0;
    clock.restart();
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        times.longestPause = std::max(times.longestPause, static_cast<double>(now - last));
        last = now;
    });
    tick.start(10);
    while (clock.elapsed() < kIdleMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // The paste and the digit typed are in it.
    times.measured = field.text().size() == text.size() + 1;
    return times;
}

} // namespace

int main(int argc, char** argv) {
    varnholt::toolkit::Application::SetTitle(QStringLiteral("Varnholt"));
    varnholt::toolkit::Application application(argc, argv);
    std::printf("load average before: %s\n", LoadAverage().c_str());

    std::string digits;
    for (int i = 0; i < 1'000'000; ++i) {
        digits += "0123456789";
    }
    const std::string shortField = "12x";
    BoxComesUp(shortField); // the first box pays for fonts and styles
    const double boxShort = BoxComesUp(shortField);
    const double boxHuge = BoxComesUp(digits);
    if (boxShort <= 0 || boxHuge <= 0) {
        std::fprintf(stderr, "bench_huge_text: the error box did not come up\n");
        return 1;
    }
    std::printf("error box quoting 10 MB: %.1f ms, quoting 3 characters: %.1f ms, ratio %.2f\n",
                boxHuge, boxShort, boxHuge / boxShort);

    const QString huge = QString::fromStdString(digits);
    FieldTimes shortTimes;
    FieldTimes ordinaryTimes;
    FieldTimes hugeTimes;
    {
        varnholt::toolkit::DigitEdit field;
        shortTimes = FieldAnswers(field, huge.left(1000));
    }
    {
        QLineEdit ordinary; // a plain line edit, allowed the same length
        ordinary.setMaxLength(std::numeric_limits<int>::max());
        ordinaryTimes = FieldAnswers(ordinary, huge);
    }
    {
        varnholt::toolkit::DigitEdit field;
        hugeTimes = FieldAnswers(field, huge);
    }
    if (!shortTimes.measured || !ordinaryTimes.measured || !hugeTimes.measured) {
        std::fprintf(stderr, "bench_huge_text: a field did not show or did not take the paste\n");
        return 1;
    }
    std::printf("paste of 10 MB: %.1f ms, of 1 KB: %.1f ms, ratio %.0f; "
                "plain line edit with 10 MB: %.0f ms, ratio to it %.2g\n",
                hugeTimes.paste, shortTimes.paste, hugeTimes.paste / shortTimes.paste,
                ordinaryTimes.paste, hugeTimes.paste / ordinaryTimes.paste);
    std::printf("a cursor key with 10 MB in the field: %.1f ms, with 1 KB: %.1f ms, ratio %.0f; "
                "plain line edit with 10 MB: %.0f ms, ratio to it %.2g\n",
                hugeTimes.key, shortTimes.key, hugeTimes.key / shortTimes.key, ordinaryTimes.key,
                hugeTimes.key / ordinaryTimes.key);
    std::printf("a digit typed with 10 MB in the field: %.1f ms, with 1 KB: %.1f ms, ratio %.0f; "
                "plain line edit with 10 MB: %.0f ms, ratio to it %.2g\n",
                hugeTimes.typed, shortTimes.typed, hugeTimes.typed / shortTimes.typed,
                ordinaryTimes.typed, hugeTimes.typed / ordinaryTimes.typed);
    std::printf("longest pause of the event loop, focused field left alone for 3 s: with 10 MB "
                "%.0f ms, with 1 KB %.0f ms, ratio %.1f; plain line edit with 10 MB %.0f ms\n",
                hugeTimes.longestPause, shortTimes.longestPause,
                hugeTimes.longestPause / shortTimes.longestPause, ordinaryTimes.longestPause);
    std::printf("load average after: %s\n", LoadAverage().c_str());
    return 0;
}
