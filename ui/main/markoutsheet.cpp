#include "ui/main/markoutsheet.h"

#include "ui/texts.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextDocument>

namespace varnholt {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

QString Cell(const QString& tag, const QString& text, const QString& style = {}) {
    return u'<' + tag + (style.isEmpty() ? QString() : " style=\"" + style + u'"') + u'>' +
           text.toHtmlEscaped() + "</" + tag + u'>';
}

} // namespace

QList<SummaryLine> MarkOutSummary(const calc::MarkOutList& list) {
    return {
        {texts::kMarkOutThickness, FromUtf8(list.s)},
        {texts::kMarkOutLargestGap, FromUtf8(list.a)},
        {texts::kMarkOutWidth, FromUtf8(list.g)},
        {texts::kMarkOutBarCount, FromUtf8(list.barCount)},
        {texts::kMarkOutGap, FromUtf8(list.gap)},
        {texts::kMarkOutPitch, FromUtf8(list.pitch)},
    };
}

QString MarkOutNotice(const calc::MarkOutList& list) {
    switch (list.kind) {
    case calc::MarkOutRows::Listed:
        return {};
    case calc::MarkOutRows::TooMany:
        return texts::kMarkOutTooManyBars.arg(calc::kMostListedBars);
    case calc::MarkOutRows::NoBars:
        return texts::kMarkOutNoBars;
    }
    return {};
}

QString MarkOutText(const calc::MarkOutList& list) {
    QStringList lines{texts::kMarkOutHeading};
    for (const SummaryLine& line : MarkOutSummary(list)) {
        lines << line.caption + u'\t' + line.value;
    }
    lines << QString();
    if (list.kind != calc::MarkOutRows::Listed) {
        lines << MarkOutNotice(list);
    } else {
        lines << texts::kMarkOutTableCaption << texts::kMarkOutColumns.join(u'\t');
        for (const calc::MarkOutRow& row : list.rows) {
            lines << QStringList{FromUtf8(row.bar), FromUtf8(row.left), FromUtf8(row.centre),
                                 FromUtf8(row.right)}
                         .join(u'\t');
        }
    }
    return lines.join(u'\n') + u'\n';
}

void SetUpMarkOutPrinter(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(texts::kMarkOutHeading);
}

void PrintMarkOut(const calc::MarkOutList& list, QPrinter& printer) {
    QString html = Cell(QStringLiteral("h1"), texts::kMarkOutHeading) + "<table cellpadding=\"2\">";
    for (const SummaryLine& line : MarkOutSummary(list)) {
        html += "<tr>" + Cell(QStringLiteral("td"), line.caption) +
                Cell(QStringLiteral("td"), line.value, QStringLiteral("text-align: right")) +
                "</tr>";
    }
    html += "</table>";
    if (list.kind != calc::MarkOutRows::Listed) {
        html += Cell(QStringLiteral("p"), MarkOutNotice(list));
    } else {
        html += Cell(QStringLiteral("p"), texts::kMarkOutTableCaption);
        // A header row in <thead> is repeated at the top of every page.
        html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
                "style=\"border-collapse: collapse\"><thead><tr>";
        for (const QString& column : texts::kMarkOutColumns) {
            html += Cell(QStringLiteral("th"), column);
        }
        html += "</tr></thead><tbody>";
        const QString right = QStringLiteral("text-align: right");
        for (const calc::MarkOutRow& row : list.rows) {
            html += "<tr>" + Cell(QStringLiteral("td"), FromUtf8(row.bar), right) +
                    Cell(QStringLiteral("td"), FromUtf8(row.left), right) +
                    Cell(QStringLiteral("td"), FromUtf8(row.centre), right) +
                    Cell(QStringLiteral("td"), FromUtf8(row.right), right) + "</tr>";
        }
        html += "</tbody></table>";
    }
    QTextDocument document;
    document.setHtml(html);
    document.print(&printer);
}

} // namespace varnholt
