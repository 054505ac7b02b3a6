/*
 * Installs an accessibility factory with the first label built, through which Qt describes these
 * labels as notifications, and sends a show event with each new text to have it announced.
 */
#include "toolkit/widgets/spokenlabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace varnholt::toolkit {

namespace {

class SpokenLabelAccessible : public QAccessibleWidget {
public:
    explicit SpokenLabelAccessible(SpokenLabel* label)
        : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        // A name set on the widget itself wins over the label's text.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* SpokenLabelInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(SpokenLabel::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new SpokenLabelAccessible(static_cast<SpokenLabel*>(object));
    }
    // Null lets Qt go on to other factories for other widgets.
    return nullptr;
}

} // namespace

SpokenLabel::SpokenLabel(QWidget* parent) : QLabel(parent) {
    // The initialiser of a local static runs once, however many labels are built.
    static const bool installed = [] {
        QAccessible::installFactory(SpokenLabelInterface);
        return true;
    }();
    (void)installed;
}

void SpokenLabel::Say(const QString& text) {
    setText(text);
    // What a screen reader takes as a notification coming up; the label stays as it stands.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace varnholt::toolkit
