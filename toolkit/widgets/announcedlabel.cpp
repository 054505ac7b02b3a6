/*
 * Gives chosen labels an accessible interface with the notification role and has their new texts
 * read out. MakeAnnounced() installs the factory and marks the label with a dynamic property; the
 * factory answers for marked labels only, and SetAnnouncedText() raises the event.
 */
#include "toolkit/widgets/announcedlabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QString>

namespace varnholt::toolkit {

namespace {

constexpr char kAnnounced[] = "varnholtAnnounced";

class AnnouncedLabelInterface : public QAccessibleWidget {
public:
    explicit AnnouncedLabelInterface(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<const QLabel*>(widget())->text()
                                         : QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* AnnouncedLabelFactory(const QString&, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label != nullptr && label->property(kAnnounced).toBool()) {
        return new AnnouncedLabelInterface(label);
    }
    // Null leaves the object to Qt's other factories, so unmarked labels keep their usual
    // interface.
    return nullptr;
}

} // namespace

void MakeAnnounced(QLabel* label) {
    // The static's initialiser runs once, so further labels do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncedLabelFactory);
        return true;
    }();
    (void)installed;
    label->setProperty(kAnnounced, true);
}

void SetAnnouncedText(QLabel* label, const QString& text) {
    // An unchanged text is not announced a second time.
    if (label->text() == text) {
        return;
    }
    label->setText(text);
    // Qt's bridge passes a changed name or description on without the text, which screen
    // readers then cannot speak; a notification they speak as it is shown.
    if (!text.isEmpty() && label->isVisible()) {
        QAccessibleEvent shown(label, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

} // namespace varnholt::toolkit
