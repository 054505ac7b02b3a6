// The style the program's windows are drawn in: the one Qt would choose, with the menu bar's
// overflow arrows read only when they are first shown.
#pragma once

#include <QIcon>
#include <QProxyStyle>

namespace varnholt::toolkit {

// Every menu bar asks for those arrows when it is built, and Qt reads them by guessing their
// format, which loads every picture format plugin on the system first: a large part of the
// start-up of a small window, for pictures that are shown only when a menu bar is too narrow for
// its entries. Here the menu bar gets an icon that asks Qt's style for them when it is painted.
class ApplicationStyle : public QProxyStyle {
public:
    // Draws in the style Qt chose for the application.
    ApplicationStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace varnholt::toolkit
