/*
 * Keeps the text of a one-line field and records edits as steps that can be taken back. Insertions
 * and removals both end in Replace, which notes the change, joins it to the newest step or starts
 * another, and drops what could be redone. Undo and Redo pass steps between two lists, each used
 * from its end. SetText goes round all this and empties both lists. The searches for characters
 * and words only compute positions and change nothing.
 */
#include "toolkit/widgets/fieldediting.h"

#include <QTextBoundaryFinder>

namespace varnholt::toolkit {

namespace {
// How far the search for the end of a letter with its marks looks. A longer cluster is
// stepped through in pieces of this length rather than searched for to its end.
constexpr qsizetype kClusterReach = 64;

enum class CharacterClass { Blank, Word, Other };

// Looks at one UTF-16 unit: both halves of a surrogate pair count as Other, so a run never ends
// between them. "12_a" is one run, "1.5" is three.
CharacterClass ClassOf(QChar c) {
    if (c.isSpace()) {
        return CharacterClass::Blank;
    }
    if (c.isLetterOrNumber() || c.isMark() || c == u'_') {
        return CharacterClass::Word;
    }
    return CharacterClass::Other;
}
} // namespace

QString FieldEditing::SelectedText() const {
    if (AllSelected()) {
        return text_; // shared, not copied: it may be megabytes
    }
    return text_.sliced(SelectionStart(), SelectionEnd() - SelectionStart());
}

void FieldEditing::SetText(const QString& text) {
    // An equal text leaves the revision and the last change as they were, but cursor and history
    // are reset all the same.
    if (text != text_) {
        lastChange_ = {0, std::move(text_), text};
        text_ = text;
        ++revision_;
    }
    cursor_ = anchor_ = text_.size();
    done_.clear();
    undone_.clear();
    stepGoesOn_ = false;
}

void FieldEditing::MoveCursor(qsizetype position, bool select) {
    cursor_ = std::clamp<qsizetype>(position, 0, text_.size());
    if (!select) {
        anchor_ = cursor_;
    }
    // Even a move to the same place ends the step, so the next edit is undone on its own.
    stepGoesOn_ = false;
}

void FieldEditing::SelectAll() {
    anchor_ = 0;
    cursor_ = text_.size();
    stepGoesOn_ = false;
}

void FieldEditing::Insert(const QString& text, EditKind kind) {
    Replace(SelectionStart(), SelectionEnd(), text, kind);
}

void FieldEditing::Remove(qsizetype start, qsizetype end, EditKind kind) {
    start = std::clamp<qsizetype>(start, 0, text_.size());
    // The end is held to the start already clamped, so a reversed range such as 5 to 3 becomes
    // empty and removes nothing.
    end = std::clamp<qsizetype>(end, start, text_.size());
    if (start < end) {
        Replace(start, end, QString(), kind);
    }
}

bool FieldEditing::ContinuesStep(qsizetype start, qsizetype end, const QString& text,
                                 EditKind kind) const {
    if (!stepGoesOn_ || done_.isEmpty() || done_.back().kind != kind) {
        return false;
    }
    const Step& last = done_.back();
    switch (kind) {
    case EditKind::Typing:
        // Typing must go on right behind what the step inserted: "12" put in at 3 is continued at
        // 5. A step that has only removed a selection is continued at its own position.
        return start == end && start == last.position + last.inserted.size();
    case EditKind::Backspacing:
        // Each backspace ends where the one before began: after [4, 5) comes [3, 4).
        return text.isEmpty() && last.inserted.isEmpty() && end == last.position;
    case EditKind::Deleting:
        // The text behind a deletion moves up, so a run of deletes stays at one position.
        return text.isEmpty() && last.inserted.isEmpty() && start == last.position;
    case EditKind::Other:
        break;
    }
    return false;
}

void FieldEditing::Replace(qsizetype start, qsizetype end, const QString& text, EditKind kind) {
    if (start == end && text.isEmpty()) {
        return;
    }
    // Taken before the text is altered, while the removed part can still be read.
    lastChange_ = {start, text_.sliced(start, end - start), text};
    if (ContinuesStep(start, end, text, kind)) {
        Step& last = done_.back();
        if (kind == EditKind::Backspacing) {
            // Backspacing runs leftwards: in "123" the first leaves position 2 and "3", the second
            // position 1 and "23".
            last.position = start;
            last.removed.prepend(lastChange_.removed);
        } else {
            // Continued typing removes nothing and continued deleting inserts nothing, so
            // appending both serves either kind.
            last.removed += lastChange_.removed;
            last.inserted += text;
        }
    } else {
        // Holds cursor and anchor from before the edit. Joined edits leave them alone, so undoing
        // a run brings back the selection it began with.
        done_.append(Step{start, lastChange_.removed, text, cursor_, anchor_, kind});
    }
    // The undone steps' positions fit only the text as it stood before this edit.
    undone_.clear();
    text_.replace(start, end - start, text);
    ++revision_;
    cursor_ = anchor_ = start + text.size();
    stepGoesOn_ = kind != EditKind::Other;
}

void FieldEditing::Undo() {
    if (done_.isEmpty()) {
        return;
    }
    Step step = done_.takeLast();
    // Undoing swaps the roles: what the step inserted is now what goes.
    lastChange_ = {step.position, step.inserted, step.removed};
    text_.replace(step.position, step.inserted.size(), step.removed);
    ++revision_;
    cursor_ = step.cursorBefore;
    anchor_ = step.anchorBefore;
    undone_.append(std::move(step));
    stepGoesOn_ = false;
}

void FieldEditing::Redo() {
    if (undone_.isEmpty()) {
        return;
    }
    Step step = undone_.takeLast();
    lastChange_ = {step.position, step.removed, step.inserted};
    text_.replace(step.position, step.removed.size(), step.inserted);
    ++revision_;
    // Unlike Undo, this restores no selection: the cursor lands behind the inserted text.
    cursor_ = anchor_ = step.position + step.inserted.size();
    done_.append(std::move(step));
    stepGoesOn_ = false;
}

qsizetype FieldEditing::NextCharacter(qsizetype position) const {
    if (position >= text_.size()) {
        return text_.size();
    }
    const QStringView ahead =
        QStringView(text_).sliced(position, std::min(kClusterReach, text_.size() - position));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, ahead);
    const qsizetype next = finder.toNextBoundary();
    // The boundary counts from the start of the stretch, hence the addition; if none is found, the
    // whole stretch is stepped over.
    return position + (next > 0 ? next : ahead.size());
}

qsizetype FieldEditing::PreviousCharacter(qsizetype position) const {
    if (position <= 0) {
        return 0;
    }
    // The stretch may begin inside a longer cluster; its start then serves as the boundary.
    const qsizetype from = std::max<qsizetype>(0, position - kClusterReach);
    const QStringView behind = QStringView(text_).sliced(from, position - from);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, behind);
    finder.toEnd();
    const qsizetype previous = finder.toPreviousBoundary();
    return from + std::max<qsizetype>(previous, 0);
}

qsizetype FieldEditing::PreviousCodePoint(qsizetype position) const {
    if (position <= 0) {
        return 0;
    }
    const bool pair = position >= 2 && text_[position - 1].isLowSurrogate() &&
                      text_[position - 2].isHighSurrogate();
    return position - (pair ? 2 : 1);
}

// Skips the run at the position, then the blanks after it: in "12 + 3" from 0 to 3, then to 5.
// From a blank only blanks are skipped.
qsizetype FieldEditing::NextWord(qsizetype position) const {
    const qsizetype size = text_.size();
    qsizetype at = std::clamp<qsizetype>(position, 0, size);
    if (at < size && ClassOf(text_[at]) != CharacterClass::Blank) {
        const CharacterClass run = ClassOf(text_[at]);
        while (at < size && ClassOf(text_[at]) == run) {
            ++at;
        }
    }
    while (at < size && ClassOf(text_[at]) == CharacterClass::Blank) {
        ++at;
    }
    return at;
}

// Blanks go first here, so that this too stops at the start of a run: in "12 + 3" from 6 to 5,
// then to 3.
qsizetype FieldEditing::PreviousWord(qsizetype position) const {
    qsizetype at = std::clamp<qsizetype>(position, 0, text_.size());
    while (at > 0 && ClassOf(text_[at - 1]) == CharacterClass::Blank) {
        --at;
    }
    if (at > 0) {
        const CharacterClass run = ClassOf(text_[at - 1]);
        while (at > 0 && ClassOf(text_[at - 1]) == run) {
            --at;
        }
    }
    return at;
}

std::pair<qsizetype, qsizetype> FieldEditing::WordAt(qsizetype position) const {
    const qsizetype size = text_.size();
    qsizetype at = std::clamp<qsizetype>(position, 0, size);
    // Behind the last character there is nothing to classify, so that character is taken; only an
    // empty text still fails the next check.
    if (at == size && at > 0) {
        --at;
    }
    if (at == size) {
        return {0, 0};
    }
    // On blanks a double click takes the word before them, or else the one after.
    if (ClassOf(text_[at]) == CharacterClass::Blank) {
        qsizetype before = at;
        while (before > 0 && ClassOf(text_[before - 1]) == CharacterClass::Blank) {
            --before;
        }
        qsizetype after = at;
        while (after < size && ClassOf(text_[after]) == CharacterClass::Blank) {
            ++after;
        }
        // The loops stopped at non-blanks, so either neighbour is part of a word or sign run: in
        // "12 345" position 2 leads to 1 and yields {0, 2}. A text of blanks alone is taken whole.
        if (before > 0) {
            at = before - 1;
        } else if (after < size) {
            at = after;
        } else {
            return {0, size};
        }
    }
    const CharacterClass run = ClassOf(text_[at]);
    qsizetype start = at;
    qsizetype end = at + 1;
    while (start > 0 && ClassOf(text_[start - 1]) == run) {
        --start;
    }
    while (end < size && ClassOf(text_[end]) == run) {
        ++end;
    }
    return {start, end};
}

} // namespace varnholt::toolkit
