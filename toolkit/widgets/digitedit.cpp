/*
 * Shows and edits one line of text as a line edit does, but takes only digits from typing, and
 * lays out just a stretch around the cursor when the text is long. Event handlers change the text,
 * cursor or selection through editing_ and then call Changed(), which marks the layout stale,
 * restarts the blinking, asks for a repaint and tells accessibility and listeners. LayOut()
 * rebuilds the layout on demand, before painting, hit testing or input-method rectangles read it.
 * Positions in the layout differ from those in the text by layoutStart_ and, past the cursor, by
 * the preedit text being composed.
 */
#include "toolkit/widgets/digitedit.h"

#include "toolkit/widgets/digiteditaccessible.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextCharFormat>
#include <algorithm>
#include <functional>

namespace varnholt::toolkit {

namespace {
// The room a line edit leaves between its frame's inside and its text, so that our field lines
// its text up with every other field of the desktop.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// Texts up to this length are laid out whole, so they scroll exactly as in any line edit.
// Longer ones are laid out in a stretch reaching this far either side of the cursor: far more
// than the field can show, and little enough to lay out on every key.
constexpr qsizetype kWholeLayoutLength = 4096;
constexpr qsizetype kLayoutReach = 1024;

// An input method is shown this much of the text either side of the cursor.
constexpr qsizetype kSurroundingReach = 1024;

// A typed text is refused when it holds anything but digits and control characters: those
// (Backspace, Ctrl+A, ...) are editing keys, not text. Formatting marks, private-use
// characters and the surrogate halves of characters beyond the basic plane are not printable
// either, yet a line edit inserts them.
bool IsRefusedText(const QString& text) {
    for (const QChar c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        if (!digit && c.category() != QChar::Other_Control) {
            return true;
        }
    }
    // An empty text or one of control characters alone gets here and is not refused, while a
    // single letter is enough to refuse "12a" as a whole.
    return false;
}

// ASCII digits only, where QChar::isDigit() would take those of other scripts too. The test for an
// empty text is needed because all_of holds for an empty range.
bool IsDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A line edit does not insert the text of a key held with Ctrl, or Ctrl and Shift, unless it is a
// formatting mark: such a key is an editing command (paste, select all, undo, ...), even when it
// carries its letter ("v" for Ctrl+V). Ctrl with Alt is AltGr on some keyboards.
bool IsEditingCommand(const QKeyEvent* event) {
    // Paste may be bound to keys without Ctrl, such as Shift+Insert, which the modifier test below
    // would not count as a command.
    if (event->matches(QKeySequence::Paste)) {
        return true;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // The modifiers are compared whole rather than tested for Ctrl, so a character typed with
    // Ctrl+Alt is still judged as text.
    if (modifiers != Qt::ControlModifier &&
        modifiers != (Qt::ControlModifier | Qt::ShiftModifier)) {
        return false;
    }
    const QString text = event->text();
    // The test for an empty text also guards front(), which needs a character to return.
    return text.isEmpty() || text.front().category() != QChar::Other_Format;
}

// Keeps the digits in their order and drops the rest: "12 345,-" gives "12345", and a text without
// digits gives an empty string.
QString DigitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
        }
    }
    return digits;
}

// Line breaks and other control characters show as blanks, as in a line edit; a tab keeps its
// stop.
QString Shown(QStringView text) {
    // Characters are replaced one for one and never dropped, so a position in the shown text is
    // the same position in the real one; cursor, selection and hit testing rely on that. A line
    // separator left in would end the single line that LayOut() creates.
    QString shown = text.toString();
    for (QChar& c : shown) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter) {
            c = u' ';
        }
    }
    return shown;
}

// QMenu shows what follows a tab in its shortcut column. The shortcut is thus mere text: the
// action gets none of its own, and the keys stay with HandleEditingKey().
QString ShortcutSuffix(QKeySequence::StandardKey key) {
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)) {
        return {};
    }
    return u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}
} // namespace

DigitEdit::DigitEdit(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt sends the widget no input-method events.
    setAttribute(Qt::WA_InputMethodEnabled);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);
    // Keeps the complete layout after endLayout(), as one layout serves many paints and position
    // queries until the next change.
    layout_.setCacheEnabled(true);
    InstallDigitEditAccessibility();
}

void DigitEdit::setCursorPosition(qsizetype position) {
    editing_.MoveCursor(position, false);
    Changed();
}

void DigitEdit::setText(const QString& text) {
    editing_.SetText(text);
    // A composition begun in the old text ends with it. The field forgets its part, and reset()
    // has the input method drop its own, which could otherwise send the old preedit text again.
    if (!preedit_.isEmpty()) {
        preedit_.clear();
        preeditFormats_.clear();
        QGuiApplication::inputMethod()->reset();
    }
    Changed();
}

void DigitEdit::selectAll() {
    editing_.SelectAll();
    Changed();
}

void DigitEdit::undo() {
    editing_.Undo();
    Changed();
}

void DigitEdit::redo() {
    editing_.Redo();
    Changed();
}

void DigitEdit::cut() {
    if (editing_.HasSelection()) {
        // Copied first, since the removal leaves no selection to copy from.
        copy();
        editing_.RemoveSelection();
        Changed();
    }
}

void DigitEdit::copy() const {
    if (editing_.HasSelection()) {
        QGuiApplication::clipboard()->setText(editing_.SelectedText());
    }
}

void DigitEdit::paste() {
    PasteFrom(QClipboard::Clipboard);
}

void DigitEdit::PasteFrom(QClipboard::Mode mode) {
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    // An empty clipboard still replaces a selection, which deletes it. With neither text nor
    // selection nothing is changed and nobody is told. The text goes in without the digit test
    // that typing passes through.
    if (!pasted.isEmpty() || editing_.HasSelection()) {
        editing_.Insert(pasted);
        Changed();
    }
}

// To be called after editing_ has been changed, also when only the cursor or the selection moved.
// It works out by itself whether the text is different and whom to tell.
void DigitEdit::Changed() {
    // Marked stale first, because updateMicroFocus() can make the input method ask for the cursor
    // rectangle at once, and that lays the text out.
    layoutValid_ = false;
    ShowCursorSteadily();
    update();
    if (hasFocus()) {
        updateMicroFocus();
    }
    // The revision tells an edit from a mere cursor move. shownRevision_ is brought up to date
    // before anyone is told, so a listener that calls setText() re-enters this method and does not
    // find the outer change reported again.
    const bool textChanged = editing_.Revision() != shownRevision_;
    shownRevision_ = editing_.Revision();
    TellAccessibility(textChanged);
    if (textChanged) {
        // Emitted last, when repaint, cursor and accessibility are settled, because a listener may
        // change the field again from here.
        emit this->textChanged(editing_.Text());
    }
}

void DigitEdit::TellAccessibility(bool textChanged) {
    const FieldEditing::Change& change = editing_.LastChange();
    // The last change is read only when the text is new; after a cursor move it may still describe
    // an earlier edit. Removal is told before insertion, both at the same position: replacing "12"
    // by "7" at 3 is two characters gone at 3, then one added at 3.
    if (textChanged && !change.removed.isEmpty()) {
        QAccessibleTextRemoveEvent removed(this, AccessibleOffset(change.position), change.removed);
        QAccessible::updateAccessibility(&removed);
    }
    if (textChanged && !change.inserted.isEmpty()) {
        QAccessibleTextInsertEvent inserted(this, AccessibleOffset(change.position),
                                            change.inserted);
        QAccessible::updateAccessibility(&inserted);
    }
    // Only a cursor or selection that moved is told of, as a line edit does: word of a cursor
    // that did not move, just before the word of the focus (Tab into an empty field), makes Orca
    // take the field for focused already and leave its name unsaid.
    const qsizetype cursor = editing_.Cursor();
    // Without a selection both ends fall together on the cursor. Dropping a selection from 2 to 5
    // with the cursor at 5 therefore counts as a move, as the start goes from 2 to 5 though the
    // cursor stays.
    const qsizetype selectionStart = editing_.HasSelection() ? editing_.SelectionStart() : cursor;
    const qsizetype selectionEnd = editing_.HasSelection() ? editing_.SelectionEnd() : cursor;
    if (cursor == toldCursor_ && selectionStart == toldSelectionStart_ &&
        selectionEnd == toldSelectionEnd_) {
        return;
    }
    toldCursor_ = cursor;
    toldSelectionStart_ = selectionStart;
    toldSelectionEnd_ = selectionEnd;
    if (editing_.HasSelection()) {
        QAccessibleTextSelectionEvent selected(this, AccessibleOffset(editing_.SelectionStart()),
                                               AccessibleOffset(editing_.SelectionEnd()));
        // The event takes the selection's end for the cursor unless told otherwise, which would be
        // wrong after selecting leftwards.
        selected.setCursorPosition(AccessibleOffset(editing_.Cursor()));
        QAccessible::updateAccessibility(&selected);
    } else {
        QAccessibleTextCursorEvent moved(this, AccessibleOffset(editing_.Cursor()));
        QAccessible::updateAccessibility(&moved);
    }
}

bool DigitEdit::CursorMayShow() const {
    // During a drag the cursor marks where the text would land, so it shows even though the field
    // may not have the focus.
    if (showingDrop_) {
        return true;
    }
    if (!hasFocus()) {
        return false;
    }
    if (!editing_.HasSelection()) {
        return true;
    }
    // Beside a selection the cursor shows only in styles that ask for it.
    QStyleOptionFrame panel;
    InitStyleOption(&panel);
    return style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &panel, this) != 0;
}

// Shows the cursor at once and starts the blink period anew, so it does not vanish in the middle
// of typing or moving. A flash time of 1000 ms toggles it every 500 ms; with one below 2, the half
// would be 0 and the timer would fire without pause, so the cursor stands still instead.
void DigitEdit::ShowCursorSteadily() {
    cursorOn_ = CursorMayShow();
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    // Only the focused field blinks; a drop position stands still.
    if (cursorOn_ && hasFocus() && flashTime >= 2) {
        blink_.start(flashTime / 2, this);
    } else {
        blink_.stop();
    }
}

void DigitEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() != blink_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // A visible cursor may always go off, but it comes on again only while CursorMayShow() allows
    // it.
    cursorOn_ = !cursorOn_ && CursorMayShow();
    update(CursorRect());
}

// Puts the selection where a middle click pastes from, on platforms that have such a place, X11
// for one. Without a selection it leaves alone what is offered there already. The public
// selectAll() does not call this; the handlers of the user's keys and mouse do.
void DigitEdit::OfferSelection() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (editing_.HasSelection() && clipboard->supportsSelection()) {
        clipboard->setText(editing_.SelectedText(), QClipboard::Selection);
    }
}

// Painting, measuring and hit testing all describe the field to the style through this one method,
// so the text area they compute fits the frame that is drawn.
void DigitEdit::InitStyleOption(QStyleOptionFrame* option) const {
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QRect DigitEdit::TextRect() const {
    QStyleOptionFrame panel;
    InitStyleOption(&panel);
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
}

QRect DigitEdit::LineRect() const {
    const QRect area = TextRect();
    const QFontMetrics metrics = fontMetrics();
    // Centres the line, and the added 1 puts an odd spare pixel above it: an area 20 high and a
    // font 15 high give (20 - 15 + 1) / 2 = 3 above and 2 below.
    const int top = area.y() + (area.height() - metrics.height() + 1) / 2;
    return {area.x() + kHorizontalMargin, top, area.width() - 2 * kHorizontalMargin,
            metrics.height()};
}

// The cursor as an index into the layout, not the text: at 5000 with a stretch from 3976 it is
// 1024. While composing, the layout holds the preedit text at that point, and the cursor's place
// within it is added.
int DigitEdit::LayoutCursor() const {
    return static_cast<int>(editing_.Cursor() - layoutStart_) +
           (preedit_.isEmpty() ? 0 : preeditCursor_);
}

// Renews the stretch, the layout and the scroll position together. It returns at once while the
// layout is valid, so callers can run it before each read of layout_, layoutStart_, layoutEnd_ or
// hscroll_, and must do so.
void DigitEdit::LayOut() const {
    if (layoutValid_) {
        return;
    }
    const QString& text = editing_.Text();
    const qsizetype size = text.size();
    const qsizetype cursor = editing_.Cursor();
    qsizetype start = 0;
    qsizetype end = size;
    if (size > kWholeLayoutLength) {
        // A new stretch when the cursor has left the old one or come near its start, where too
        // little would be laid out left of it to fill the field.
        start = layoutStart_;
        // The old start is kept while the cursor is 512 to 2048 characters past it, so that not
        // every step needs a new stretch; a start of 0 is kept nearer still. From 3976, a cursor
        // at 5000 keeps the stretch, but one at 4400 is only 424 in, and the new start is 4400 -
        // 1024 = 3376.
        if (start > cursor || cursor - start > 2 * kLayoutReach ||
            (start > 0 && cursor - start < kLayoutReach / 2)) {
            start = std::max<qsizetype>(0, cursor - kLayoutReach);
        }
        // The end follows the cursor even when the start is kept, so there are 1024 characters
        // laid out right of it, or all that remain.
        end = std::min(size, cursor + kLayoutReach);
        // A stretch does not begin or end inside a character beyond the basic plane.
        if (start > 0 && start < size && text[start].isLowSurrogate()) {
            --start;
        }
        if (end < size && text[end].isLowSurrogate()) {
            ++end;
        }
    }
    // Compared while layoutStart_ still holds the last layout's start. A new end alone does not
    // count, as scroll distances are measured from the start.
    const bool moved = start != layoutStart_;

    layout_.clearLayout();
    layout_.setText(Shown(QStringView(text).sliced(start, end - start)));
    layout_.setFont(font());
    QTextOption option;
    // A number reads left to right, whatever letters were pasted among its digits.
    option.setTextDirection(Qt::LeftToRight);
    // Without this flag blanks at the end would not count in naturalTextWidth(), and a cursor
    // behind them could be scrolled out of the field.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(option);
    const int preeditAt = static_cast<int>(cursor - start);
    layout_.setPreeditArea(preedit_.isEmpty() ? -1 : preeditAt, preedit_);
    // Shifted in a copy, because preeditFormats_ must stay as the input method gave it for the
    // next layout. The input method counts from the start of the preedit text, the layout from the
    // start of the stretch: with the cursor at 10, a range at 2 becomes 12.
    QList<QTextLayout::FormatRange> formats = preeditFormats_;
    for (QTextLayout::FormatRange& range : formats) {
        range.start += preeditAt;
    }
    layout_.setFormats(formats);
    layout_.beginLayout();
    // No width is set, so the line takes the whole stretch without wrapping, and other methods can
    // read it as lineAt(0).
    const QTextLine line = layout_.createLine();
    layout_.endLayout();

    // Scroll as a line edit does: not at all while the text fits, else just enough to keep the
    // cursor in view and no room right of the text's end. On a new stretch, a cursor that was in
    // view leaves the text where it stood; one that jumped out of view goes to the edge it left by.
    const int width = LineRect().width();
    const auto xOf = [&](qsizetype position) {
        // Clamped, since a position remembered from the old stretch may lie outside the new one.
        return qRound(line.cursorToX(static_cast<int>(std::clamp(position, start, end) - start)));
    };
    // Set before LayoutCursor() is called, which subtracts layoutStart_.
    layoutStart_ = start;
    layoutEnd_ = end;
    const int cursorX = qRound(line.cursorToX(LayoutCursor()));
    // The extra pixel leaves room for a cursor behind the last character.
    const int used = qRound(line.naturalTextWidth()) + 1;
    int scroll = hscroll_;
    if (moved && cursor < firstShown_) {
        scroll = cursorX;
    } else if (moved && cursor > lastShown_) {
        scroll = cursorX - width + 1;
    } else if (moved) {
        // Puts the first character shown back where it stood. If it was at -3 from the field's
        // left edge and now lies at 600 in the new layout, the scroll becomes 603.
        scroll = xOf(firstShown_) - firstShownX_;
    }
    // The first case that holds decides. In a field 100 wide and not scrolled, a cursor at 130
    // gives a scroll of 31, which shows it in the last column, 99.
    if (start == 0 && end == size && used <= width) {
        scroll = 0;
    } else if (cursorX - scroll >= width) {
        scroll = cursorX - width + 1;
    } else if (cursorX - scroll < 0 && (scroll < used || end < size)) {
        // Not done when the whole rest of the text has ended up left of the view after a deletion;
        // the next case then brings its end to the right edge. With 150 used, a width of 100 and a
        // scroll of 200, that gives 51.
        scroll = cursorX;
    } else if (end == size && used - scroll < width) {
        scroll = used - width + 1;
    }
    hscroll_ = std::max(0, scroll);
    // What is in view is kept as positions in the whole text, which still mean something once a
    // new stretch has replaced this one.
    firstShown_ = start + line.xToCursor(hscroll_, QTextLine::CursorOnCharacter);
    lastShown_ = start + line.xToCursor(hscroll_ + width, QTextLine::CursorOnCharacter);
    firstShownX_ = xOf(firstShown_) - hscroll_;
    layoutValid_ = true;
}

QPoint DigitEdit::LayoutOrigin() const {
    LayOut();
    // Letters from a fallback font can give the line a larger ascent than the field's own font.
    // The difference moves the origin up, so the baseline stays put: 15 against 12 is 3 pixels.
    const int ascent = qRound(layout_.lineAt(0).ascent());
    return LineRect().topLeft() - QPoint(hscroll_, ascent - fontMetrics().ascent());
}

QRect DigitEdit::RectAt(int layoutPosition) const {
    const QPoint origin = LayoutOrigin();
    const QTextLine line = layout_.lineAt(0);
    QStyleOptionFrame panel;
    InitStyleOption(&panel);
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
    const int x = qRound(line.cursorToX(layoutPosition));
    // Wider than the cursor itself, so that a repaint of this strip covers it with some room: for
    // a cursor 1 wide at 50 the strip runs from 45 to 54.
    return QRect(x - 5, 0, cursorWidth + 9, qRound(line.height()) + 1).translated(origin);
}

QRect DigitEdit::CursorRect() const {
    LayOut();
    return RectAt(LayoutCursor());
}

// The position in the whole text nearest to a widget x coordinate. Places outside the stretch give
// its first or last position, so a long drag advances from stretch to stretch as each move lays
// the text out anew.
qsizetype DigitEdit::PositionAt(int x) const {
    LayOut();
    int at = layout_.lineAt(0).xToCursor(x - LineRect().x() + hscroll_);
    const int preeditAt = static_cast<int>(editing_.Cursor() - layoutStart_);
    // The preedit text is in the layout but not in the text. With "12", a preedit of three
    // characters and then "34", layout positions 3 to 5 all become 2, where the cursor is, and 6
    // becomes 3.
    if (!preedit_.isEmpty() && at > preeditAt) {
        at = std::max(preeditAt, at - static_cast<int>(preedit_.size()));
    }
    return std::clamp(layoutStart_ + at, layoutStart_, layoutEnd_);
}

void DigitEdit::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    InitStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // Set after the frame is drawn, so that it keeps only the scrolled text from running over the
    // frame.
    painter.setClipRect(area);

    const QPalette colours = palette();
    painter.setPen(colours.text().color());
    const QPoint origin = LayoutOrigin();
    QList<QTextLayout::FormatRange> selections;
    // Both ends are cut to the stretch and counted from its start. Selecting all of 10000
    // characters with 3976 to 6024 laid out gives 0 to 2048; a selection wholly outside shrinks to
    // nothing and is not drawn.
    const qsizetype from =
        std::clamp(editing_.SelectionStart(), layoutStart_, layoutEnd_) - layoutStart_;
    const qsizetype to =
        std::clamp(editing_.SelectionEnd(), layoutStart_, layoutEnd_) - layoutStart_;
    if (from < to) {
        QTextLayout::FormatRange selected;
        selected.start = static_cast<int>(from);
        selected.length = static_cast<int>(to - from);
        selected.format.setBackground(colours.brush(QPalette::Highlight));
        selected.format.setForeground(colours.brush(QPalette::HighlightedText));
        selections.append(selected);
    }
    layout_.draw(&painter, origin, selections, area);
    // An input method can hide the cursor while composing, whatever the blinking says.
    if (cursorOn_ && preeditCursorShown_) {
        layout_.drawCursor(&painter, origin, LayoutCursor(),
                           style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

QSize DigitEdit::sizeHint() const {
    // Applies the style's final font first, as the sizes below are measured with it.
    ensurePolished();
    const QFontMetrics metrics(font());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    // The tallest of the three decides: a font 15 high and small icons of 22 give 20, and with the
    // margins 22.
    const int height = std::max({metrics.height(), 14, iconSize - 2}) + 2 * kVerticalMargin;
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame panel;
    InitStyleOption(&panel);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &panel, QSize(width, height), this);
}

QSize DigitEdit::minimumSizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    // A font whose leading exceeds both margins together gets that much room instead.
    const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
    const int width = metrics.maxWidth() + 2 * kHorizontalMargin;
    QStyleOptionFrame panel;
    InitStyleOption(&panel);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &panel, QSize(width, height), this);
}

// Finds the action for a key first and runs it only if perform is set. The same list thus answers
// event(), which merely asks whether the key belongs to the field, and keyPressEvent(), which
// wants it done. False means that the key is no editing key.
bool DigitEdit::HandleEditingKey(QKeyEvent* event, bool perform) {
    const qsizetype cursor = editing_.Cursor();
    const qsizetype size = editing_.Text().size();
    // Each entry: the keys, and what they do when performed.
    const auto move = [&](qsizetype to, bool select) {
        editing_.MoveCursor(to, select);
        Changed();
        if (select) {
            OfferSelection();
        }
    };
    using EditKind = FieldEditing::EditKind;
    // Backspace and Delete take a selection if there is one; what is typed next joins it.
    const auto remove = [&](qsizetype start, qsizetype end, EditKind kind) {
        if (editing_.HasSelection()) {
            editing_.RemoveSelection(EditKind::Typing);
        } else {
            editing_.Remove(start, end, kind);
        }
        Changed();
    };
    // The word keys take from the cursor to the word's boundary, with any selection.
    const auto removeTo = [&](qsizetype boundary) {
        editing_.MoveCursor(boundary, true);
        editing_.RemoveSelection();
        Changed();
    };
    // Changed also when nothing was cut: a selection that ended at the cursor is gone all the same.
    const auto cutFrom = [&](qsizetype start, qsizetype end) {
        editing_.MoveCursor(start, false);
        editing_.MoveCursor(end, true);
        copy();
        editing_.RemoveSelection();
        Changed();
    };
    const auto is = [event](QKeySequence::StandardKey key) {
        return event->matches(key);
    };

    // Several of these lambdas capture locals by reference, which holds only because the action
    // runs before this method returns; it must not be kept for later.
    std::function<void()> action;
    // The first match wins, and which keys match is up to the platform's bindings, so the order of
    // the branches matters where bindings overlap.
    if (is(QKeySequence::Undo)) {
        action = [this] {
            undo();
        };
    } else if (is(QKeySequence::Redo)) {
        action = [this] {
            redo();
        };
    } else if (is(QKeySequence::SelectAll)) {
        action = [&] {
            selectAll();
            OfferSelection();
        };
    } else if (is(QKeySequence::Copy)) {
        action = [this] {
            copy();
        };
    } else if (is(QKeySequence::Cut)) {
        action = [this] {
            cut();
        };
    } else if (is(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert brings X11's primary selection.
        const bool primary = event->key() == Qt::Key_Insert &&
                             event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                             QGuiApplication::clipboard()->supportsSelection();
        action = [this, primary] {
            PasteFrom(primary ? QClipboard::Selection : QClipboard::Clipboard);
        };
    } else if (is(QKeySequence::MoveToStartOfLine) || is(QKeySequence::MoveToStartOfBlock) ||
               is(QKeySequence::MoveToStartOfDocument)) {
        action = [&] {
            move(0, false);
        };
    } else if (is(QKeySequence::SelectStartOfLine) || is(QKeySequence::SelectStartOfBlock) ||
               is(QKeySequence::SelectStartOfDocument)) {
        action = [&] {
            move(0, true);
        };
    } else if (is(QKeySequence::MoveToEndOfLine) || is(QKeySequence::MoveToEndOfBlock) ||
               is(QKeySequence::MoveToEndOfDocument)) {
        action = [&] {
            move(size, false);
        };
    } else if (is(QKeySequence::SelectEndOfLine) || is(QKeySequence::SelectEndOfBlock) ||
               is(QKeySequence::SelectEndOfDocument)) {
        action = [&] {
            move(size, true);
        };
    } else if (is(QKeySequence::MoveToNextChar)) {
        // With a selection the arrow goes to its end rather than one on.
        action = [&] {
            move(editing_.HasSelection() ? editing_.SelectionEnd() : editing_.NextCharacter(cursor),
                 false);
        };
    } else if (is(QKeySequence::MoveToPreviousChar)) {
        action = [&] {
            move(editing_.HasSelection() ? editing_.SelectionStart()
                                         : editing_.PreviousCharacter(cursor),
                 false);
        };
    } else if (is(QKeySequence::SelectNextChar)) {
        action = [&] {
            move(editing_.NextCharacter(cursor), true);
        };
    } else if (is(QKeySequence::SelectPreviousChar)) {
        action = [&] {
            move(editing_.PreviousCharacter(cursor), true);
        };
    } else if (is(QKeySequence::MoveToNextWord)) {
        action = [&] {
            move(editing_.NextWord(cursor), false);
        };
    } else if (is(QKeySequence::MoveToPreviousWord)) {
        action = [&] {
            move(editing_.PreviousWord(cursor), false);
        };
    } else if (is(QKeySequence::SelectNextWord)) {
        action = [&] {
            move(editing_.NextWord(cursor), true);
        };
    } else if (is(QKeySequence::SelectPreviousWord)) {
        action = [&] {
            move(editing_.PreviousWord(cursor), true);
        };
    } else if (is(QKeySequence::Delete)) {
        action = [&] {
            remove(cursor, editing_.NextCharacter(cursor), EditKind::Deleting);
        };
    } else if (is(QKeySequence::DeleteEndOfWord)) {
        action = [&] {
            removeTo(editing_.NextWord(cursor));
        };
    } else if (is(QKeySequence::DeleteStartOfWord) ||
               (event->key() == Qt::Key_Backspace &&
                event->modifiers().testFlag(Qt::ControlModifier))) {
        // This branch has to stand before the one for plain Backspace, whose test of the key alone
        // would also take Ctrl+Backspace.
        action = [&] {
            removeTo(editing_.PreviousWord(cursor));
        };
    } else if (is(QKeySequence::DeleteEndOfLine)) {
        action = [&] {
            cutFrom(cursor, size);
        };
    } else if (is(QKeySequence::DeleteCompleteLine)) {
        action = [&] {
            cutFrom(0, size);
        };
    } else if (is(QKeySequence::Backspace) || event->key() == Qt::Key_Backspace) {
        action = [&] {
            remove(editing_.PreviousCodePoint(cursor), cursor, EditKind::Backspacing);
        };
    } else {
        return false;
    }
    if (perform) {
        action();
    }
    return true;
}

bool DigitEdit::event(QEvent* event) {
    // Keys the field uses itself are not taken by a shortcut of the window while it has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift and the keypad leave a digit plain, as some keyboards need Shift for digits.
        // Ctrl+5 or Alt+5 are not claimed here and stay free for the window's shortcuts.
        const bool plainDigit =
            (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier &&
            IsDigits(key->text());
        if (HandleEditingKey(key, false) || plainDigit) {
            // Accepting the override makes Qt deliver the key as an ordinary key press, which then
            // reaches keyPressEvent().
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void DigitEdit::keyPressEvent(QKeyEvent* event) {
    if (HandleEditingKey(event, true)) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (IsEditingCommand(event) || typed.isEmpty()) {
        // An ignored key goes on to the parent widget.
        event->ignore();
        return;
    }
    if (IsDigits(typed)) {
        editing_.Insert(typed, FieldEditing::EditKind::Typing);
        Changed();
        event->accept();
    } else if (IsRefusedText(typed)) {
        // Taken without effect: if it were ignored, a stray letter would travel on to the parent
        // and might do something there.
        event->accept();
    } else {
        event->ignore(); // Return, Escape and the like belong to the window
    }
}

void DigitEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    // A committed text is cleaned rather than refused whole, so "12a" still brings "12", while one
    // of digits and control characters passes unchanged.
    const QString taken = IsRefusedText(committed) ? DigitsOf(committed) : committed;
    if (event->replacementLength() > 0) {
        // The start is relative to the cursor and may be negative: with the cursor at 8, a start
        // of -3 and a length of 2 select 5 to 7, which the insertion below replaces.
        const qsizetype start = editing_.Cursor() + event->replacementStart();
        editing_.MoveCursor(start, false);
        editing_.MoveCursor(start + event->replacementLength(), true);
    }
    // Also done with nothing to insert when a replacement was asked for, as the selected part must
    // go all the same.
    if (!taken.isEmpty() || event->replacementLength() > 0) {
        editing_.Insert(taken);
    }

    // Composing over a selection replaces it, as typing would.
    if (!event->preeditString().isEmpty() && editing_.HasSelection()) {
        editing_.RemoveSelection();
    }
    preedit_ = event->preeditString();
    preeditFormats_.clear();
    // Until an attribute says otherwise, the cursor stands visible behind the preedit text.
    preeditCursor_ = static_cast<int>(preedit_.size());
    preeditCursorShown_ = true;
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = attribute.start;
            preeditCursorShown_ = attribute.length != 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid()) {
                preeditFormats_.append({attribute.start, attribute.length, format});
            }
        }
    }
    Changed();
    event->accept();
}

QVariant DigitEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    const QString& text = editing_.Text();
    const qsizetype cursor = editing_.Cursor();
    // A long text is reported in part: of 10000 characters with the cursor at 5000, the input
    // method sees 3976 to 6024.
    const qsizetype surroundingStart =
        text.size() <= kWholeLayoutLength ? 0 : std::max<qsizetype>(0, cursor - kSurroundingReach);
    const qsizetype surroundingEnd = text.size() <= kWholeLayoutLength
                                         ? text.size()
                                         : std::min(text.size(), cursor + kSurroundingReach);
    const auto inSurrounding = [&](qsizetype position) {
        // The input method counts within the part it was given, so in that example the cursor is
        // reported as 1024. An anchor outside the part is put at its nearer edge.
        return std::clamp(position, surroundingStart, surroundingEnd) - surroundingStart;
    };
    switch (query) {
    case Qt::ImCursorRectangle:
        return CursorRect();
    case Qt::ImAnchorRectangle: {
        // Needed before the clamping, which reads the bounds of the stretch.
        LayOut();
        const qsizetype anchor = std::clamp(editing_.Anchor(), layoutStart_, layoutEnd_);
        return RectAt(static_cast<int>(anchor - layoutStart_));
    }
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return inSurrounding(cursor);
    case Qt::ImAnchorPosition:
        return inSurrounding(editing_.Anchor());
    case Qt::ImAbsolutePosition:
        // Counted in the whole text, unlike ImCursorPosition.
        return cursor;
    case Qt::ImSurroundingText:
        return text.sliced(surroundingStart, surroundingEnd - surroundingStart);
    case Qt::ImTextBeforeCursor:
        return text.sliced(surroundingStart, cursor - surroundingStart);
    case Qt::ImTextAfterCursor:
        return text.sliced(cursor, surroundingEnd - cursor);
    case Qt::ImCurrentSelection:
        return editing_.SelectedText();
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void DigitEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton) {
        event->ignore();
        return;
    }
    // Ends the composition before the cursor moves, since the preedit text is laid out at the
    // cursor and would go along with it.
    if (!preedit_.isEmpty()) {
        QGuiApplication::inputMethod()->commit();
    }
    const QPoint at = event->position().toPoint();
    // Qt reports no triple click, so it is recognised here: a left press soon after a double click
    // and close to where that was.
    const bool tripleClick =
        event->button() == Qt::LeftButton && sinceDoubleClick_.isValid() &&
        sinceDoubleClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
        (at - doubleClickAt_).manhattanLength() < QApplication::startDragDistance();
    // Forgotten after one press, so that a fourth click places the cursor instead of selecting all
    // again.
    sinceDoubleClick_.invalidate();
    if (tripleClick) {
        selectAll();
        OfferSelection();
        return;
    }
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    editing_.MoveCursor(PositionAt(at.x()), extend);
    // The middle button places the cursor, but dragging with it selects nothing; its release
    // pastes there.
    selectingWithMouse_ = event->button() == Qt::LeftButton;
    Changed();
}

void DigitEdit::mouseMoveEvent(QMouseEvent* event) {
    if (selectingWithMouse_ && event->buttons().testFlag(Qt::LeftButton)) {
        editing_.MoveCursor(PositionAt(event->position().toPoint().x()), true);
        Changed();
    }
}

void DigitEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        selectingWithMouse_ = false;
        OfferSelection();
    } else if (event->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection()) {
        PasteFrom(QClipboard::Selection); // where the middle button was pressed
    }
}

void DigitEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const auto [start, end] = editing_.WordAt(PositionAt(event->position().toPoint().x()));
    editing_.MoveCursor(start, false);
    editing_.MoveCursor(end, true);
    // The button is still down: dragging on extends the selection from the word's start.
    selectingWithMouse_ = true;
    Changed();
    OfferSelection();
    // Lets mousePressEvent() recognise a third click.
    sinceDoubleClick_.start();
    doubleClickAt_ = event->position().toPoint();
}

void DigitEdit::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Tabbing into a field selects its text, ready to be typed over.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !editing_.HasSelection()) {
        editing_.SelectAll();
    }
    // Needed even when nothing was selected: the cursor may show now that the field has the focus,
    // and its blinking starts here.
    Changed();
}

void DigitEdit::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // The selection survives a switch to another window and the opening of a popup such as the
    // context menu, whose Cut and Copy need it. Otherwise it is dropped and the cursor stays in
    // place.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        editing_.MoveCursor(editing_.Cursor(), false);
    }
    Changed();
}

QMenu* DigitEdit::createStandardContextMenu() {
    auto* menu = new QMenu(this);
    const auto add = [menu](const char* text, const QString& shortcut, const QString& icon,
                            bool enabled, auto&& triggered) {
        QAction* action =
            menu->addAction(QCoreApplication::translate("QLineEdit", text) + shortcut);
        action->setEnabled(enabled);
        const QIcon themed = QIcon::fromTheme(icon);
        if (!themed.isNull()) {
            action->setIcon(themed);
        }
        QObject::connect(action, &QAction::triggered, menu, triggered);
    };
    // What is enabled is settled once, when the menu is built, so contextMenuEvent() builds a new
    // one each time.
    const bool selected = editing_.HasSelection();
    add("&Undo", ShortcutSuffix(QKeySequence::Undo), QStringLiteral("edit-undo"),
        editing_.CanUndo(), [this] { undo(); });
    add("&Redo", ShortcutSuffix(QKeySequence::Redo), QStringLiteral("edit-redo"),
        editing_.CanRedo(), [this] { redo(); });
    menu->addSeparator();
    add("Cu&t", ShortcutSuffix(QKeySequence::Cut), QStringLiteral("edit-cut"), selected,
        [this] { cut(); });
    add("&Copy", ShortcutSuffix(QKeySequence::Copy), QStringLiteral("edit-copy"), selected,
        [this] { copy(); });
    add("&Paste", ShortcutSuffix(QKeySequence::Paste), QStringLiteral("edit-paste"),
        !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
    add("Delete", QString(), QStringLiteral("edit-delete"), selected, [this] {
        editing_.RemoveSelection();
        Changed();
    });
    menu->addSeparator();
    add("Select All", ShortcutSuffix(QKeySequence::SelectAll), QStringLiteral("edit-select-all"),
        !editing_.Text().isEmpty() && !editing_.AllSelected(), [this] { selectAll(); });
    return menu;
}

void DigitEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // popup() returns while the menu is still open, so it has to delete itself on closing; as a
    // child of the field it would otherwise stay until the field goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void DigitEdit::dragEnterEvent(QDragEnterEvent* event) {
    // Move events follow only if the enter event was accepted, so both are judged by the same
    // rule.
    dragMoveEvent(event);
}

void DigitEdit::dragMoveEvent(QDragMoveEvent* event) {
    // Plain text only, as QLineEdit takes it: hasText() also holds for dragged files, whose
    // addresses are no number.
    if (!event->mimeData()->hasFormat(QStringLiteral("text/plain"))) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The real cursor serves as the drop mark, so a drag over the field moves it and drops any
    // selection.
    editing_.MoveCursor(PositionAt(event->position().toPoint().x()), false);
    showingDrop_ = true;
    Changed();
}

void DigitEdit::dragLeaveEvent(QDragLeaveEvent* /*event*/) {
    // Cleared before ShowCursorSteadily(), which would otherwise still show the cursor for the
    // drag.
    showingDrop_ = false;
    ShowCursorSteadily();
    update();
}

void DigitEdit::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasFormat(QStringLiteral("text/plain"))) {
        event->ignore();
        return;
    }
    editing_.MoveCursor(PositionAt(event->position().toPoint().x()), false);
    event->acceptProposedAction();
    editing_.Insert(event->mimeData()->text());
    // Cleared before Changed(), or a field without the focus would go on showing its cursor.
    showingDrop_ = false;
    Changed();
}

void DigitEdit::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // Both the measured text and the area it stands in depend on font and style.
        layoutValid_ = false;
        updateGeometry();
        update();
        break;
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::ActivationChange:
        // These alter colours and state, which are read afresh at each paint, so the layout stays
        // valid.
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

} // namespace varnholt::toolkit
