#include "ui/main/runsheet.h"

#include "calc/profiles.h"
#include "ui/texts.h"

#include <QFont>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

namespace varnholt::ui {

namespace {

QString Cell(const QString& tag, const QString& text, const QString& style = {}) {
    return u'<' + tag + (style.isEmpty() ? QString() : " style=\"" + style + u'"') + u'>' +
           text.toHtmlEscaped() + "</" + tag + u'>';
}

class Formatter {
public:
    explicit Formatter(const QString& separator) : separator_(separator) {}

    QString Tenths(calc::Int128 tenths) const {
        return QString::fromStdString(calc::FormatSheetTenths(tenths, separator_.toStdString()));
    }
    // Rounded once to a tenth, an exact half away from zero; lengths of a run are not negative.
    QString Exact(const calc::ExactLength& length) const {
        const calc::Int128 twice = 20 * length.numerator + length.denominator;
        return Tenths(twice / (2 * length.denominator));
    }
    QString Whole(std::int64_t value) const {
        return QString::fromStdString(calc::FormatSheetWhole(value));
    }
    // Angles and weights are measured, not marked: one decimal.
    QString OneDecimal(double value) const {
        return QString::number(value, 'f', 1).replace(u'.', separator_);
    }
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
    return texts::kRunPartNames[static_cast<qsizetype>(part)];
}

QString MarksReference(const calc::RunMarkChoice& choice) {
    using calc::MeasureFrom;
    using calc::ReferenceEdge;
    if (choice.from == calc::RunMarksFrom::RunStart) {
        return texts::kRunMarksFromStart;
    }
    if (choice.post == MeasureFrom::Middle) {
        return texts::kMarkOutFromMiddle;
    }
    const bool left = choice.post == MeasureFrom::LeftPost;
    switch (choice.edge) {
    case ReferenceEdge::Inner:
        return left ? texts::kMarkOutFromLeftInner : texts::kMarkOutFromRightInner;
    case ReferenceEdge::Centre:
        return left ? texts::kMarkOutFromLeftCentre : texts::kMarkOutFromRightCentre;
    case ReferenceEdge::Outer:
        return left ? texts::kMarkOutFromLeftOuter : texts::kMarkOutFromRightOuter;
    }
    return {};
}

// The pieces of one stock bar in cut order, alike neighbours counted together.
QString StockBarPieces(const calc::JobParts& parts, const calc::ProfilePlan& plan,
                       const calc::StockBar& bar, const Formatter& format) {
    QStringList runs;
    std::size_t at = 0;
    while (at < bar.pieces.size()) {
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

    content.marksCaption = texts::kMarkOutDimensionsIn + MarksReference(job.marksFrom) +
                           (run.rise != 0 ? texts::kMarkOutAlongRail : QString());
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
        RunTable table{texts::kRunHoles.arg(PartName(holes.part), format.Whole(holes.size),
                                            format.Tenths(parts.scale.Tenths(holes.slotLength))),
                       {texts::kRunFields, texts::kMarkOutColumns[2]},
                       {}};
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
    bool tubes = false;
    for (const calc::SawGroup& group : job.saw.groups) {
        const QString name = QString::fromStdString(group.name);
        tubes = tubes || group.profile.shape == calc::ProfileShape::SquareTube;
        for (const calc::SawRow& row : group.rows) {
            content.saw.rows.append(
                {name, PartName(row.part), format.Whole(row.count), format.Tenths(row.edgeTenths),
                 format.Tenths(row.overPointsTenths),
                 row.angleDegrees == 0.0
                     ? texts::kRunSawSquare
                     : texts::kRunSawParallel.arg(format.OneDecimal(row.angleDegrees)),
                 format.OneDecimal(row.kilograms)});
        }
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
        for (std::size_t bar = 0; bar < plan.plan.bars.size(); ++bar) {
            table.rows.append({format.Whole(static_cast<std::int64_t>(bar + 1)),
                               StockBarPieces(parts, plan, plan.plan.bars[bar], format),
                               format.Tenths(parts.scale.Tenths(plan.plan.bars[bar].offcut))});
        }
        content.plans.append(table);
    }
    content.complete = true;
    return content;
}

namespace {

void AppendText(QStringList& lines, const RunTable& table) {
    lines << QString() << table.heading << table.columns.join(u'\t');
    for (const QStringList& row : table.rows) {
        lines << row.join(u'\t');
    }
}

} // namespace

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

// A table whose header row (in <thead>) repeats at the top of every page, with a box to tick
// in every row.
QString TableHtml(const RunTable& table, bool ticks) {
    QString html = Cell(QStringLiteral("h3"), table.heading);
    html += "<table cellspacing=\"0\" cellpadding=\"1\" width=\"100%\"><thead>"
            "<tr style=\"background-color: #c8c8c8\">";
    for (const QString& column : table.columns) {
        html += Cell(QStringLiteral("th"), column);
    }
    if (ticks) {
        html += Cell(QStringLiteral("th"), texts::kMarkOutTickColumn);
    }
    html += "</tr></thead><tbody>";
    bool shaded = false;
    for (const QStringList& row : table.rows) {
        html += shaded ? "<tr style=\"background-color: #e8e8e8\">" : "<tr>";
        shaded = !shaded;
        for (const QString& cell : row) {
            html += Cell(QStringLiteral("td"), cell);
        }
        if (ticks) {
            html += Cell(QStringLiteral("td"), texts::kMarkOutTickBox,
                         QStringLiteral("text-align: center"));
        }
        html += "</tr>";
    }
    return html + "</tbody></table>";
}

} // namespace

void PrintRunSheet(const RunSheetContent& content, const QString& job, const QDate& date,
                   const QImage& sketch, QPrinter& printer) {
    QString html = Cell(QStringLiteral("h1"), texts::kRunHeading);
    html += "<table cellpadding=\"2\">";
    if (!job.trimmed().isEmpty()) {
        html += "<tr>" + Cell(QStringLiteral("td"), texts::kMarkOutJob) +
                Cell(QStringLiteral("td"), job.trimmed()) + "</tr>";
    }
    html += "<tr>" + Cell(QStringLiteral("td"), texts::kMarkOutDate) +
            Cell(QStringLiteral("td"), date.toString(QStringLiteral("dd.MM.yyyy"))) + "</tr>";
    for (const SummaryLine& line : content.summary) {
        html += "<tr>" + Cell(QStringLiteral("td"), line.caption) +
                Cell(QStringLiteral("td"), line.value) + "</tr>";
    }
    html += "</table>" + Cell(QStringLiteral("p"), texts::kMarkOutHorizontalRule);
    QTextDocument document;
    QFont font = document.defaultFont();
    font.setPointSizeF(9);
    document.setDefaultFont(font);
    if (!sketch.isNull()) {
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("run.png")), sketch);
        // Document pixels are 1/96 inch on paper: 170 mm wide.
        const int width = qRound(170.0 / 25.4 * 96);
        html += QStringLiteral("<p><img src=\"run.png\" width=\"%1\" height=\"%2\"></p>")
                    .arg(width)
                    .arg(qRound(width * static_cast<double>(sketch.height()) / sketch.width()));
    }
    html += TableHtml(content.fields, false);
    html += Cell(QStringLiteral("p"), content.marksCaption);
    for (const RunTable& table : content.marks) {
        html += TableHtml(table, true);
    }
    for (const RunTable& table : content.holes) {
        html += TableHtml(table, true);
    }
    html += TableHtml(content.saw, true);
    for (const QString& note : content.sawNotes) {
        html += Cell(QStringLiteral("p"), note);
    }
    html += Cell(QStringLiteral("h2"), texts::kRunPlanHeading);
    for (const RunTable& table : content.plans) {
        html += TableHtml(table, true);
    }
    html += Cell(QStringLiteral("p"), texts::kMarkOutRounding);
    document.setHtml(html);
    document.print(&printer);
}

} // namespace varnholt::ui
