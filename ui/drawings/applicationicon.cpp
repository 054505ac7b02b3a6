#include "ui/drawings/applicationicon.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace varnholt::ui {

namespace {

// Everything is laid out on the designed 256 x 256 grid and scaled to the requested size.
constexpr double kDesignSize = 256.0;

const QColor kBackground(255, 255, 255);
const QColor kTriangleBlue(0, 96, 182);
const QColor kDiscRed(214, 32, 38);
const QColor kIron(28, 28, 32);

const QPointF kCrossing(128.0, 104.0);
const QPointF kTriangleTop(128.0, 18.0);
const QPointF kTriangleLeft(20.0, 206.0);
const QPointF kTriangleRight(236.0, 206.0);
const QPointF kCogCentre(128.0, 212.0);

QPainterPath Circle(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath Box(double left, double top, double width, double height) {
    QPainterPath path;
    path.addRect(QRectF(left, top, width, height));
    return path;
}

// A dark shape laid down in order: solid parts in iron, cut-outs in the background colour.
// Painting in layers instead of path arithmetic keeps the icon quick to draw at start-up.
struct Part {
    QPainterPath path;
    bool solid = true;
};
using Shape = std::vector<Part>;

// One key, upright, with the crossing point at the origin: bow above, bit below.
Shape Key() {
    Shape key;
    const auto solid = [&key](QPainterPath path) {
        key.push_back({std::move(path), true});
    };
    const auto cut = [&key](QPainterPath path) {
        key.push_back({std::move(path), false});
    };
    const auto lobeCentre = [](QPointF centre, int lobe, double distance) {
        const double angle = std::numbers::pi / 4.0 + lobe * std::numbers::pi / 2.0;
        return centre + QPointF(std::cos(angle), std::sin(angle)) * distance;
    };

    // Collar under the bow, the shaft and a round tip.
    solid(Box(-5.5, -76.0, 11.0, 182.0));
    solid(Box(-9.0, -76.0, 18.0, 5.0));
    solid(Box(-7.0, -68.0, 14.0, 4.0));
    solid(Circle(QPointF(0.0, 106.0), 5.5));

    // The bow: a ring with four round lobes, a boss in its eye and a pierced hole in each lobe.
    const QPointF bowCentre(0.0, -96.0);
    solid(Circle(bowCentre, 22.0));
    for (int lobe = 0; lobe < 4; ++lobe)
        solid(Circle(lobeCentre(bowCentre, lobe, 21.0), 9.0));
    cut(Circle(bowCentre, 12.0));
    solid(Circle(bowCentre, 4.5));
    for (int lobe = 0; lobe < 4; ++lobe)
        cut(Circle(lobeCentre(bowCentre, lobe, 23.0), 3.2));

    // The bit: a flag on one side of the shaft, with notches cut into its edge.
    solid(Box(4.0, 66.0, 30.0, 36.0));
    cut(Box(24.0, 72.0, 11.0, 7.0));
    cut(Box(15.0, 84.0, 20.0, 5.0));
    cut(Box(26.0, 94.0, 9.0, 9.0));
    cut(Box(10.0, 77.0, 4.0, 11.0));
    return key;
}

Shape CogWheel() {
    constexpr int kTeeth = 10;
    constexpr double kRootRadius = 27.0;
    constexpr double kTipRadius = 36.0;
    QPolygonF outline;
    for (int tooth = 0; tooth < kTeeth; ++tooth) {
        const double step = 2.0 * std::numbers::pi / kTeeth;
        const double start = tooth * step - std::numbers::pi / 2.0;
        // Root, flank up, tip, flank down: a slightly tapered tooth.
        const double corners[4][2] = {
            {0.00, kRootRadius}, {0.18, kTipRadius}, {0.50, kTipRadius}, {0.68, kRootRadius}};
        for (const auto& corner : corners) {
            const double angle = start + corner[0] * step;
            outline << kCogCentre + QPointF(std::cos(angle), std::sin(angle)) * corner[1];
        }
    }
    outline << outline.first();
    QPainterPath wheel;
    wheel.addPolygon(outline);
    return {{wheel, true}, {Circle(kCogCentre, 11.0), false}};
}

// A white rim around the solid parts keeps the shape apart from what lies under it.
void Draw(QPainter& painter, const Shape& shape, double rimWidth) {
    const QPen rim(kBackground, rimWidth * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (const Part& part : shape)
        if (part.solid) {
            painter.strokePath(part.path, rim);
            painter.fillPath(part.path, kBackground);
        }
    for (const Part& part : shape)
        painter.fillPath(part.path, part.solid ? kIron : kBackground);
}

} // namespace

QImage DrawApplicationIcon(int size) {
    QImage icon(size, size, QImage::Format_RGB32);
    icon.fill(kBackground);

    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(size / kDesignSize, size / kDesignSize);
    painter.setPen(Qt::NoPen);

    painter.setBrush(kTriangleBlue);
    painter.drawPolygon(QPolygonF({kTriangleTop, kTriangleLeft, kTriangleRight}));
    const QPointF triangleCentre = (kTriangleTop + kTriangleLeft + kTriangleRight) / 3.0;
    painter.setBrush(kDiscRed);
    painter.drawEllipse(triangleCentre, 24.0, 24.0);

    Draw(painter, CogWheel(), 3.0);

    const Shape key = Key();
    const QTransform design = painter.transform();
    QTransform leaning;
    leaning.translate(kCrossing.x(), kCrossing.y());
    leaning.rotate(-45.0);
    painter.setTransform(leaning * design);
    Draw(painter, key, 2.5);
    // The second key is the first one mirrored about the icon's upright axis.
    QTransform mirrored;
    mirrored.translate(kDesignSize, 0.0);
    mirrored.scale(-1.0, 1.0);
    painter.setTransform(leaning * mirrored * design);
    Draw(painter, key, 2.5);

    return icon;
}

} // namespace varnholt::ui
