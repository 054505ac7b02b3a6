/*
 * Reduces a laid run to plain doubles and draws it to scale, posts upright and rails following the
 * slope. Painting reads nothing of the run but the finished model; for paper the same routine is
 * run on a white image with a unit matched to its resolution, so lines and labels grow together.
 * Lengths stay in mm until one scale, fitted to the area, turns them into pixels.
 */
#include "ui/main/runsketch.h"

#include "ui/texts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>

namespace varnholt::ui {

namespace {

double Millimetres(const calc::ExactLength& length) {
    return static_cast<double>(length.numerator) / static_cast<double>(length.denominator);
}

// The height the posts are drawn at, in mm: a railing's usual height.
constexpr double kDrawnHeight = 1000.0;

} // namespace

RunSketchModel MakeRunSketchModel(const calc::RailRun& run, const QStringList& axisTexts,
                                  const QStringList& widthTexts) {
    RunSketchModel model;
    model.shown = true;
    model.length = Millimetres(run.length);
    model.postWidth = run.postWidth;
    model.s = run.s;
    // The cast keeps the quotient fractional even for whole numbers: a rise of 170 on a going of
    // 280 gives 0.607. going must not be zero.
    model.slope = static_cast<double>(run.rise) / run.going;
    for (const calc::ExactLength& axis : run.postAxes) {
        model.axes.append(Millimetres(axis));
    }
    model.axisTexts = axisTexts;
    for (std::size_t index = 0; index < run.fields.size(); ++index) {
        const calc::RunFieldFigures& field = run.fields[index];
        // value() yields an empty text where widthTexts is shorter than the fields, so no index
        // can run past its end.
        model.fields.append({Millimetres(field.start), Millimetres(field.width),
                             Millimetres(field.gap), Millimetres(field.pitch), field.bars,
                             widthTexts.value(static_cast<qsizetype>(index))});
    }
    return model;
}

void PaintRunSketch(QPainter& painter, const QRectF& area, const RunSketchModel& model,
                    double unit) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, unit));
    // The scale below divides by the length, so a run without length gets the empty frame too.
    if (!model.shown || model.length <= 0.0) {
        painter.drawRect(area.adjusted(unit, unit, -unit, -unit));
        painter.restore();
        return;
    }
    QFont font = painter.font();
    font.setPixelSize(std::max(1, qRound(11 * unit)));
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const double line = metrics.height();
    // Room for two label lines above each field and the axis dimensions below.
    const double margin = 4 * unit;
    const QRectF room = area.adjusted(margin, 2 * line + margin, -margin, -(2 * line + margin));
    const double rise = model.slope * model.length;
    // The tighter direction decides. With 600 by 200 pixels of room and a level run of 4000 mm,
    // 0.15 from the width wins over 0.2 from the height; at a slope of 0.5 the rise adds 2000 mm
    // and the height gives 200 / 3000, about 0.067.
    const double scale =
        std::min(room.width() / model.length, room.height() / (kDrawnHeight + rise));
    // x along the run, y up from the first post's foot.
    const QPointF foot(room.left(), room.bottom());
    // y counts from the sloped foot line at x, not from the first foot, so a constant y runs
    // parallel to the stair. Screen y grows downwards, hence the subtraction.
    auto at = [&](double x, double y) {
        return QPointF(foot.x() + x * scale, foot.y() - (y + x * model.slope) * scale);
    };
    const QColor postColour(150, 150, 150);
    for (const double axis : model.axes) {
        const double left = axis - model.postWidth / 2;
        const QPointF bottom = at(left, 0.0);
        const QRectF post(bottom.x(), bottom.y() - kDrawnHeight * scale,
                          std::max(model.postWidth * scale, unit), kDrawnHeight * scale);
        painter.fillRect(post, postColour);
        painter.drawRect(post);
    }
    // Rails along the run, a tenth of the height above the foot and below the top.
    for (const double y : {0.1 * kDrawnHeight, 0.9 * kDrawnHeight}) {
        painter.drawLine(at(0.0, y), at(model.length, y));
    }
    for (const RunSketchField& field : model.fields) {
        const double barWidth = std::max(model.s * scale, unit);
        for (qint64 bar = 0; bar < field.bars; ++bar) {
            // The bar's left face: with start 40, gap 100 and pitch 112 the bars begin at 140, 252
            // and 364 mm.
            const double x = field.start + field.gap + static_cast<double>(bar) * field.pitch;
            const QPointF low = at(x, 0.1 * kDrawnHeight);
            painter.fillRect(QRectF(low.x(), low.y() - 0.8 * kDrawnHeight * scale, barWidth,
                                    0.8 * kDrawnHeight * scale),
                             Qt::black);
        }
        // The field's bar count and clear width above it, where they fit.
        const QPointF top = at(field.start + field.width / 2, kDrawnHeight);
        const QString count = texts::kRunSketchBars.arg(field.bars);
        const double span = field.width * scale;
        // The width text's fit decides for both labels.
        if (metrics.horizontalAdvance(field.widthText) <= span) {
            painter.drawText(QRectF(top.x() - span / 2, top.y() - 2 * line - unit, span, line),
                             Qt::AlignCenter, count);
            painter.drawText(QRectF(top.x() - span / 2, top.y() - line - unit, span, line),
                             Qt::AlignCenter, field.widthText);
        }
    }
    // The posts' axes from the start of the run, below the feet, each where it fits.
    const double base = foot.y() + unit * 2;
    painter.drawLine(QPointF(foot.x(), base + line / 2),
                     QPointF(foot.x() + model.length * scale, base + line / 2));
    // Where the next axis label may start at the earliest. With unit 1, a 40-pixel label centred
    // at 100 ends at 120 and moves this to 123; one of the same width centred at 130 would start
    // at 110 and is left out, though its tick stays. This relies on the axes coming in ascending
    // order.
    double free = area.left();
    for (qsizetype index = 0; index < model.axes.size(); ++index) {
        const double x = foot.x() + model.axes[index] * scale;
        painter.drawLine(QPointF(x, base), QPointF(x, base + line));
        const QString text = model.axisTexts.value(index);
        const double width = metrics.horizontalAdvance(text);
        const double left = std::clamp(x - width / 2, area.left(), area.right() - width);
        if (left >= free) {
            painter.drawText(QRectF(left, base + line, width, line), Qt::AlignCenter, text);
            free = left + width + 3 * unit;
        }
    }
    painter.restore();
}

QImage PrintedRunSketch(const RunSketchModel& model, int dotsPerInch) {
    // At 300 dpi the image becomes 2008 by 709 pixels and the unit 3.125.
    const int dpi = std::clamp(dotsPerInch, 72, 600);
    const double perMillimetre = dpi / 25.4;
    QImage image(qRound(kPrintedRunSketchWidthMillimetres * perMillimetre),
                 qRound(kPrintedRunSketchHeightMillimetres * perMillimetre), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(perMillimetre * 1000));
    image.setDotsPerMeterY(qRound(perMillimetre * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    // A screen pixel is 1/96 inch.
    PaintRunSketch(painter, QRectF(image.rect()), model, dpi / 96.0);
    return image;
}

} // namespace varnholt::ui
