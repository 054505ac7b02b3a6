#include "toolkit/application/applicationstyle.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>
#include <initializer_list>

namespace varnholt::toolkit {

namespace {

constexpr char kImages[] = ":/qt-project.org/styles/commonstyle/images/";

// The arrow pictures Qt's own style offers at the given sizes, or none where Qt has none.
QIcon ArrowIcon(const char* name, std::initializer_list<int> sizes) {
    QIcon icon;
    for (const int size : sizes) {
        QImageReader reader(QString::fromLatin1("%1%2-%3.png").arg(kImages).arg(name).arg(size),
                            "png");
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
        switch (arrows) {
        case 0:
            cached = ArrowIcon("toolbar-ext-h", {8, 16, 32});
            break;
        case 1:
            cached = ArrowIcon("toolbar-ext-h-rtl", {8, 16, 32});
            break;
        default:
            cached = ArrowIcon("toolbar-ext-v", {5, 10, 20});
            break;
        }
    }
    // Where Qt's pictures are not where they were (another Qt), Qt finds them itself.
    return cached.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : cached;
}

} // namespace varnholt::toolkit
