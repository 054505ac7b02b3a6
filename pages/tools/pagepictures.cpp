// Draws the pictures of the information pages. Run as: pagepictures <output folder>
// The pictures hold no font text, so that they come out pixel for pixel the same wherever they
// are drawn; the few labels in them are drawn with a small stroke alphabet of our own.
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>

namespace {

// Paints a fixed set of pictures, one function for each, and saves them as PNG files. A drawing
// function makes its image with blank, paints it in pixel coordinates and returns it; main walks a
// table that pairs these functions with file names. Labels go through drawText, which builds on
// glyphPath and glyphAdvance, and a character without a glyph throws MissingGlyph, which ends the
// run in main. Grain, rust and nails come from random generators with fixed seeds, so one more or
// one fewer random number in a function changes what is drawn after it there.
const QColor steel(70, 74, 80);
const QColor dimension(30, 80, 170);
const QColor paper(255, 255, 255);
const QColor label(40, 40, 45);

// One glyph of the stroke alphabet: capitals and digits fill a box one unit high (0 at the top,
// 1 on the baseline), small letters rise to 0.4. Characters it lacks give an empty path.
QPainterPath glyphPath(QChar character) {
    // Control points may lie outside the box, such as -0.06 or 1.04, because a cubic curve bends
    // towards them without reaching them. A new character needs just a case here: its advance is
    // measured from the path.
    QPainterPath path;
    switch (character.unicode()) {
    case u'0':
        path.addEllipse(QRectF(0.03, 0, 0.52, 1));
        break;
    case u'1':
        path.moveTo(0.06, 0.24);
        path.lineTo(0.3, 0);
        path.lineTo(0.3, 1);
        break;
    case u'2':
        path.moveTo(0.04, 0.22);
        path.cubicTo(0.1, -0.06, 0.56, -0.07, 0.55, 0.26);
        path.cubicTo(0.54, 0.46, 0.3, 0.62, 0.03, 1);
        path.lineTo(0.58, 1);
        break;
    case u'3':
        path.moveTo(0.05, 0.13);
        path.cubicTo(0.18, -0.05, 0.55, -0.03, 0.54, 0.24);
        path.cubicTo(0.53, 0.42, 0.38, 0.47, 0.22, 0.47);
        path.cubicTo(0.45, 0.47, 0.6, 0.57, 0.58, 0.75);
        path.cubicTo(0.56, 1.03, 0.15, 1.06, 0.03, 0.86);
        break;
    case u'4':
        path.moveTo(0.44, 1);
        path.lineTo(0.44, 0);
        path.lineTo(0.02, 0.7);
        path.lineTo(0.6, 0.7);
        break;
    case u'5':
        path.moveTo(0.54, 0);
        path.lineTo(0.1, 0);
        path.lineTo(0.06, 0.45);
        path.cubicTo(0.3, 0.32, 0.6, 0.4, 0.58, 0.69);
        path.cubicTo(0.57, 1.03, 0.15, 1.05, 0.03, 0.86);
        break;
    case u'6':
        path.moveTo(0.5, 0.07);
        path.cubicTo(0.22, -0.08, 0.02, 0.16, 0.04, 0.66);
        // addEllipse starts a part of its own, so no stray line joins it to the curve before. That
        // curve ends at x 0.04, which is the left edge of the ellipse, and the two look like one
        // stroke.
        path.addEllipse(QRectF(0.04, 0.38, 0.52, 0.62));
        break;
    case u'7':
        path.moveTo(0.02, 0);
        path.lineTo(0.58, 0);
        path.lineTo(0.2, 1);
        break;
    case u'8':
        path.addEllipse(QRectF(0.08, 0, 0.44, 0.46));
        path.addEllipse(QRectF(0.03, 0.46, 0.54, 0.54));
        break;
    case u'9':
        path.addEllipse(QRectF(0.04, 0, 0.52, 0.62));
        path.moveTo(0.56, 0.34);
        path.cubicTo(0.58, 0.84, 0.38, 1.08, 0.08, 0.93);
        break;
    case u'\u00B0': // degree sign
        path.addEllipse(QRectF(0.04, 0, 0.26, 0.26));
        break;
    case u'\u00D7': // multiplication sign
        // The sign spans 0.48 to 0.84, below the middle of the box, so that it sits level with
        // small letters and not with capitals.
        path.moveTo(0.04, 0.48);
        path.lineTo(0.4, 0.84);
        path.moveTo(0.4, 0.48);
        path.lineTo(0.04, 0.84);
        break;
    case u'A':
        path.moveTo(0, 1);
        path.lineTo(0.3, 0);
        path.lineTo(0.6, 1);
        path.moveTo(0.1, 0.66);
        path.lineTo(0.5, 0.66);
        break;
    case u'C':
        path.moveTo(0.58, 0.16);
        path.cubicTo(0.45, -0.06, 0, -0.04, 0, 0.5);
        path.cubicTo(0, 1.04, 0.45, 1.06, 0.6, 0.84);
        break;
    case u'D':
        path.moveTo(0, 0);
        path.lineTo(0.25, 0);
        path.cubicTo(0.68, 0, 0.68, 1, 0.25, 1);
        path.lineTo(0, 1);
        path.closeSubpath();
        break;
    case u'G':
        path.moveTo(0.58, 0.18);
        path.cubicTo(0.45, -0.06, 0, -0.04, 0, 0.5);
        path.cubicTo(0, 1.04, 0.5, 1.06, 0.6, 0.8);
        path.lineTo(0.6, 0.56);
        path.lineTo(0.34, 0.56);
        break;
    case u'L':
        path.moveTo(0, 0);
        path.lineTo(0, 1);
        path.lineTo(0.5, 1);
        break;
    case u'P':
        path.moveTo(0, 1);
        path.lineTo(0, 0);
        path.lineTo(0.28, 0);
        path.cubicTo(0.66, 0, 0.66, 0.54, 0.28, 0.54);
        path.lineTo(0, 0.54);
        break;
    case u'S':
        path.moveTo(0.56, 0.16);
        path.cubicTo(0.45, -0.05, 0.02, -0.02, 0.04, 0.25);
        path.cubicTo(0.06, 0.5, 0.56, 0.46, 0.58, 0.74);
        path.cubicTo(0.6, 1.03, 0.1, 1.05, 0.02, 0.84);
        break;
    case u'T':
        path.moveTo(0, 0);
        path.lineTo(0.6, 0);
        path.moveTo(0.3, 0);
        path.lineTo(0.3, 1);
        break;
    case u'W':
        path.moveTo(0, 0);
        path.lineTo(0.19, 1);
        path.lineTo(0.39, 0.3);
        path.lineTo(0.59, 1);
        path.lineTo(0.78, 0);
        break;
    case u'Z':
        path.moveTo(0.04, 0);
        path.lineTo(0.58, 0);
        path.lineTo(0.02, 1);
        path.lineTo(0.6, 1);
        break;
    case u'a':
        path.addEllipse(QRectF(0.02, 0.4, 0.44, 0.6));
        path.moveTo(0.47, 0.4);
        path.lineTo(0.47, 1);
        break;
    case u'd':
        path.addEllipse(QRectF(0.02, 0.4, 0.44, 0.6));
        path.moveTo(0.47, 0);
        path.lineTo(0.47, 1);
        break;
    case u'e':
        path.moveTo(0.03, 0.7);
        path.lineTo(0.48, 0.7);
        path.cubicTo(0.5, 0.5, 0.4, 0.4, 0.26, 0.4);
        path.cubicTo(0.1, 0.4, 0.02, 0.54, 0.02, 0.71);
        path.cubicTo(0.02, 0.9, 0.12, 1, 0.27, 1);
        path.cubicTo(0.37, 1, 0.44, 0.96, 0.49, 0.89);
        break;
    case u'h':
        path.moveTo(0, 0);
        path.lineTo(0, 1);
        path.moveTo(0, 0.6);
        path.cubicTo(0.06, 0.44, 0.18, 0.4, 0.27, 0.4);
        path.cubicTo(0.41, 0.4, 0.47, 0.48, 0.47, 0.62);
        path.lineTo(0.47, 1);
        break;
    case u'r':
        path.moveTo(0, 0.4);
        path.lineTo(0, 1);
        path.moveTo(0, 0.64);
        path.cubicTo(0.06, 0.45, 0.2, 0.38, 0.36, 0.42);
        break;
    case u's':
        path.moveTo(0.46, 0.45);
        path.cubicTo(0.38, 0.32, 0.04, 0.34, 0.06, 0.55);
        path.cubicTo(0.08, 0.72, 0.48, 0.68, 0.48, 0.84);
        path.cubicTo(0.48, 1.03, 0.1, 1.03, 0.02, 0.9);
        break;
    // The empty path is the signal for a missing character. The space has no case either, so
    // glyphAdvance has to test for it before it looks at the path.
    default:
        break;
    }
    return path;
}

constexpr qreal letterSpacing = 0.2;
constexpr qreal spaceWidth = 0.3;

// A label with a character the alphabet lacks would silently show a gap.
struct MissingGlyph : std::runtime_error {
    // The code is written in hexadecimal without padding, so a B gives "no stroke glyph for U+42".
    explicit MissingGlyph(QChar character)
        : std::runtime_error("no stroke glyph for U+" +
                             QString::number(character.unicode(), 16).toStdString()) {}
};

// Returns how far the next character starts to the right, in units of the text height. It takes
// the right edge of the outline, not its width, so the small gap some glyphs leave at the left is
// counted too: the 0 ends at 0.03 + 0.52 = 0.55 and advances 0.75. Throws MissingGlyph for a
// character without a glyph.
qreal glyphAdvance(QChar character) {
    if (character == QLatin1Char(' '))
        return spaceWidth;
    const QPainterPath path = glyphPath(character);
    if (path.isEmpty())
        throw MissingGlyph(character);
    return path.boundingRect().right() + letterSpacing;
}

// Width of a text in the stroke alphabet, in units of its height.
qreal textWidth(const QString& text) {
    qreal width = 0;
    for (const QChar character : text)
        width += glyphAdvance(character);
    // The spacing after the last character is no part of the visible text. "10" adds up to 0.5 +
    // 0.75 = 1.25 and is 1.05 wide. Without the test an empty text would come out as -0.2.
    return text.isEmpty() ? 0 : width - letterSpacing;
}

// Draws a text in the painter's pen colour with its top left corner at topLeft.
void drawText(QPainter& painter, const QString& text, QPointF topLeft, qreal height) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(topLeft);
    // From here on one unit is the text height, so glyph coordinates, advances and the pen width
    // below need no conversion. The translation must come first, or topLeft would be scaled as
    // well.
    painter.scale(height, height);
    // The pen is scaled with the glyphs: 0.12 makes a stroke of 1.68 pixels at height 14. Half of
    // it falls outside the glyph's box. Only the colour of the caller's pen is kept, not its width
    // or dashes.
    QPen pen(painter.pen().color(), 0.12);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const QChar character : text) {
        painter.drawPath(glyphPath(character));
        // Moves the origin along instead of keeping an x position. A character the alphabet lacks
        // draws nothing in the line above and throws here.
        painter.translate(glyphAdvance(character), 0);
    }
    painter.restore();
}

// Centres horizontally only: the y of topCentre is still the top of the text. A text 1.05 wide at
// height 14 starts 7.35 pixels to the left of it. The width is measured first, so a missing glyph
// throws before anything is drawn.
void drawTextCentred(QPainter& painter, const QString& text, QPointF topCentre, qreal height) {
    drawText(painter, text, topCentre - QPointF(textWidth(text) * height / 2, 0), height);
}

// A filled arrow head whose tip is at tip, pointing along the angle in degrees (Qt's
// counter-clockwise convention).
void drawArrowHead(QPainter& painter, QPointF tip, qreal angle, QColor colour) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The two sides run back from the tip, 18 degrees to either side of the reverse direction. For
    // an arrow to the right, angle 0, they point along 198 and 162 degrees. fromPolar starts at
    // the origin, hence the move to tip. With sides of 10 pixels the head is about 9.5 long and
    // 6.2 wide.
    const QLineF side1 = QLineF::fromPolar(10, angle + 180 + 18).translated(tip);
    const QLineF side2 = QLineF::fromPolar(10, angle + 180 - 18).translated(tip);
    painter.drawPolygon(QPolygonF({tip, side1.p2(), side2.p2()}));
    painter.restore();
}

// A dimension line from a to b with filled arrow heads at both ends, pointing outwards.
void drawDimension(QPainter& painter, QPointF a, QPointF b) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(dimension, 1.5));
    painter.drawLine(a, b);
    // The angle is that of the way from a to b, so the head at a has to be turned by 180 degrees
    // to point outwards. The two heads take about 19 pixels together; a shorter distance makes
    // them overlap and is better shown with drawArrow from both sides.
    const QLineF line(a, b);
    drawArrowHead(painter, a, line.angle() + 180, dimension);
    drawArrowHead(painter, b, line.angle(), dimension);
    painter.restore();
}

// An arrow from tail to tip, for a dimension given from outside (→| |←).
void drawArrow(QPainter& painter, QPointF tail, QPointF tip) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(dimension, 1.5));
    painter.drawLine(tail, tip);
    // The line must be built from tail to tip, as its angle gives the direction of the head.
    drawArrowHead(painter, tip, QLineF(tail, tip).angle(), dimension);
    painter.restore();
}

// Makes the canvas for the drawing functions. QImage leaves new pixels uninitialised, so the fill
// has to come before any painting. The default colour is opaque, and the pictures have no
// see-through ground.
QImage blank(int width, int height, QColor fill = paper) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// One row of the electrode picture. The code may hold only characters that glyphPath knows, or the
// whole picture fails with MissingGlyph.
struct Electrode {
    const char* code;
    QColor band;
    bool balled; // pure tungsten on a classic AC machine forms a ball at its end
};

// Tungsten electrodes with code and colour band of each type, in the order of the page's table.
QImage electrodes() {
    const Electrode types[] = {
        {"WP", {40, 140, 60}, true},      {"WCe 20", {150, 150, 155}, false},
        {"WLa 10", {20, 20, 20}, false},  {"WLa 15", {184, 134, 30}, false},
        {"WLa 20", {25, 65, 170}, false}, {"WTh 10", {255, 226, 0}, false},
        {"WTh 20", {210, 35, 35}, false}, {"WTh 30", {128, 55, 170}, false},
        {"WZr 3", {120, 70, 35}, false},  {"WZr 8", {255, 255, 255}, false},
    };
    const int rowHeight = 28;
    const int rows = static_cast<int>(std::size(types));
    // The height follows the number of rows: ten make 16 + 280 = 296. The width is fixed and
    // leaves 22 pixels beyond the longest rod, whose point lies at 424 + 24 = 448.
    QImage image = blank(470, 16 + rowHeight * rows);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor outline(45, 45, 50);
    for (int row = 0; row < rows; ++row) {
        const Electrode& type = types[row];
        const qreal top = 14 + row * rowHeight;
        painter.setPen(label);
        // The text is 14 high and the rod 12, so starting one pixel higher centres the one on the
        // other.
        drawText(painter, QString::fromUtf8(type.code), QPointF(14, top - 1), 14);

        const QRectF rod(104, top, 320, 12);
        const qreal radius = rod.height() / 2;
        QPainterPath shape;
        shape.moveTo(rod.topLeft());
        shape.lineTo(rod.topRight());
        if (type.balled) {
            // The arc's square is centred on the end of the rod, from x 418 to 430. It starts at
            // the top, 90 degrees, and sweeps clockwise to the bottom, so it begins in the corner
            // just reached and ends in the lower one. That is why this branch needs no line to
            // bottomRight.
            shape.arcTo(QRectF(rod.right() - radius, rod.top(), rod.height(), rod.height()), 90,
                        -180);
        } else {
            // Ground to a point over about twice the diameter.
            shape.lineTo(rod.right() + 2 * rod.height(), rod.center().y());
            shape.lineTo(rod.bottomRight());
        }
        shape.lineTo(rod.bottomLeft());
        shape.closeSubpath();
        // A darker rod than bright tungsten, so that the grey and the white band stand out.
        QLinearGradient shine(rod.topLeft(), rod.bottomLeft());
        // The gradient runs down across the rod, brightest about a third of the way, which makes
        // the flat shape look round.
        shine.setColorAt(0, QColor(120, 122, 128));
        shine.setColorAt(0.35, QColor(178, 180, 186));
        shine.setColorAt(1, QColor(78, 80, 86));
        painter.setPen(QPen(outline, 1));
        painter.setBrush(shine);
        painter.drawPath(shape);
        painter.setPen(QPen(outline, 1.2));
        painter.setBrush(type.band);
        // Painted after the rod, so that the shading does not tint the band's colour. The outline
        // keeps the white band of WZr 8 visible. The band sits at the blunt end, away from the
        // tip.
        painter.drawRect(QRectF(rod.left(), rod.top(), 40, rod.height()));
    }
    return image;
}

// An electrode tip ground lengthwise (good) above one ground around (poor). The good one
// carries the usual shape: about 30° included angle over a taper of about twice the diameter,
// the point blunted a little.
QImage tipGrinding() {
    QImage image = blank(420, 180);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal diameter = 24;
    // These set the angle: the flank rises 12 over a length of 48, a slope of 0.25. That is 14.04
    // degrees to either side of the axis, so the drawn angle is about 28 degrees and the label
    // gives the rounded value.
    const qreal taper = 2 * diameter;
    const qreal flat = 1.6; // half the blunted point
    for (int side = 0; side < 2; ++side) {
        const qreal left = 20;
        const qreal middle = 40 + side * 106;
        const qreal shoulder = left + 90;
        const qreal slope = diameter / 2 / taper;
        const QPointF apex(shoulder + taper, middle);
        // Goes back from the apex to where the flanks are still flat away from the axis. With the
        // apex at 158 this is 158 - 1.6 / 0.25 = 151.6, so the corners of the blunted end lie
        // exactly on the flanks.
        const qreal point = apex.x() - flat / slope;
        QPainterPath tip;
        tip.moveTo(left, middle - diameter / 2);
        tip.lineTo(shoulder, middle - diameter / 2);
        tip.lineTo(point, middle - flat);
        tip.lineTo(point, middle + flat);
        tip.lineTo(shoulder, middle + diameter / 2);
        tip.lineTo(left, middle + diameter / 2);
        tip.closeSubpath();
        painter.setPen(QPen(QColor(80, 80, 85), 1));
        painter.setBrush(QColor(200, 200, 205));
        painter.drawPath(tip);
        painter.save();
        // The grinding marks are drawn over the tip's edges and cut off by its shape. The clip has
        // to go again before the dimensions, which lie outside the tip.
        painter.setClipPath(tip);
        painter.setPen(QPen(QColor(120, 120, 128), 1));
        if (side == 0) {
            // Eleven marks run together towards the point: 11 pixels off the axis at the shoulder,
            // where the tip reaches 12, and 1.25 at the point, where it reaches 1.6.
            for (int i = -5; i <= 5; ++i)
                painter.drawLine(QPointF(shoulder, middle + i * 2.2),
                                 QPointF(point, middle + i * 0.25));
        } else {
            // The marks stand upright along the taper, nine of them from x 114 to 150. At 14 to
            // either side they are longer than the radius of 12, so the clip ends them on the
            // outline.
            for (qreal x = shoulder + 4; x < point; x += 4.5)
                painter.drawLine(QPointF(x, middle - 14), QPointF(x, middle + 14));
        }
        painter.restore();
        if (side == 0) {
            // The flanks carried on past the point, and the angle between them.
            painter.setPen(QPen(dimension, 1, Qt::DashLine));
            const qreal reach = 70;
            // The upper flank passes through the apex and goes on below the axis, the lower one
            // above it. The angle between them therefore opens to the right of the tip, where
            // there is room for the arc and its label.
            painter.drawLine(QPointF(point, middle - flat), apex + QPointF(reach, reach * slope));
            painter.drawLine(QPointF(point, middle + flat), apex + QPointF(reach, -reach * slope));
            painter.setPen(QPen(dimension, 1.5));
            painter.setBrush(Qt::NoBrush);
            const qreal arc = 58;
            const qreal half = qRadiansToDegrees(std::atan(slope));
            // drawArc counts in sixteenths of a degree, with 0 at three o'clock and positive
            // values counter-clockwise. A half angle of 14.04 degrees gives a start of -225 and a
            // span of 449, so the arc lies evenly about the axis.
            painter.drawArc(QRectF(apex.x() - arc, apex.y() - arc, 2 * arc, 2 * arc),
                            qRound(-half * 16), qRound(2 * half * 16));
            painter.setPen(dimension);
            drawText(painter, QStringLiteral("30\u00B0"), apex + QPointF(arc + 6, -7), 14);

            // Taper length below, diameter at the left.
            const qreal below = middle + diameter / 2 + 22;
            painter.setPen(QPen(dimension, 1, Qt::DashLine));
            painter.drawLine(QPointF(shoulder, middle + diameter / 2 + 2),
                             QPointF(shoulder, below + 6));
            painter.drawLine(QPointF(apex.x(), middle + 4), QPointF(apex.x(), below + 6));
            // Measured to the apex and not to the blunted end: 158 - 110 = 48 is exactly twice the
            // diameter, as the label says. Changing taper means changing that label too.
            drawDimension(painter, QPointF(shoulder, below), QPointF(apex.x(), below));
            painter.setPen(dimension);
            drawTextCentred(painter, QStringLiteral("2 \u00D7 d"),
                            QPointF((shoulder + apex.x()) / 2, below + 6), 14);
            const qreal across = left + 30;
            drawDimension(painter, QPointF(across, middle - diameter / 2),
                          QPointF(across, middle + diameter / 2));
            painter.setPen(dimension);
            drawText(painter, QStringLiteral("d"), QPointF(across + 6, middle - 3), 14);
        }
        const QPointF mark(370, middle);
        if (side == 0) {
            painter.setPen(QPen(QColor(30, 140, 50), 6, Qt::SolidLine, Qt::RoundCap));
            painter.drawPolyline(QPolygonF(
                {mark + QPointF(-14, 0), mark + QPointF(-4, 12), mark + QPointF(16, -14)}));
        } else {
            painter.setPen(QPen(QColor(200, 40, 40), 6, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(mark + QPointF(-12, -12), mark + QPointF(12, 12));
            painter.drawLine(mark + QPointF(-12, 12), mark + QPointF(12, -12));
        }
    }
    return image;
}

// Cross-section of a pipe with its outside diameter D and its wall thickness s.
QImage pipeSection() {
    QImage image = blank(360, 330);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(170, 150);
    const qreal outer = 110;
    // The wall is taken off on both sides, hence the factor 2. The inner radius comes to about
    // 83.1, which leaves a wall of about 26.9 pixels.
    const qreal inner = outer * (1 - 2 * 2.6 / 21.3); // the proportions of a half-inch medium pipe
    QPainterPath wall;
    wall.addEllipse(centre, outer, outer);
    // Two circles in one path leave a ring, because a painter path fills by the odd-even rule
    // unless told otherwise. The same path then serves as the clip for the hatching.
    wall.addEllipse(centre, inner, inner);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(215, 218, 224));
    painter.drawPath(wall);
    painter.save();
    painter.setClipPath(wall);
    painter.setPen(QPen(steel, 1.2));
    // Lines at 45 degrees, 9 pixels apart sideways and about 6.4 across. They touch the circle for
    // offsets up to 110 times the root of 2, about 156, so the range covers it with room to spare
    // and the clip drops the rest.
    for (int offset = -260; offset < 260; offset += 9)
        painter.drawLine(QPointF(centre.x() + offset - 150, centre.y() + 150),
                         QPointF(centre.x() + offset + 150, centre.y() - 150));
    painter.restore();
    painter.setPen(QPen(steel, 2.5));
    painter.setBrush(Qt::NoBrush);
    // Drawn after the hatching and outside its clip, so that the edges cover the cut ends of the
    // lines and keep their full width.
    painter.drawEllipse(centre, outer, outer);
    painter.drawEllipse(centre, inner, inner);

    painter.setPen(QPen(dimension, 1, Qt::DashLine));
    // The help lines start level with the centre, where the pipe is widest, so they touch the
    // outer circle and stand exactly one diameter apart.
    painter.drawLine(QPointF(centre.x() - outer, centre.y()),
                     QPointF(centre.x() - outer, centre.y() + outer + 40));
    painter.drawLine(QPointF(centre.x() + outer, centre.y()),
                     QPointF(centre.x() + outer, centre.y() + outer + 40));
    drawDimension(painter, QPointF(centre.x() - outer, centre.y() + outer + 30),
                  QPointF(centre.x() + outer, centre.y() + outer + 30));
    painter.setPen(dimension);
    drawText(painter, QStringLiteral("D"), QPointF(centre.x() - 8, centre.y() + outer + 38), 20);

    const qreal top = centre.y() - outer;
    const qreal wallBottom = centre.y() - inner;
    painter.setPen(QPen(dimension, 1, Qt::DashLine));
    // Both help lines touch the top of a circle, the outer one at y 40 and the inner one at about
    // 66.9. Their distance is the wall thickness.
    painter.drawLine(QPointF(centre.x(), top), QPointF(centre.x() + outer + 50, top));
    painter.drawLine(QPointF(centre.x() + 40, wallBottom),
                     QPointF(centre.x() + outer + 50, wallBottom));
    // One arrow comes down onto the outer face, the other up onto the inner one, which keeps the
    // space between the faces free for the label.
    drawArrow(painter, QPointF(centre.x() + outer + 40, top - 24),
              QPointF(centre.x() + outer + 40, top));
    drawArrow(painter, QPointF(centre.x() + outer + 40, wallBottom + 24),
              QPointF(centre.x() + outer + 40, wallBottom));
    painter.setPen(dimension);
    // A small letter fills only the lower part of its box. From y 36 at height 26 the s shows
    // between about 46 and 62, which is between the two help lines.
    drawText(painter, QStringLiteral("s"), QPointF(centre.x() + outer + 48, top - 4), 26);
    return image;
}

// A railing panel with seven bars: bar thickness S, gap A and inner frame width G.
QImage railing() {
    QImage image = blank(460, 250);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF inside(50, 40, 360, 140);
    const qreal post = 14;
    painter.setPen(Qt::NoPen);
    painter.setBrush(steel);
    // The posts reach from 14 above the opening to 24 below it, y 26 to 204. The lower rail ends
    // at 189.8, so the posts stand out below it like feet.
    painter.drawRect(
        QRectF(inside.left() - post, inside.top() - post, post, inside.height() + 2 * post + 10));
    painter.drawRect(
        QRectF(inside.right(), inside.top() - post, post, inside.height() + 2 * post + 10));
    // The rails lie outside the rectangle inside, as the posts do. It stays the clear opening,
    // which the gaps and the width G are measured from.
    painter.drawRect(QRectF(inside.left(), inside.top() - post, inside.width(), post));
    painter.drawRect(QRectF(inside.left(), inside.bottom(), inside.width(), post * 0.7));
    const int bars = 7;
    const qreal bar = 8;
    // Seven bars leave eight gaps, as there is one at either post: (360 - 56) / 8 = 38. The last
    // bar then ends at 372, and 38 remain to the post at 410.
    const qreal gap = (inside.width() - bars * bar) / (bars + 1);
    for (int i = 0; i < bars; ++i)
        painter.drawRect(
            QRectF(inside.left() + gap + i * (gap + bar), inside.top(), bar, inside.height()));

    const qreal below = inside.bottom() + 40;
    painter.setPen(QPen(dimension, 1, Qt::DashLine));
    painter.drawLine(QPointF(inside.left(), inside.bottom() + 12),
                     QPointF(inside.left(), below + 8));
    painter.drawLine(QPointF(inside.right(), inside.bottom() + 12),
                     QPointF(inside.right(), below + 8));
    drawDimension(painter, QPointF(inside.left(), below), QPointF(inside.right(), below));
    painter.setPen(dimension);
    drawText(painter, QStringLiteral("G"), QPointF(inside.center().x() - 6, below + 6), 20);

    const qreal firstBar = inside.left() + gap;
    const qreal level = inside.top() + 50;
    // Shows the first gap, from the post at 50 to the bar at 88. The others are equally wide.
    drawDimension(painter, QPointF(inside.left(), level), QPointF(firstBar, level));
    painter.setPen(dimension);
    drawText(painter, QStringLiteral("A"), QPointF(inside.left() + gap / 2 - 6, level + 8), 20);

    // The bar thickness is given from outside, arrows pointing at the two faces of one bar, so
    // that it cannot be taken for a gap.
    const qreal third = inside.left() + 3 * gap + 2 * bar;
    const qreal high = inside.top() + 100;
    // The third bar spans 180 to 188. Eight pixels are too few for two arrow heads inside, and the
    // tails of 24 stay within the gaps of 38 beside it.
    drawArrow(painter, QPointF(third - 24, high), QPointF(third, high));
    drawArrow(painter, QPointF(third + bar + 24, high), QPointF(third + bar, high));
    painter.setPen(dimension);
    drawText(painter, QStringLiteral("S"), QPointF(third + bar + 30, high - 10), 20);
    return image;
}

// Temper colours of plain carbon steel from straw yellow to light blue, left to right, each
// with its temperature.
QImage temperColours() {
    struct Swatch {
        // The temperature is UTF-8 text for the stroke alphabet, so it is limited to characters
        // that glyphPath knows.
        QColor colour;
        const char* temperature;
    };
    const Swatch swatches[] = {
        {{236, 210, 130}, "220 \u00B0C"}, {{190, 140, 70}, "240 \u00B0C"},
        {{150, 60, 90}, "270 \u00B0C"},   {{110, 50, 140}, "280 \u00B0C"},
        {{40, 50, 140}, "290 \u00B0C"},   {{70, 100, 200}, "300 \u00B0C"},
        {{130, 170, 215}, "320 \u00B0C"},
    };
    const int pitch = 66;
    // The width follows the number of swatches, 10 + 7 * 66 = 472. Of each step of 66 the square
    // takes 54 and the space to the next one 12.
    QImage image = blank(10 + pitch * static_cast<int>(std::size(swatches)), 92);
    QPainter painter(&image);
    for (int i = 0; i < static_cast<int>(std::size(swatches)); ++i) {
        const QRect square(12 + i * pitch, 10, 54, 50);
        // No antialiasing is set here, which keeps the squares' edges sharp on whole pixels.
        // drawText turns it on for the labels and restores the painter afterwards.
        painter.setPen(QPen(QColor(90, 90, 90), 1));
        painter.setBrush(swatches[i].colour);
        painter.drawRect(square);
        painter.setPen(label);
        // The centre of a QRect is a whole number rounded down: columns 12 to 65 give 38. The half
        // pixel puts the label back in the middle, at 38.5.
        drawTextCentred(painter, QString::fromUtf8(swatches[i].temperature),
                        QPointF(square.center().x() + 0.5, 68), 12);
    }
    return image;
}

// A forged square bar with a twist and a scrolled end, brushed with brass: the raised edges
// take the golden tone, the faces only in part, the hollows keep the dark forge scale.
QImage brassSample() {
    QImage image = blank(170, 300);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor scale(58, 50, 44);
    const QColor face(112, 88, 52);
    const QColor brassLight(240, 206, 118);
    const QColor brassDeep(176, 130, 48);
    const qreal centre = 70;
    const qreal width = 24;
    const qreal top = 100;
    const qreal bottom = 290;

    // The scroll: the bar rolled up at its upper end. Bright edges, a darker face.
    QPainterPath scroll;
    // Starts two pixels below the top of the straight bar, which is painted later and covers the
    // joint without a gap.
    scroll.moveTo(centre, top + 2);
    scroll.lineTo(centre, 72);
    scroll.cubicTo(centre, 28, centre + 62, 22, centre + 64, 60);
    scroll.cubicTo(centre + 66, 94, centre + 22, 98, centre + 21, 68);
    scroll.cubicTo(centre + 20, 54, centre + 42, 52, centre + 43, 66);
    QLinearGradient sheen(QPointF(centre - 10, 20), QPointF(centre + 70, 100));
    sheen.setColorAt(0, brassLight);
    sheen.setColorAt(0.5, brassDeep);
    sheen.setColorAt(1, brassLight);
    // Three strokes along one path, 24, 16 and 8 wide. The widest has to come first, as each later
    // one covers its middle; what remains visible is 4 pixels of brass and 4 of face on either
    // side of a dark core 8 wide. Flat caps stop the strokes at the path's ends, so the end of the
    // scroll shows no extra rim.
    painter.strokePath(scroll, QPen(QBrush(sheen), width, Qt::SolidLine, Qt::FlatCap));
    painter.strokePath(scroll, QPen(face, width - 8, Qt::SolidLine, Qt::FlatCap));
    painter.strokePath(scroll, QPen(scale, width - 16, Qt::SolidLine, Qt::FlatCap));

    // The straight bar in the same way.
    const QRectF bar(centre - width / 2, top, width, bottom - top);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brassLight);
    painter.drawRect(bar);
    painter.setBrush(face);
    // Insets of 4 and 8 give the same widths of 24, 16 and 8 as the scroll's strokes, so the
    // stripes carry on across the joint. A change to one needs the same change to the other.
    painter.drawRect(bar.adjusted(4, 0, -4, 0));
    painter.setBrush(scale);
    painter.drawRect(bar.adjusted(8, 0, -8, 0));

    // The twist: facets leaning one way, each lit on its ridge and dark in the groove.
    const qreal twistTop = 150;
    const qreal twistBottom = 240;
    const qreal pitch = 16;
    painter.save();
    // Facets start above the twist and run past its end. The clip cuts them to y 150 to 240 and to
    // the bar's width.
    painter.setClipRect(QRectF(bar.left(), twistTop, bar.width(), twistBottom - twistTop));
    painter.setBrush(scale);
    // Covers the stripes of the straight bar first. The facets leave gaps between them, and this
    // dark ground is what shows there as the groove.
    painter.drawRect(bar);
    // A facet hangs down to the right by up to 1.5 times the pitch, so the loop begins two pitches
    // early to fill the upper right corner. It covers 0.7 of the pitch, 11.2 of 16 pixels, and
    // leaves 4.8 for the groove.
    for (qreal y = twistTop - 2 * pitch; y < twistBottom + pitch; y += pitch) {
        QPainterPath facet;
        facet.moveTo(bar.left(), y);
        facet.lineTo(bar.right(), y + pitch * 0.8);
        facet.lineTo(bar.right(), y + pitch * 1.5);
        facet.lineTo(bar.left(), y + pitch * 0.7);
        facet.closeSubpath();
        // The gradient runs straight down and ends at the facet's left edge height. Past its end
        // it keeps the last colour, so the lower, right-hand side of a facet takes the duller face
        // tone.
        QLinearGradient light(QPointF(bar.left(), y), QPointF(bar.left(), y + pitch * 0.7));
        light.setColorAt(0, brassLight);
        light.setColorAt(0.45, brassDeep);
        light.setColorAt(1, face);
        painter.setBrush(light);
        painter.drawPath(facet);
    }
    painter.restore();
    // The cut end.
    painter.setBrush(brassDeep);
    painter.drawRect(QRectF(bar.left(), bottom - 3, bar.width(), 3));
    return image;
}

// A rusted steel plate with two screw holes, as it looks once sealed.
QImage rustSample() {
    QImage image = blank(200, 240);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plate(16, 14, 168, 212);
    QPainterPath outline;
    outline.addRoundedRect(plate, 6, 6);
    QLinearGradient base(plate.topLeft(), plate.bottomRight());
    base.setColorAt(0, QColor(176, 92, 40));
    base.setColorAt(0.55, QColor(146, 68, 30));
    base.setColorAt(1, QColor(112, 50, 26));
    painter.setPen(Qt::NoPen);
    painter.setBrush(base);
    painter.drawPath(outline);
    painter.save();
    // Spots near the rim are cut off by the rounded outline. This also allows the positions below
    // to run a little past the plate: 170 values for a width of 168.
    painter.setClipPath(outline);
    // The standard lays down the numbers of minstd_rand exactly, but not those of its
    // distributions. Plain remainders are used for that reason, so that the spots fall in the same
    // places with any standard library.
    std::minstd_rand random(8);
    for (int i = 0; i < 1400; ++i) {
        // Four numbers are taken for a spot, in separate statements so that their order is fixed:
        // x, y, radius and tone. Swapping the statements changes the picture.
        const qreal x = plate.left() + static_cast<qreal>(random() % 170);
        const qreal y = plate.top() + static_cast<qreal>(random() % 214);
        const qreal radius = 1 + static_cast<qreal>(random() % 5);
        const int tone = static_cast<int>(random() % 3);
        // The last value is the opacity, 70 to 90 of 255. Spots that overlap add up to deeper
        // patches instead of hiding one another.
        const QColor spots[] = {{196, 110, 50, 70}, {96, 42, 22, 80}, {160, 74, 28, 90}};
        painter.setBrush(spots[tone]);
        painter.drawEllipse(QPointF(x, y), radius, radius * 0.7);
    }
    painter.restore();
    painter.setPen(QPen(QColor(86, 40, 22), 1.5));
    painter.setBrush(Qt::NoBrush);
    // The rim is drawn again once the clip is gone; under the clip the outer half of its line
    // would be missing.
    painter.drawPath(outline);
    // The plate is a QRectF, whose bottom is the top plus the height, 226. The holes thus sit at
    // 36 and 204, equally far from both ends.
    for (const qreal y : {plate.top() + 22, plate.bottom() - 22}) {
        const QPointF hole(plate.center().x(), y);
        painter.setPen(QPen(QColor(86, 40, 22), 1.5));
        painter.setBrush(QColor(70, 66, 62));
        painter.drawEllipse(hole, 6, 6);
        painter.setPen(QPen(QColor(150, 146, 140), 1.5));
        painter.drawLine(hole + QPointF(-4, 0), hole + QPointF(4, 0));
    }
    return image;
}

// A tile for a page background: an even paper tone with a fine grain that shows no pattern
// when the tile repeats.
QImage paperTile() {
    const int size = 96;
    QImage image = blank(size, size, QColor(250, 246, 236));
    std::minstd_rand random(1715);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The remainder gives 0 to 6, so the grain runs from -3 to 3. Adding it to all three
            // channels changes the brightness and hardly the tone. The highest value is 253, so no
            // channel leaves its range. Neighbouring pixels get separate numbers, so the tile's
            // edges look no different from its middle.
            const int grain = static_cast<int>(random() % 7) - 3;
            image.setPixelColor(x, y, QColor(250 + grain, 246 + grain, 236 + grain));
        }
    return image;
}

// The nailed trunk on its stone base behind the glass of its case: five iron bands hold it,
// the middle one carries the padlock.
QImage nailedTrunk() {
    QImage image = blank(240, 380);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The case: a frame with glass, the wall of the building behind.
    const QRectF glass(22, 12, 196, 356);
    // The wall goes in first and everything else is painted over it; the tint of the glass follows
    // at the very end on the same rectangle.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(226, 222, 214));
    painter.drawRect(glass);

    // The stone base.
    const QRectF base(58, 300, 124, 50);
    painter.setBrush(QColor(92, 94, 98));
    painter.drawRect(base);
    std::minstd_rand random(1533);
    for (int i = 0; i < 260; ++i) {
        const qreal x = base.left() + static_cast<qreal>(random() % 124);
        const qreal y = base.top() + static_cast<qreal>(random() % 50);
        // Greys from 60 to 169, with a little more blue, give the base its grain.
        const int shade = 60 + static_cast<int>(random() % 110);
        painter.setBrush(QColor(shade, shade, shade + 4));
        painter.drawEllipse(QPointF(x, y), 1.3, 1.3);
    }
    painter.setBrush(QColor(70, 72, 76));
    // Covers the upper edge of the speckled stone, from y 294 to 301. The trunk ends at 296 and so
    // stands on this slab without a gap.
    painter.drawRect(QRectF(base.left() - 6, base.top() - 6, base.width() + 12, 7));

    // The trunk, narrower in the middle where axe blows took the wood.
    QPainterPath trunk;
    trunk.moveTo(76, 296);
    trunk.cubicTo(78, 240, 92, 200, 90, 160);
    trunk.cubicTo(88, 120, 74, 90, 80, 40);
    trunk.lineTo(96, 34);
    trunk.lineTo(110, 44);
    trunk.lineTo(128, 30);
    trunk.lineTo(150, 42);
    trunk.cubicTo(160, 90, 148, 120, 146, 160);
    trunk.cubicTo(144, 200, 160, 240, 164, 296);
    trunk.closeSubpath();
    painter.setPen(QPen(QColor(60, 40, 24), 1.5));
    painter.setBrush(QColor(112, 78, 46));
    painter.drawPath(trunk);

    // Where the trunk's outline crosses a height.
    const auto widthAt = [&trunk](qreal y) {
        // Cuts the trunk with a strip one pixel high across the whole image; the bounds of the
        // piece give its left and right edges. A height that misses the trunk would give an empty
        // rectangle, but the calls below stay between 50 and 285, and the trunk reaches from 30 to
        // 296.
        QPainterPath strip;
        strip.addRect(QRectF(0, y, 240, 1));
        return trunk.intersected(strip).boundingRect();
    };

    // Nails: heads close by close on the face, and some standing out at the edges, where they
    // show as what they are.
    painter.save();
    painter.setClipPath(trunk);
    // The positions cover a box from 70 to 169 across and 30 to 299 down, a little more than the
    // trunk. Heads outside its outline are lost to the clip, so fewer than 2200 show.
    for (int i = 0; i < 2200; ++i) {
        const QPointF head(70 + static_cast<qreal>(random() % 100),
                           30 + static_cast<qreal>(random() % 270));
        // Three sizes: 2.6, 3.2 and 3.8 pixels.
        const qreal size = 2.6 + static_cast<qreal>(random() % 3) * 0.6;
        const int shade = 55 + static_cast<int>(random() % 60);
        painter.setPen(QPen(QColor(30, 30, 32), 0.8));
        painter.setBrush(QColor(shade, shade - 4, shade - 10));
        if (random() % 3 == 0)
            painter.drawRect(QRectF(head.x() - size / 2, head.y() - size / 2, size, size));
        else
            painter.drawEllipse(head, size / 2, size / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(shade + 70, shade + 66, shade + 60));
        // A light dot up and to the left of the middle makes the head look raised.
        painter.drawEllipse(head + QPointF(-0.5, -0.5), 0.6, 0.6);
    }
    // Lifts the clip, as the nails at the edges and the bands reach beyond the trunk.
    painter.restore();
    for (int i = 0; i < 16; ++i) {
        const bool left = i % 2 == 0;
        // Sides alternate while the height grows by 15.5, so nails on one side are 31 apart. The
        // last is at 282.5, still on the trunk.
        const qreal y = 50 + i * 15.5;
        const QRectF across = widthAt(y);
        const qreal outwards = left ? -1 : 1;
        // The nail is rooted one pixel inside the outline, so that no gap shows where the edge
        // slants.
        const QPointF root(left ? across.left() + 1 : across.right() - 1, y);
        // Length and tilt vary with the index and not by chance: 6 to 8 pixels outwards and -1.5
        // to 1.5 up or down. Nail 5 sticks out to the right by 8 and rises by 0.5.
        const QPointF end = root + QPointF(outwards * (6 + i % 3), -1.5 + (i % 4));
        painter.setPen(QPen(QColor(70, 68, 66), 1.2, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(root, end);
        painter.setPen(QPen(QColor(40, 40, 42), 2.2, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(end + QPointF(0, -2.2), end + QPointF(0, 2.2));
    }

    // Five iron bands around the trunk.
    for (const qreal y : {58.0, 110.0, 168.0, 224.0, 280.0}) {
        // Measured at half the band's height of 9. Two pixels more on either side let the band
        // stand out from the wood and follow its changing width.
        const QRectF across = widthAt(y + 4.5);
        const QRectF band(across.left() - 2, y, across.width() + 4, 9);
        QLinearGradient iron(band.topLeft(), band.bottomLeft());
        iron.setColorAt(0, QColor(110, 112, 118));
        iron.setColorAt(0.4, QColor(70, 72, 78));
        iron.setColorAt(1, QColor(38, 40, 44));
        painter.setPen(QPen(QColor(25, 25, 28), 1));
        painter.setBrush(iron);
        painter.drawRoundedRect(band, 2, 2);
    }

    // The padlock on the middle band.
    const QRectF lock(106, 176, 30, 28);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(45, 46, 50), 4));
    // The upper half of an ellipse whose middle lies at the top edge of the lock, y 176. Its ends
    // therefore meet the body, which is painted afterwards and covers them. The span is in
    // sixteenths of a degree.
    painter.drawArc(QRectF(lock.left() + 6, lock.top() - 14, lock.width() - 12, 28), 0, 180 * 16);
    QLinearGradient body(lock.topLeft(), lock.bottomRight());
    body.setColorAt(0, QColor(130, 132, 138));
    body.setColorAt(1, QColor(58, 60, 66));
    painter.setPen(QPen(QColor(25, 25, 28), 1.2));
    painter.setBrush(body);
    painter.drawRoundedRect(lock, 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 20, 22));
    painter.drawEllipse(QPointF(lock.center().x(), lock.center().y() - 3), 3, 3);
    painter.drawRect(QRectF(lock.center().x() - 1.2, lock.center().y() - 2, 2.4, 9));

    // Glass over everything: a tint, two reflections and the frame.
    painter.setPen(Qt::NoPen);
    // At an opacity of 40 of 255 this tints what is already there, so it has to follow the trunk,
    // the bands and the lock.
    painter.setBrush(QColor(200, 225, 235, 40));
    painter.drawRect(glass);
    painter.setBrush(QColor(255, 255, 255, 70));
    // The corners of both reflections lie on the edges of the glass, so no clip is needed. The
    // frame comes last and covers those edges.
    painter.drawPolygon(
        QPolygonF({QPointF(40, 12), QPointF(70, 12), QPointF(22, 110), QPointF(22, 60)}));
    painter.drawPolygon(
        QPolygonF({QPointF(218, 250), QPointF(218, 290), QPointF(180, 368), QPointF(160, 368)}));
    painter.setPen(QPen(QColor(60, 58, 52), 5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(glass);
    return image;
}

// One output file and the function that paints it. The function may throw MissingGlyph instead of
// returning an image.
struct Picture {
    const char* fileName;
    std::function<QImage()> draw;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The path "." makes the output folder itself, with missing parents, and succeeds when it is
    // already there.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // A new picture needs a row here to be written.
    const Picture pictures[] = {
        {"elektroden.png", electrodes},
        {"anschliff.png", tipGrinding},
        {"rohr.png", pipeSection},
        {"gelaender.png", railing},
        {"anlassfarben.png", temperColours},
        {"messing.png", brassSample},
        {"rost.png", rustSample},
        {"papier.png", paperTile},
        {"stock.png", nailedTrunk},
    };
    for (const auto& picture : pictures) {
        const QString path = folder.filePath(QString::fromLatin1(picture.fileName));
        try {
            // The picture is complete before its file is opened, so a missing glyph leaves no
            // half-written file behind. The first failure ends the run, and pictures saved before
            // it stay.
            if (!picture.draw().save(path, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        } catch (const MissingGlyph& missing) {
            // The exception knows just the character; the file name tells which drawing used it.
            std::fprintf(stderr, "%s: %s\n", picture.fileName, missing.what());
            return 1;
        }
    }
    return 0;
}
