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
// Pasted (or dropped) text comes in as it is, unfiltered, of any length.
//
// It looks and edits as a line edit does, but lays out only the stretch of its text around
// the cursor: a line edit lays out its whole text on every change and every paint, which with
// a pasted text of megabytes takes most of a second each time.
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
