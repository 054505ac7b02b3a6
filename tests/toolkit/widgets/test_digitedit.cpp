// The digit-only field: typed text other than digits is refused, pasted text is taken as is.
#include "tests/support/testmain.h"
#include "toolkit/widgets/digitedit.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QMimeData>
#include <QShortcut>
#include <QStyleHints>
#include <QUrl>
#include <initializer_list>

namespace {
// Types text one character at a time as key presses carrying that text. QTest::keyClicks
// cannot send characters outside ASCII.
void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}
// Counts the events of one type an object receives.
class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type) : type_(type) {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        count += event->type() == type_ ? 1 : 0;
        return false;
    }

private:
    QEvent::Type type_;
};

// Something dragged from another program over a field: entering it, then moving to the
// position. Whether the field would take it there; only then does a drop reach it.
bool DragOver(QWidget* field, QPoint at, const QMimeData& dragged) {
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDragMoveEvent move(at, actions, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &move);
    return move.isAccepted();
}

// A key as written ("Shift+Left"), or the platform's first key for a standard editing command
// named as Qt names it ("DeleteEndOfLine"): empty where the platform binds none to it.
QKeySequence KeyOf(const QString& step) {
    const QKeySequence written = QKeySequence::fromString(step);
    if (!written.isEmpty() && written[0].key() != Qt::Key_unknown) {
        return written;
    }
    bool standard = false;
    const int command = QMetaEnum::fromType<QKeySequence::StandardKey>().keyToValue(
        step.toLatin1().constData(), &standard);
    if (!standard) {
        return written;
    }
    const QList<QKeySequence> keys =
        QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(command));
    return keys.isEmpty() ? QKeySequence() : keys.front();
}

// The first step that names a key the platform does not have, or nothing.
QString UnboundKey(const QStringList& steps) {
    for (const QString& step : steps) {
        if (!step.contains(u' ') && KeyOf(step).isEmpty()) {
            return step;
        }
    }
    return {};
}

// One step a person takes in a field, or an assistive tool, or the program:
// - a key with its modifiers: "Shift+Left", "Ctrl+Z", "7", or a standard editing command;
// - a click at a distance from the field's left edge: "click 30", "shift-click 30",
//   "double-click 30", "triple-click 30"; "double-click-drag 30 90" keeps the button down after
//   the double click and lets it go at 90;
// - text from another program dragged over the field and dropped: "drag-over 30", "drop 30 77";
//   a file from a file manager dropped: "drop-file 30 /tmp/plan.pdf";
// - an assistive tool's edit: "insert 2 77", "delete 1 3", "replace 1 3 77", "value 77";
// - the program putting the cursor at a position: "cursor 9000".
template <typename Field> void Take(Field& field, const QString& step) {
    const QStringList words = step.split(u' ');
    if (words.size() == 1) {
        const QKeyCombination key = KeyOf(step)[0];
        QTest::keyClick(&field, key.key(), key.keyboardModifiers());
        return;
    }
    const QString& how = words[0];
    const auto number = [&words](int i) {
        return words[i].toInt();
    };
    const auto at = [&](int i) {
        return QPoint(number(i), field.height() / 2);
    };
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&field);
    QAccessibleEditableTextInterface* editable =
        accessible != nullptr ? accessible->editableTextInterface() : nullptr;
    if (how == u"cursor") {
        field.setCursorPosition(number(1));
    } else if (how == u"click" || how == u"shift-click") {
        const Qt::KeyboardModifiers modifiers =
            how == u"shift-click" ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::mouseClick(&field, Qt::LeftButton, modifiers, at(1));
    } else if (how == u"double-click" || how == u"triple-click" || how == u"double-click-drag") {
        // As a window delivers a double click: a click, then the second press as a double click.
        QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, at(1));
        QTest::mouseDClick(&field, Qt::LeftButton, Qt::NoModifier, at(1));
        const bool drag = how == u"double-click-drag";
        if (drag) {
            QTest::mouseMove(&field, at(2));
        }
        QTest::mouseRelease(&field, Qt::LeftButton, Qt::NoModifier, drag ? at(2) : at(1));
        if (how == u"triple-click") {
            QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, at(1));
        }
    } else if (how == u"drag-over" || how == u"drop" || how == u"drop-file") {
        QMimeData dragged;
        if (how == u"drop-file") {
            dragged.setUrls({QUrl::fromLocalFile(words[2])});
        } else {
            dragged.setText(words.value(2, QStringLiteral("5")));
        }
        if (DragOver(&field, at(1), dragged) && how != u"drag-over") {
            QDropEvent drop(at(1), Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton,
                            Qt::NoModifier);
            QCoreApplication::sendEvent(&field, &drop);
        }
    } else if (editable == nullptr) {
        QFAIL(qPrintable("no editable text for assistive tools, wanted for: " + step));
    } else if (how == u"insert") {
        editable->insertText(number(1), words[2]);
    } else if (how == u"delete") {
        editable->deleteText(number(1), number(2));
    } else if (how == u"replace") {
        editable->replaceText(number(1), number(2), words[3]);
    } else if (how == u"value") {
        accessible->setText(QAccessible::Value, words[1]);
    } else {
        QFAIL(qPrintable("unknown step: " + step));
    }
}

struct FieldState {
    QString text;
    qsizetype cursor = 0;
    QString selected;
};

template <typename Field>
FieldState Played(Field& field, const QString& text, const QStringList& steps) {
    field.resize(160, 24);
    field.show();
    field.activateWindow();
    field.setFocus();
    if (!QTest::qWaitForWindowActive(&field)) {
        qWarning("the field did not become active");
    }
    // A person sees each step before taking the next, and clicks on what the screen shows;
    // a line edit scrolls only when it paints.
    field.setText(text);
    field.repaint();
    for (const QString& step : steps) {
        Take(field, step);
        field.repaint();
    }
    return {field.text(), field.cursorPosition(), field.selectedText()};
}

// Glyphs hinted to whole pixels: with fractional advances a laid-out stretch that begins at
// another digit than a line edit's text would stand a fraction of a pixel apart from it.
void HintToWholePixels(std::initializer_list<QWidget*> fields) {
    for (QWidget* field : fields) {
        QFont hinted = field->font();
        hinted.setHintingPreference(QFont::PreferFullHinting);
        field->setFont(hinted);
    }
}

template <typename Field> QImage Shown(Field& field, const QString& text) {
    field.resize(120, 24);
    field.setText(text);
    field.setCursorPosition(0);
    return field.grab().toImage();
}
} // namespace

class TestDigitEdit : public QObject {
    Q_OBJECT

private slots:
    // The field's own context menu, opened with the right mouse button, speaks German, as
    // every text of the program does.
    void contextMenuIsGerman() {
        varnholt::toolkit::DigitEdit edit;
        edit.setText(QStringLiteral("12"));
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5),
                                     edit.mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(&edit, &rightClick);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                texts << action->text().section(u'\t', 0, 0); // without the shortcut
            }
        }
        menu->close();
        QCOMPARE(texts, (QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden",
                                     "&Kopieren", "Einf&ügen", "Löschen", "Alles auswählen"}));
    }

    void typing_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits are taken") << ""
                                          << "0123456789"
                                          << "0123456789";
        QTest::newRow("letters are refused") << "12"
                                             << "abcXYZ"
                                             << "12";
        QTest::newRow("minus, plus, comma and point are refused") << "7"
                                                                  << "-+,."
                                                                  << "7";
        QTest::newRow("a blank and a tab are refused") << ""
                                                       << " \t"
                                                       << "";
        QTest::newRow("umlauts and the euro sign are refused") << ""
                                                               << "äöüß€"
                                                               << "";
        QTest::newRow("digits among refused characters") << ""
                                                         << "1a2-3 4"
                                                         << "1234";
    }
    void typing() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        varnholt::toolkit::DigitEdit edit;
        edit.setText(before);
        Type(&edit, typed);
        QCOMPARE(edit.text(), expected);
    }

    // One key press whose text is a whole character, also one outside the basic plane, and
    // the modifiers it was typed with.
    void keyPressText_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::newRow("an emoji is refused") << int(Qt::NoModifier) << QStringLiteral("😀");
        QTest::newRow("a private-use character is refused")
            << int(Qt::NoModifier) << QStringLiteral("\uE000");
        QTest::newRow("a zero-width joiner is refused")
            << int(Qt::NoModifier) << QStringLiteral("\u200D");
        QTest::newRow("a direction mark typed with Ctrl+Shift is refused")
            << int(Qt::ControlModifier | Qt::ShiftModifier) << QStringLiteral("\u200E");
        QTest::newRow("AltGr sent as Ctrl+Alt does not let a sign in")
            << int(Qt::ControlModifier | Qt::AltModifier) << QStringLiteral("@");
    }
    void keyPressText() {
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        varnholt::toolkit::DigitEdit edit;
        edit.setText(QStringLiteral("5"));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::KeyboardModifiers(modifiers), typed);
        QCoreApplication::sendEvent(&edit, &press);
        QCOMPARE(edit.text(), QStringLiteral("5"));
    }

    void editingKeysStillWork() {
        varnholt::toolkit::DigitEdit edit;
        QTest::keyClicks(&edit, "1234");
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(edit.text(), QStringLiteral("23"));
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&edit, "9");
        QCOMPARE(edit.text(), QStringLiteral("9"));
        // Alt+letter carries its letter, which an edit would insert.
        QTest::keyClick(&edit, Qt::Key_Q, Qt::AltModifier);
        QCOMPARE(edit.text(), QStringLiteral("9"));
    }

    void pasteIsTakenUnfiltered_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("blanks") << "   ";
        QTest::newRow("sign and hex prefix") << "-$C";
        QTest::newRow("decimal comma and umlaut") << "12,5 Maß";
        QTest::newRow("beyond a line edit's usual length limit") << QString(40000, u'7');
    }
    void pasteIsTakenUnfiltered() {
        QFETCH(QString, clipboard);
        varnholt::toolkit::DigitEdit edit;
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), clipboard);
    }

    // The field measures and draws its text in its own way to stay quick with huge pastes; what
    // it shows must not differ from an ordinary line edit.
    void digitsLookAsInAnOrdinaryField_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("every digit") << "0123456789";
        QTest::newRow("a gap") << "120";
        QTest::newRow("a long number") << "98765432109876543210";
    }
    void digitsLookAsInAnOrdinaryField() {
        QFETCH(QString, text);
        varnholt::toolkit::DigitEdit edit;
        QLineEdit ordinary;
        QCOMPARE(Shown(edit, text), Shown(ordinary, text));
    }

    // A pasted right-to-left text does not turn the field round: it still starts at the left
    // edge, and the right arrow key moves on through the text.
    void pastedRightToLeftTextReadsFromTheLeft() {
        varnholt::toolkit::DigitEdit edit;
        edit.resize(200, 24);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QGuiApplication::clipboard()->setText(QStringLiteral("שלום 12"));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Home);
        edit.repaint(); // where the text stands is settled when it is drawn
        const int cursorX = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        QVERIFY2(cursorX < edit.width() / 2, qPrintable(QString::number(cursorX)));
        QTest::keyClick(&edit, Qt::Key_Right);
        QCOMPARE(edit.cursorPosition(), 1);
    }

    // The field edits as every line edit of the desktop does: the same steps on it and on a
    // plain line edit end with the same text, cursor and selection.
    void editsAsALineEdit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("arrows and typing") << "1234" << QStringList{"Home", "Right", "Right", "9"};
        QTest::newRow("backspace and delete")
            << "12345" << QStringList{"Left", "Left", "Backspace", "Delete"};
        QTest::newRow("selecting with shift")
            << "12345" << QStringList{"Home", "Shift+Right", "Shift+Right", "Shift+End"};
        QTest::newRow("typing over a selection") << "12345" << QStringList{"Shift+Home", "7"};
        QTest::newRow("words by ctrl and the arrows")
            << "12 345 6789" << QStringList{"Home", "Ctrl+Right", "Ctrl+Right", "Ctrl+Shift+Left"};
        QTest::newRow("a word deleted backwards") << "12 345" << QStringList{"Ctrl+Backspace"};
        QTest::newRow("a word deleted forwards") << "12 345" << QStringList{"Home", "Ctrl+Delete"};
        QTest::newRow("typing undone in one step") << "1" << QStringList{"2", "3", "4", "Ctrl+Z"};
        QTest::newRow("typing undone across a cursor move")
            << "1" << QStringList{"2", "Home", "3", "Ctrl+Z"};
        QTest::newRow("undone and done again")
            << "1" << QStringList{"2", "Backspace", "Ctrl+Z", "Ctrl+Z", "Ctrl+Shift+Z"};
        QTest::newRow("backspaces undone in one step")
            << "123" << QStringList{"Left", "4", "5", "Backspace", "Backspace", "Ctrl+Z"};
        QTest::newRow("deletes undone in one step")
            << "12345" << QStringList{"Home", "Delete", "Delete", "Ctrl+Z"};
        QTest::newRow("a removed selection undone with the typing after it")
            << "12345"
            << QStringList{"Home", "Shift+Right", "Shift+Right", "Backspace", "7", "7", "Ctrl+Z"};
        QTest::newRow("a word deleted back from a selection")
            << "ab cd112,5 gh"
            << QStringList{"Home",  "Right", "Right",      "Right",         "Right",
                           "Right", "Right", "Shift+Left", "Ctrl+Backspace"};
        QTest::newRow("a word deleted forwards from a selection")
            << "ab cd112,5 gh" << QStringList{"Home",  "Right", "Right",      "Right",      "Right",
                                              "Right", "Right", "Shift+Left", "Ctrl+Delete"};
        QTest::newRow("select all and retype") << "123" << QStringList{"Ctrl+A", "4", "5"};
        QTest::newRow("a click places the cursor") << "123456789" << QStringList{"click 30"};
        QTest::newRow("a click beyond the text") << "12" << QStringList{"Home", "click 150"};
        QTest::newRow("shift-click selects")
            << "123456789" << QStringList{"Home", "shift-click 30"};
        QTest::newRow("a double click selects a word")
            << "12 345 6789" << QStringList{"double-click 30"};
        QTest::newRow("a triple click selects all")
            << "12 345 6789" << QStringList{"triple-click 30"};
        QTest::newRow("a long text scrolled to its start and clicked")
            << QString(60, u'4') + "123" << QStringList{"Home", "click 40", "Shift+End"};
        QTest::newRow("a character beyond the basic plane is stepped over whole")
            << QStringLiteral("1😀2") << QStringList{"Home", "Right", "Right", "Shift+Left"};
        QTest::newRow("a letter with its mark is one step, backspace takes the mark")
            << QStringLiteral("1e\u03012") << QStringList{"Home", "Right", "Right", "Backspace"};
        QTest::newRow("delete takes a letter with its mark")
            << QStringLiteral("1e\u03012") << QStringList{"Home", "Right", "Delete"};
        QTest::newRow("a long text clicked at its end")
            << "123" + QString(60, u'4') << QStringList{"click 100", "Backspace"};
        QTest::newRow("a double click dragged on extends the selection from the word")
            << "12 345 6789 12 34" << QStringList{"double-click-drag 30 90"};
        QTest::newRow("a double click dragged back")
            << "12 345 6789 12 34" << QStringList{"double-click-drag 60 5"};
        QTest::newRow("a double click dragged on, then a digit typed over the selection")
            << "12 345 6789 12 34" << QStringList{"double-click-drag 30 70", "7"};
        QTest::newRow("a selection to the end cut from its end, then a digit")
            << "12345" << QStringList{"Home", "Right", "Shift+End", "DeleteEndOfLine", "7"};
        QTest::newRow("a selection from the start cut from there to the end")
            << "12345" << QStringList{"End", "Shift+Home", "DeleteEndOfLine"};
        QTest::newRow("an assistive tool inserts")
            << "12345" << QStringList{"Home", "Right", "insert 2 77", "Ctrl+Z"};
        QTest::newRow("an assistive tool deletes") << "12345" << QStringList{"delete 1 3"};
        QTest::newRow("an assistive tool replaces a selection")
            << "12345" << QStringList{"Shift+Left", "replace 1 3 9"};
        QTest::newRow("an assistive tool sets the value, then a digit is typed")
            << "12345" << QStringList{"Home", "value 42", "7"};
        QTest::newRow("an assistive tool's text is taken unfiltered, as a paste is")
            << "12" << QStringList{"insert 1 a,5-"};
        QTest::newRow("an assistive tool inserts beyond the end, filling up with blanks")
            << "12345" << QStringList{"Home", "insert 8 7", "Ctrl+Z"};
        QTest::newRow("an assistive tool inserts before the start")
            << "12345" << QStringList{"Home", "Shift+Right", "insert -2 7"};
        QTest::newRow("an assistive tool inserts far beyond the end of a short text")
            << "12" << QStringList{"Home", "insert 100 7"};
        QTest::newRow("text dragged over moves the cursor to where it would land")
            << "12345" << QStringList{"Shift+Home", "drag-over 30"};
        QTest::newRow("a drop inserts where it lands")
            << "12345" << QStringList{"Shift+Home", "drop 30 7a"};
        QTest::newRow("a dropped file is refused")
            << "120" << QStringList{"drop-file 30 /tmp/plan.pdf"};
    }
    void editsAsALineEdit() {
        QFETCH(QString, text);
        QFETCH(QStringList, steps);
        if (const QString unbound = UnboundKey(steps); !unbound.isEmpty()) {
            QSKIP(qPrintable("this platform has no key for " + unbound));
        }
        varnholt::toolkit::DigitEdit edit;
        QLineEdit ordinary;
        const FieldState ours = Played(edit, text, steps);
        const FieldState theirs = Played(ordinary, text, steps);
        QCOMPARE(ours.text, theirs.text);
        QCOMPARE(ours.cursor, theirs.cursor);
        QCOMPARE(ours.selected, theirs.selected);
    }

    // A focused field with a selection and a cursor that stands still looks as a line edit does,
    // also once it has scrolled, and also where a long text is laid out only in part.
    void looksAsAnOrdinaryField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("the cursor after the text") << "1234" << QStringList{};
        QTest::newRow("a selection") << "123456" << QStringList{"Left", "Shift+Left", "Shift+Left"};
        QTest::newRow("scrolled to the end") << QString(40, u'8') + "123" << QStringList{};
        QTest::newRow("scrolled back")
            << QString(40, u'8') + "123" << QStringList{"Home", "Shift+Right"};
        QTest::newRow("the end of a long text after a backspace")
            << QString(60, u'8') << QStringList{"Home", "End", "Backspace"};
        QString longText;
        for (int i = 0; i < 2000; ++i) {
            longText += QString::number(i % 1000).rightJustified(3, u'0');
        }
        QTest::newRow("typed over a selection from where the laid-out stretch begins")
            << longText
            << QStringList{"End"} + QStringList(1024, "Left") + QStringList{"Shift+End", "5"};
        QTest::newRow("a far jump undone in a long text")
            << longText + longText + longText
            << QStringList{"End", "cursor 9000", "5", "End", "Ctrl+Z"};
        QTest::newRow("a double click dragged on")
            << "12 345 6789 12 34" << QStringList{"double-click-drag 30 90"};
        QTest::newRow("a selection to the end cut from its end")
            << "12345" << QStringList{"Home", "Shift+End", "DeleteEndOfLine"};
        QTest::newRow("text dragged over") << "12345" << QStringList{"drag-over 30"};
    }
    void looksAsAnOrdinaryField() {
        QFETCH(QString, text);
        QFETCH(QStringList, steps);
        if (const QString unbound = UnboundKey(steps); !unbound.isEmpty()) {
            QSKIP(qPrintable("this platform has no key for " + unbound));
        }
        QStyleHints* hints = QGuiApplication::styleHints();
        const int flashTime = hints->cursorFlashTime();
        hints->setCursorFlashTime(0); // a cursor that does not blink is always drawn
        varnholt::toolkit::DigitEdit edit;
        QLineEdit ordinary;
        HintToWholePixels({&edit, &ordinary});
        // Each is looked at while its window is the active one.
        Played(edit, text, steps);
        const QImage ours = edit.grab().toImage();
        Played(ordinary, text, steps);
        QCOMPARE(ours, ordinary.grab().toImage());
        hints->setCursorFlashTime(flashTime);
    }

    // Of a text of megabytes the field lays out only the stretch around the cursor; what it
    // shows there is what a line edit shows of the same digits.
    void hugeTextShowsWhatAShortOneShows() {
        const QString end = QStringLiteral("1234567890");
        varnholt::toolkit::DigitEdit edit;
        QLineEdit ordinary;
        HintToWholePixels({&edit, &ordinary});
        Played(edit, QString(5'000'000, u'5') + end, {"Left", "Left"});
        const QImage ours = edit.grab().toImage();
        Played(ordinary, QString(200, u'5') + end, {"Left", "Left"});
        QCOMPARE(ours, ordinary.grab().toImage());
    }

    void hugeTextIsEditedAsAShortOne() {
        const QString huge(10'000'000, u'3');
        varnholt::toolkit::DigitEdit edit;
        edit.setText(QStringLiteral("12"));
        QGuiApplication::clipboard()->setText(huge);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text().size(), huge.size() + 2);
        QCOMPARE(edit.cursorPosition(), huge.size() + 2);
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, "9");
        QVERIFY(edit.text().startsWith(QStringLiteral("92333")));
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(edit.selectedText(), QStringLiteral("3"));
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier); // the 9
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier); // the deleted 1
        QVERIFY(edit.text().startsWith(QStringLiteral("12333")));
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier); // the paste, in one step
        QCOMPARE(edit.text(), QStringLiteral("12"));
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(edit.text().size(), huge.size() + 2);
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edit.selectedText().size(), huge.size() + 2);
        QTest::keyClicks(&edit, "7");
        QCOMPARE(edit.text(), QStringLiteral("7"));
    }

    // A focused field's cursor blinks, whatever the length of its text.
    void cursorBlinksAlsoInAHugeText_data() {
        QTest::addColumn<qsizetype>("length");
        QTest::newRow("a short text") << qsizetype(3);
        QTest::newRow("ten megabytes") << qsizetype(10'000'000);
    }
    void cursorBlinksAlsoInAHugeText() {
        QFETCH(qsizetype, length);
        QStyleHints* hints = QGuiApplication::styleHints();
        const int flashTime = hints->cursorFlashTime();
        hints->setCursorFlashTime(20);
        varnholt::toolkit::DigitEdit edit;
        Played(edit, QString(length, u'7'), {});
        const EventCounter paints(&edit, QEvent::Paint);
        QTRY_VERIFY(paints.count >= 4);
        hints->setCursorFlashTime(flashTime);
    }

    // A key the window has a shortcut for reaches the field only where a line edit takes it
    // too: a plain digit is typed, a digit held with Alt is the window's.
    void windowShortcutsAsWithALineEdit_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("windowTakes");
        QTest::newRow("a plain digit") << "1" << 0;
        QTest::newRow("Alt and a digit") << "Alt+1" << 1;
        QTest::newRow("Ctrl and Z") << "Ctrl+Z" << 0;
    }
    void windowShortcutsAsWithALineEdit() {
        QFETCH(QString, keys);
        QFETCH(int, windowTakes);
        const auto shortcutsTaken = [&keys](QWidget* field) {
            QWidget window;
            field->setParent(&window);
            int taken = 0;
            auto* shortcut = new QShortcut(QKeySequence(keys), &window);
            QObject::connect(shortcut, &QShortcut::activated, [&taken] { ++taken; });
            window.show();
            window.activateWindow();
            field->setFocus();
            if (!QTest::qWaitForWindowActive(&window)) {
                qWarning("the window did not become active");
            }
            const QKeyCombination key = QKeySequence::fromString(keys)[0];
            QTest::keyClick(field, key.key(), key.keyboardModifiers());
            field->setParent(nullptr);
            return taken;
        };
        varnholt::toolkit::DigitEdit edit;
        QLineEdit ordinary;
        QCOMPARE(shortcutsTaken(&ordinary), windowTakes);
        QCOMPARE(shortcutsTaken(&edit), windowTakes);
        QCOMPARE(edit.text(), ordinary.text());
    }

    // Composing with an input method over a selection replaces it, as typing does.
    void composingReplacesTheSelection() {
        const auto composed = [](auto& field) {
            field.setText(QStringLiteral("123"));
            field.selectAll();
            QInputMethodEvent composing(QStringLiteral("4"), {});
            QCoreApplication::sendEvent(&field, &composing);
            const QString whileComposing = field.text();
            QInputMethodEvent committed;
            committed.setCommitString(QStringLiteral("4"));
            QCoreApplication::sendEvent(&field, &committed);
            return QStringList{whileComposing, field.text()};
        };
        varnholt::toolkit::DigitEdit edit;
        QLineEdit ordinary;
        QCOMPARE(composed(edit), composed(ordinary));
    }

    // Cutting from the cursor to the end, where a selection ended, cuts nothing, yet the
    // selection is gone: the field shows that at once, not only at its next repaint.
    void cutToTheEndShowsAtOnce() {
        if (KeyOf(QStringLiteral("DeleteEndOfLine")).isEmpty()) {
            QSKIP("this platform has no key that cuts to the end (an X11 desktop has Ctrl+K)");
        }
        QStyleHints* hints = QGuiApplication::styleHints();
        const int flashTime = hints->cursorFlashTime();
        hints->setCursorFlashTime(0); // no blinking paints in between
        varnholt::toolkit::DigitEdit edit;
        Played(edit, QStringLiteral("12345"), {"Home", "Shift+End"});
        const EventCounter paints(&edit, QEvent::Paint);
        Take(edit, QStringLiteral("DeleteEndOfLine"));
        QVERIFY(!edit.hasSelectedText());
        QTRY_VERIFY(paints.count > 0);
        hints->setCursorFlashTime(flashTime);
    }

    // Text dragged from another program over a field without the focus shows where it would
    // land, as over a line edit, and nothing of that stays once the drag has gone elsewhere.
    void showsWhereADropWouldLand() {
        QStyleHints* hints = QGuiApplication::styleHints();
        const int flashTime = hints->cursorFlashTime();
        hints->setCursorFlashTime(0);
        const auto looks = [](auto& field) {
            QWidget window;
            QLineEdit focused(&window); // the window's focus stays here
            field.setParent(&window);
            field.setGeometry(0, 30, 160, 24);
            field.setText(QStringLiteral("12345"));
            window.show();
            window.activateWindow();
            if (!QTest::qWaitForWindowActive(&window)) {
                qWarning("the window did not become active");
            }
            // Once edited, then left for another field.
            field.setFocus();
            focused.setFocus();
            const QImage before = field.grab().toImage();
            QMimeData dragged;
            dragged.setText(QStringLiteral("7"));
            DragOver(&field, QPoint(30, 12), dragged);
            const QImage over = field.grab().toImage();
            QDragLeaveEvent left;
            QCoreApplication::sendEvent(&field, &left);
            const QImage after = field.grab().toImage();
            field.setParent(nullptr);
            return QList<QImage>{before, over, after};
        };
        varnholt::toolkit::DigitEdit edit;
        QLineEdit ordinary;
        const QList<QImage> ours = looks(edit);
        const QList<QImage> theirs = looks(ordinary);
        hints->setCursorFlashTime(flashTime);
        QVERIFY2(theirs[1] != theirs[0], "a line edit shows a drop position");
        QCOMPARE(ours[0], theirs[0]);
        QCOMPARE(ours[1], theirs[1]);
        QCOMPARE(ours[2], ours[0]);
    }

    // An assistive tool edits the field's text as a line edit's: by offsets, and with text
    // taken as it comes, as from a paste. Offsets of a deletion outside the text are taken at its
    // ends; an insertion beyond the end fills up with blanks, one before the start inserts nothing.
    void assistiveToolsEditTheText_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("expected");
        QTest::newRow("an insert") << "insert 2 77"
                                   << "1277345";
        QTest::newRow("a deletion") << "delete 1 3"
                                    << "145";
        QTest::newRow("a replacement") << "replace 1 3 9"
                                       << "1945";
        QTest::newRow("a new value") << "value 42"
                                     << "42";
        QTest::newRow("letters and signs, as pasted") << "insert 5 ,5mm"
                                                      << "12345,5mm";
        QTest::newRow("an insert beyond the end") << "insert 8 6"
                                                  << "12345   6";
        QTest::newRow("an insert before the start") << "insert -3 0"
                                                    << "12345";
        QTest::newRow("an insert farther beyond the end than is filled up") << "insert 70000 6"
                                                                            << "12345";
        QTest::newRow("a deletion past the end") << "delete 3 99"
                                                 << "123";
        QTest::newRow("a deletion with its ends swapped") << "delete 3 1"
                                                          << "12345";
    }
    void assistiveToolsEditTheText() {
        QFETCH(QString, step);
        QFETCH(QString, expected);
        varnholt::toolkit::DigitEdit edit;
        edit.setText(QStringLiteral("12345"));
        QStringList told;
        connect(&edit, &varnholt::toolkit::DigitEdit::textChanged,
                [&told](const QString& text) { told << text; });
        Take(edit, step);
        QCOMPARE(edit.text(), expected);
        QCOMPARE(QAccessible::queryAccessibleInterface(&edit)->text(QAccessible::Value), expected);
        QCOMPARE(told, expected == u"12345" ? QStringList() : QStringList{expected});
    }

    // A screen reader sees an editable text with the field's text, cursor and selection, and
    // can select in it.
    void screenReadersFollowTheField() {
        varnholt::toolkit::DigitEdit edit;
        edit.setText(QStringLiteral("12345"));
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(&edit);
        QVERIFY(field != nullptr);
        QCOMPARE(field->role(), QAccessible::EditableText);
        QVERIFY(field->state().editable);
        QCOMPARE(field->text(QAccessible::Value), QStringLiteral("12345"));
        QAccessibleTextInterface* text = field->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->characterCount(), 5);
        QCOMPARE(text->text(1, 3), QStringLiteral("23"));
        QCOMPARE(text->cursorPosition(), 5);
        text->setSelection(0, 1, 3);
        QCOMPARE(edit.selectedText(), QStringLiteral("23"));

        QTest::keyClicks(&edit, "6");
        QTest::keyClick(&edit, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(field->text(QAccessible::Value), QStringLiteral("1645"));
        QCOMPARE(text->cursorPosition(), 0);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 2));
    }

    // A screen reader's box around a character is as big as a line edit's and lies where the
    // character is painted: the point in its middle is that character's offset, also once the
    // text has scrolled. (A line edit's box leaves out its frame, margins and scrolling.)
    void characterExtentsAreWhereTheCharactersShow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("first");
        QTest::newRow("a short text") << "120345" << 0;
        QTest::newRow("scrolled to the end of a long text") << QString(60, u'4') + "12389" << 55;
    }
    void characterExtentsAreWhereTheCharactersShow() {
        QFETCH(QString, text);
        QFETCH(int, first);
        varnholt::toolkit::DigitEdit edit;
        QLineEdit ordinary;
        for (QWidget* field : {static_cast<QWidget*>(&edit), static_cast<QWidget*>(&ordinary)}) {
            field->resize(160, 24);
            field->show();
            QVERIFY(QTest::qWaitForWindowExposed(field));
        }
        edit.setText(text);
        ordinary.setText(text);
        edit.repaint();
        QAccessibleTextInterface* ours =
            QAccessible::queryAccessibleInterface(&edit)->textInterface();
        QAccessibleTextInterface* theirs =
            QAccessible::queryAccessibleInterface(&ordinary)->textInterface();
        for (int offset = first; offset < text.size(); ++offset) {
            const QRect box = ours->characterRect(offset);
            QCOMPARE(box.size(), theirs->characterRect(offset).size());
            QCOMPARE(ours->offsetAtPoint(box.center()), offset);
        }
    }

    void inputMethodTextKeepsOnlyDigits_data() {
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits are taken") << "42"
                                          << "42";
        QTest::newRow("full-width and letters are refused") << "4２a"
                                                            << "4";
        QTest::newRow("nothing but letters") << "ab"
                                             << "";
        QTest::newRow("an emoji among digits") << QStringLiteral("1😀2") << "12";
    }
    void inputMethodTextKeepsOnlyDigits() {
        QFETCH(QString, committed);
        QFETCH(QString, expected);
        varnholt::toolkit::DigitEdit edit;
        QInputMethodEvent event;
        event.setCommitString(committed);
        QCoreApplication::sendEvent(&edit, &event);
        QCOMPARE(edit.text(), expected);
    }
};

VARNHOLT_TEST_MAIN(TestDigitEdit)

#include "test_digitedit.moc"
