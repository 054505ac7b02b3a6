/*
 * Builds the sketch of one field from the sheet's values, finds places for its labels, and paints
 * it or puts it into words. The model holds mm and finished texts; a world derived from it adds
 * nominal sizes and the extents to fit, and the layout turns that world into pixels by trial,
 * giving up drawing size for label room. Painting works out the same world and layout again from
 * the same model, area and unit, so shapes and labels agree only while both use the same formulas.
 * Entries with problems give a model that is not shown, which paints as a bare frame.
 */
#include "ui/main/workshopsketch.h"

#include "ui/texts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>

namespace varnholt::ui {

namespace {

// Sizes the sketch draws with where the sheet has none.
constexpr double kNominalPost = 60.0;
constexpr double kNominalHeight = 900.0;
// Attempts at placing the labels, each with a label's height more room above the drawing.
constexpr int kLayoutAttempts = 8;
// Steps a dimension line is lifted by, each half a label's height, before more room is made.
constexpr int kLiftSteps = 16;

// The world of a sketch in mm, y upwards: the bottom rail runs through (0, 0).
struct World {
    // x = 0 is the left post's inner edge; left and right are the posts' outer edges, bottom and
    // top the extents that must fit into the area.
    double post = 0.0;
    double height = 0.0;
    double slope = 0.0;
    double left = 0.0;
    double right = 0.0;
    double overhang = 0.0;
    double bottom = 0.0;
    double top = 0.0;
    double Rail(double x) const { return x * slope; }
};

// A level field keeps the model's rise of 0 and going of 1, so its slope is 0 without a special
// case; going must not be zero.
World WorldOf(const SketchModel& model) {
    World world;
    world.post = model.postWidth > 0 ? model.postWidth : kNominalPost;
    world.height = model.height > 0 ? model.height : kNominalHeight;
    world.slope = model.rise / model.going;
    world.left = -world.post;
    world.right = model.g + world.post;
    world.overhang = world.height * 0.15;
    // The posts' outer ends are the extremes of the slope. With post 60, height 900, rise 170 and
    // going 280 the left end lies 36.4 mm below zero and the overhang is 135, so bottom is -171.4.
    // The 2.5 overhangs at the top leave room for the dimension lines, which start 0.8 and 1.5
    // overhangs above the top rail.
    world.bottom = std::min(0.0, world.left * world.slope) - world.overhang;
    world.top = std::max(0.0, world.right * world.slope) + world.height + world.overhang * 2.5;
    return world;
}

// Bars count from 1, and all clear gaps come out equal. With g = 988, s = 12 and 9 bars the pitch
// is 1000 / 10 = 100: bar 1 spans 88 to 100, bar 9 spans 888 to 900, and 88 mm remain to the right
// post.
std::array<double, 2> BarEdges(const SketchModel& model, std::int64_t bar) {
    const double pitch = (model.g + model.s) / static_cast<double>(model.bars + 1);
    const double x0 = static_cast<double>(bar) * pitch - model.s;
    return {x0, x0 + model.s};
}

// Whether the segment passes through the rectangle (Liang–Barsky clipping).
bool Crosses(const QLineF& line, const QRectF& box) {
    // enter and leave bound the part of the segment, as fractions of its length, still inside the
    // sides tested so far. A segment from (0, 5) to (100, 5) against a box spanning x 40 to 60 and
    // y 0 to 10 ends with 0.4 and 0.6, so it crosses. Touching an edge counts as crossing.
    double enter = 0.0;
    double leave = 1.0;
    const double dx = line.dx();
    const double dy = line.dy();
    const std::array<std::array<double, 2>, 4> sides = {{
        {-dx, line.x1() - box.left()},
        {dx, box.right() - line.x1()},
        {-dy, line.y1() - box.top()},
        {dy, box.bottom() - line.y1()},
    }};
    for (const auto& [p, q] : sides) {
        // Parallel to this side: the segment is either wholly outside it, or the side sets no
        // limit. Dividing by p would fail here.
        if (p == 0.0) {
            if (q < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q / p;
        if (p < 0.0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

// The line's y at x, x held to the line's ends.
double HeightOn(const QLineF& line, double x) {
    // A vertical line has no single y at x; its upper end is taken, since screen y grows
    // downwards.
    if (line.dx() == 0.0) {
        return std::min(line.y1(), line.y2());
    }
    const double t = std::clamp((x - line.x1()) / line.dx(), 0.0, 1.0);
    return line.y1() + t * line.dy();
}

// Places every label in the world scaled to the area less reserve pixels at its top; false
// when one finds no free place.
bool PlaceLabels(const QRectF& area, const SketchModel& model, const World& world, double unit,
                 double reserve, SketchLayout& layout) {
    const QRectF inner = area.adjusted(12 * unit, 12 * unit, -12 * unit, -12 * unit);
    const QRectF drawing = inner.adjusted(0, reserve, 0, 0);
    // The reserve shrinks the drawing's height and with it possibly the scale, while the labels
    // keep their size. That is how a further attempt can succeed.
    layout.scale = std::min(drawing.width() / (world.right - world.left),
                            drawing.height() / (world.top - world.bottom));
    // Puts the middle of the world on the middle of the drawing. The y term is added because world
    // y points up and pixel y down.
    layout.origin = QPointF(drawing.center().x() - (world.left + world.right) / 2 * layout.scale,
                            drawing.center().y() + (world.bottom + world.top) / 2 * layout.scale);
    const auto at = [&](double x, double y) {
        return QPointF(layout.origin.x() + x * layout.scale, layout.origin.y() - y * layout.scale);
    };
    // The same layout is passed in on every attempt, so the results of the last one must go first.
    layout.bars.clear();
    for (std::int64_t bar = 1; bar <= model.bars; ++bar) {
        const auto [x0, x1] = BarEdges(model, bar);
        layout.bars << QPolygonF{at(x0, world.Rail(x0)), at(x1, world.Rail(x1)),
                                 at(x1, world.Rail(x1) + world.height),
                                 at(x0, world.Rail(x0) + world.height)}
                           .boundingRect();
    }
    layout.dimensionLines.clear();
    layout.lifts.clear();
    layout.labels.clear();
    const QFontMetricsF metrics(layout.font);
    const double gap = 3 * unit;
    const double lineHeight = metrics.height();
    const double ref = model.reference;
    for (qsizetype i = 0; i < model.marks.size(); ++i) {
        const double x = model.marks[i].at;
        // The extra gap is part of the box; the text is later drawn centred in it.
        const double width = metrics.horizontalAdvance(model.marks[i].text) + gap;
        // A place is free when the box lies within the inner area and, padded by the gap, meets no
        // earlier label, no earlier dimension line and no bar. The new line is also tested against
        // the earlier labels, as it could run through one of them. Bars count with their bounding
        // boxes, which on a slope are taller than the bars.
        const auto free = [&](const QRectF& box, const QLineF& line) {
            if (!inner.contains(box)) {
                return false;
            }
            const QRectF padded = box.adjusted(-gap, -gap, gap, gap);
            for (const QRectF& other : layout.labels) {
                if (padded.intersects(other) || Crosses(line, other)) {
                    return false;
                }
            }
            for (const QLineF& other : layout.dimensionLines) {
                if (Crosses(other, padded)) {
                    return false;
                }
            }
            return std::none_of(layout.bars.begin(), layout.bars.end(),
                                [&](const QRectF& bar) { return padded.intersects(bar); });
        };
        // Beyond the end of its line, away from the reference, lifted half a label at a time;
        // only where that finds no place, above the line's end.
        bool placed = false;
        for (int side = 0; side < 2 && !placed; ++side) {
            for (int step = 0; step < kLiftSteps && !placed; ++step) {
                // The lift is in mm above the bottom rail, so the half-label steps in pixels are
                // divided by the scale. At height 900 and overhang 135 the first mark's line
                // starts at 1008 and the second's at 1102.5, which keeps the two apart before any
                // step is taken.
                const double lift = world.height +
                                    world.overhang * (0.8 + 0.7 * static_cast<double>(i)) +
                                    step * lineHeight / 2 / layout.scale;
                const QLineF line(at(ref, world.Rail(ref) + lift), at(x, world.Rail(x) + lift));
                // Marks measured from the right post or the middle can lie left of the reference;
                // the label then goes to the left of the line's end.
                const bool rightwards = line.x2() >= line.x1();
                QRectF box;
                if (side == 0) {
                    box = QRectF(rightwards ? line.x2() + gap : line.x2() - gap - width,
                                 line.y2() - lineHeight / 2, width, lineHeight);
                } else {
                    const double left = rightwards ? line.x2() - width : line.x2();
                    // The line is straight, so its higher point over the label's width is at one
                    // of the two ends; clearing that one clears the slope.
                    const double lineTop =
                        std::min(HeightOn(line, left), HeightOn(line, left + width));
                    box = QRectF(left, lineTop - gap - lineHeight, width, lineHeight);
                }
                if (free(box, line)) {
                    layout.dimensionLines << line;
                    layout.lifts << lift;
                    layout.labels << box;
                    placed = true;
                }
            }
        }
        if (!placed) {
            // Bars and the labels placed so far stay in the layout, so after a failed last attempt
            // it can hold fewer labels than the model has marks.
            return false;
        }
    }
    return true;
}

} // namespace

SketchModel MakeSketchModel(const calc::MarkOutDimensions& dimensions,
                            const calc::SheetEntries& entries, const calc::WorkshopSheet& sheet,
                            const QList<QStringList>& rows) {
    SketchModel model;
    // The marks' texts are looked up by bar number in rows, so a count that differs from the
    // number of bars must not get past this point.
    if (!sheet.problems.empty() || sheet.rows.empty() ||
        dimensions.barCount != static_cast<std::int64_t>(rows.size())) {
        return model;
    }
    model.shown = true;
    model.s = dimensions.s;
    model.g = dimensions.g;
    model.bars = dimensions.barCount;
    if (sheet.stair) {
        model.rise = sheet.values.rise;
        model.going = sheet.values.going;
    }
    if (sheet.cut) {
        model.height = sheet.values.height;
    }
    model.postWidth = sheet.values.postWidth;
    // How far the measuring edge lies from the post's inner edge, into the post. For a 60 mm post
    // that is 30 at the centre, 60 at the outer edge and 0 otherwise, so from the left post the
    // reference is -30, -60 or 0.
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
    // Bars count from 1 and rows from 0. Columns 1, 2 and 3 hold the texts for a bar's left edge,
    // centre and right edge, matching the order edgesOf returns them in.
    const auto mark = [&](double at, const QString& spoken, std::int64_t bar, int column) {
        const QString& text = rows[static_cast<qsizetype>(bar - 1)][column];
        model.marks.append({at, text, spoken.arg(bar).arg(text)});
    };
    // A single bar gives one mark. The reference is set in here too, so without bars it stays 0.
    for (std::int64_t i = 0; i < std::min<std::int64_t>(2, n); ++i) {
        switch (entries.from) {
        case calc::MeasureFrom::LeftPost:
            model.reference = -offset;
            mark(edgesOf(i + 1)[0], texts::kSketchMarkLeft, i + 1, 1);
            break;
        case calc::MeasureFrom::RightPost:
            model.reference = model.g + offset;
            // From the right post the count runs backwards: with 9 bars the marks are the right
            // edges of bars 9 and 8.
            mark(edgesOf(n - i)[2], texts::kSketchMarkRight, n - i, 3);
            break;
        case calc::MeasureFrom::Middle:
            model.reference = model.g / 2;
            mark(edgesOf(i + 1)[1], texts::kSketchMarkCentre, i + 1, 2);
            break;
        }
    }
    return model;
}

QString DescribeWorkshopSketch(const SketchModel& model, const QString& caption) {
    if (!model.shown) {
        return texts::kSketchEmpty;
    }
    QString text = texts::kSketchField.arg(model.bars);
    if (model.rise > 0) {
        text += texts::kSketchStair.arg(model.rise).arg(model.going);
    }
    QStringList marks;
    for (const SketchMark& mark : model.marks) {
        marks << mark.spoken;
    }
    // The three-text form of arg() replaces all places in one pass, so a percent sign inside the
    // caption or a mark is not taken for a placeholder.
    return texts::kSketchDescription.arg(text, caption, marks.join(QStringLiteral(", ")));
}

SketchLayout LayOutWorkshopSketch(const QRectF& area, const SketchModel& model, double unit) {
    SketchLayout layout;
    layout.font = QGuiApplication::font();
    // The area's height sets the label size, with 7 units as the least: an image 850 pixels high
    // gives 47 pixels, above the 41 that a unit of 5.9 asks for.
    layout.font.setPixelSize(
        std::max(static_cast<int>(7 * unit), static_cast<int>(area.height() / 18)));
    const World world = WorldOf(model);
    // More room above the drawing, a label's height at a time, until every label finds a
    // place; the last try keeps what it found.
    const double lineHeight = QFontMetricsF(layout.font).height();
    // The reserve runs from 0 to 7 label heights, so a sketch whose labels fit at once keeps its
    // full size.
    for (int attempt = 0; attempt < kLayoutAttempts; ++attempt) {
        if (PlaceLabels(area, model, world, unit, lineHeight * attempt, layout)) {
            break;
        }
    }
    return layout;
}

void PaintWorkshopSketch(QPainter& painter, const QRectF& area, const SketchModel& model,
                         double unit) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::gray, unit));
    painter.drawRect(area.adjusted(0, 0, -unit, -unit));
    if (!model.shown) {
        painter.restore();
        return;
    }
    const World world = WorldOf(model);
    const SketchLayout layout = LayOutWorkshopSketch(area, model, unit);
    const auto at = [&](double x, double y) {
        return QPointF(layout.origin.x() + x * layout.scale, layout.origin.y() - y * layout.scale);
    };
    const auto rail = [&](double x) {
        return world.Rail(x);
    };
    const double height = world.height;
    const double overhang = world.overhang;

    // Posts, then the rails between them, then the bars.
    painter.setPen(QPen(Qt::black, 1.2 * unit));
    painter.setBrush(QColor(220, 220, 220));
    // Each x is a post's left edge. The posts reach one overhang below the bottom rail and above
    // the top rail, their ends cut along the slope.
    for (const double x : {world.left, model.g}) {
        const double post = world.post;
        painter.drawPolygon(QPolygonF{
            at(x, rail(x) - overhang), at(x + post, rail(x + post) - overhang),
            at(x + post, rail(x + post) + height + overhang), at(x, rail(x) + height + overhang)});
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(at(0, 0), at(model.g, rail(model.g)));
    painter.drawLine(at(0, height), at(model.g, rail(model.g) + height));
    painter.setBrush(QColor(90, 90, 90));
    painter.setPen(QPen(Qt::black, 0.8 * unit));
    for (std::int64_t bar = 1; bar <= model.bars; ++bar) {
        const auto [x0, x1] = BarEdges(model, bar);
        painter.drawPolygon(QPolygonF{at(x0, rail(x0)), at(x1, rail(x1)), at(x1, rail(x1) + height),
                                      at(x0, rail(x0) + height)});
    }

    // The reference edge, and a dimension line from it to each of the first two marks, above
    // the top rail and parallel to it.
    const QColor red(200, 0, 0);
    const double ref = model.reference;
    // The dashed reference line reaches a little past the last mark's dimension line, or just past
    // the top rail when no label was placed.
    const double highest = layout.lifts.isEmpty() ? height : layout.lifts.last();
    painter.setPen(QPen(red, 1.4 * unit, Qt::DashLine));
    painter.drawLine(at(ref, rail(ref) - overhang), at(ref, rail(ref) + highest + overhang * 0.3));
    painter.setPen(QPen(red, unit));
    painter.setFont(layout.font);
    // Runs over the placed labels, not the marks, since the layout may hold fewer. Labels, lines
    // and lifts are added together and in the marks' order, so one index serves all four lists.
    for (qsizetype i = 0; i < layout.labels.size(); ++i) {
        const double x = model.marks[i].at;
        const QLineF& line = layout.dimensionLines[i];
        painter.drawLine(line);
        painter.drawLine(at(x, rail(x) + height),
                         at(x, rail(x) + layout.lifts[i] + overhang * 0.2));
        painter.drawEllipse(line.p2(), 2.0 * unit, 2.0 * unit);
        painter.drawText(layout.labels[i], Qt::AlignCenter, model.marks[i].text);
    }
    painter.restore();
}

QImage PrintedWorkshopSketch(const SketchModel& model, int dotsPerInch) {
    // Dots per mm: at 300 dpi this is 11.81, which makes the image 944 by 425 pixels.
    const double dots = std::min(dotsPerInch, 600) / 25.4;
    QImage image(QSize(static_cast<int>(kPrintedSketchWidthMillimetres * dots),
                       static_cast<int>(kPrintedSketchHeightMillimetres * dots)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A bar's outline, 0,8 units, is 0,2 mm on paper.
    PaintWorkshopSketch(painter, QRectF(image.rect()), model, 0.2 / 0.8 * dots);
    return image;
}

} // namespace varnholt::ui
