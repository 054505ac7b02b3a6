// The to-scale sketch of a railing run: its posts with their axis dimensions from the start of
// the run, its fields with their bars, bar counts and clear widths, sloped on a stair.
#pragma once

#include "calc/railrun.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace varnholt::ui {

struct RunSketchField {
    double start = 0.0; // the left post's inner face, horizontal mm from the start of the run
    double width = 0.0;
    double gap = 0.0;
    double pitch = 0.0;
    qint64 bars = 0;
    QString widthText; // as the fields' table shows it
};

// Horizontal lengths in mm; drawing only, so doubles do.
struct RunSketchModel {
    bool shown = false; // false while entries are to be fixed: an empty frame
    double length = 0.0;
    double postWidth = 0.0;
    double s = 0.0;
    double slope = 0.0; // rise / going
    QList<double> axes;
    QStringList axisTexts;
    QList<RunSketchField> fields;
};

// axisTexts and widthTexts as the sheet shows them; run.kind is Laid.
RunSketchModel MakeRunSketchModel(const calc::RailRun& run, const QStringList& axisTexts,
                                  const QStringList& widthTexts);

// unit: pixels per pixel of the screen, for the width of lines and the size of labels.
void PaintRunSketch(QPainter& painter, const QRectF& area, const RunSketchModel& model,
                    double unit = 1.0);

// The sketch's size on paper.
inline constexpr double kPrintedRunSketchWidthMillimetres = 170.0;
inline constexpr double kPrintedRunSketchHeightMillimetres = 60.0;

// The sketch on a white picture for the print, at dotsPerInch (at most 600).
QImage PrintedRunSketch(const RunSketchModel& model, int dotsPerInch);

} // namespace varnholt::ui
