// The editing state behind DigitEdit, free of widgets: text, cursor, selection, undo history.
#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <utility>

namespace varnholt::toolkit {

// The text of a one-line field with its cursor, its selection and its undo history. Edits cost
// what they change and moves what they step over, not a pass over the whole text for every key,
// so that a field stays quick with a text of megabytes.
class FieldEditing {
public:
    const QString& Text() const { return text_; }
    qsizetype Cursor() const { return cursor_; }
    qsizetype Anchor() const { return anchor_; }
    bool HasSelection() const { return cursor_ != anchor_; }
    qsizetype SelectionStart() const { return std::min(cursor_, anchor_); }
    qsizetype SelectionEnd() const { return std::max(cursor_, anchor_); }
    QString SelectedText() const;
    bool AllSelected() const { return SelectionStart() == 0 && SelectionEnd() == text_.size(); }
    // Counts the changes of the text, so that a caller can tell whether an operation changed it.
    quint64 Revision() const { return revision_; }
    // The latest change of the text: at position, removed gave way to inserted.
    struct Change {
        qsizetype position = 0;
        QString removed;
        QString inserted;
    };
    const Change& LastChange() const { return lastChange_; }

    // A new text forgets the history; the cursor goes to its end.
    void SetText(const QString& text);
    void MoveCursor(qsizetype position, bool select);
    void SelectAll();

    // How an edit came about decides what one undo takes back, as in a line edit: a run of
    // typing (together with the selection it replaced or that was removed just before it), a
    // run of backspaces, or a run of deletes, each until the cursor is moved. Every other edit
    // is a step of its own.
    enum class EditKind { Other, Typing, Backspacing, Deleting };

    // Replaces the selection, or inserts at the cursor.
    void Insert(const QString& text, EditKind kind = EditKind::Other);
    // Removes [start, end) and leaves the cursor there.
    void Remove(qsizetype start, qsizetype end, EditKind kind = EditKind::Other);
    void RemoveSelection(EditKind kind = EditKind::Other) {
        Remove(SelectionStart(), SelectionEnd(), kind);
    }

    bool CanUndo() const { return !done_.isEmpty(); }
    bool CanRedo() const { return !undone_.isEmpty(); }
    void Undo();
    void Redo();

    // Where the cursor goes one character (a letter with its marks) or one word on. Backspace
    // removes a single code point instead, so that a mark typed last can be taken back alone.
    qsizetype NextCharacter(qsizetype position) const;
    qsizetype PreviousCharacter(qsizetype position) const;
    qsizetype PreviousCodePoint(qsizetype position) const;
    qsizetype NextWord(qsizetype position) const;
    qsizetype PreviousWord(qsizetype position) const;
    // The word a double click at the position selects: the run of word characters (or of other
    // signs) it stands in, or on blanks the word before them.
    std::pair<qsizetype, qsizetype> WordAt(qsizetype position) const;

private:
    struct Step {
        qsizetype position = 0;
        QString removed;
        QString inserted;
        qsizetype cursorBefore = 0;
        qsizetype anchorBefore = 0;
        EditKind kind = EditKind::Other;
    };
    void Replace(qsizetype start, qsizetype end, const QString& text, EditKind kind);
    bool ContinuesStep(qsizetype start, qsizetype end, const QString& text, EditKind kind) const;

    QString text_;
    qsizetype cursor_ = 0;
    qsizetype anchor_ = 0;
    QList<Step> done_;
    QList<Step> undone_;
    // Whether an edit may still join the last step: nothing but edits of its kind came between.
    bool stepGoesOn_ = false;
    quint64 revision_ = 0;
    Change lastChange_;
};

} // namespace varnholt::toolkit
