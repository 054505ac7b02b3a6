// The application icon as DrawApplicationIcon() draws it, drawn when the program was built and
// carried as plain pixels: nothing to decode at start, and no picture reader to look for. The
// window manager scales it to the sizes it shows.
#pragma once

#include <QImage>
#include <cstdint>

namespace varnholt::app {

extern const int kCarriedIconSize;
extern const std::uint32_t kCarriedIconPixels[]; // rows top to bottom, as Format_RGB32 holds them

// The carried pixels, read in place.
inline QImage CarriedApplicationIcon() {
    return QImage(reinterpret_cast<const uchar*>(kCarriedIconPixels), kCarriedIconSize,
                  kCarriedIconSize, kCarriedIconSize * qsizetype(sizeof(std::uint32_t)),
                  QImage::Format_RGB32);
}

} // namespace varnholt::app
