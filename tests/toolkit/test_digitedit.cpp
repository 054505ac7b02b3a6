// The digit-only field: typed text other than digits is refused, pasted text is taken as is.
#include "tests/support/testmain.h"
#include "toolkit/widgets/digitedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QStyleHints>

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

QImage Shown(QWidget* widget, const QString& text) {
    widget->resize(120, 24);
    static_cast<QLineEdit*>(widget)->setText(text);
    static_cast<QLineEdit*>(widget)->setCursorPosition(0);
    return widget->grab().toImage();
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
        QCOMPARE(Shown(&edit, text), Shown(&ordinary, text));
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

    // The cursor of a focused field blinks, which repaints the field each time; with a huge
    // text each repaint takes longer than a blink lasts, so there the cursor stands still.
    void cursorStandsStillInAHugeText_data() {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("blinks");
        const qsizetype steady = varnholt::toolkit::DigitEdit::kSteadyCursorLength;
        QTest::newRow("a short text") << qsizetype(3) << true;
        QTest::newRow("just short of huge") << steady - 1 << true;
        QTest::newRow("huge") << steady << false;
        QTest::newRow("beyond") << 3 * steady << false;
    }
    void cursorStandsStillInAHugeText() {
        QFETCH(qsizetype, length);
        QFETCH(bool, blinks);
        QStyleHints* hints = QGuiApplication::styleHints();
        const int flashTime = hints->cursorFlashTime();
        hints->setCursorFlashTime(20);
        varnholt::toolkit::DigitEdit edit;
        edit.setText(QString(length, u'7'));
        edit.show();
        edit.activateWindow();
        edit.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        QTRY_VERIFY(edit.hasFocus());
        edit.repaint(); // nothing is left to paint but what the cursor asks for
        QObject* control = nullptr;
        for (QObject* child : edit.children()) {
            control = child->inherits("QWidgetLineControl") ? child : control;
        }
        QVERIFY(control != nullptr);
        const EventCounter blinkTimer(control, QEvent::Timer);
        const EventCounter paints(&edit, QEvent::Paint);
        QTRY_VERIFY(blinkTimer.count >= 4);
        if (blinks) {
            QTRY_VERIFY(paints.count >= 2);
        } else {
            QCoreApplication::sendPostedEvents();
            QCOMPARE(paints.count, 0);
            QCOMPARE(edit.text().size(), length);
        }
        hints->setCursorFlashTime(flashTime);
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
