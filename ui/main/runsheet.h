// The railing run („Geländerzug“) as the user takes it away: the texts of its figures, fields,
// marks per field, saw list and cutting plan; as tab-separated text for the clipboard, and
// printed with the run's sketch.
#pragma once

#include "calc/jobplan.h"
#include "calc/railparts.h"
#include "calc/railrun.h"
#include "calc/runmarks.h"
#include "calc/sawlist.h"
#include "calc/workshopsheet.h"
#include "ui/main/markoutsheet.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class QPrinter;

namespace varnholt::ui {

// A table with its heading; rows hold the cells' texts.
struct RunTable {
    QString heading;
    QStringList columns;
    QList<QStringList> rows;
};

// Everything the run shows, in text form; empty but for notice while entries are to be fixed.
struct RunSheetContent {
    QList<SummaryLine> summary; // fields, posts, bars, length, post axes, slope, material
    QStringList postAxes;       // the posts' axes from the start of the run
    QString notice;             // in place of the figures: entries to fix or a limit
    RunTable fields;
    QString marksCaption;
    QList<RunTable> marks; // one per field; a field without bars has no rows
    QList<RunTable> holes; // one per holed rail
    RunTable saw;
    QStringList sawNotes;  // each profile's kg/m and weight, the total, the tube corners
    QList<RunTable> plans; // one per profile
    bool complete = false; // every entry reads: the run can be copied and printed
};

// All of them from one laid run of one job, in this order of computation.
struct RunJob {
    calc::RailRun run;
    calc::RunMarkChoice marksFrom;
    std::vector<std::vector<calc::SheetRow>> marks;
    calc::JobParts parts;
    calc::SawList saw;
    calc::JobPlan plan;
};

RunSheetContent MakeRunSheetContent(const RunJob& job, const QString& decimalSeparator);

// The heading, the job line when there is one, then every table: one line per row, cells
// separated by tabs.
QString RunSheetText(const RunSheetContent& content, const QString& job);

// The overview with the sketch, the marks per field, the saw list and the cutting plan, each
// row with a box to tick, on as many pages as they need; each table's headings repeat on every
// page.
void PrintRunSheet(const RunSheetContent& content, const QString& job, const QDate& date,
                   const QImage& sketch, QPrinter& printer);

} // namespace varnholt::ui
