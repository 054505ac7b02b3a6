// Fits the texts of a window built from a layout to the faces installed here: the layout names
// faces and sizes in pixels, and a face that is missing must not push a text out of its box.
#pragma once

class QWidget;

namespace varnholt::toolkit {

// Sets up the fonts of the widgets below root from two dynamic properties of the layout:
// "fontPixelHeight", the font's character height in pixels, and "autoSize", whether the widget
// takes the size of its text, keeping its position.
// - A face that is not installed gives way to the application's face; the designed name stays
//   in the property "designedFamily".
// - Labels and buttons that shared one designed font share one size, the largest up to the
//   designed one at which each of their texts fits the box it was designed in. A text in the
//   window's font is left alone where it fits.
// - Labels sized to their text whose designed tops lie within a few pixels stand in one row on
//   one baseline.
void FitTexts(QWidget& root);

} // namespace varnholt::toolkit
