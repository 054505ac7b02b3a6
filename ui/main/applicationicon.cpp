#include "applicationicon.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <cmath>
#include <numbers>

namespace varnholt {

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

// One key, upright, with the crossing point at the origin: bow above, bit below.
QPainterPath Key() {
    // The bow: a ring with four round lobes and a small trefoil of holes.
    const QPointF bowCentre(0.0, -96.0);
    QPainterPath bow = Circle(bowCentre, 22.0);
    for (int lobe = 0; lobe < 4; ++lobe) {
        const double angle = std::numbers::pi / 4.0 + lobe * std::numbers::pi / 2.0;
        bow = bow.united(Circle(bowCentre + QPointF(std::cos(angle), std::sin(angle)) * 21.0, 9.0));
    }
    bow = bow.subtracted(Circle(bowCentre, 12.0));
    bow = bow.united(Circle(bowCentre, 4.5));
    for (int lobe = 0; lobe < 4; ++lobe) {
        const double angle = std::numbers::pi / 4.0 + lobe * std::numbers::pi / 2.0;
        bow = bow.subtracted(
            Circle(bowCentre + QPointF(std::cos(angle), std::sin(angle)) * 23.0, 3.2));
    }

    // Collar under the bow, the shaft and a round tip.
    QPainterPath key = bow;
    key = key.united(Box(-9.0, -76.0, 18.0, 5.0));
    key = key.united(Box(-7.0, -68.0, 14.0, 4.0));
    key = key.united(Box(-5.5, -76.0, 11.0, 182.0));
    key = key.united(Circle(QPointF(0.0, 106.0), 5.5));

    // The bit: a flag on one side of the shaft, with notches cut into its edge.
    QPainterPath bit = Box(4.0, 66.0, 30.0, 36.0);
    bit = bit.subtracted(Box(24.0, 72.0, 11.0, 7.0));
    bit = bit.subtracted(Box(15.0, 84.0, 20.0, 5.0));
    bit = bit.subtracted(Box(26.0, 94.0, 9.0, 9.0));
    bit = bit.subtracted(Box(10.0, 77.0, 4.0, 11.0));
    return key.united(bit);
}

QPainterPath CogWheel() {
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
    QPainterPath cog;
    cog.addPolygon(outline);
    cog = cog.subtracted(Circle(kCogCentre, 11.0));
    return cog;
}

// A white rim around a dark shape keeps it apart from what lies under it.
void FillWithRim(QPainter& painter, const QPainterPath& shape, double rimWidth) {
    painter.setPen(QPen(kBackground, rimWidth * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kIron);
    painter.drawPath(shape);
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

    FillWithRim(painter, CogWheel(), 3.0);

    const QPainterPath key = Key();
    QTransform leaning;
    leaning.translate(kCrossing.x(), kCrossing.y());
    leaning.rotate(-45.0);
    FillWithRim(painter, leaning.map(key), 2.5);
    // The second key is the first one mirrored about the icon's upright axis.
    QTransform mirrored;
    mirrored.translate(kDesignSize, 0.0);
    mirrored.scale(-1.0, 1.0);
    FillWithRim(painter, (leaning * mirrored).map(key), 2.5);

    return icon;
}

} // namespace varnholt
