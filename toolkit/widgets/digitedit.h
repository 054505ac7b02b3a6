// DigitEdit: the program's one-line field for whole numbers, a stand-in for QLineEdit.
//
// Why it exists: the fields take pasted text of any length. With 10 MB pasted a QLineEdit
// takes 1 to 2 s per cursor key and 2 to 3.5 s per typed digit, as it lays out its whole text
// on every change and every paint; this field takes about 0.3 ms and 1.6 ms, a thousandth of
// that (bench_huge_text measures both in one run). It lays out only the stretch of text around
// the cursor, and FieldEditing keeps text, cursor, selection and undo history at the cost of
// what an edit changes.
//
// What it mirrors of QLineEdit: the look (frame, margins, scrolling, cursor, selection, size
// hints), the editing keys of the platform (moves and selections by character and word, Home
// and End, Backspace and Delete with their word variants, cutting to the end or the whole line,
// undo and redo in the same steps, cut, copy, paste, select all), the mouse (click, Shift+click,
// dragging, a double click selecting a word and dragging on from it, a triple click selecting
// all, the middle button pasting X11's primary selection), Tab selecting the text, the context
// menu with Qt's own translated texts, input methods, plain text dropped in (a file's address
// is refused), which keys a window's shortcuts may take, and what screen readers and other
// assistive tools see and edit.
//
// What it leaves out: validator, input mask, echo modes, a maximum length, read-only mode,
// placeholder text, alignment, text margins, side actions and the clear button, completer,
// dragging the selection out, right-to-left layout (a number reads left to right), and every
// signal but textChanged. Typing takes digits only; pasted and dropped text comes in as it is.
//
// tests/toolkit/widgets/test_digitedit.cpp keeps it level with QLineEdit: `editsAsALineEdit` plays
// the same steps on both and compares text, cursor and selection, `looksAsAnOrdinaryField` compares
// their pixels. Every difference found in use becomes a row there.
#pragma once

#include "toolkit/widgets/fieldediting.h"

#include <QBasicTimer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPoint>
#include <QTextLayout>
#include <QWidget>

class QMenu;
class QStyleOptionFrame;

namespace varnholt::toolkit {

// An edit field that takes only the digits 0-9 when typed, also from an input method.
class DigitEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)

public:
    explicit DigitEdit(QWidget* parent = nullptr);

    QString text() const { return editing_.Text(); }
    qsizetype cursorPosition() const { return editing_.Cursor(); }
    void setCursorPosition(qsizetype position);
    bool hasSelectedText() const { return editing_.HasSelection(); }
    QString selectedText() const { return editing_.SelectedText(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // The field's own context menu, as the right mouse button opens it.
    QMenu* createStandardContextMenu();

public slots:
    void setText(const QString& text);
    void clear() { setText(QString()); }
    void selectAll();
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

signals:
    void textChanged(const QString& text);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void InitStyleOption(QStyleOptionFrame* option) const;
    QRect TextRect() const;
    QRect LineRect() const;
    // Lays out the stretch around the cursor, if anything changed, and scrolls so that the
    // cursor is in view.
    void LayOut() const;
    // The cursor's place in the laid-out stretch, the input method's unfinished text counted.
    int LayoutCursor() const;
    QPoint LayoutOrigin() const;
    QRect RectAt(int layoutPosition) const;
    QRect CursorRect() const;
    qsizetype PositionAt(int x) const;

    // After every change of text, cursor or selection: a new layout, a repaint, a steady cursor,
    // and word to whoever listens.
    void Changed();
    void TellAccessibility(bool textChanged);
    void PasteFrom(QClipboard::Mode mode);
    bool CursorMayShow() const;
    void ShowCursorSteadily();
    // X11's primary selection follows what is selected.
    void OfferSelection() const;
    // Whether the key is one of the field's editing keys; done only when perform is set.
    bool HandleEditingKey(QKeyEvent* event, bool perform);

    friend class DigitEditAccessible;

    FieldEditing editing_;
    quint64 shownRevision_ = 0;
    // The cursor and selection assistive tools were told of last.
    qsizetype toldCursor_ = 0;
    qsizetype toldSelectionStart_ = 0;
    qsizetype toldSelectionEnd_ = 0;
    QString preedit_;
    QList<QTextLayout::FormatRange> preeditFormats_;
    int preeditCursor_ = 0;
    bool preeditCursorShown_ = true;

    // The laid-out stretch [layoutStart_, layoutEnd_) of the text; hscroll_ is how far its left
    // edge lies left of the field's text area. firstShown_ and lastShown_ are the characters at
    // the area's edges, firstShownX_ where the first of them begins.
    mutable QTextLayout layout_;
    mutable bool layoutValid_ = false;
    mutable qsizetype layoutStart_ = 0;
    mutable qsizetype layoutEnd_ = 0;
    mutable int hscroll_ = 0;
    mutable qsizetype firstShown_ = 0;
    mutable qsizetype lastShown_ = 0;
    mutable int firstShownX_ = 0;

    QBasicTimer blink_;
    bool cursorOn_ = false;
    // Text dragged over the field: the cursor shows where it would land, focus or not.
    bool showingDrop_ = false;
    bool selectingWithMouse_ = false;
    QElapsedTimer sinceDoubleClick_;
    QPoint doubleClickAt_;
};

} // namespace varnholt::toolkit
