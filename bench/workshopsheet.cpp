// The workshop sheet with 500 bars: how long the dialog takes from being asked for to painted,
// and how long the sheet takes to print to a PDF file, with a stair and a cut list against the
// plain mark-out list (a level railing from the left post, which is what the list showed before
// the sheet had entries) measured in the same run. Run on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen bench/bench_workshop_sheet
#include "calc/workshopsheet.h"

#include "bench/loadaverage.h"
#include "calc/markout.h"
#include "toolkit/application/application.h"
#include "ui/main/markoutdialog.h"
#include "ui/main/markoutsheet.h"

#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// S 0, A 2, G 1002: 500 bars, the most the table lists.
constexpr varnholt::calc::MarkOutDimensions kLongest{0, 2, 1002, 500};
constexpr int kRounds = 9;

varnholt::ui::SheetSettings Stair() {
    varnholt::ui::SheetSettings settings;
    settings.entries.stair = true;
    settings.entries.rise = std::to_string(170);
    settings.entries.going = std::to_string(290);
    settings.entries.cutList = true;
    settings.entries.height = std::to_string(900);
    settings.job = QStringLiteral("Treppe");
    return settings;
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Milliseconds from asking for the dialog to its first complete paint.
double Opens(varnholt::ui::SheetSettings settings) {
    QElapsedTimer clock;
    clock.start();
    varnholt::ui::MarkOutDialog dialog(kLongest, QStringLiteral(","), settings, nullptr);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        std::fprintf(stderr, "the dialog did not show\n");
    }
    dialog.repaint();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Milliseconds to print the sheet of the dialog's entries to a PDF file, sketch and all.
double Prints(varnholt::ui::SheetSettings settings, const QTemporaryDir& folder) {
    varnholt::ui::MarkOutDialog dialog(kLongest, QStringLiteral(","), settings, nullptr);
    QElapsedTimer clock;
    clock.start();
    QPrinter printer(QPrinter::HighResolution);
    varnholt::ui::SetUpMarkOutPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("blatt.pdf")));
    const bool plain = !settings.entries.stair && !settings.entries.cutList;
    varnholt::ui::PrintSheet(dialog.Content(), settings.job, QDate::currentDate(),
                             plain ? QImage() : dialog.SketchImage(printer.resolution()), printer);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    varnholt::toolkit::Application::SetTitle(QStringLiteral("Varnholt"));
    varnholt::toolkit::Application application(argc, argv);
    std::printf("load average before: %s\n", LoadAverage().c_str());
    QTemporaryDir folder;
    Opens(Stair()); // the first dialog pays for fonts and styles

    // Alternated, so that a change in the machine's load falls on both alike.
    std::vector<double> openPlain;
    std::vector<double> openStair;
    std::vector<double> printPlain;
    std::vector<double> printStair;
    for (int round = 0; round < kRounds; ++round) {
        openPlain.push_back(Opens({}));
        openStair.push_back(Opens(Stair()));
    }
    for (int round = 0; round < 3; ++round) {
        printPlain.push_back(Prints({}, folder));
        printStair.push_back(Prints(Stair(), folder));
    }
    const double opened = Median(openStair);
    const double openedPlain = Median(openPlain);
    const double printed = Median(printStair);
    const double printedPlain = Median(printPlain);
    std::printf("open with 500 rows, stair and cut list: %.1f ms (goal 50); plain list: %.1f ms; "
                "ratio %.2f\n",
                opened, openedPlain, opened / openedPlain);
    std::printf("print 500 rows to PDF, stair, cut list and sketch: %.0f ms (goal 1000); plain "
                "list: %.0f ms; ratio %.2f\n",
                printed, printedPlain, printed / printedPlain);
    std::printf("load average after: %s\n", LoadAverage().c_str());
    return 0;
}
