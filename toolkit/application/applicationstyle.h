// The style the program's windows are drawn in: the one Qt would choose, with the menu bar's
// overflow arrows read as the PNG pictures they are.
#pragma once

#include <QIcon>
#include <QProxyStyle>

namespace varnholt::toolkit {

// Qt reads those arrows (which every menu bar asks for when it is built) by guessing their
// format, and to guess it loads every picture format plugin on the system first: a large part of
// the start-up of a small window, for pictures that are shown only when a menu bar is too narrow
// for its entries. Here the same files are read as PNG; the plugins are loaded when a picture in
// one of their formats is first read.
class ApplicationStyle : public QProxyStyle {
public:
    // Draws in the style Qt chose for the application.
    ApplicationStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QIcon extensionArrows_[3]; // horizontal, horizontal right to left, vertical; read once
};

} // namespace varnholt::toolkit
