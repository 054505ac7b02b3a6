#include "ui/drawings/framedrawing.h"

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QPolygon>
#include <array>
#include <initializer_list>

namespace varnholt {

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

// Horizontal and vertical black lines are filled one pixel wide: both end pixels included.
void HorizontalLine(QPainter& painter, int left, int right, int y, const QColor& colour) {
    painter.fillRect(left, y, right - left + 1, 1, colour);
}

void VerticalLine(QPainter& painter, int x, int top, int bottom, const QColor& colour) {
    painter.fillRect(x, top, 1, bottom - top + 1, colour);
}

void Rectangle(QPainter& painter, int left, int top, int right, int bottom) {
    HorizontalLine(painter, left, right, top, kLineColour);
    HorizontalLine(painter, left, right, bottom, kLineColour);
    VerticalLine(painter, left, top, bottom, kLineColour);
    VerticalLine(painter, right, top, bottom, kLineColour);
}

// An open chevron whose tip is at (tipX, y), opening towards +x (direction 1) or -x (-1).
void Chevron(QPainter& painter, int tipX, int y, int direction) {
    const int backX = tipX + direction * kChevronLength;
    painter.drawLine(tipX, y, backX, y - kChevronLength);
    painter.drawLine(tipX, y, backX, y + kChevronLength);
}

void ArrowPointingRight(QPainter& painter, int fromX, int tipX, int y) {
    HorizontalLine(painter, fromX, tipX, y, kDimensionColour);
    Chevron(painter, tipX, y, -1);
}

void ArrowPointingLeft(QPainter& painter, int fromX, int tipX, int y) {
    HorizontalLine(painter, tipX, fromX, y, kDimensionColour);
    Chevron(painter, tipX, y, 1);
}

void DoubleArrow(QPainter& painter, int leftTipX, int rightTipX, int y) {
    HorizontalLine(painter, leftTipX, rightTipX, y, kDimensionColour);
    Chevron(painter, leftTipX, y, 1);
    Chevron(painter, rightTipX, y, -1);
}

void Letter(QPainter& painter, int left, int top, std::initializer_list<QPoint> stroke) {
    QPolygon polyline(stroke);
    polyline.translate(left, top);
    painter.drawPolyline(polyline);
}

void LetterS(QPainter& painter, int left, int top) {
    Letter(painter, left, top,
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

void LetterA(QPainter& painter, int left, int top) {
    Letter(painter, left, top, {{0, 12}, {3, 0}, {4, 0}, {7, 12}});
    Letter(painter, left, top, {{1, 8}, {6, 8}});
}

void LetterG(QPainter& painter, int left, int top) {
    Letter(painter, left, top,
           {{7, 1}, {6, 0}, {1, 0}, {0, 1}, {0, 11}, {1, 12}, {6, 12}, {7, 11}, {7, 7}, {4, 7}});
}

} // namespace

QImage DrawFrameDrawing() {
    QImage picture(kFrameDrawingWidth, kFrameDrawingHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kDimensionColour, 1));

    // S and A stand in the gap between the third and the fourth bar.
    const int gapLeft = kBarLeftEdges[2] + kBarThickness + 1;
    const int gapRight = kBarLeftEdges[3] - 1;
    const int letterLeft = (gapLeft + gapRight + 1 - kLetterWidth) / 2;

    // Bar thickness: two arrows that point at the fourth bar's edges from outside.
    LetterS(painter, letterLeft, 36);
    ArrowPointingRight(painter, gapLeft + 6, kBarLeftEdges[3] - 1, 56);
    ArrowPointingLeft(painter, kBarLeftEdges[3] + kBarThickness + 16,
                      kBarLeftEdges[3] + kBarThickness + 1, 56);

    // Bar spacing: from the third bar to the fourth.
    LetterA(painter, letterLeft, 76);
    DoubleArrow(painter, gapLeft, gapRight, 96);

    // Inner frame width, below the frame, with extension lines down from the inner edges.
    constexpr int widthArrowY = 148;
    VerticalLine(painter, kInnerLeft, kInnerBottom + 1, widthArrowY + 6, kDimensionColour);
    VerticalLine(painter, kInnerRight, kInnerBottom + 1, widthArrowY + 6, kDimensionColour);
    DoubleArrow(painter, kInnerLeft + 1, kInnerRight - 1, widthArrowY);
    LetterG(painter, (kInnerLeft + kInnerRight + 1 - kLetterWidth) / 2, widthArrowY - 14);

    // The frame last, so the extension lines cross its bottom without breaking it.
    Rectangle(painter, kOuterLeft, kOuterTop, kOuterRight, kOuterBottom);
    Rectangle(painter, kInnerLeft, kInnerTop, kInnerRight, kInnerBottom);
    for (const int left : kBarLeftEdges) {
        VerticalLine(painter, left, kInnerTop, kInnerBottom, kLineColour);
        VerticalLine(painter, left + kBarThickness, kInnerTop, kInnerBottom, kLineColour);
    }

    return picture;
}

} // namespace varnholt
