/*
 * Answers screen reader queries about an HtmlPanel through Qt's text interface. Two kinds of
 * offset meet here: positions in the panel's document, and offsets into a spoken copy in which
 * pictures are replaced by their alternative text. Offsets from the reader are turned into
 * document positions before they reach a text cursor, and cursor positions are turned back before
 * they are reported. The spoken copy is built on demand and dropped when the document changes. A
 * factory registered with Qt creates the interface for a panel.
 */
#include "toolkit/widgets/htmlpanelaccessible.h"

#include "toolkit/widgets/htmlpanel.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace varnholt::toolkit {

namespace {

// The page's text as a screen reader gets it: each picture's alternative text stands in the place
// of the picture, and ends of paragraphs, lines, tables and table cells read as line breaks.
// Offsets into it ("spoken") differ from the page's own by what the pictures' texts add.
class SpokenText {
public:
    explicit SpokenText(const QTextDocument& document) {
        // Without the paragraph end every document closes with.
        QString page = document.toRawText();
        page.truncate(document.characterCount() - 1);
        std::vector<std::pair<int, QString>> alternatives;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
                const QTextFragment fragment = piece.fragment();
                const QString alternative =
                    fragment.charFormat().isImageFormat()
                        ? fragment.charFormat().property(QTextFormat::ImageAltText).toString()
                        : QString();
                // Neighbouring pictures of equal format share one fragment, so each character of
                // it gets an entry of its own. A picture without alternative text gets none and
                // keeps its placeholder character in the text.
                for (int i = 0; !alternative.isEmpty() && i < fragment.length(); ++i) {
                    alternatives.emplace_back(fragment.position() + i, alternative);
                }
            }
        }
        int from = 0;
        for (const auto& [at, alternative] : alternatives) {
            // The text before the picture must go in first, as the size of text_ is then the
            // offset where the alternative begins. Page "a", picture, "b" with the alternative
            // "cat" becomes "acatb", and the entry is page 1, spoken 1, length 3.
            Append(QStringView(page).sliced(from, at - from));
            pictures_.push_back(
                {at, static_cast<int>(text_.size()), static_cast<int>(alternative.size())});
            text_ += alternative;
            from = at + 1;
        }
        Append(QStringView(page).sliced(from));
    }

    const QString& Text() const { return text_; }
    int Size() const { return static_cast<int>(text_.size()); }

    // Each picture before the position adds its text's length less the one character it replaces.
    // In "acatb", page 2 (the "b") gives 2 + 2 = 4, while page 1, the picture itself, stays 1.
    int Spoken(int page) const {
        int added = 0;
        for (const Picture& picture : pictures_) {
            if (picture.page >= page) {
                break;
            }
            added += picture.length - 1;
        }
        return page + added;
    }
    // A place inside a picture's text is the picture's place.
    int Page(int spoken) const {
        // Works back through the pictures in page order. In "acatb", 2 falls within 1 to 3 and
        // gives the picture's page 1; 4 lies behind it and gives 4 - 2 = 2.
        int added = 0;
        for (const Picture& picture : pictures_) {
            if (spoken < picture.spoken) {
                break;
            }
            if (spoken < picture.spoken + picture.length) {
                return picture.page;
            }
            added += picture.length - 1;
        }
        return spoken - added;
    }

private:
    struct Picture {
        int page;   // its one character in the page's text
        int spoken; // where its text begins in the spoken text
        int length; // of its text
    };

    void Append(QStringView page) {
        const qsizetype start = text_.size();
        text_ += page;
        for (qsizetype i = start; i < text_.size(); ++i) {
            const QChar c = text_[i];
            // One character is exchanged for one, so the offsets stay valid.
            if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xFDD0) ||
                c == QChar(0xFDD1)) {
                text_[i] = u'\n';
            }
        }
    }

    QString text_;
    std::vector<Picture> pictures_;
};

class HtmlPanelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    using QAccessibleWidget::text; // the name and description, beside the text interface's
    explicit HtmlPanelAccessible(HtmlPanel* panel)
        : QAccessibleWidget(panel, QAccessible::Document) {
        // Only drops the spoken text; the next query builds it anew from the changed document.
        QObject::connect(panel->document(), &QTextDocument::contentsChanged, panel,
                         [this] { spoken_.reset(); });
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            // The cast must be made here: the text interface is the second base, so its address
            // differs from that of the object, and a void pointer can't be adjusted later.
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
        // The view has at most one selection, numbered 0. Any other index, or no selection,
        // reports 0 to 0.
        if (index == 0 && cursor.hasSelection()) {
            *start = Spoken().Spoken(cursor.selectionStart());
            *end = Spoken().Spoken(cursor.selectionEnd());
        }
    }
    int selectionCount() const override { return Panel()->textCursor().hasSelection() ? 1 : 0; }
    // Replaces the present selection, as there can be only one.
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
            // The first call sets anchor and cursor, the second moves the cursor alone, so it ends
            // up at end. A range that lies wholly inside one picture's text has both ends at the
            // picture and selects nothing.
            cursor.setPosition(PageAt(start));
            cursor.setPosition(PageAt(end), QTextCursor::KeepAnchor);
            Panel()->setTextCursor(cursor);
        }
    }
    int cursorPosition() const override {
        return Spoken().Spoken(Panel()->textCursor().position());
    }
    void setCursorPosition(int position) override { setSelection(0, position, position); }
    QString text(int start, int end) const override {
        // Out-of-range bounds are cut to the text, and an end before the start gives an empty
        // string: in "acatb", 3 to 99 yields "tb".
        const int from = std::clamp(start, 0, characterCount());
        return Spoken().Text().sliced(from, std::clamp(end, from, characterCount()) - from);
    }
    int characterCount() const override { return Spoken().Size(); }
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) {
            return {};
        }
        QTextCursor cursor(Panel()->document());
        cursor.setPosition(PageAt(offset));
        const QRect at = Panel()->cursorRect(cursor);
        // The cursor's rectangle gives place and height but not the character's width, which comes
        // from the font. At least one pixel remains for characters with no advance, such as line
        // breaks.
        const int width = std::max(
            1,
            QFontMetrics(cursor.charFormat().font()).horizontalAdvance(text(offset, offset + 1)));
        return QRect(Panel()->viewport()->mapToGlobal(at.topLeft()), QSize(width, at.height()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QWidget* viewport = Panel()->viewport();
        const QPoint inside = viewport->mapFromGlobal(point);
        // The point comes in screen coordinates. Without this check a point outside the view would
        // still get the nearest text position.
        if (!viewport->rect().contains(inside)) {
            return -1;
        }
        return Spoken().Spoken(Panel()->cursorForPosition(inside).position());
    }
    void scrollToSubstring(int start, int end) override {
        // Selecting puts the cursor at end, so that is the place scrolled into view; the user's
        // former selection is lost.
        setSelection(0, start, end);
        Panel()->ensureCursorVisible();
    }
    // Words, sentences and lines as the view lays them out, not as the text runs; a picture's
    // text counts as one with the picture.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        *start = *end = -1;
        if (offset < 0 || characterCount() == 0) {
            return {};
        }
        // A cursor of its own, so that asking does not move the one the panel shows.
        QTextCursor cursor(Panel()->document());
        cursor.setPosition(PageAt(std::min(offset, characterCount())));
        const auto [from, to] = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary);
        *start = Spoken().Spoken(from);
        *end = Spoken().Spoken(to);
        return text(*start, *end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        int from = -1;
        int to = -1;
        textAtOffset(offset, boundary, &from, &to);
        // Covers both a failed query (-1) and a unit that starts the text. Otherwise the offset
        // just before the unit lies in what precedes it: a unit from 4 to 7 leads to a query at 3.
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
        // The end of a unit is exclusive, so it is already the offset of what follows, unless the
        // text ends there.
        if (to < 0 || to >= characterCount()) {
            *start = *end = -1;
            return {};
        }
        return textAtOffset(to, boundary, start, end);
    }
    // No attributes are told of: one run without any over the whole text. An empty run at the
    // offset makes Orca drop a line's last character.
    QString attributes(int offset, int* start, int* end) const override {
        // The offset behind the last character counts as inside, since the cursor can stand there.
        const bool inside = offset >= 0 && offset <= characterCount();
        *start = inside ? 0 : -1;
        *end = inside ? characterCount() : -1;
        return {};
    }

private:
    HtmlPanel* Panel() const { return static_cast<HtmlPanel*>(widget()); }
    // Made when a screen reader first asks after a change of the page, not with every page.
    const SpokenText& Spoken() const {
        if (!spoken_) {
            spoken_.emplace(*Panel()->document());
        }
        return *spoken_;
    }
    // Readers may pass any offset; the clamp keeps the result a position that the document has.
    int PageAt(int offset) const { return Spoken().Page(std::clamp(offset, 0, characterCount())); }

    // Mutable because the const queries fill it; empty until the first of them.
    mutable std::optional<SpokenText> spoken_;
};

// Qt asks with the object's class name and then those of its base classes, so classes derived from
// HtmlPanel are served too. Null leaves other objects to Qt's further factories. Qt owns the
// interface returned.
QAccessibleInterface* HtmlPanelInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(HtmlPanel::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new HtmlPanelAccessible(static_cast<HtmlPanel*>(object));
    }
    return nullptr;
}

} // namespace

void InstallHtmlPanelAccessibility() {
    // The initialiser of a local static runs once, so later calls do not register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(HtmlPanelInterface);
        return true;
    }();
    (void)installed;
}

} // namespace varnholt::toolkit
