// The to-scale sketch of one field of the workshop sheet: the posts, the bars, the rails,
// sloped on a stair, the edge the marks are measured from and the first two marks, their
// labels placed where none covers another, a bar or another mark's line.
#pragma once

#include "calc/markout.h"
#include "calc/workshopsheet.h"

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace varnholt::ui {

struct SketchMark {
    double at = 0.0; // the marked edge or centre, in mm from the left post's inner edge
    QString text;    // the distance as the table shows it
    QString spoken;  // which edge of which bar, and text
};

// Horizontal lengths in mm; drawing only, so doubles do.
struct SketchModel {
    bool shown = false; // false while entries are to be fixed: an empty frame
    double s = 0.0;
    double g = 0.0;
    std::int64_t bars = 0;
    double rise = 0.0;
    double going = 1.0;
    double postWidth = 0.0; // 0: drawn at a nominal width
    double height = 0.0;    // 0: drawn at a nominal height
    double reference = 0.0; // where the marks are measured from
    QList<SketchMark> marks;
};

// The sketch of dimensions with the values the sheet read; rows are the table's texts.
SketchModel MakeSketchModel(const calc::MarkOutDimensions& dimensions,
                            const calc::SheetEntries& entries, const calc::WorkshopSheet& sheet,
                            const QList<QStringList>& rows);

// The sketch in words, for a screen reader; caption is the table's.
QString DescribeWorkshopSketch(const SketchModel& model, const QString& caption);

// Where everything of a shown sketch goes in an area, in the area's pixels.
struct SketchLayout {
    double scale = 1.0; // pixels per mm
    QPointF origin;     // where the bottom rail meets the left post's inner edge
    QFont font;         // of the labels
    QList<QRectF> bars; // each bar's bounding box
    QList<QLineF> dimensionLines;
    QList<double> lifts; // of each dimension line above the bottom rail, in mm
    QList<QRectF> labels;
};

// unit: pixels per pixel of the screen, for the width of lines and the gaps around labels.
SketchLayout LayOutWorkshopSketch(const QRectF& area, const SketchModel& model, double unit);

void PaintWorkshopSketch(QPainter& painter, const QRectF& area, const SketchModel& model,
                         double unit = 1.0);

// The sketch's size on paper.
inline constexpr double kPrintedSketchWidthMillimetres = 80.0;
inline constexpr double kPrintedSketchHeightMillimetres = 36.0;

// The sketch on a white picture for the print, kPrintedSketchWidthMillimetres wide at
// dotsPerInch (at most 600), its lines of a printed width: a bar's outline 0,2 mm.
QImage PrintedWorkshopSketch(const SketchModel& model, int dotsPerInch);

} // namespace varnholt::ui
