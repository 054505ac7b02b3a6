// The dimensioned line drawing of a railing frame shown in the main window's picture.
#pragma once

#include <QImage>

namespace varnholt {

inline constexpr int kFrameDrawingWidth = 376;
inline constexpr int kFrameDrawingHeight = 160;

// A 376 x 160 picture on white: the frame, its ten bars and the dimensions S, A and G.
// Drawn without antialiasing, so every line lies on whole pixels.
QImage DrawFrameDrawing();

} // namespace varnholt
