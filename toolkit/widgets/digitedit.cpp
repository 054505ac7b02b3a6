#include "toolkit/widgets/digitedit.h"

#include <QFont>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <limits>

namespace varnholt::toolkit {

namespace {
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
    return false;
}

// A line edit inserts the text of a key held with Ctrl only together with Alt (AltGr on some
// keyboards) or when it is a formatting mark; every other such key is an editing command
// (paste, select all, undo, ...), even when it carries its letter ("v" for Ctrl+V).
bool IsEditingCommand(const QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        return true;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (!modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::AltModifier)) {
        return false;
    }
    const QString text = event->text();
    return text.isEmpty() || text.front().category() != QChar::Other_Format;
}

QString DigitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
        }
    }
    return digits;
}
} // namespace

DigitEdit::DigitEdit(QWidget* parent) : QLineEdit(parent) {
    // A line edit cuts its text at 32767 characters unless told otherwise; ours takes any length.
    setMaxLength(std::numeric_limits<int>::max());

    // A line edit lays out and measures its whole text on every change and every paint, so with
    // a pasted text of megabytes each of them takes most of a second. The three settings below
    // make them cheaper or rarer without changing what the field holds or how it edits.
    //
    // Digits need no shaping, so the font skips it (scripts that need it are still shaped); all
    // else of the font is still inherited from the window.
    QFont unshaped;
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    setFont(unshaped);
    // A number reads left to right. Left on its automatic direction, the field searches its whole
    // text for right-to-left letters on every cursor move and paint; only the direction key fixes
    // the direction, so the field is handed that key once.
    QKeyEvent leftToRight(QEvent::KeyPress, Qt::Key_Direction_L, Qt::NoModifier);
    QLineEdit::keyPressEvent(&leftToRight);
    // Each blink of the cursor repaints the field, which with a huge text takes longer than the
    // blink lasts: the window would not answer again while the field has the focus. The blink
    // timer belongs to the line edit's text control; where Qt has no such child the cursor just
    // goes on blinking.
    for (QObject* child : children()) {
        if (child->inherits("QWidgetLineControl")) {
            lineControl_ = child;
            lineControl_->installEventFilter(this);
        }
    }
}

bool DigitEdit::eventFilter(QObject* watched, QEvent* event) {
    // A blink left out leaves the cursor as it stands; every key and every new focus show it.
    if (watched == lineControl_ && event->type() == QEvent::Timer &&
        text().size() >= kSteadyCursorLength) {
        return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

void DigitEdit::keyPressEvent(QKeyEvent* event) {
    if (!IsEditingCommand(event) && IsRefusedText(event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DigitEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!IsRefusedText(event->commitString())) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent digitsOnly(event->preeditString(), event->attributes());
    digitsOnly.setCommitString(DigitsOf(event->commitString()), event->replacementStart(),
                               event->replacementLength());
    QLineEdit::inputMethodEvent(&digitsOnly);
    event->accept();
}

} // namespace varnholt::toolkit
