// The to-scale sketch of one field of the workshop sheet: the posts, the bars, the rails,
// sloped on a stair, the edge the marks are measured from and the first two marks.
#pragma once

#include "calc/markout.h"
#include "calc/workshopsheet.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace varnholt::ui {

struct SketchMark {
    double at = 0.0; // the marked edge or centre, in mm from the left post's inner edge
    QString text;    // the distance as the table shows it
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

// The sketch of dimensions with the sheet's entries; rows are the table's texts.
SketchModel MakeSketchModel(const calc::MarkOutDimensions& dimensions,
                            const calc::SheetEntries& entries, const calc::WorkshopSheet& sheet,
                            const QList<QStringList>& rows);

void PaintWorkshopSketch(QPainter& painter, const QRectF& area, const SketchModel& model);

// The sketch on a white picture, for the print.
QImage WorkshopSketchImage(const SketchModel& model, QSize size);

} // namespace varnholt::ui
