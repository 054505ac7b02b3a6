/*
 * Draws one field of the railing to scale in two steps joined by a SketchModel. MakeSketchModel
 * reduces the sheet's entries and the table's texts to plain numbers in millimetres, and
 * PaintWorkshopSketch fits those into a rectangle of any painter. WorkshopSketchImage runs the
 * same painting on a picture of its own. A post width or height of 0 passes through the model as
 * "not given" and is replaced by a nominal size only while painting.
 */
#include "ui/main/workshopsketch.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>

namespace varnholt::ui {

namespace {

// Sizes the sketch draws with where the sheet has none.
constexpr double kNominalPost = 60.0;
constexpr double kNominalHeight = 900.0;

// An entry that cannot be read counts as 0, which for a post width or height makes the painter
// fall back to its nominal size.
double Number(const std::string& text) {
    const calc::EntryReading reading = calc::ReadEntry(text, calc::kLargestSheetMillimetres);
    return reading.problem ? 0.0 : reading.value;
}

} // namespace

SketchModel MakeSketchModel(const calc::MarkOutDimensions& dimensions,
                            const calc::SheetEntries& entries, const calc::WorkshopSheet& sheet,
                            const QList<QStringList>& rows) {
    SketchModel model;
    // The indexing below relies on one text row per bar: with equal counts, rows[i] and rows[n - 1
    // - i] stay in range.
    if (!sheet.problems.empty() || sheet.rows.empty() ||
        dimensions.barCount != static_cast<std::int64_t>(rows.size())) {
        return model;
    }
    model.shown = true;
    model.s = dimensions.s;
    model.g = dimensions.g;
    model.bars = dimensions.barCount;
    // Without a stair, rise stays 0 and going stays 1, so the painter's slope is 0 and the rails
    // lie level.
    if (sheet.stair) {
        model.rise = Number(entries.rise);
        model.going = Number(entries.going);
    }
    if (sheet.cut) {
        model.height = Number(entries.height);
    }
    const bool post = entries.from != calc::MeasureFrom::Middle;
    if (post && entries.edge != calc::ReferenceEdge::Inner) {
        model.postWidth = Number(entries.postWidth);
    }
    // How far the reference edge lies inside the post, from its inner edge. With a 40 mm post,
    // Centre gives 20: the reference is at -20 on the left post, at g + 20 on the right.
    const double offset = entries.edge == calc::ReferenceEdge::Centre  ? model.postWidth / 2
                          : entries.edge == calc::ReferenceEdge::Outer ? model.postWidth
                                                                       : 0.0;
    const auto edgesOf = [&](std::int64_t bar) {
        const calc::BarMarks marks =
            calc::MarkBar(dimensions.s, dimensions.g, dimensions.barCount, bar);
        const auto value = [](const calc::ExactLength& x) {
            return static_cast<double>(x.numerator) / static_cast<double>(x.denominator);
        };
        return std::array{value(marks.left), value(marks.centre), value(marks.right)};
    };
    const std::int64_t n = dimensions.barCount;
    // A single bar gives one mark. From the right post the bars count backwards: of 9 bars, 9 and
    // 8 are marked, with the texts of rows 8 and 7. The edge taken and the text column must match:
    // left edge 1, centre 2, right edge 3.
    for (std::int64_t i = 0; i < std::min<std::int64_t>(2, n); ++i) {
        switch (entries.from) {
        case calc::MeasureFrom::LeftPost:
            model.reference = -offset;
            model.marks.append({edgesOf(i + 1)[0], rows[static_cast<qsizetype>(i)][1]});
            break;
        case calc::MeasureFrom::RightPost:
            model.reference = model.g + offset;
            model.marks.append({edgesOf(n - i)[2], rows[static_cast<qsizetype>(n - 1 - i)][3]});
            break;
        case calc::MeasureFrom::Middle:
            model.reference = model.g / 2;
            model.marks.append({edgesOf(i + 1)[1], rows[static_cast<qsizetype>(i)][2]});
            break;
        }
    }
    return model;
}

void PaintWorkshopSketch(QPainter& painter, const QRectF& area, const SketchModel& model) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::gray, 0));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    // The early return needs its own restore to balance the save above.
    if (!model.shown) {
        painter.restore();
        return;
    }
    const double post = model.postWidth > 0 ? model.postWidth : kNominalPost;
    const double height = model.height > 0 ? model.height : kNominalHeight;
    const double slope = model.rise / model.going;
    // The world in mm, y upwards: the bottom rail runs through (0, 0).
    const double left = -post;
    const double right = model.g + post;
    const double overhang = height * 0.15;
    const double bottom = std::min(0.0, left * slope) - overhang;
    // Leaves room above the top rail for the reference line, which rises 2.3 overhangs over it.
    const double top = std::max(0.0, right * slope) + height + overhang * 2.5;
    const QRectF inner = area.adjusted(12, 12, -12, -12);
    // The smaller ratio fits both directions with one scale, so nothing is distorted; the origin
    // then centres the drawing.
    const double scale = std::min(inner.width() / (right - left), inner.height() / (top - bottom));
    const QPointF origin(inner.center().x() - (left + right) / 2 * scale,
                         inner.center().y() + (bottom + top) / 2 * scale);
    const auto at = [&](double x, double y) {
        return QPointF(origin.x() + x * scale, origin.y() - y * scale);
    };
    const auto rail = [&](double x) {
        return x * slope;
    };

    // Posts, then the rails between them, then the bars.
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(QColor(220, 220, 220));
    for (const double x : {left, model.g}) {
        painter.drawPolygon(QPolygonF{
            at(x, rail(x) - overhang), at(x + post, rail(x + post) - overhang),
            at(x + post, rail(x + post) + height + overhang), at(x, rail(x) + height + overhang)});
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(at(0, 0), at(model.g, rail(model.g)));
    painter.drawLine(at(0, height), at(model.g, rail(model.g) + height));
    painter.setBrush(QColor(90, 90, 90));
    painter.setPen(QPen(Qt::black, 0.8));
    // The n bars leave n + 1 equal gaps, so a pitch is (g + s) / (n + 1). With g 1000, s 20 and 9
    // bars it is 102: bar 1 spans 82 to 102, bar 9 898 to 918, leaving 82 at both ends.
    const double pitch = (model.g + model.s) / static_cast<double>(model.bars + 1);
    for (std::int64_t bar = 1; bar <= model.bars; ++bar) {
        const double x0 = static_cast<double>(bar) * pitch - model.s;
        const double x1 = x0 + model.s;
        painter.drawPolygon(QPolygonF{at(x0, rail(x0)), at(x1, rail(x1)), at(x1, rail(x1) + height),
                                      at(x0, rail(x0) + height)});
    }

    // The reference edge, and a dimension line from it to each of the first two marks, above
    // the top rail and parallel to it.
    const QColor red(200, 0, 0);
    painter.setPen(QPen(red, 1.4, Qt::DashLine));
    const double ref = model.reference;
    painter.drawLine(at(ref, rail(ref) - overhang), at(ref, rail(ref) + height + overhang * 2.3));
    painter.setPen(QPen(red, 1.0));
    QFont font = painter.font();
    font.setPixelSize(std::max(9, static_cast<int>(area.height() / 18)));
    painter.setFont(font);
    for (qsizetype i = 0; i < model.marks.size(); ++i) {
        const double x = model.marks[i].at;
        // Each mark gets its own level, 0.8 and then 1.5 overhangs above the top rail, so the two
        // dimension lines do not cover each other.
        const double lift = height + overhang * (0.8 + 0.7 * static_cast<double>(i));
        const QPointF from = at(ref, rail(ref) + lift);
        const QPointF to = at(x, rail(x) + lift);
        painter.drawLine(from, to);
        painter.drawLine(at(x, rail(x) + height), at(x, rail(x) + lift + overhang * 0.2));
        painter.drawEllipse(to, 2.0, 2.0);
        // The distance stands beyond the end of its line, away from the reference.
        const double line = font.pixelSize() * 1.3;
        // Measured from the middle of two bars, the first text goes left and the second right. A
        // mark exactly on the reference counts as rightwards.
        const bool rightwards = to.x() >= from.x();
        const QRectF box = rightwards ? QRectF(to.x() + 4, to.y() - line / 2, 200, line)
                                      : QRectF(to.x() - 204, to.y() - line / 2, 200, line);
        painter.drawText(box, (rightwards ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                         model.marks[i].text);
    }
    painter.restore();
}

QImage WorkshopSketchImage(const SketchModel& model, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the painting does not fill its background.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintWorkshopSketch(painter, QRectF(QPointF(0, 0), QSizeF(size)), model);
    return image;
}

} // namespace varnholt::ui
