#include "toolkit/widgets/htmlpanelaccessible.h"

#include "toolkit/widgets/htmlpanel.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace varnholt::toolkit {

namespace {

class HtmlPanelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HtmlPanelAccessible(HtmlPanel* panel)
        : QAccessibleWidget(panel, QAccessible::Document) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        const QTextCursor cursor = Panel()->textCursor();
        if (index == 0 && cursor.hasSelection()) {
            *start = cursor.selectionStart();
            *end = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return Panel()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            QTextCursor cursor = Panel()->textCursor();
            cursor.clearSelection();
            Panel()->setTextCursor(cursor);
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            QTextCursor cursor = Panel()->textCursor();
            cursor.setPosition(Clamped(start));
            cursor.setPosition(Clamped(end), QTextCursor::KeepAnchor);
            Panel()->setTextCursor(cursor);
        }
    }
    int cursorPosition() const override { return Panel()->textCursor().position(); }
    void setCursorPosition(int position) override { setSelection(0, position, position); }
    QString text(int start, int end) const override {
        QTextCursor cursor(Panel()->document());
        cursor.setPosition(Clamped(start));
        cursor.setPosition(std::max(Clamped(start), Clamped(end)), QTextCursor::KeepAnchor);
        // Ends of paragraphs, lines, tables and table cells read as line breaks; each is one
        // character, so offsets stay as they are.
        QString shown = cursor.selectedText();
        for (QChar& c : shown) {
            if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xFDD0) ||
                c == QChar(0xFDD1)) {
                c = u'\n';
            }
        }
        return shown;
    }
    int characterCount() const override { return Panel()->document()->characterCount() - 1; }
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) {
            return {};
        }
        QTextCursor cursor(Panel()->document());
        cursor.setPosition(offset);
        const QRect at = Panel()->cursorRect(cursor);
        const QString character = text(offset, offset + 1);
        const int width =
            std::max(1, QFontMetrics(cursor.charFormat().font()).horizontalAdvance(character));
        const QWidget* viewport = Panel()->viewport();
        return QRect(viewport->mapToGlobal(at.topLeft()), QSize(width, at.height()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QWidget* viewport = Panel()->viewport();
        const QPoint inside = viewport->mapFromGlobal(point);
        if (!viewport->rect().contains(inside)) {
            return -1;
        }
        return Panel()->cursorForPosition(inside).position();
    }
    void scrollToSubstring(int start, int end) override {
        setSelection(0, start, end);
        Panel()->ensureCursorVisible();
    }
    // Words, sentences and lines as the view lays them out, not as the text runs.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        *start = *end = -1;
        const int count = characterCount();
        if (offset < 0 || count == 0) {
            return {};
        }
        QTextCursor cursor(Panel()->document());
        cursor.setPosition(std::min(offset, count));
        const auto [from, to] = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary);
        *start = from;
        *end = to;
        return text(from, to);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        int from = -1;
        int to = -1;
        textAtOffset(offset, boundary, &from, &to);
        if (from <= 0) {
            *start = *end = -1;
            return {};
        }
        return textAtOffset(from - 1, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        int from = -1;
        int to = -1;
        textAtOffset(offset, boundary, &from, &to);
        if (to < 0 || to >= characterCount()) {
            *start = *end = -1;
            return {};
        }
        return textAtOffset(to, boundary, start, end);
    }
    // No attributes are told of: one run without any over the whole text. An empty run at the
    // offset makes Orca drop a line's last character.
    QString attributes(int offset, int* start, int* end) const override {
        const bool inside = offset >= 0 && offset <= characterCount();
        *start = inside ? 0 : -1;
        *end = inside ? characterCount() : -1;
        return {};
    }

private:
    HtmlPanel* Panel() const { return static_cast<HtmlPanel*>(widget()); }
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

QAccessibleInterface* HtmlPanelInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(HtmlPanel::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new HtmlPanelAccessible(static_cast<HtmlPanel*>(object));
    }
    return nullptr;
}

} // namespace

void InstallHtmlPanelAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(HtmlPanelInterface);
        return true;
    }();
    (void)installed;
}

} // namespace varnholt::toolkit
