#include "toolkit/application/applicationstyle.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>

namespace varnholt::toolkit {

namespace {

constexpr char kImages[] = ":/qt-project.org/styles/commonstyle/images/";

// Qt's own arrow pictures, each at the sizes Qt offers, in the order of extensionArrows_.
struct ArrowPictures {
    const char* name;
    int sizes[3];
};
constexpr ArrowPictures kArrows[] = {
    {"toolbar-ext-h", {8, 16, 32}},
    {"toolbar-ext-h-rtl", {8, 16, 32}},
    {"toolbar-ext-v", {5, 10, 20}},
};

// The arrows as an icon, or none where Qt's pictures are missing.
QIcon ArrowIcon(const ArrowPictures& arrows) {
    QIcon icon;
    for (const int size : arrows.sizes) {
        QImageReader reader(
            QString::fromLatin1("%1%2-%3.png").arg(kImages).arg(arrows.name).arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (picture.isNull()) {
            return {};
        }
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace

ApplicationStyle::ApplicationStyle() : QProxyStyle(QApplication::style()->name()) {}

QIcon ApplicationStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                     const QWidget* widget) const {
    int arrows = -1;
    if (icon == SP_ToolBarHorizontalExtensionButton) {
        const bool rightToLeft = option != nullptr
                                     ? option->direction == Qt::RightToLeft
                                     : QGuiApplication::layoutDirection() == Qt::RightToLeft;
        arrows = rightToLeft ? 1 : 0;
    } else if (icon == SP_ToolBarVerticalExtensionButton) {
        arrows = 2;
    }
    if (arrows < 0) {
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    QIcon& cached = extensionArrows_[arrows];
    if (cached.isNull()) {
        cached = ArrowIcon(kArrows[arrows]);
    }
    // Where Qt's pictures are not where they were (another Qt), Qt finds them itself.
    return cached.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : cached;
}

} // namespace varnholt::toolkit
