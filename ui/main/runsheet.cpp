/*
 * Turns a worked-out run into display texts and then sets those texts out twice, as tab-separated
 * text and as printed pages. MakeRunSheetContent does the rounding and number formatting;
 * RunSheetText and PrintRunSheet take the finished strings from RunSheetContent, so both outputs
 * show the same figures. For print, a PagePrinter places block after block downwards, and its
 * methods share the position y_, which each block moves on and a new page sets back to 0. The
 * order of the calls is therefore the order on paper.
 */
#include "ui/main/runsheet.h"

#include "calc/profiles.h"
#include "ui/texts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <numeric>

namespace varnholt::ui {

namespace {

// Keeps one decimal separator for the figures of a sheet. Its methods differ in what they take:
// tenths already counted, an exact fraction, a whole number or a measured double.
class Formatter {
public:
    explicit Formatter(const QString& separator) : separator_(separator) {}

    QString Tenths(calc::Int128 tenths) const {
        return QString::fromStdString(calc::FormatSheetTenths(tenths, separator_.toStdString()));
    }
    // Rounded once to a tenth, an exact half away from zero; lengths of a run are not negative.
    QString Exact(const calc::ExactLength& length) const {
        // Adding the denominator to twice the tenfold numerator adds the half that the truncating
        // division then needs. 5/4 gives 100 + 4 = 104, divided by 8 is 13 tenths; 1001/8 gives
        // 20028, divided by 16 is 1251 tenths. This holds for lengths of zero or more with a
        // positive denominator, as truncation would pull a negative half towards zero.
        const calc::Int128 twice = 20 * length.numerator + length.denominator;
        return Tenths(twice / (2 * length.denominator));
    }
    QString Whole(std::int64_t value) const {
        return QString::fromStdString(calc::FormatSheetWhole(value));
    }
    // Angles and weights are measured, not marked: one decimal.
    QString OneDecimal(double value) const {
        // QString::number writes a point whatever the locale, so replacing that one character is
        // enough.
        return QString::number(value, 'f', 1).replace(u'.', separator_);
    }
    // With sided set, the sign becomes words: -30 is given as 30 tenths left of the middle, 30 as
    // 30 tenths right of it. Zero has no side and stays a plain figure, as do values that are not
    // sided.
    QString Signed(calc::Int128 tenths, bool sided) const {
        if (!sided || tenths == 0) {
            return Tenths(tenths);
        }
        return tenths < 0 ? texts::kMarkOutLeftOfMiddle.arg(Tenths(-tenths))
                          : texts::kMarkOutRightOfMiddle.arg(Tenths(tenths));
    }

private:
    QString separator_;
};

QString PartName(calc::JobPart part) {
    // The enum value is the index, so the names in kRunPartNames must stand in the order of
    // JobPart.
    return texts::kRunPartNames[static_cast<qsizetype>(part)];
}

QString MarksReference(const calc::RunMarkChoice& choice) {
    // From the run's start there is no post or edge to name, so those two entries of the choice
    // are read only in the other case.
    if (choice.from == calc::RunMarksFrom::RunStart) {
        return texts::kRunMarksFromStart;
    }
    return ReferenceCaption(choice.post, choice.edge);
}

// The pieces of one stock bar in cut order, alike neighbours counted together.
QString StockBarPieces(const calc::JobParts& parts, const calc::ProfilePlan& plan,
                       const calc::StockBar& bar, const Formatter& format) {
    QStringList runs;
    std::size_t at = 0;
    while (at < bar.pieces.size()) {
        // Two indexes are followed here: the bar lists positions in plan.pieces, and each entry
        // there names a piece in parts.pieces. Pieces count as alike when that last index is the
        // same, not when their lengths happen to agree. Only neighbours are joined, to keep the
        // cut order: A A B A gives three entries, with counts 2, 1 and 1.
        const std::size_t piece = plan.pieces[bar.pieces[at]].piece;
        std::size_t end = at + 1;
        while (end < bar.pieces.size() && plan.pieces[bar.pieces[end]].piece == piece) {
            ++end;
        }
        const calc::JobPiece& job = parts.pieces[piece];
        runs << texts::kRunPlanPieces.arg(end - at).arg(
            PartName(job.part), format.Tenths(parts.scale.Tenths(job.edge)));
        at = end;
    }
    return runs.join(QStringLiteral("; "));
}

} // namespace

// Builds the content table by table from figures already worked out; nothing is calculated here
// beyond rounding, scaling to tenths and numbering. The cells of a row must stand in the order of
// the column captions set beside them, as both outputs match them by position alone.
RunSheetContent MakeRunSheetContent(const RunJob& job, const QString& decimalSeparator) {
    const Formatter format(decimalSeparator);
    RunSheetContent content;
    const calc::RailRun& run = job.run;
    const calc::JobParts& parts = job.parts;
    QStringList axes;
    for (const calc::ExactLength& axis : run.postAxes) {
        axes << format.Exact(axis);
    }
    content.summary = {
        {texts::kMarkOutThickness, format.Whole(run.s)},
        {texts::kMarkOutLargestGap, format.Whole(run.a)},
        {texts::kRunLength, format.Exact(run.length)},
        {texts::kRunFields, format.Whole(static_cast<std::int64_t>(run.fields.size()))},
        {texts::kRunPosts, format.Whole(run.Posts())},
        {texts::kRunBars, format.Whole(run.bars)},
        {texts::kRunPostAxes, axes.join(QStringLiteral(" / "))},
        {texts::kRunSlope,
         run.rise == 0 ? texts::kRunLevel
                       : format.Whole(run.rise) + QStringLiteral(" / ") + format.Whole(run.going)},
    };
    // A level run says so in its slope line and gets no angle line.
    if (run.rise != 0) {
        content.summary.append(
            {texts::kRunAngle, texts::kMarkOutDegrees.arg(format.OneDecimal(parts.angleDegrees))});
    }
    content.summary.append({texts::kRunMaterial, QString::fromStdString(std::string(
                                                     calc::MaterialName(parts.material)))});

    content.postAxes = axes;
    content.fields.heading = texts::kRunFieldsCaption;
    content.fields.columns = texts::kRunFieldColumns;
    for (std::size_t index = 0; index < run.fields.size(); ++index) {
        const calc::RunFieldFigures& field = run.fields[index];
        content.fields.rows.append({format.Whole(static_cast<std::int64_t>(index + 1)),
                                    format.Exact(field.width), format.Exact(field.axisSpacing),
                                    format.Whole(field.bars), format.Exact(field.gap),
                                    format.Exact(field.pitch)});
    }

    // On a sloping run the caption adds that the marks are taken along the rail.
    content.marksCaption = texts::kMarkOutDimensionsIn + MarksReference(job.marksFrom) +
                           (run.rise != 0 ? texts::kMarkOutAlongRail : QString());
    // Left and right have a meaning only when measuring from the middle of a field's post; from
    // any other reference the marks stay plain figures.
    const bool sided = job.marksFrom.from == calc::RunMarksFrom::FieldPost &&
                       job.marksFrom.post == calc::MeasureFrom::Middle;
    for (std::size_t index = 0; index < job.marks.size(); ++index) {
        RunTable table{texts::kRunFieldHeading.arg(index + 1), texts::kMarkOutColumns, {}};
        for (const calc::SheetRow& row : job.marks[index]) {
            table.rows.append({format.Whole(row.bar), format.Signed(row.left, sided),
                               format.Signed(row.centre, sided), format.Signed(row.right, sided)});
        }
        content.marks.append(table);
    }
    for (const calc::RailHoles& holes : parts.holes) {
        // Index 2 of the mark columns is the caption of the centre, the third cell of the mark
        // rows above, and is used again for the hole centres.
        RunTable table{texts::kRunHoles.arg(PartName(holes.part), format.Whole(holes.size),
                                            format.Tenths(parts.scale.Tenths(holes.slotLength))),
                       {texts::kRunFields, texts::kMarkOutColumns[2]},
                       {}};
        // A single list of centres shows a dash in the field column; with two or more, each list
        // is numbered from 1.
        for (std::size_t list = 0; list < holes.centres.size(); ++list) {
            for (const calc::Int128 centre : holes.centres[list]) {
                table.rows.append({holes.centres.size() == 1
                                       ? QStringLiteral("–")
                                       : format.Whole(static_cast<std::int64_t>(list + 1)),
                                   format.Tenths(centre)});
            }
        }
        content.holes.append(table);
    }

    content.saw.heading = texts::kRunSawHeading;
    content.saw.columns = texts::kRunSawColumns;
    // Set by the first square tube among the groups and kept from then on, so the note on tube
    // corners comes once at most, after the total.
    bool tubes = false;
    for (const calc::SawGroup& group : job.saw.groups) {
        const QString name = QString::fromStdString(group.name);
        tubes = tubes || group.profile.shape == calc::ProfileShape::SquareTube;
        for (const calc::SawRow& row : group.rows) {
            // The lengths of a saw row are in tenths already and need no scaling, unlike the edge
            // of a JobPiece. An angle of exactly 0.0 stands for a square cut; any other value is
            // written out as a parallel cut.
            content.saw.rows.append(
                {name, PartName(row.part), format.Whole(row.count), format.Tenths(row.edgeTenths),
                 format.Tenths(row.overPointsTenths),
                 row.angleDegrees == 0.0
                     ? texts::kRunSawSquare
                     : texts::kRunSawParallel.arg(format.OneDecimal(row.angleDegrees)),
                 format.OneDecimal(row.kilograms)});
        }
        // The weight per metre gets three decimals of its own, as OneDecimal would turn 0.785 into
        // 0.8.
        content.sawNotes << texts::kRunSawGroup.arg(name)
                                .arg(QString::number(group.kilogramsPerMetre, 'f', 3)
                                         .replace(u'.', decimalSeparator))
                                .arg(format.Whole(group.pieces))
                                .arg(format.OneDecimal(group.kilograms));
    }
    content.sawNotes << texts::kRunSawTotal.arg(
        format.OneDecimal(job.saw.kilograms),
        QString::fromStdString(std::string(calc::MaterialName(parts.material))));
    if (tubes) {
        content.sawNotes << texts::kRunTubeCorners;
    }

    for (const calc::ProfilePlan& plan : job.plan.profiles) {
        RunTable table{texts::kRunPlanProfile.arg(QString::fromStdString(plan.name))
                           .arg(format.Whole(plan.rule.stockLength))
                           .arg(format.Whole(plan.rule.kerf))
                           .arg(format.Whole(static_cast<std::int64_t>(plan.plan.bars.size())))
                           .arg(QString::fromStdString(plan.proof)),
                       texts::kRunPlanColumns,
                       {}};
        // Stock bars cut alike in a row share one line: „4–9“.
        std::size_t first = 0;
        QStringList last;
        // Runs one step past the last bar: the empty cut there differs from every real one, which
        // has two texts, and so writes out the last group. A plan without bars gives no rows.
        for (std::size_t bar = 0; bar <= plan.plan.bars.size(); ++bar) {
            QStringList cut;
            if (bar < plan.plan.bars.size()) {
                cut = {StockBarPieces(parts, plan, plan.plan.bars[bar], format),
                       format.Tenths(parts.scale.Tenths(plan.plan.bars[bar].offcut))};
            }
            // Compares the texts of the pieces and of the offcut, so bars share a line exactly
            // when their lines would read the same.
            if (bar > 0 && cut != last) {
                const QString from = format.Whole(static_cast<std::int64_t>(first + 1));
                // Here bar is the zero-based index after the group and therefore also the
                // one-based number of its last bar. With bars 0 to 2 alike and first = 0, the
                // change is seen at bar = 3 and the line reads from 1 to 3. A group of one shows
                // its number alone.
                table.rows.append(
                    QStringList{bar == first + 1
                                    ? from
                                    : texts::kRunPlanBars.arg(
                                          from, format.Whole(static_cast<std::int64_t>(bar)))} +
                    last);
                first = bar;
            }
            last = cut;
        }
        content.plans.append(table);
    }
    // Set last, when every table is filled. RunSheetText and PrintRunSheet take the content as
    // given and do not look at this flag.
    content.complete = true;
    return content;
}

namespace {

// Puts the empty line before the table itself, so callers add none. Tabs part the cells and line
// ends the rows; a cell holding either would shift the columns where the text is pasted.
void AppendText(QStringList& lines, const RunTable& table) {
    lines << QString() << table.heading << table.columns.join(u'\t');
    for (const QStringList& row : table.rows) {
        lines << row.join(u'\t');
    }
}

} // namespace

// Follows the order of the printed sheet, without its date, sketch and tick boxes. A job line that
// is blank after trimming is left out, and the text ends with a line break.
QString RunSheetText(const RunSheetContent& content, const QString& job) {
    QStringList lines{texts::kRunHeading};
    if (!job.trimmed().isEmpty()) {
        lines << texts::kMarkOutJob + u'\t' + job.trimmed();
    }
    for (const SummaryLine& line : content.summary) {
        lines << line.caption + u'\t' + line.value;
    }
    lines << texts::kMarkOutHorizontalRule;
    AppendText(lines, content.fields);
    lines << QString() << content.marksCaption;
    for (const RunTable& table : content.marks) {
        AppendText(lines, table);
    }
    for (const RunTable& table : content.holes) {
        AppendText(lines, table);
    }
    AppendText(lines, content.saw);
    lines << content.sawNotes;
    lines << QString() << texts::kRunPlanHeading;
    for (const RunTable& table : content.plans) {
        AppendText(lines, table);
    }
    lines << QString() << texts::kMarkOutRounding;
    return lines.join(u'\n') + u'\n';
}

namespace {

// Prints blocks down the pages: painted directly, as a text document takes seconds to lay out
// the ten thousand rows of a long run.
class PagePrinter {
public:
    // Opens the painter on the printer, which may fail; ask Active() before drawing. Of page_ only
    // the width and height are used, as positions are counted from 0, 0.
    explicit PagePrinter(QPrinter& printer)
        : printer_(printer), painter_(&printer),
          page_(printer.pageLayout().paintRectPixels(printer.resolution())) {
        font_ = QFont(painter_.font().family());
        font_.setPointSizeF(9);
        bold_ = font_;
        bold_.setBold(true);
        large_ = bold_;
        large_.setPointSizeF(14);
        painter_.setFont(font_);
        // Measured for the printer, not the screen, so that heights and widths are in the same
        // dots as page_. The padding and all row heights follow from this line height.
        line_ = QFontMetricsF(font_, &printer).height();
        pad_ = line_ / 4;
        width_ = page_.width();
    }
    bool Active() const { return painter_.isActive(); }

    void Heading(const QString& text, bool large) {
        const QFont& font = large ? large_ : bold_;
        const double height = QFontMetricsF(font, &printer_).height() + pad_;
        // Room comes before Gap, so a heading moved to a new page starts at its very top without a
        // gap.
        Room(height + line_ * 2); // with room for what it heads
        Gap();
        painter_.setFont(font);
        painter_.drawText(QRectF(0, y_, width_, height), Qt::AlignLeft | Qt::AlignVCenter, text);
        // The other blocks measure and draw with the painter's current font and count on it being
        // the plain one.
        painter_.setFont(font_);
        y_ += height;
    }
    void Paragraph(const QString& text) {
        // The box is far taller than any page, so the result is the full height of the wrapped
        // text. A paragraph is moved to the next page whole, never split.
        const QRectF box = painter_.boundingRect(QRectF(0, 0, width_, 1e6), Qt::TextWordWrap, text);
        Room(box.height());
        painter_.drawText(QRectF(0, y_, width_, box.height()), Qt::TextWordWrap, text);
        y_ += box.height() + pad_;
    }
    void Picture(const QImage& image) {
        // Fills the page's width and keeps the proportions: 2000 by 500 dots on a width of 1000
        // become 250 high. The image must not be null, as its width is the divisor.
        const double height = width_ * image.height() / image.width();
        Room(height);
        painter_.drawImage(QRectF(0, y_, width_, height), image);
        y_ += height + pad_;
    }
    // Caption and value in two columns, one line each.
    void Lines(const QList<SummaryLine>& lines) {
        const QFontMetricsF metrics(font_, &printer_);
        double captions = 0;
        for (const SummaryLine& line : lines) {
            captions = std::max(captions, metrics.horizontalAdvance(line.caption));
        }
        for (const SummaryLine& line : lines) {
            Room(line_);
            painter_.drawText(QRectF(0, y_, captions, line_), Qt::AlignLeft, line.caption);
            painter_.drawText(QRectF(captions + 3 * pad_, y_, width_ - captions - 3 * pad_, line_),
                              Qt::AlignLeft, line.value);
            y_ += line_;
        }
        y_ += pad_;
    }
    // The table's heading and its column headings come again at the top of every page it runs
    // over; a box to tick ends every row where ticks is set.
    void Table(const RunTable& table, bool ticks) {
        Heading(table.heading, false);
        QStringList columns = table.columns;
        if (ticks) {
            columns << texts::kMarkOutTickColumn;
        }
        const QFontMetricsF metrics(font_, &printer_);
        QList<double> widths;
        for (const QString& column : columns) {
            widths << QFontMetricsF(bold_, &printer_).horizontalAdvance(column) + 2 * pad_;
        }
        for (const QStringList& row : table.rows) {
            for (qsizetype column = 0; column < row.size(); ++column) {
                // Rows may have fewer cells than there are columns, as with the added tick column,
                // but not more: widths has one entry for each column.
                widths[column] =
                    std::max(widths[column], metrics.horizontalAdvance(row[column]) + 2 * pad_);
            }
        }
        // Too wide for the page: the widest column takes the lack and wraps its texts.
        const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
        qsizetype widest = 0;
        if (total > width_) {
            widest = std::max_element(widths.begin(), widths.end()) - widths.begin();
            // On a page 1000 wide, columns of 200, 900 and 100 lack 200, so the widest shrinks to
            // 700. It keeps at least a quarter of the page's width.
            widths[widest] = std::max(widths[widest] - (total - width_), width_ / 4);
        }
        auto header = [&] {
            // total is still the sum before narrowing, so the shading spans the page for a
            // narrowed table and just the table's own width otherwise.
            painter_.fillRect(QRectF(0, y_, std::min(total, width_), line_ + pad_),
                              QColor(200, 200, 200));
            painter_.setFont(bold_);
            double x = 0;
            for (qsizetype column = 0; column < columns.size(); ++column) {
                painter_.drawText(QRectF(x + pad_, y_, widths[column] - 2 * pad_, line_ + pad_),
                                  Qt::AlignLeft | Qt::AlignVCenter, columns[column]);
                x += widths[column];
            }
            painter_.setFont(font_);
            y_ += line_ + pad_;
        };
        header();
        bool shaded = false;
        for (const QStringList& row : table.rows) {
            double height = line_;
            // Only the narrowed column can need more than one line, as the others are as wide as
            // their longest text. The cheap width check comes first, so the wrapped height is
            // worked out just for rows that need it.
            if (total > width_ &&
                metrics.horizontalAdvance(row.value(widest)) + 2 * pad_ > widths[widest]) {
                height = painter_
                             .boundingRect(QRectF(0, 0, widths[widest] - 2 * pad_, 1e6),
                                           Qt::TextWordWrap, row.value(widest))
                             .height();
            }
            // Checked before the row is shaded or drawn, so a row stays in one piece. On the new
            // page y_ is 0, so the repeated heading adds no gap and causes no further break.
            if (y_ + height > page_.height()) {
                NewPage();
                Heading(table.heading, false);
                header();
            }
            if (shaded) {
                // The shading must be painted before the texts, or it would cover them.
                painter_.fillRect(QRectF(0, y_, std::min(total, width_), height),
                                  QColor(232, 232, 232));
            }
            shaded = !shaded;
            double x = 0;
            for (qsizetype column = 0; column < columns.size(); ++column) {
                const bool tick = ticks && column == columns.size() - 1;
                const QString text = tick ? texts::kMarkOutTickBox : row.value(column);
                // Texts starting with a digit are set to the right so that figures line up; dashes
                // and words stay left. The check for empty comes first because front() needs a
                // character.
                const bool figure = !text.isEmpty() && text.front().isDigit();
                painter_.drawText(QRectF(x + pad_, y_, widths[column] - 2 * pad_, height),
                                  (tick     ? Qt::AlignHCenter
                                   : figure ? Qt::AlignRight
                                            : Qt::AlignLeft) |
                                      Qt::AlignTop | Qt::TextWordWrap,
                                  text);
                x += widths[column];
            }
            y_ += height;
        }
        y_ += pad_;
    }

private:
    void Gap() {
        if (y_ > 0) {
            y_ += pad_ * 2;
        }
    }
    void Room(double height) {
        // At the top of a page nothing is moved: a block taller than the page would otherwise
        // leave an empty page behind and still not fit.
        if (y_ > 0 && y_ + height > page_.height()) {
            NewPage();
        }
    }
    void NewPage() {
        printer_.newPage();
        y_ = 0;
    }

    QPrinter& printer_;
    // Ends the print job when it is destroyed, so the PagePrinter must live until the last block
    // is drawn.
    QPainter painter_;
    QRectF page_;
    QFont font_;
    QFont bold_;
    QFont large_;
    double line_ = 0;
    double pad_ = 0;
    double width_ = 0;
    // Top of the next block, in the printer's dots. 0 means that the page is still empty, which
    // Gap and Room rely on.
    double y_ = 0;
};

} // namespace

void PrintRunSheet(const RunSheetContent& content, const QString& job, const QDate& date,
                   const QImage& sketch, QPrinter& printer) {
    PagePrinter pages(printer);
    // Without a working painter the function returns with nothing printed and reports nothing to
    // the caller.
    if (!pages.Active()) {
        return;
    }
    pages.Heading(texts::kRunHeading, true);
    QList<SummaryLine> lines;
    if (!job.trimmed().isEmpty()) {
        lines.append({texts::kMarkOutJob, job.trimmed()});
    }
    lines.append({texts::kMarkOutDate, date.toString(QStringLiteral("dd.MM.yyyy"))});
    pages.Lines(lines + content.summary);
    pages.Paragraph(texts::kMarkOutHorizontalRule);
    // A null sketch is left out, which also keeps Picture from dividing by a width of zero.
    if (!sketch.isNull()) {
        pages.Picture(sketch);
    }
    // The fields' table is the only one without boxes to tick; marks, holes, saw list and cutting
    // plan have them.
    pages.Table(content.fields, false);
    pages.Paragraph(content.marksCaption);
    for (const RunTable& table : content.marks) {
        pages.Table(table, true);
    }
    for (const RunTable& table : content.holes) {
        pages.Table(table, true);
    }
    pages.Table(content.saw, true);
    for (const QString& note : content.sawNotes) {
        pages.Paragraph(note);
    }
    pages.Heading(texts::kRunPlanHeading, true);
    for (const RunTable& table : content.plans) {
        pages.Table(table, true);
    }
    pages.Paragraph(texts::kMarkOutRounding);
}

} // namespace varnholt::ui
