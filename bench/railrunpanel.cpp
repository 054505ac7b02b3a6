// The workshop sheet's railing run of 50 fields with 200 bars each: how long the sheet takes
// to open on that run and painted, to work it out again and paint after a keystroke, and to
// print it to a PDF file; each against the sheet of one field of 200 bars (the field page of
// the same dialog), measured in the same run, taking turns. Run on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen bench/bench_rail_run_panel
#include "ui/main/railrunpanel.h"

#include "bench/loadaverage.h"
#include "bench/timing.h"
#include "calc/markout.h"
#include "toolkit/application/application.h"
#include "ui/main/markoutdialog.h"
#include "ui/main/markoutsheet.h"
#include "ui/main/runsheet.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <optional>

namespace {

using varnholt::bench::Alternated;
using varnholt::bench::Milliseconds;

// S 1, A 1, G 401: 200 bars in a field. 50 such fields with posts of 60 are 23 110 long, and
// a largest post spacing of 461 makes them 50.
constexpr varnholt::calc::MarkOutDimensions kField{1, 1, 401, 200};
constexpr int kRounds = 7;
constexpr int kPrintRounds = 3;

varnholt::ui::SheetSettings FieldSettings() {
    varnholt::ui::SheetSettings settings;
    settings.entries.stair = true;
    settings.entries.rise = "170";
    settings.entries.going = "290";
    settings.entries.cutList = true;
    settings.entries.height = "900";
    settings.job = QStringLiteral("Treppe");
    return settings;
}

// An open sheet; on the run page with the 50 fields when run.
struct Sheet {
    varnholt::ui::SheetSettings settings = FieldSettings();
    varnholt::ui::MarkOutDialog dialog{kField, QStringLiteral(","), settings, nullptr};
    varnholt::ui::RailRunPanel* panel = nullptr;
    QTabWidget* pages = nullptr;

    explicit Sheet(bool run) {
        panel = dialog.findChild<varnholt::ui::RailRunPanel*>();
        pages = dialog.findChild<QTabWidget*>(QStringLiteral("sheetPages"));
        if (run && panel != nullptr && pages != nullptr) {
            panel->findChild<QLineEdit*>(QStringLiteral("runSpacingEdit"))
                ->setText(QStringLiteral("461"));
            panel->findChild<QLineEdit*>(QStringLiteral("runLengthEdit"))
                ->setText(QStringLiteral("23110"));
            pages->setCurrentIndex(1);
        }
    }
    bool Shown() {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return false;
        dialog.repaint();
        return panel != nullptr && pages != nullptr;
    }
};

std::optional<double> Opens(bool run) {
    QElapsedTimer clock;
    clock.start();
    Sheet sheet(run);
    if (!sheet.Shown())
        return std::nullopt;
    const double time = Milliseconds(clock);
    if (run && sheet.panel->Content().fields.rows.size() != 50)
        return std::nullopt;
    return time;
}

// One keystroke that changes the figures, worked out and painted: "0" typed back onto the
// end of the field, after its last digit was taken off unmeasured.
std::optional<double> Keystroke(Sheet& sheet, const char* field) {
    auto* edit = sheet.dialog.findChild<QLineEdit*>(QString::fromLatin1(field));
    if (edit == nullptr)
        return std::nullopt;
    edit->setFocus();
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(edit, Qt::Key_0);
    sheet.dialog.repaint();
    return Milliseconds(clock);
}

bool Written(const QString& path) {
    const QFileInfo file(path);
    const bool written = file.exists() && file.size() > 0;
    QFile::remove(path);
    return written;
}

std::optional<double> Prints(Sheet& sheet, bool run, const QString& path) {
    QElapsedTimer clock;
    clock.start();
    QPrinter printer(QPrinter::HighResolution);
    varnholt::ui::SetUpMarkOutPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (run) {
        varnholt::ui::PrintRunSheet(sheet.panel->Content(), sheet.settings.job,
                                    QDate::currentDate(),
                                    sheet.panel->SketchImage(printer.resolution()), printer);
    } else {
        varnholt::ui::PrintSheet(sheet.dialog.Content(), sheet.settings.job, QDate::currentDate(),
                                 sheet.dialog.SketchImage(printer.resolution()), printer);
    }
    const double time = Milliseconds(clock);
    return Written(path) ? std::optional(time) : std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    varnholt::toolkit::Application::SetTitle(QStringLiteral("Varnholt"));
    varnholt::toolkit::Application application(argc, argv);
    std::printf("load average before: %s\n", LoadAverage().c_str());
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("zug.pdf"));
    // The first sheet pays for fonts and styles.
    if (!folder.isValid() || !Opens(true) || !Opens(false)) {
        std::fprintf(stderr, "bench_rail_run_panel: the run of 50 fields could not be shown\n");
        return 1;
    }
    const auto opened = Alternated(
        kRounds, [] { return Opens(true); }, [] { return Opens(false); });
    Sheet run(true);
    Sheet field(false);
    if (!run.Shown() || !field.Shown()) {
        std::fprintf(stderr, "bench_rail_run_panel: a sheet did not show\n");
        return 1;
    }
    const auto typed = Alternated(
        kRounds, [&] { return Keystroke(run, "runLengthEdit"); },
        [&] { return Keystroke(field, "heightEdit"); });
    const bool bars =
        run.panel->Content().complete && run.panel->Content().fields.rows.size() == 50;
    const auto printed = Alternated(
        kPrintRounds, [&] { return Prints(run, true, pdf); },
        [&] { return Prints(field, false, pdf); });
    if (!opened || !typed || !printed || !bars) {
        std::fprintf(stderr, "bench_rail_run_panel: a sheet did not show, a keystroke found no "
                             "field or a print wrote no file\n");
        return 1;
    }
    std::printf("open on a run of 50 fields × 200 bars: %.1f ms; the sheet of one field of 200 "
                "bars: %.1f ms; ratio %.2f\n",
                opened->first, opened->second, opened->first / opened->second);
    std::printf("keystroke, worked out and painted: run %.1f ms (goal 100); one field %.1f ms; "
                "ratio %.2f\n",
                typed->first, typed->second, typed->first / typed->second);
    std::printf("print to PDF: run %.0f ms (goal 2000); one field %.0f ms; ratio %.2f\n",
                printed->first, printed->second, printed->first / printed->second);
    std::printf("load average after: %s\n", LoadAverage().c_str());
    return 0;
}
