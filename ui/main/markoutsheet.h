// The workshop sheet as the user takes it away: the texts of its figures and table, as plain
// tab-separated text for the clipboard, and printed on sheets with its sketch.
#pragma once

#include "calc/markout.h"
#include "calc/workshopsheet.h"
#include "ui/main/jobfile.h"
#include "ui/main/runsettings.h"
#include "ui/main/workshopsketch.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;

namespace varnholt::ui {

struct SummaryLine {
    QString caption;
    QString value;
};

// What the user chose and typed in the dialog; kept by the main window while the program runs.
struct SheetSettings {
    calc::SheetEntries entries;
    QString job;       // the free "Auftrag" line of the print
    JobFileState file; // the file the job was opened from or saved to
    // The railing run's page.
    RunSettings run;
};

// Everything the sheet shows, in text form.
struct SheetContent {
    QList<SummaryLine> summary; // S, A, G, count, gap, pitch, then the stair's and the cut's
    QStringList notes;          // what the figures are measured by, below them
    QString caption;            // what the table measures from; empty without a table
    QStringList columns;
    QList<QStringList> rows;
    QString notice;        // in place of the table: too many bars, none, or entries to fix
    bool complete = false; // no entry to fix: the sheet can be copied and printed
};

// What the marks are measured from, as the table's caption names it ("von der Innenkante des
// linken Pfostens").
QString ReferenceCaption(calc::MeasureFrom from, calc::ReferenceEdge edge);

// sheet is MakeWorkshopSheet's for list's dimensions and entries.
SheetContent MakeSheetContent(const calc::MarkOutList& list, const calc::WorkshopSheet& sheet,
                              const calc::SheetEntries& entries, const QString& decimalSeparator);

// The heading, the job line when there is one, the figures, and the table or the notice, and
// the rounding note: one line per row, columns separated by tabs and figures without groups of
// digits, so that it pastes into a spreadsheet as numbers.
QString SheetText(const SheetContent& content, const QString& job);

// The printer's defaults for the sheet: an A4 sheet, upright.
void SetUpMarkOutPrinter(QPrinter& printer);

// Prints the heading, the job line, the date, the figures in two columns, the notes, the
// sketch (PrintedWorkshopSketch's), the rounding note and the table with a
// box to tick in every row, on as many pages as the table needs; the table's column headings
// repeat on every page.
void PrintSheet(const SheetContent& content, const QString& job, const QDate& date,
                const QImage& sketch, QPrinter& printer);

} // namespace varnholt::ui
