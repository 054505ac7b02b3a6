#include "ui/drawings/framedrawing.h"

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QPolygon>
#include <array>
#include <cmath>
#include <initializer_list>

namespace varnholt::ui {

namespace {

const QColor kLineColour(0, 0, 0);
const QColor kDimensionColour(17, 5, 170);

// Frame and bars, in picture pixels.
constexpr int kOuterLeft = 22, kOuterTop = 24, kOuterRight = 350, kOuterBottom = 132;
constexpr int kInnerLeft = 28, kInnerTop = 30, kInnerRight = 344, kInnerBottom = 126;
constexpr std::array<int, 10> kBarLeftEdges{45, 71, 101, 132, 161, 192, 222, 252, 284, 314};
constexpr int kBarThickness = 8;

constexpr int kChevronLength = 4;
// The letters are stroked on an 8 x 13 pixel grid, so they look the same on every system.
constexpr int kLetterWidth = 8;

// The painter with the designed grid laid over the shown size: every designed pixel position maps
// to a whole pixel of the shown size, and lines stay one pixel wide there.
class Canvas {
public:
    Canvas(QPainter& target, QSize shown)
        : painter(target), scaleX(double(shown.width()) / kFrameDrawingWidth),
          scaleY(double(shown.height()) / kFrameDrawingHeight) {}
    int X(int x) const { return int(std::lround(x * scaleX)); }
    int Y(int y) const { return int(std::lround(y * scaleY)); }
    QPoint At(int x, int y) const { return {X(x), Y(y)}; }

    QPainter& painter;

private:
    double scaleX, scaleY;
};

// Horizontal and vertical lines are filled one pixel wide: both end pixels included.
void HorizontalLine(Canvas& canvas, int left, int right, int y, const QColor& colour) {
    canvas.painter.fillRect(canvas.X(left), canvas.Y(y), canvas.X(right) - canvas.X(left) + 1, 1,
                            colour);
}

void VerticalLine(Canvas& canvas, int x, int top, int bottom, const QColor& colour) {
    canvas.painter.fillRect(canvas.X(x), canvas.Y(top), 1, canvas.Y(bottom) - canvas.Y(top) + 1,
                            colour);
}

void Rectangle(Canvas& canvas, int left, int top, int right, int bottom) {
    HorizontalLine(canvas, left, right, top, kLineColour);
    HorizontalLine(canvas, left, right, bottom, kLineColour);
    VerticalLine(canvas, left, top, bottom, kLineColour);
    VerticalLine(canvas, right, top, bottom, kLineColour);
}

// An open chevron whose tip is at (tipX, y), opening towards +x (direction 1) or -x (-1).
void Chevron(Canvas& canvas, int tipX, int y, int direction) {
    const int backX = tipX + direction * kChevronLength;
    canvas.painter.drawLine(canvas.At(tipX, y), canvas.At(backX, y - kChevronLength));
    canvas.painter.drawLine(canvas.At(tipX, y), canvas.At(backX, y + kChevronLength));
}

void ArrowPointingRight(Canvas& canvas, int fromX, int tipX, int y) {
    HorizontalLine(canvas, fromX, tipX, y, kDimensionColour);
    Chevron(canvas, tipX, y, -1);
}

void ArrowPointingLeft(Canvas& canvas, int fromX, int tipX, int y) {
    HorizontalLine(canvas, tipX, fromX, y, kDimensionColour);
    Chevron(canvas, tipX, y, 1);
}

void DoubleArrow(Canvas& canvas, int leftTipX, int rightTipX, int y) {
    HorizontalLine(canvas, leftTipX, rightTipX, y, kDimensionColour);
    Chevron(canvas, leftTipX, y, 1);
    Chevron(canvas, rightTipX, y, -1);
}

void Letter(Canvas& canvas, int left, int top, std::initializer_list<QPoint> stroke) {
    QPolygon polyline;
    for (const QPoint& point : stroke) {
        polyline << canvas.At(left + point.x(), top + point.y());
    }
    canvas.painter.drawPolyline(polyline);
}

void LetterS(Canvas& canvas, int left, int top) {
    Letter(canvas, left, top,
           {{7, 1},
            {6, 0},
            {1, 0},
            {0, 1},
            {0, 5},
            {1, 6},
            {6, 6},
            {7, 7},
            {7, 11},
            {6, 12},
            {1, 12},
            {0, 11}});
}

void LetterA(Canvas& canvas, int left, int top) {
    Letter(canvas, left, top, {{0, 12}, {3, 0}, {4, 0}, {7, 12}});
    Letter(canvas, left, top, {{1, 8}, {6, 8}});
}

void LetterG(Canvas& canvas, int left, int top) {
    Letter(canvas, left, top,
           {{7, 1}, {6, 0}, {1, 0}, {0, 1}, {0, 11}, {1, 12}, {6, 12}, {7, 11}, {7, 7}, {4, 7}});
}

} // namespace

QImage DrawFrameDrawing(QSize shown, qreal devicePixelRatio) {
    QImage picture(shown * devicePixelRatio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&picture);
    PaintFrameDrawing(painter, shown);
    return picture;
}

void PaintFrameDrawing(QPainter& painter, QSize shown) {
    painter.fillRect(QRect(QPoint(0, 0), shown), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kDimensionColour, 1));
    Canvas canvas(painter, shown);

    // S and A stand in the gap between the third and the fourth bar.
    const int gapLeft = kBarLeftEdges[2] + kBarThickness + 1;
    const int gapRight = kBarLeftEdges[3] - 1;
    const int letterLeft = (gapLeft + gapRight + 1 - kLetterWidth) / 2;

    // Bar thickness: two arrows that point at the fourth bar's edges from outside.
    LetterS(canvas, letterLeft, 36);
    ArrowPointingRight(canvas, gapLeft + 6, kBarLeftEdges[3] - 1, 56);
    ArrowPointingLeft(canvas, kBarLeftEdges[3] + kBarThickness + 16,
                      kBarLeftEdges[3] + kBarThickness + 1, 56);

    // Bar spacing: from the third bar to the fourth.
    LetterA(canvas, letterLeft, 76);
    DoubleArrow(canvas, gapLeft, gapRight, 96);

    // Inner frame width, below the frame, with extension lines down from the inner edges.
    constexpr int widthArrowY = 148;
    VerticalLine(canvas, kInnerLeft, kInnerBottom + 1, widthArrowY + 6, kDimensionColour);
    VerticalLine(canvas, kInnerRight, kInnerBottom + 1, widthArrowY + 6, kDimensionColour);
    DoubleArrow(canvas, kInnerLeft + 1, kInnerRight - 1, widthArrowY);
    LetterG(canvas, (kInnerLeft + kInnerRight + 1 - kLetterWidth) / 2, widthArrowY - 14);

    // The frame last, so the extension lines cross its bottom without breaking it.
    Rectangle(canvas, kOuterLeft, kOuterTop, kOuterRight, kOuterBottom);
    Rectangle(canvas, kInnerLeft, kInnerTop, kInnerRight, kInnerBottom);
    for (const int left : kBarLeftEdges) {
        VerticalLine(canvas, left, kInnerTop, kInnerBottom, kLineColour);
        VerticalLine(canvas, left + kBarThickness, kInnerTop, kInnerBottom, kLineColour);
    }
}

} // namespace varnholt::ui
