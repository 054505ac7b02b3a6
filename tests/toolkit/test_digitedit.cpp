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
#include <QMenu>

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
