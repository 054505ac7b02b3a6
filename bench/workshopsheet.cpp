// The workshop sheet with 500 bars, a stair and a cut list: how long the dialog takes from being
// asked for to painted, against a plain QDialog with a QTableWidget of the same rows, and how
// long the sheet takes to print to a PDF file, against a QTextDocument table of the same rows
// printed through QPrinter; each pair measured in the same run. Run on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen bench/bench_workshop_sheet
#include "calc/workshopsheet.h"

#include "bench/loadaverage.h"
#include "bench/timing.h"
#include "calc/markout.h"
#include "toolkit/application/application.h"
#include "ui/main/markoutdialog.h"
#include "ui/main/markoutsheet.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QVBoxLayout>
#include <cstdio>
#include <optional>
#include <string>

namespace {

using varnholt::bench::Alternated;
using varnholt::bench::Milliseconds;

// S 0, A 2, G 1002: 500 bars, the most the table lists.
constexpr varnholt::calc::MarkOutDimensions kLongest{0, 2, 1002, 500};
constexpr int kRounds = 9;
constexpr int kPrintRounds = 3;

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

// Shows the window and paints it completely; whether it came on screen.
bool ShownAndPainted(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.repaint();
    return true;
}

// Milliseconds from asking for the dialog to its first complete paint; none if it did not show.
std::optional<double> OpensDialog() {
    varnholt::ui::SheetSettings settings = Stair();
    QElapsedTimer clock;
    clock.start();
    varnholt::ui::MarkOutDialog dialog(kLongest, QStringLiteral(","), settings, nullptr);
    if (!ShownAndPainted(dialog))
        return std::nullopt;
    return Milliseconds(clock);
}

// The same for a plain dialog with a table of the given rows, of the given size.
std::optional<double> OpensPlainTable(const varnholt::ui::SheetContent& content, QSize size) {
    QElapsedTimer clock;
    clock.start();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* table = new QTableWidget(static_cast<int>(content.rows.size()),
                                   static_cast<int>(content.columns.size()), &dialog);
    layout->addWidget(table);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setHorizontalHeaderLabels(content.columns);
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            auto* item = new QTableWidgetItem(content.rows[row][column]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, column, item);
        }
    }
    dialog.resize(size);
    if (!ShownAndPainted(dialog))
        return std::nullopt;
    return Milliseconds(clock);
}

// A printer of the sheet's paper writing a PDF file.
void SetUpPdf(QPrinter& printer, const QString& path) {
    varnholt::ui::SetUpMarkOutPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

// Whether a PDF file was written at path.
bool Written(const QString& path) {
    const QFileInfo file(path);
    const bool written = file.exists() && file.size() > 0;
    QFile::remove(path);
    return written;
}

// Milliseconds to print the dialog's sheet, sketch and all; none if no file was written.
std::optional<double> PrintsSheet(const varnholt::ui::MarkOutDialog& dialog, const QString& path) {
    QElapsedTimer clock;
    clock.start();
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, path);
    varnholt::ui::PrintSheet(dialog.Content(), Stair().job, QDate::currentDate(),
                             dialog.SketchImage(printer.resolution()), printer);
    const double time = Milliseconds(clock);
    return Written(path) ? std::optional(time) : std::nullopt;
}

// The same for a text document holding a table of the same rows.
std::optional<double> PrintsPlainTable(const varnholt::ui::SheetContent& content,
                                       const QString& path) {
    QElapsedTimer clock;
    clock.start();
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, path);
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextTable* table = cursor.insertTable(static_cast<int>(content.rows.size()) + 1,
                                           static_cast<int>(content.columns.size()));
    for (int column = 0; column < content.columns.size(); ++column)
        table->cellAt(0, column).firstCursorPosition().insertText(content.columns[column]);
    for (int row = 0; row < content.rows.size(); ++row) {
        for (int column = 0; column < content.columns.size(); ++column)
            table->cellAt(row + 1, column)
                .firstCursorPosition()
                .insertText(content.rows[row][column]);
    }
    document.print(&printer);
    const double time = Milliseconds(clock);
    return Written(path) ? std::optional(time) : std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    varnholt::toolkit::Application::SetTitle(QStringLiteral("Varnholt"));
    varnholt::toolkit::Application application(argc, argv);
    std::printf("load average before: %s\n", LoadAverage().c_str());
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("blatt.pdf"));

    // The rows both sides show, and the dialog's size for the plain one; this first dialog
    // also pays for fonts and styles.
    varnholt::ui::SheetSettings settings = Stair();
    varnholt::ui::MarkOutDialog sheet(kLongest, QStringLiteral(","), settings, nullptr);
    const varnholt::ui::SheetContent& content = sheet.Content();
    const bool shown = ShownAndPainted(sheet);
    const QSize size = sheet.size();
    sheet.hide();
    if (!folder.isValid() || !shown || content.rows.size() != kLongest.barCount ||
        content.columns.isEmpty() || !OpensPlainTable(content, size)) {
        std::fprintf(stderr, "bench_workshop_sheet: the sheet of 500 rows could not be shown\n");
        return 1;
    }

    const auto opened = Alternated(
        kRounds, [] { return OpensDialog(); }, [&] { return OpensPlainTable(content, size); });
    const auto printed = Alternated(
        kPrintRounds, [&] { return PrintsSheet(sheet, pdf); },
        [&] { return PrintsPlainTable(content, pdf); });
    if (!opened || !printed) {
        std::fprintf(stderr, "bench_workshop_sheet: a window did not show or a print wrote no "
                             "file\n");
        return 1;
    }
    std::printf("open with 500 rows, stair and cut list: %.1f ms (goal 50); plain QDialog with a "
                "QTableWidget of the same rows: %.1f ms; ratio %.2f\n",
                opened->first, opened->second, opened->first / opened->second);
    std::printf("print 500 rows to PDF, stair, cut list and sketch: %.0f ms (goal 1000); "
                "QTextDocument table of the same rows through QPrinter: %.0f ms; ratio %.2f\n",
                printed->first, printed->second, printed->first / printed->second);
    std::printf("load average after: %s\n", LoadAverage().c_str());
    return 0;
}
