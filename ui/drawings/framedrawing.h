// The dimensioned line drawing of a railing frame shown in the main window's picture.
#pragma once

#include <QImage>
#include <QSize>

class QPainter;

namespace varnholt::ui {

inline constexpr int kFrameDrawingWidth = 376;
inline constexpr int kFrameDrawingHeight = 160;

// The 376 x 160 picture on white: the frame, its ten bars and the dimensions S, A and G, drawn at
// the size it is shown at and for the screen's device pixel ratio. Drawn without antialiasing, each
// designed position on a whole pixel of the shown size, so every line is one pixel wide and sharp.
QImage DrawFrameDrawing(QSize shown = {kFrameDrawingWidth, kFrameDrawingHeight},
                        qreal devicePixelRatio = 1.0);

// The same, painted with the painter over the area (0, 0) to shown, in its logical pixels.
void PaintFrameDrawing(QPainter& painter, QSize shown);

} // namespace varnholt::ui
