#include "toolkit/widgets/digiteditaccessible.h"

#include "toolkit/widgets/digitedit.h"

#include <QAccessibleEditableTextInterface>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <algorithm>
#include <limits>

namespace varnholt::toolkit {

namespace {
// The most blanks an insertion beyond the end fills in; one farther out inserts nothing.
constexpr qsizetype kLongestFilling = 1 << 16;
} // namespace

class DigitEditAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit DigitEditAccessible(DigitEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // The casts matter. The two text interfaces are separate bases at different places in the
    // object, and the void pointer returned carries no type, so each has to be converted to
    // exactly the base that Qt will read it as.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? Edit()->text() : QAccessibleWidget::text(kind);
    }
    // An assistive tool's text comes in as a paste does, unfiltered, and as in a line edit it
    // replaces the whole text: the cursor goes to the end, the undo history is forgotten.
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value) {
            Edit()->setText(text);
        } else {
            QAccessibleWidget::setText(kind, text);
        }
    }

    // The states of a plain widget, such as focus, are kept, and the two that mark a text field
    // are added.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Editing().HasSelection()) {
            *start = Offset(Editing().SelectionStart());
            *end = Offset(Editing().SelectionEnd());
        }
    }
    int selectionCount() const override { return Editing().HasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            Edit()->setCursorPosition(Editing().Cursor());
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0) {
            return;
        }
        Edit()->editing_.MoveCursor(start, false);
        Edit()->editing_.MoveCursor(end, true);
        Edit()->Changed();
    }
    int cursorPosition() const override { return Offset(Editing().Cursor()); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        const QString& text = Editing().Text();
        const qsizetype from = std::clamp<qsizetype>(start, 0, text.size());
        const qsizetype to = std::clamp<qsizetype>(end, from, text.size());
        return text.sliced(from, to - from);
    }
    int characterCount() const override { return Offset(Editing().Text().size()); }
    QRect characterRect(int offset) const override {
        const DigitEdit* edit = Edit();
        edit->LayOut();
        if (offset < edit->layoutStart_ || offset >= edit->layoutEnd_) {
            return {}; // far from the cursor, out of sight
        }
        // As big as a line edit makes it, and where the character is painted: a line edit's box
        // leaves out the frame, the margins and the scrolling.
        const int at = static_cast<int>(offset - edit->layoutStart_);
        const QPoint origin = edit->LayoutOrigin();
        const int left = qRound(edit->layout_.lineAt(0).cursorToX(at));
        const QFontMetrics metrics(edit->font());
        const QPoint topLeft(origin.x() + left, edit->LineRect().top());
        return QRect(edit->mapToGlobal(topLeft),
                     QSize(metrics.horizontalAdvance(text(offset, offset + 1)), metrics.height()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const DigitEdit* edit = Edit();
        return Offset(edit->PositionAt(edit->mapFromGlobal(point).x()));
    }
    void scrollToSubstring(int start, int /*end*/) override { setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    // Offsets outside the text are taken at its ends.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    // As into a line edit: beyond the end the text is first filled up with blanks to the offset,
    // and before the start nothing is inserted, though the text is set anew all the same. Only
    // the filling is bounded, where a line edit would take up memory for any int.
    void insertText(int offset, const QString& text) override {
        QString changed = Editing().Text();
        if (offset <= changed.size() + kLongestFilling) {
            changed.insert(offset, text);
        }
        setText(QAccessible::Value, changed);
    }
    void replaceText(int start, int end, const QString& text) override {
        QString changed = Editing().Text();
        const qsizetype from = std::clamp<qsizetype>(start, 0, changed.size());
        const qsizetype to = std::clamp<qsizetype>(end, from, changed.size());
        changed.replace(from, to - from, text);
        setText(QAccessible::Value, changed);
    }

private:
    // The cast holds because the factory below makes this object for a DigitEdit only.
    DigitEdit* Edit() const { return static_cast<DigitEdit*>(widget()); }
    const FieldEditing& Editing() const { return Edit()->editing_; }
    static int Offset(qsizetype position) { return AccessibleOffset(position); }
};

// Only the upper end needs a limit, as positions are not negative: 3000000000 becomes 2147483647.
int AccessibleOffset(qsizetype position) {
    return static_cast<int>(std::min<qsizetype>(position, std::numeric_limits<int>::max()));
}

namespace {
QAccessibleInterface* DigitEditInterface(const QString& className, QObject* object) {
    // Qt asks with the object's own class name and then with those of its base classes, so a class
    // derived from DigitEdit is served too. A null answer lets Qt go on looking elsewhere.
    if (className == QLatin1String(DigitEdit::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new DigitEditAccessible(static_cast<DigitEdit*>(object));
    }
    return nullptr;
}
} // namespace

void InstallDigitEditAccessibility() {
    // The initializer of a local static runs once, however often the function is called.
    static const bool installed = [] {
        QAccessible::installFactory(DigitEditInterface);
        return true;
    }();
    (void)installed;
}

} // namespace varnholt::toolkit
