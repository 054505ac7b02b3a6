// The application icon as DrawApplicationIcon() draws it, drawn when the program was built and
// carried as plain pixels: nothing to decode at start, and no picture reader to look for. The
// window manager scales it to the sizes it shows.
#pragma once

#include <QImage>
#include <cstdint>
#include <span>

namespace varnholt {

struct CarriedIcon {
    int size;
    const std::uint32_t* pixels; // size x size, rows top to bottom, as Format_RGB32 holds them
};

extern const CarriedIcon kCarriedIcons[];
extern const int kCarriedIconCount;

inline std::span<const CarriedIcon> CarriedIcons() {
    return {kCarriedIcons, std::size_t(kCarriedIconCount)};
}

// The carried pixels, read in place.
inline QImage PictureOf(const CarriedIcon& icon) {
    return QImage(reinterpret_cast<const uchar*>(icon.pixels), icon.size, icon.size,
                  icon.size * qsizetype(sizeof(std::uint32_t)), QImage::Format_RGB32);
}

} // namespace varnholt
