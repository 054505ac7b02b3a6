// Draws the pictures of the information pages. Run as: pagepictures <output folder>
// The pictures hold no font text, so that they come out pixel for pixel the same wherever they
// are drawn; the few letters in the sketches are drawn as strokes.
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>
#include <random>

namespace {

const QColor steel(70, 74, 80);
const QColor dimension(30, 80, 170);
const QColor paper(255, 255, 255);

// A small stroke alphabet for dimension letters, in a box one unit high and 0.6 wide.
QPainterPath letterPath(char letter) {
    QPainterPath path;
    switch (letter) {
    case 'A':
        path.moveTo(0, 1);
        path.lineTo(0.3, 0);
        path.lineTo(0.6, 1);
        path.moveTo(0.1, 0.66);
        path.lineTo(0.5, 0.66);
        break;
    case 'D':
        path.moveTo(0, 0);
        path.lineTo(0.25, 0);
        path.cubicTo(0.68, 0, 0.68, 1, 0.25, 1);
        path.lineTo(0, 1);
        path.closeSubpath();
        break;
    case 'G':
        path.moveTo(0.58, 0.18);
        path.cubicTo(0.45, -0.06, 0, -0.04, 0, 0.5);
        path.cubicTo(0, 1.04, 0.5, 1.06, 0.6, 0.8);
        path.lineTo(0.6, 0.56);
        path.lineTo(0.34, 0.56);
        break;
    case 'S':
        path.moveTo(0.56, 0.16);
        path.cubicTo(0.45, -0.05, 0.02, -0.02, 0.04, 0.25);
        path.cubicTo(0.06, 0.5, 0.56, 0.46, 0.58, 0.74);
        path.cubicTo(0.6, 1.03, 0.1, 1.05, 0.02, 0.84);
        break;
    case 's':
        path.moveTo(0.46, 0.45);
        path.cubicTo(0.38, 0.32, 0.04, 0.34, 0.06, 0.55);
        path.cubicTo(0.08, 0.72, 0.48, 0.68, 0.48, 0.84);
        path.cubicTo(0.48, 1.03, 0.1, 1.03, 0.02, 0.9);
        break;
    default:
        break;
    }
    return path;
}

void drawLetter(QPainter& painter, char letter, QPointF topLeft, qreal height) {
    painter.save();
    painter.translate(topLeft);
    painter.scale(height, height);
    QPen pen(painter.pen().color(), 0.12);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(letterPath(letter));
    painter.restore();
}

// A dimension line from a to b with filled arrow heads at both ends.
void drawDimension(QPainter& painter, QPointF a, QPointF b) {
    painter.save();
    painter.setPen(QPen(dimension, 1.5));
    painter.drawLine(a, b);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dimension);
    const QLineF line(a, b);
    for (const auto& [tip, angle] :
         {std::pair{a, line.angle()}, std::pair{b, line.angle() + 180}}) {
        QLineF side1 = QLineF::fromPolar(10, angle + 18).translated(tip);
        QLineF side2 = QLineF::fromPolar(10, angle - 18).translated(tip);
        painter.drawPolygon(QPolygonF({tip, side1.p2(), side2.p2()}));
    }
    painter.restore();
}

QImage blank(int width, int height, QColor fill = paper) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// Tungsten electrodes with the colour band of each type, in the order of the page's table.
QImage electrodes() {
    const QColor bands[] = {{40, 140, 60},   {140, 140, 140}, {20, 20, 20},  {212, 165, 30},
                            {110, 180, 230}, {240, 210, 30},  {210, 40, 40}, {255, 255, 255}};
    const int rowHeight = 30;
    QImage image = blank(420, 30 + rowHeight * 8);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int row = 0; row < 8; ++row) {
        const qreal top = 20 + row * rowHeight;
        const QRectF rod(30, top, 330, 14);
        QLinearGradient shine(rod.topLeft(), rod.bottomLeft());
        shine.setColorAt(0, QColor(150, 150, 155));
        shine.setColorAt(0.35, QColor(225, 225, 230));
        shine.setColorAt(1, QColor(95, 95, 100));
        QPainterPath shape;
        shape.moveTo(rod.topLeft());
        shape.lineTo(rod.right(), rod.top());
        shape.lineTo(rod.right() + 30, rod.center().y());
        shape.lineTo(rod.bottomRight());
        shape.lineTo(rod.bottomLeft());
        shape.closeSubpath();
        painter.setPen(QPen(QColor(80, 80, 85), 1));
        painter.setBrush(shine);
        painter.drawPath(shape);
        painter.setBrush(bands[row]);
        painter.drawRect(QRectF(rod.left(), rod.top(), 36, rod.height()));
    }
    return image;
}

// An electrode tip ground lengthwise (good) beside one ground around (poor).
QImage tipGrinding() {
    QImage image = blank(420, 150);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int side = 0; side < 2; ++side) {
        const qreal left = 20 + side * 210;
        const qreal middle = 60;
        QPainterPath tip;
        tip.moveTo(left, middle - 12);
        tip.lineTo(left + 80, middle - 12);
        tip.lineTo(left + 150, middle);
        tip.lineTo(left + 80, middle + 12);
        tip.lineTo(left, middle + 12);
        tip.closeSubpath();
        painter.setPen(QPen(QColor(80, 80, 85), 1));
        painter.setBrush(QColor(200, 200, 205));
        painter.drawPath(tip);
        painter.save();
        painter.setClipPath(tip);
        painter.setPen(QPen(QColor(120, 120, 128), 1));
        if (side == 0) {
            for (int i = -5; i <= 5; ++i)
                painter.drawLine(QPointF(left + 80, middle + i * 2.2),
                                 QPointF(left + 150, middle + i * 0.2));
        } else {
            for (int x = 84; x < 150; x += 5)
                painter.drawLine(QPointF(left + x, middle - 14), QPointF(left + x, middle + 14));
        }
        painter.restore();
        const QPointF mark(left + 75, 115);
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
    const qreal inner = outer * (1 - 2 * 2.6 / 21.3); // the proportions of a 1/2" medium pipe
    QPainterPath wall;
    wall.addEllipse(centre, outer, outer);
    wall.addEllipse(centre, inner, inner);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(215, 218, 224));
    painter.drawPath(wall);
    painter.save();
    painter.setClipPath(wall);
    painter.setPen(QPen(steel, 1.2));
    for (int offset = -260; offset < 260; offset += 9)
        painter.drawLine(QPointF(centre.x() + offset - 150, centre.y() + 150),
                         QPointF(centre.x() + offset + 150, centre.y() - 150));
    painter.restore();
    painter.setPen(QPen(steel, 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, outer, outer);
    painter.drawEllipse(centre, inner, inner);

    painter.setPen(QPen(dimension, 1, Qt::DashLine));
    painter.drawLine(QPointF(centre.x() - outer, centre.y()),
                     QPointF(centre.x() - outer, centre.y() + outer + 40));
    painter.drawLine(QPointF(centre.x() + outer, centre.y()),
                     QPointF(centre.x() + outer, centre.y() + outer + 40));
    drawDimension(painter, QPointF(centre.x() - outer, centre.y() + outer + 30),
                  QPointF(centre.x() + outer, centre.y() + outer + 30));
    painter.setPen(dimension);
    drawLetter(painter, 'D', QPointF(centre.x() - 8, centre.y() + outer + 38), 20);

    const qreal top = centre.y() - outer;
    const qreal wallBottom = centre.y() - inner;
    painter.setPen(QPen(dimension, 1, Qt::DashLine));
    painter.drawLine(QPointF(centre.x(), top), QPointF(centre.x() + outer + 50, top));
    painter.drawLine(QPointF(centre.x() + 40, wallBottom),
                     QPointF(centre.x() + outer + 50, wallBottom));
    drawDimension(painter, QPointF(centre.x() + outer + 40, top - 24),
                  QPointF(centre.x() + outer + 40, top));
    drawDimension(painter, QPointF(centre.x() + outer + 40, wallBottom + 24),
                  QPointF(centre.x() + outer + 40, wallBottom));
    painter.setPen(dimension);
    drawLetter(painter, 's', QPointF(centre.x() + outer + 48, top - 4), 26);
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
    painter.drawRect(
        QRectF(inside.left() - post, inside.top() - post, post, inside.height() + 2 * post + 10));
    painter.drawRect(
        QRectF(inside.right(), inside.top() - post, post, inside.height() + 2 * post + 10));
    painter.drawRect(QRectF(inside.left(), inside.top() - post, inside.width(), post));
    painter.drawRect(QRectF(inside.left(), inside.bottom(), inside.width(), post * 0.7));
    const int bars = 7;
    const qreal bar = 8;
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
    drawLetter(painter, 'G', QPointF(inside.center().x() - 6, below + 6), 20);

    const qreal firstBar = inside.left() + gap;
    const qreal level = inside.top() + 50;
    drawDimension(painter, QPointF(inside.left(), level), QPointF(firstBar, level));
    painter.setPen(dimension);
    drawLetter(painter, 'A', QPointF(inside.left() + gap / 2 - 6, level + 8), 20);

    const qreal third = inside.left() + 3 * gap + 2 * bar;
    const qreal high = inside.top() + 100;
    drawDimension(painter, QPointF(third - 22, high), QPointF(third, high));
    drawDimension(painter, QPointF(third + bar + 22, high), QPointF(third + bar, high));
    painter.setPen(dimension);
    drawLetter(painter, 'S', QPointF(third + bar + 28, high - 10), 20);
    return image;
}

// Temper colours of plain carbon steel from straw yellow to light blue, left to right.
QImage temperColours() {
    const QColor swatches[] = {{236, 210, 130}, {190, 140, 70}, {150, 60, 90},  {110, 50, 140},
                               {40, 50, 140},   {70, 100, 200}, {130, 170, 215}};
    QImage image = blank(430, 70);
    QPainter painter(&image);
    for (int i = 0; i < 7; ++i) {
        painter.setPen(QPen(QColor(90, 90, 90), 1));
        painter.setBrush(swatches[i]);
        painter.drawRect(QRect(10 + i * 60, 10, 50, 50));
    }
    return image;
}

// A tile for a page background: faint horizontal streaks as from a wire brush. Streaks wrap at
// the sides so that the tile repeats without a seam.
QImage brushedTile(QColor base, QColor streak) {
    const int size = 160;
    QImage image = blank(size, size, base);
    QPainter painter(&image);
    std::minstd_rand random(20261220);
    for (int i = 0; i < 700; ++i) {
        const int y = static_cast<int>(random() % size);
        const int x = static_cast<int>(random() % size);
        const int length = 20 + static_cast<int>(random() % 90);
        QColor colour = streak;
        colour.setAlpha(8 + static_cast<int>(random() % 24));
        painter.setPen(colour);
        painter.drawLine(x, y, x + length, y);
        painter.drawLine(x - size, y, x + length - size, y);
    }
    return image;
}

// A tile for a page background: faint rust spots, wrapping on all sides.
QImage rustTile() {
    const int size = 160;
    QImage image = blank(size, size, QColor(250, 242, 235));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    std::minstd_rand random(8);
    for (int i = 0; i < 260; ++i) {
        const qreal x = static_cast<qreal>(random() % size);
        const qreal y = static_cast<qreal>(random() % size);
        const qreal radius = 2 + static_cast<qreal>(random() % 9);
        painter.setBrush(QColor(170, 80 + static_cast<int>(random() % 40), 30,
                                10 + static_cast<int>(random() % 18)));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                painter.drawEllipse(QPointF(x + dx * size, y + dy * size), radius, radius * 0.7);
    }
    return image;
}

// A tree trunk studded with nail heads and held by an iron band with a lock.
QImage nailedTrunk() {
    QImage image = blank(220, 340);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath trunk;
    trunk.moveTo(70, 20);
    trunk.cubicTo(60, 120, 80, 220, 55, 320);
    trunk.lineTo(165, 320);
    trunk.cubicTo(145, 220, 160, 120, 150, 20);
    trunk.cubicTo(130, 10, 90, 10, 70, 20);
    painter.setPen(QPen(QColor(70, 45, 25), 2));
    painter.setBrush(QColor(120, 85, 50));
    painter.drawPath(trunk);
    painter.save();
    painter.setClipPath(trunk);
    painter.setPen(Qt::NoPen);
    std::minstd_rand random(1533);
    for (int i = 0; i < 900; ++i) {
        const qreal x = 50 + static_cast<qreal>(random() % 120);
        const qreal y = 15 + static_cast<qreal>(random() % 310);
        const int shade = 60 + static_cast<int>(random() % 70);
        painter.setBrush(QColor(shade, shade, shade + 6));
        painter.drawEllipse(QPointF(x, y), 2.2, 2.2);
    }
    painter.restore();
    painter.setPen(QPen(QColor(30, 30, 35), 1));
    painter.setBrush(QColor(60, 62, 68));
    painter.drawRect(QRectF(52, 150, 116, 14));
    painter.setBrush(QColor(90, 92, 98));
    painter.drawRoundedRect(QRectF(98, 158, 24, 22), 3, 3);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(60, 62, 68), 3));
    painter.drawArc(QRectF(102, 146, 16, 22), 0, 180 * 16);
    return image;
}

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
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const Picture pictures[] = {
        {"elektroden.png", electrodes},
        {"anschliff.png", tipGrinding},
        {"rohr.png", pipeSection},
        {"gelaender.png", railing},
        {"anlassfarben.png", temperColours},
        {"messing.png",
         [] {
             return brushedTile(QColor(250, 244, 226), QColor(170, 130, 40));
         }},
        {"rost.png", rustTile},
        {"stock.png", nailedTrunk},
    };
    for (const auto& picture : pictures) {
        const QString path = folder.filePath(QString::fromLatin1(picture.fileName));
        if (!picture.draw().save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
