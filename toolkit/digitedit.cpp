#include "toolkit/digitedit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>

namespace varnholt::toolkit {

namespace {
// A typed text is refused when it holds a printable character that is no digit; control
// characters (Backspace, Ctrl+A, ...) are editing keys, not text.
bool IsRefusedText(const QString& text) {
    for (const QChar c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        if (!digit && c.isPrint()) {
            return true;
        }
    }
    return false;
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

DigitEdit::DigitEdit(QWidget* parent) : QLineEdit(parent) {}

void DigitEdit::keyPressEvent(QKeyEvent* event) {
    // Keys held with Ctrl are editing commands (paste, select all, undo, ...), which the edit
    // never inserts as text, even when they carry their letter ("v" for Ctrl+V).
    const bool command =
        event->matches(QKeySequence::Paste) || event->modifiers().testFlag(Qt::ControlModifier);
    if (!command && IsRefusedText(event->text())) {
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
