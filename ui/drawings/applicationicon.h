// The application icon: two crossed keys over a blue triangle with a red disc, and a cog wheel.
#pragma once

#include <QImage>

namespace varnholt::ui {

// An opaque square picture of size x size pixels; 256 is the designed size.
QImage DrawApplicationIcon(int size = 256);

} // namespace varnholt::ui
