/*
 * Swaps the two toolbar extension icons for a deferred engine and passes other icon requests on to
 * the base style. The engine starts with just the request: style, icon and direction. The first
 * paint, pixmap or size query makes Icon() fetch the real icon, and later queries use that copy.
 */
#include "toolkit/application/applicationstyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace varnholt::toolkit {

namespace {

// One of the style's own icons, asked for the first time it is needed.
class DeferredIcon : public QIconEngine {
public:
    DeferredIcon(QStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : style_(style), which_(which), direction_(direction) {}

    // The copy takes along an icon already fetched; otherwise it fetches its own.
    QIconEngine* clone() const override { return new DeferredIcon(*this); }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }

private:
    const QIcon& Icon() {
        // A null answer is not final: the next query asks again. Once the style is gone, an icon
        // not yet fetched stays null.
        if (icon_.isNull() && style_ != nullptr) {
            QStyleOption option;
            option.direction = direction_;
            icon_ = style_->standardIcon(which_, &option);
        }
        return icon_;
    }

    QPointer<QStyle> style_; // the style may go before the icon
    QStyle::StandardPixmap which_;
    Qt::LayoutDirection direction_;
    QIcon icon_;
};

} // namespace

ApplicationStyle::ApplicationStyle() : QProxyStyle(QApplication::style()->name()) {}

QIcon ApplicationStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                     const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton) {
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    // The option may be gone by the time the icon is painted, so its direction is copied now.
    const Qt::LayoutDirection direction =
        option != nullptr ? option->direction : QGuiApplication::layoutDirection();
    // The engine gets baseStyle(), not this style, whose standardIcon would answer with another
    // deferred icon, and so on without end. QIcon owns the engine.
    return QIcon(new DeferredIcon(baseStyle(), icon, direction));
}

} // namespace varnholt::toolkit
