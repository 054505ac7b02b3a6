/*
 * Puts a worked-out sheet into display text and renders that text two ways, for the clipboard and
 * for paper. MakeSheetContent picks the captions, formats each number and decides between a table
 * and a notice. SheetText and PrintSheet both take the SheetContent it returns, so they start from
 * the same strings and do no arithmetic on the figures. For both, an empty list of rows is the
 * sign to write the notice where the table would stand. The printer's defaults are set apart from
 * the printing, so that a caller can let the user change them in between.
 */
#include "ui/main/markoutsheet.h"

#include "ui/texts.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

namespace varnholt::ui {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Only the text is escaped, so a < typed in a job name prints as that character and does not start
// a tag. The tag and the style go into the markup as given and so have to be literals of the code.
QString Cell(const QString& tag, const QString& text, const QString& style = {}) {
    return u'<' + tag + (style.isEmpty() ? QString() : " style=\"" + style + u'"') + u'>' +
           text.toHtmlEscaped() + "</" + tag + u'>';
}

class Formatter {
public:
    explicit Formatter(const QString& separator) : separator_(separator.toStdString()) {}

    // Lengths stay whole tenths in 128-bit integers up to the formatting, so no floating point
    // rounding enters here.
    QString Tenths(calc::Int128 tenths) const {
        return FromUtf8(calc::FormatSheetTenths(tenths, separator_));
    }
    // From the middle a distance says its side instead of its sign.
    QString Signed(calc::Int128 tenths, bool sided) const {
        // Zero lies on neither side and is written plain. Measured from the middle, -125 becomes
        // the left-hand text around Tenths(125) and 125 the right-hand one; measured from a post
        // the sign is left to Tenths.
        if (!sided || tenths == 0) {
            return Tenths(tenths);
        }
        return tenths < 0 ? texts::kMarkOutLeftOfMiddle.arg(Tenths(-tenths))
                          : texts::kMarkOutRightOfMiddle.arg(Tenths(tenths));
    }
    // Angles and weights are measured, not marked: floating point, one decimal.
    QString OneDecimal(double value) const {
        // QString::number writes a dot whatever the locale, so the sheet's separator is put in
        // afterwards: 33.69 gives 33.7, or 33,7 with a comma.
        return QString::number(value, 'f', 1).replace(u'.', QString::fromStdString(separator_));
    }

private:
    std::string separator_;
};

} // namespace

QString ReferenceCaption(calc::MeasureFrom from, calc::ReferenceEdge edge) {
    using calc::MeasureFrom;
    using calc::ReferenceEdge;
    // The middle has no edges, so edge is not looked at here.
    if (from == MeasureFrom::Middle) {
        return texts::kMarkOutFromMiddle;
    }
    const bool left = from == MeasureFrom::LeftPost;
    switch (edge) {
    case ReferenceEdge::Inner:
        return left ? texts::kMarkOutFromLeftInner : texts::kMarkOutFromRightInner;
    case ReferenceEdge::Centre:
        return left ? texts::kMarkOutFromLeftCentre : texts::kMarkOutFromRightCentre;
    case ReferenceEdge::Outer:
        return left ? texts::kMarkOutFromLeftOuter : texts::kMarkOutFromRightOuter;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so that a
    // compiler can warn when an enumerator is added without a caption.
    return {};
}

namespace {

QString Whole(std::int64_t value) {
    return FromUtf8(calc::FormatSheetWhole(value));
}

QString ProfileText(const calc::MarkOutList& list, const calc::WorkshopSheet& sheet,
                    const calc::SheetEntries& entries) {
    // list.s is text already and only has its digits grouped, while the flat bar's thickness is a
    // number read from sheet.values.
    const QString s = FromUtf8(calc::GroupSheetDigits(list.s));
    switch (entries.profile) {
    case calc::Profile::Square:
        return texts::kCutSquare.arg(s);
    case calc::Profile::Round:
        return texts::kCutRound.arg(s);
    case calc::Profile::Flat:
        return texts::kCutFlat.arg(s, Whole(sheet.values.flatThickness));
    }
    return {};
}

} // namespace

// Fills the content in steps and returns as soon as no table can follow. The six basic figures are
// there in each case, the stair's and the cut's only when sheet holds them, and caption, columns
// and rows only for a listed table.
SheetContent MakeSheetContent(const calc::MarkOutList& list, const calc::WorkshopSheet& sheet,
                              const calc::SheetEntries& entries, const QString& decimalSeparator) {
    const Formatter format(decimalSeparator);
    const auto grouped = [](const std::string& number) {
        return FromUtf8(calc::GroupSheetDigits(number));
    };
    SheetContent content;
    // The order is relied on: the stair's branch renames the gap by its index, 4.
    content.summary = {
        {texts::kMarkOutThickness, grouped(list.s)},
        {texts::kMarkOutLargestGap, grouped(list.a)},
        {texts::kMarkOutWidth, grouped(list.g)},
        {texts::kMarkOutBarCount, grouped(list.barCount)},
        {texts::kMarkOutGap, grouped(list.gap)},
        {texts::kMarkOutPitch, grouped(list.pitch)},
    };
    // The return comes before sheet.values is read, and complete keeps its false.
    if (!sheet.problems.empty()) {
        content.notice = texts::kMarkOutFixEntries;
        return content;
    }
    // Set before list.kind is looked at: a sheet with too many bars or none has no table, but its
    // figures still count as complete and can be copied and printed with the notice.
    content.complete = true;
    const calc::SheetValues& values = sheet.values;
    if (const auto& stair = sheet.stair) {
        // The largest gap is the horizontal one; the gap along the rail is wider.
        content.summary[4].caption = texts::kMarkOutHorizontalGap;
        content.notes << texts::kMarkOutHorizontalRule;
        content.summary
            << SummaryLine{texts::kMarkOutSlope, Whole(values.rise) + " / " + Whole(values.going)}
            << SummaryLine{texts::kMarkOutAngle,
                           texts::kMarkOutDegrees.arg(format.OneDecimal(stair->angleDegrees))}
            << SummaryLine{texts::kMarkOutRailWidth, format.Tenths(stair->innerLength)}
            << SummaryLine{texts::kMarkOutRailFootprint, format.Tenths(stair->footprint)}
            << SummaryLine{texts::kMarkOutRailGap, format.Tenths(stair->gap)}
            << SummaryLine{texts::kMarkOutRailPitch, format.Tenths(stair->pitch)};
    }
    if (const auto& cut = sheet.cut) {
        content.summary << SummaryLine{texts::kCutHeight, Whole(values.height)}
                        << SummaryLine{texts::kCutProfile, ProfileText(list, sheet, entries)};
        // On a stair the length along the edge, the length over the points and the saw angle are
        // three separate figures. On the level one length is enough, taken from the same
        // edgeLength under another caption.
        if (sheet.stair) {
            content.summary << SummaryLine{texts::kCutEdgeLength, format.Tenths(cut->edgeLength)}
                            << SummaryLine{texts::kCutOverPoints, format.Tenths(cut->overPoints)}
                            << SummaryLine{texts::kCutSawAngle,
                                           texts::kMarkOutDegrees.arg(
                                               format.OneDecimal(cut->sawAngleDegrees))};
        } else {
            content.summary << SummaryLine{texts::kCutLength, format.Tenths(cut->edgeLength)};
        }
        content.summary << SummaryLine{texts::kCutFields, Whole(values.fields)}
                        << SummaryLine{texts::kCutBarsInAllFields, Whole(cut->barsInAllFields)}
                        << SummaryLine{texts::kCutTotalLength, format.Tenths(cut->totalLength)}
                        << SummaryLine{texts::kCutStock,
                                       Whole(values.stockLength) + " / " + Whole(values.kerf)}
                        << SummaryLine{texts::kCutPiecesPerStock, Whole(cut->piecesPerStock)}
                        << SummaryLine{texts::kCutStockBars, Whole(cut->stockBars)};
        // An optional figure: without a value its line is left out, so the lines after it have no
        // fixed index.
        if (cut->offcutOfFullStock) {
            content.summary << SummaryLine{texts::kCutOffcutFull,
                                           format.Tenths(*cut->offcutOfFullStock)};
        }
        // The density is a fixed text, while the weights arrive worked out in cut; a change to the
        // text does not change them.
        content.summary << SummaryLine{texts::kCutOffcutLast, format.Tenths(cut->offcutOfLastStock)}
                        << SummaryLine{texts::kCutDensity, texts::kCutDensityValue}
                        << SummaryLine{texts::kCutBarsWeight, format.OneDecimal(cut->barsKilograms)}
                        << SummaryLine{texts::kCutStockWeight,
                                       format.OneDecimal(cut->stockKilograms)};
    }
    switch (list.kind) {
    case calc::MarkOutRows::Listed:
        break;
    case calc::MarkOutRows::TooMany:
        content.notice = texts::kMarkOutTooManyBars.arg(calc::kMostListedBars);
        return content;
    case calc::MarkOutRows::NoBars:
        content.notice = texts::kMarkOutNoBars;
        return content;
    }
    // The caption is put together from the unit's text, the reference and, on a stair, the
    // addition for the rail.
    content.caption = texts::kMarkOutDimensionsIn + ReferenceCaption(entries.from, entries.edge) +
                      (sheet.stair ? texts::kMarkOutAlongRail : QString());
    content.columns = texts::kMarkOutColumns;
    const bool sided = entries.from == calc::MeasureFrom::Middle;
    content.rows.reserve(static_cast<qsizetype>(sheet.rows.size()));
    // The cells go in the order bar, left, centre, right, which the headings in columns have to
    // match.
    for (const calc::SheetRow& row : sheet.rows) {
        content.rows.append({Whole(row.bar), format.Signed(row.left, sided),
                             format.Signed(row.centre, sided), format.Signed(row.right, sided)});
    }
    return content;
}

QString SheetText(const SheetContent& content, const QString& job) {
    // A spreadsheet takes a figure with its groups of digits for text: the figures go plain.
    const auto plain = [](QString figure) {
        // U+202F is the narrow no-break space. Without it a grouped 12 345,6 becomes 12345,6.
        return figure.remove(QChar(0x202F));
    };
    QStringList lines{texts::kMarkOutHeading};
    // A job of nothing but blanks counts as none.
    if (!job.trimmed().isEmpty()) {
        lines << texts::kMarkOutJob + u'\t' + PlainJobLine(job).trimmed();
    }
    for (const SummaryLine& line : content.summary) {
        lines << line.caption + u'\t' + plain(line.value);
    }
    // The empty string makes a blank line before the table or notice, also when there are no
    // notes.
    lines << content.notes << QString();
    if (content.rows.isEmpty()) {
        lines << content.notice;
    } else {
        lines << content.caption << content.columns.join(u'\t');
        for (const QStringList& row : content.rows) {
            // The whole joined row can go through plain, as it leaves the tabs between the cells
            // alone.
            lines << plain(row.join(u'\t'));
        }
    }
    lines << QString() << texts::kMarkOutRounding;
    return lines.join(u'\n') + u'\n';
}

void SetUpMarkOutPrinter(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(texts::kMarkOutHeading);
}

// Collects the page as one HTML string and hands it to the document at the end. The printer has to
// be set up, and any print dialog answered, before the call.
void PrintSheet(const SheetContent& content, const QString& job, const QDate& date,
                const QImage& sketch, QPrinter& printer) {
    const QString right = QStringLiteral("text-align: right");
    QString html = Cell(QStringLiteral("h1"), texts::kMarkOutHeading);
    html += "<table cellpadding=\"2\">";
    if (!job.trimmed().isEmpty()) {
        html += "<tr>" + Cell(QStringLiteral("td"), texts::kMarkOutJob) +
                Cell(QStringLiteral("td"), PlainJobLine(job).trimmed()) + "</tr>";
    }
    html += "<tr>" + Cell(QStringLiteral("td"), texts::kMarkOutDate) +
            Cell(QStringLiteral("td"), date.toString(QStringLiteral("dd.MM.yyyy"))) +
            "</tr></table>";
    // The figures in two columns, the first half down the left one.
    html += "<table cellpadding=\"0\" width=\"100%\">";
    const qsizetype half = (content.summary.size() + 1) / 2;
    for (qsizetype row = 0; row < half; ++row) {
        html += "<tr>";
        for (const qsizetype index : {row, row + half}) {
            if (index < content.summary.size()) {
                const SummaryLine& line = content.summary[index];
                // A gap between the columns; no caption wraps.
                const QString nowrap = QStringLiteral("white-space: nowrap");
                // Only the left column's value gets the padding, which parts it from the caption
                // to its right.
                html +=
                    Cell(QStringLiteral("td"), line.caption, nowrap) +
                    Cell(QStringLiteral("td"), line.value,
                         nowrap + u';' + right +
                             (index < half ? QStringLiteral("; padding-right: 24px") : QString()));
            }
        }
        html += "</tr>";
    }
    html += "</table>";
    for (const QString& note : content.notes) {
        html += Cell(QStringLiteral("p"), note);
    }
    QTextDocument document;
    // Small enough for two columns of figures and a field's table on one page.
    QFont font = document.defaultFont();
    font.setPointSizeF(9);
    document.setDefaultFont(font);
    // A null image leaves the picture out. Otherwise the paper size in millimetres goes through
    // inches to document pixels: 127 mm would be 5 inches and so 480 pixels, whatever resolution
    // the image has.
    if (!sketch.isNull()) {
        // No file of this name is read: it only has to equal the src of the image tag, which the
        // document looks up among its added resources.
        const QUrl name(QStringLiteral("sketch.png"));
        document.addResource(QTextDocument::ImageResource, name, sketch);
        // Document pixels are 1/96 inch on paper.
        html += QStringLiteral("<p><img src=\"sketch.png\" width=\"%1\" height=\"%2\"></p>")
                    .arg(qRound(kPrintedSketchWidthMillimetres / 25.4 * 96))
                    .arg(qRound(kPrintedSketchHeightMillimetres / 25.4 * 96));
    }
    // On paper this note stands before the table, unlike in SheetText, and so keeps its place by
    // the figures however many pages follow.
    html += Cell(QStringLiteral("p"), texts::kMarkOutRounding);
    if (content.rows.isEmpty()) {
        html += Cell(QStringLiteral("p"), content.notice);
    } else {
        html += Cell(QStringLiteral("p"), content.caption);
        // A header row in <thead> is repeated at the top of every page.
        html += "<table cellspacing=\"0\" cellpadding=\"0\" width=\"100%\"><thead>"
                "<tr style=\"background-color: #c8c8c8\">";
        for (const QString& column : content.columns) {
            html += Cell(QStringLiteral("th"), column);
        }
        // The tick column is added here and not in content.columns, which keeps it out of the
        // clipboard text.
        html += Cell(QStringLiteral("th"), texts::kMarkOutTickColumn) + "</tr></thead><tbody>";
        // The same cell closes each row, so it is built once.
        const QString tick = Cell(QStringLiteral("td"), texts::kMarkOutTickBox,
                                  QStringLiteral("text-align: center"));
        // Every other row shaded, in place of ruled cells, which take a PDF file long to draw.
        bool shaded = false;
        for (const QStringList& row : content.rows) {
            html += shaded ? "<tr style=\"background-color: #e8e8e8\">" : "<tr>";
            shaded = !shaded;
            for (const QString& cell : row) {
                html += Cell(QStringLiteral("td"), cell, right);
            }
            html += tick + "</tr>";
        }
        html += "</tbody></table>";
    }
    // The default font and the image are in place before the text is parsed and laid out.
    document.setHtml(html);
    // The document has no page size of its own, so print breaks it into pages to fit the printer's
    // paper.
    document.print(&printer);
}

} // namespace varnholt::ui
