// The mark-out list as the user takes it away: the texts of its summary and table, as plain
// tab-separated text for the clipboard, and printed on sheets.
#pragma once

#include "calc/markout.h"

#include <QList>
#include <QString>

class QPrinter;

namespace varnholt {

struct SummaryLine {
    QString caption;
    QString value;
};

// S, A, G, the count, the gap and the pitch, each with its caption.
QList<SummaryLine> MarkOutSummary(const calc::MarkOutList& list);

// Why the list has no table; empty when it has one.
QString MarkOutNotice(const calc::MarkOutList& list);

// The heading, the summary, and the table or the notice: one line per row, columns separated
// by tabs, so that it pastes into a spreadsheet.
QString MarkOutText(const calc::MarkOutList& list);

// The printer's defaults for the list: an A4 sheet, upright.
void SetUpMarkOutPrinter(QPrinter& printer);

// Prints the heading, the summary and the table on as many pages as the table needs; the
// table's column headings repeat on every page.
void PrintMarkOut(const calc::MarkOutList& list, QPrinter& printer);

} // namespace varnholt
