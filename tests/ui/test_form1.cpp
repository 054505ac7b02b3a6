// The main window as a person meets it: its state when new, the fields, the calculation
// through the buttons, the menu and the focus.
#include "tests/support/find.h"
#include "tests/support/modalbox.h"
#include "tests/support/pagecatalogue.h"
#include "tests/support/testmain.h"
#include "ui/info/form2.h"
#include "ui/main/form1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

using varnholt::testsupport::BoxAnswer;
using varnholt::testsupport::Find;
using varnholt::testsupport::kErrorBoxTail;

namespace {
// VARNHOLT_CONTACT_EMAIL has to expand to a string literal, since it is joined to its neighbours
// at compile time. The text is what Label11 holds until a calculation replaces it, so it can only
// be compared before the first successful one.
const QString Notice = QStringLiteral("Testversion: Fehlerberichte an " VARNHOLT_CONTACT_EMAIL "\n"
                                      "Berechnungen auf eigene Gefahr");

// Reads the colour from the widget's palette rather than from painted pixels, so it needs no
// rendering and can be compared exactly.
QColor TextColour(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

// Replaces the field's text: digits are typed, anything else is pasted.
void Enter(QLineEdit* field, const QString& text) {
    // Selecting everything first makes the single Backspace empty the field whatever its length;
    // on an empty field it changes nothing.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // An empty text counts as digits, because all_of is true for an empty range. It then goes to
    // keyClicks, which has nothing to type, and the field stays empty.
    const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    if (digits) {
        QTest::keyClicks(field, text);
    } else {
        // The fields drop typed characters that are not digits, so values such as "-100", "+800"
        // or "$320" get in only by pasting. This overwrites the clipboard of the application.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
}

// The menu tree, one line per entry, indented by depth: object name, caption, and any
// shortcut.
void Describe(const QList<QAction*>& actions, int depth, QStringList& lines) {
    // Each entry's line is added before its submenu is entered, so the list reads from top to
    // bottom as the open menu would. No entry is skipped: an added separator would get a line too
    // and change the result.
    for (QAction* action : actions) {
        QMenu* submenu = action->menu();
        // An entry that opens a submenu is named after the QMenu object, a plain entry after its
        // QAction.
        const QString name = submenu != nullptr ? submenu->objectName() : action->objectName();
        QString line = QString(depth * 2, u' ') + name + u' ' + action->text();
        if (!action->shortcut().isEmpty()) {
            line += " [" + action->shortcut().toString() + "]";
        }
        lines << line;
        if (submenu != nullptr) {
            Describe(submenu->actions(), depth + 1, lines);
        }
    }
}
} // namespace

// All tests work on the one Form1 that initTestCase creates. Qt Test runs the slots in the order
// they are declared and calls init() before every test and every data row, but init() resets only
// the three fields. The result line, its colour, the pressed state of the buttons and the focus
// carry over, so tests read those first and compare against what they found.
class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    // The position is compared before show(), because a window manager may move the window once it
    // is on screen. Form2 must exist before ShowPagesIn takes a reference to it. Waiting for
    // exposure matters because the tests that follow check visibility and send clicks and keys.
    void initTestCase() {
        auto* application = varnholt::toolkit::Application::Instance();
        application->CreateForm(Form1);
        QCOMPARE(application->MainForm(), Form1);
        QCOMPARE(Form1->pos(), QPoint(298, 136));
        application->CreateForm(Form2);
        Form1->ShowPagesIn(*Form2);
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }

    // Sets the texts directly, past the filter for typed characters. An empty Edit1 is also what
    // everyClickCalculates relies on to get its notice, and 120 is the value ToggleBox2 puts back
    // into Edit2.
    void init() {
        Find<QLineEdit>(Form1, "Edit1")->clear();
        Find<QLineEdit>(Form1, "Edit2")->setText(QStringLiteral("120"));
        Find<QLineEdit>(Form1, "Edit3")->clear();
    }

    // Has to stay the first test. The banner goes away at the timer's third tick, about three
    // seconds after the start, and the first calculation replaces the text and colour of Label11.
    void newWindow() {
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Varnholt"));
        // The 480 by 436 pixels are the area below the menu bar; the window as a whole is taller
        // by the bar's height.
        QCOMPARE(Form1->centralWidget()->size(), QSize(480, 436));
        QCOMPARE(Form1->centralWidget()->y(), Form1->menuBar()->height());
        QCOMPARE(Find<QLabel>(Form1, "Label11")->text(), Notice);
        QCOMPARE(TextColour(Find<QLabel>(Form1, "Label11")),
                 QApplication::palette().color(QPalette::WindowText));
        QVERIFY(Find<QLabel>(Form1, "Label11")->autoFillBackground());
        for (const char* name : {"Label3", "Label6", "Label9"}) {
            QCOMPARE(TextColour(Find<QLabel>(Form1, name)), QColor(0, 0, 255));
        }
        auto* banner = Find<QLabel>(Form1, "Label12");
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->text(), QStringLiteral("Katzenkopf ?"));
        // Without the filled background the Window colour compared next would not be painted, and
        // the heading and drawing would show through.
        QVERIFY(banner->autoFillBackground());
        QCOMPARE(banner->palette().color(QPalette::Window), QColor(199, 139, 212));
        QCOMPARE(banner->alignment(), Qt::AlignCenter);
        // It lies over the heading and the drawing.
        for (const char* name : {"Label1", "Image1"}) {
            // childAt returns the topmost visible child at a point, so this fails if the banner is
            // hidden or lies underneath. For Label1 at (8, 16) sized 448 by 48 the point is (231,
            // 39), well inside the banner, which spans 8 to 471 across and 1 to 256 down.
            const QRect covered = Find<QWidget>(Form1, name)->geometry();
            QVERIFY(banner->geometry().contains(covered));
            QCOMPARE(Form1->centralWidget()->childAt(covered.center()), banner);
        }
        auto* timer = Find<QTimer>(Form1, "Timer1");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        auto* image = Find<QLabel>(Form1, "Image1");
        // The picture is 376 by 160 pixels but its label measures 450 by 192, so it fills the
        // label only when scaled.
        QVERIFY(image->hasScaledContents());
        QCOMPARE(image->pixmap().size(), QSize(376, 160));
    }

    // Rows marked sizedToText have only their position compared. Their width and height are kept
    // in the table but not checked, because the size of a caption depends on the fonts of the
    // machine.
    void componentBounds_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<bool>("sizedToText");
        QTest::newRow("Edit2") << "Edit2" << QRect(360, 270, 64, 21) << false;
        QTest::newRow("Edit3") << "Edit3" << QRect(144, 296, 72, 21) << false;
        QTest::newRow("Edit1") << "Edit1" << QRect(144, 269, 72, 21) << false;
        QTest::newRow("Image1") << "Image1" << QRect(8, 64, 450, 192) << false;
        QTest::newRow("Label1") << "Label1" << QRect(8, 16, 448, 48) << false;
        QTest::newRow("Label2") << "Label2" << QRect(8, 272, 62, 18) << true;
        QTest::newRow("Label3") << "Label3" << QRect(80, 272, 22, 22) << true;
        QTest::newRow("Label4") << "Label4" << QRect(224, 272, 24, 19) << true;
        QTest::newRow("Label5") << "Label5" << QRect(256, 271, 68, 18) << true;
        QTest::newRow("Label6") << "Label6" << QRect(328, 269, 24, 22) << true;
        QTest::newRow("Label7") << "Label7" << QRect(432, 270, 24, 19) << true;
        QTest::newRow("Label8") << "Label8" << QRect(8, 296, 92, 18) << true;
        QTest::newRow("Label9") << "Label9" << QRect(104, 293, 23, 22) << true;
        QTest::newRow("Label10") << "Label10" << QRect(224, 296, 24, 19) << true;
        QTest::newRow("Label11") << "Label11" << QRect(8, 328, 464, 40) << false;
        QTest::newRow("ToggleBox1") << "ToggleBox1" << QRect(384, 400, 75, 25) << false;
        QTest::newRow("ToggleBox2") << "ToggleBox2" << QRect(8, 400, 90, 25) << false;
        QTest::newRow("Label12, one pixel lower than designed")
            << "Label12" << QRect(8, 1, 464, 256) << false;
    }
    void componentBounds() {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        QFETCH(bool, sizedToText);
        auto* widget = Form1->findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        // A caption must be exactly as large as its own text asks for; the other widgets must
        // match the table to the pixel.
        if (sizedToText) {
            QCOMPARE(widget->pos(), bounds.topLeft());
            QCOMPARE(widget->size(), widget->sizeHint());
        } else {
            QCOMPARE(widget->geometry(), bounds);
        }
        // Enlarging the window moves and stretches nothing.
        const QRect before = widget->geometry();
        Form1->resize(Form1->size() + QSize(200, 150));
        QCOMPARE(widget->geometry(), before);
        // Puts back the size that newWindow checks, since the next row and the later tests use the
        // same window.
        Form1->SetClientSize(480, 436);
    }

    // The families are the names asked for, with the leading @ as part of the name. QFont keeps
    // them even where the font is not installed, so the rows hold on a machine without these
    // fonts.
    void fonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("bold");
        QTest::newRow("heading") << "Label1"
                                 << "Balcony Angels" << 48 << false;
        QTest::newRow("Stabstärke") << "Label2"
                                    << "@Bangwool" << 13 << false;
        QTest::newRow("(S)") << "Label3"
                             << "@Bangwool" << 16 << true;
        QTest::newRow("mm") << "Label4"
                            << "@Noto Sans CJK JP DemiLight" << 13 << false;
        QTest::newRow("Stababstand") << "Label5"
                                     << "@Bangwool" << 13 << false;
        QTest::newRow("(A)") << "Label6"
                             << "@Bangwool" << 16 << true;
        QTest::newRow("Innenmaß Ramen") << "Label8"
                                        << "@Bangwool" << 13 << false;
        QTest::newRow("(G)") << "Label9"
                             << "@Bangwool" << 16 << true;
        QTest::newRow("banner") << "Label12"
                                << "@Noto Sans CJK JP Black" << 27 << false;
    }
    void fonts() {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, pixelHeight);
        QFETCH(bool, bold);
        const QFont font = Form1->findChild<QWidget*>(name)->font();
        // value(0) gives an empty string for an empty list, so a font without a family fails the
        // comparison instead of stopping the program.
        QCOMPARE(font.families().value(0), family);
        // pixelSize() is -1 for a font set in points, so this also demands that the height was
        // given in pixels.
        QCOMPARE(font.pixelSize(), pixelHeight);
        QCOMPARE(font.bold(), bold);
    }

    // Of the typed "1a2,-3" only 1, 2 and 3 get through, while the paste is taken whole and lands
    // at the cursor behind them. The calculation must therefore cope with any text, which is why
    // calculate_data has rows with blanks, signs and a NUL.
    void fieldsTakeTypedDigitsAndPastedText() {
        auto* field = Find<QLineEdit>(Form1, "Edit1");
        QTest::keyClicks(field, "1a2,-3");
        QCOMPARE(field->text(), QStringLiteral("123"));
        QGuiApplication::clipboard()->setText(QStringLiteral(" -x,5"));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("123 -x,5"));
    }

    // With n bars the gap is (G - n * S) / (n + 1), and the result is the smallest n whose gap is
    // not above A. For 12, 120 and 1000, six bars leave 928 / 7 = 132.6, which is too wide, and
    // seven leave 916 / 8 = 114.5.
    void calculate_data() {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("g");
        QTest::addColumn<QString>("box"); // "" for none, else "message" or "error"
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("gAfter");
        QTest::addColumn<QString>("line"); // "" when the line keeps its text and colour
        QTest::addColumn<QColor>("colour");
        const QColor green(0, 128, 0);
        const QColor red(255, 0, 0);
        // Joined from pieces so that the NUL counts as a character of a string of length three.
        // The row using it shows that the error message is not cut off there.
        const QString withNul = QStringLiteral("1") + QChar(u'\0') + QStringLiteral("2");
        QTest::newRow("7 bars at 114,5 in green")
            << "12"
            << "120"
            << "1000"
            << ""
            << ""
            << "1000"
            << "7 Stäbe mit einen Abstand von 114,5mm" << green;
        // 3001 / 25 is 120.04. The colour does not depend on A, as this gap is below 125 and still
        // red, nor can it be read from the rounded figure on screen.
        QTest::newRow("a gap of 120.04 shows 120,0 in red")
            << "0"
            << "125"
            << "3001"
            << ""
            << ""
            << "3001"
            << "24 Stäbe mit einen Abstand von 120,0mm" << red;
        QTest::newRow("leading zeros of G are dropped")
            << "12"
            << "120"
            << "0800"
            << ""
            << ""
            << "800"
            << "6 Stäbe mit einen Abstand von 104,0mm" << green;
        QTest::newRow("a pasted sign of G is dropped")
            << "12"
            << "120"
            << "+800"
            << ""
            << ""
            << "800"
            << "6 Stäbe mit einen Abstand von 104,0mm" << green;
        QTest::newRow("an empty field is a notice") << ""
                                                    << "120"
                                                    << "1000"
                                                    << "message"
                                                    << "Bitte ALLE Felder aufüllen"
                                                    << "1000"
                                                    << "" << QColor();
        QTest::newRow("A not smaller than G is a notice")
            << "12"
            << "1000"
            << "1000"
            << "message"
            << "Der Stababstand mus kleiner sein als das Rahmen Innenmaß"
            << "1000"
            << "" << QColor();
        // The gap here is (300 - 100n) / (n + 1), which equals 400 / (n + 1) - 100. It comes ever
        // closer to -100 but never reaches it, so no number of bars fits. A passes the check
        // against G because -100 is smaller than 300.
        QTest::newRow("a search without end is a notice, after G is normalised")
            << "100"
            << "-100"
            << "0300"
            << "message"
            << "Für diese Maße gibt es keine Stabzahl"
            << "300"
            << "" << QColor();
        // Two blanks are not an empty field, so they pass the check for missing input and fail
        // only when converted. S is reported as an invalid integer, whereas G is reported as an
        // invalid float.
        QTest::newRow("blanks are not a number")
            << "  "
            << "120"
            << "1000"
            << "error"
            << "\"  \" is an invalid integer." + kErrorBoxTail << "1000"
            << "" << QColor();
        QTest::newRow("a pasted NUL character is kept in the message")
            << withNul << "120"
            << "1000"
            << "error"
            << "\"" + withNul + "\" is an invalid integer." + kErrorBoxTail << "1000"
            << "" << QColor();
        // G keeps its text here because the conversion fails before anything is written back.
        QTest::newRow("a hexadecimal G is no decimal number")
            << "12"
            << "120"
            << "$320"
            << "error"
            << "\"$320\" is an invalid float." + kErrorBoxTail << "$320"
            << "" << QColor();
        // The field shows 800 although the calculation fails, which fixes the order: G is written
        // back first, then the division by A takes place.
        QTest::newRow("G is normalised before A = 0 fails")
            << "12"
            << "0"
            << "0800"
            << "error"
            << "Division by zero." + kErrorBoxTail << "800"
            << "" << QColor();
    }
    void calculate() {
        QFETCH(QString, s);
        QFETCH(QString, a);
        QFETCH(QString, g);
        QFETCH(QString, box);
        QFETCH(QString, boxText);
        QFETCH(QString, gAfter);
        QFETCH(QString, line);
        QFETCH(QColor, colour);
        Enter(Find<QLineEdit>(Form1, "Edit1"), s);
        Enter(Find<QLineEdit>(Form1, "Edit2"), a);
        Enter(Find<QLineEdit>(Form1, "Edit3"), g);
        auto* result = Find<QLabel>(Form1, "Label11");
        const QString lineBefore = result->text();
        const QColor colourBefore = TextColour(result);
        // Must exist before the click, as the click may open a modal box that waits for this
        // answer.
        const BoxAnswer answer(QStringLiteral("OK"));
        QTest::mouseClick(Find<QPushButton>(Form1, "ToggleBox1"), Qt::LeftButton);
        // When no box is expected, the short wait gives a late one time to open; the check for an
        // active modal widget below would then catch it.
        if (box.isEmpty()) {
            QVERIFY(!answer.seen().shown);
            QTest::qWait(50);
        } else {
            QTRY_VERIFY(answer.seen().shown);
            QCOMPARE(answer.seen().icon,
                     box == "error" ? QMessageBox::Critical : QMessageBox::NoIcon);
            QCOMPARE(answer.seen().text, boxText);
        }
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // Only G may be rewritten by a calculation; S and A must stand exactly as entered, even
        // after an error.
        QCOMPARE(Find<QLineEdit>(Form1, "Edit1")->text(), s);
        QCOMPARE(Find<QLineEdit>(Form1, "Edit2")->text(), a);
        QCOMPARE(Find<QLineEdit>(Form1, "Edit3")->text(), gAfter);
        // An empty line or an invalid colour in the table means unchanged, so a notice or an error
        // must leave the previous result standing.
        QCOMPARE(result->text(), line.isEmpty() ? lineBefore : line);
        QCOMPARE(TextColour(result), colour.isValid() ? colour : colourBefore);
    }

    // Every click flips the button and runs its handler once, whichever way it flips.
    void everyClickCalculates() {
        // With Edit1 empty each run of the handler shows the notice, which serves as proof that it
        // ran. Clicks 1 and 3 leave the button opposite to its starting state, click 2 returns it,
        // and the space key makes the fourth flip, back to the start. Every press gets a new
        // BoxAnswer so that an earlier box cannot count for it.
        auto* button = Find<QPushButton>(Form1, "ToggleBox1");
        const bool pressedBefore = button->isChecked();
        for (int click = 1; click <= 3; ++click) {
            const BoxAnswer answer(QStringLiteral("OK"));
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_VERIFY(answer.seen().shown);
            QCOMPARE(answer.seen().text, QStringLiteral("Bitte ALLE Felder aufüllen"));
            QCOMPARE(button->isChecked(), click % 2 == 1 ? !pressedBefore : pressedBefore);
        }
        const BoxAnswer answer(QStringLiteral("OK"));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QTRY_VERIFY(answer.seen().shown);
        QCOMPARE(button->isChecked(), pressedBefore);
    }

    // A is 150 so that the test can tell changes apart: six bars leave 928 / 7 = 132.6, which is
    // red and so differs from the default colour, and the field must visibly return to 120.
    // Clearing must touch neither the line nor its colour.
    void clearFieldsKeepsTheResult() {
        Enter(Find<QLineEdit>(Form1, "Edit1"), "12");
        Enter(Find<QLineEdit>(Form1, "Edit3"), "1000");
        Enter(Find<QLineEdit>(Form1, "Edit2"), "150");
        QTest::mouseClick(Find<QPushButton>(Form1, "ToggleBox1"), Qt::LeftButton);
        auto* result = Find<QLabel>(Form1, "Label11");
        const QString line = result->text();
        const QColor colour = TextColour(result);
        QCOMPARE(colour, QColor(255, 0, 0));
        auto* clear = Find<QPushButton>(Form1, "ToggleBox2");
        const bool pressedBefore = clear->isChecked();
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>(Form1, "Edit1")->text(), QString());
        QCOMPARE(Find<QLineEdit>(Form1, "Edit2")->text(), QStringLiteral("120"));
        QCOMPARE(Find<QLineEdit>(Form1, "Edit3")->text(), QString());
        QCOMPARE(result->text(), line);
        QCOMPARE(TextColour(result), colour);
        QCOMPARE(clear->isChecked(), !pressedBefore);
    }

    // Compares names, captions, nesting and order in one go. None of the expected lines ends in
    // brackets, so giving an entry a shortcut also fails here.
    void menuTree() {
        QStringList lines;
        Describe(Find<QMenuBar>(Form1, "MainMenu1")->actions(), 0, lines);
        const QStringList expected = {
            "MenuItem3 Datei",
            "  MenuItem19 Anrissmaße…",
            "  MenuItem4 Programm beenden",
            "MenuItem5 Infos",
            "  MenuItem6 Werkstatt",
            "    MenuItem8 Zollrohre",
            "    MenuItem9 Wolfrahmelektroden",
            "    MenuItem17 Vermessingen",
            "    MenuItem18 Rost Oberfäche",
            "  MenuItem7 Sitten und Bräuche",
            "    MenuItem10 Katzenkopf",
            "    MenuItem11 Handwerksgruß",
            "    MenuItem12 Geheime Künste",
            "    MenuItem13 Feierarbend",
            "    MenuItem14 Walz",
            "    MenuItem15 Ohrring",
            "    MenuItem16 Stock in Eisen",
            "MenuItem1 Hilfe",
            "  MenuItem2 Info",
        };
        QCOMPARE(lines, expected);
    }

    // Started where there are no page files, every page entry reports its own path.
    void pageEntriesReportAMissingPage_data() { AddPageCatalogueRows(); }
    void pageEntriesReportAMissingPage() {
        QFETCH(QString, entry);
        QFETCH(QString, path);
        const BoxAnswer answer(QStringLiteral("OK"));
        Form1->findChild<QAction*>(entry)->trigger();
        // Checked without waiting, unlike in calculate(): the box must have been shown by the time
        // trigger() returns.
        QVERIFY(answer.seen().shown);
        QCOMPARE(answer.seen().text, "Unable to open file \"" + path + "\"." + kErrorBoxTail);
    }

    void focusAndTabOrder() {
        // Earlier tests leave the focus on whichever widget they used last. Deactivating the
        // window and clearing its focus widget makes the activation below choose afresh, so Edit1
        // has to be the form's own choice.
        QApplication::setActiveWindow(nullptr);
        if (QWidget* focused = Form1->focusWidget()) {
            focused->clearFocus();
        }
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTRY_COMPARE(QApplication::focusWidget(), Find<QWidget>(Form1, "Edit1"));
        QStringList order;
        // Each name is noted before Tab is pressed, so the fifth press leaves the last button.
        // Ending on Edit1 again shows that the chain closes after these five and has no further
        // stop.
        for (int step = 0; step < 5; ++step) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, QStringList({"Edit1", "Edit2", "Edit3", "ToggleBox1", "ToggleBox2"}));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit1"));
    }
};

// The moc output included below has to come after the class, as the Q_OBJECT class is defined in
// this source file and not in a header.
VARNHOLT_TEST_MAIN(TestForm1)

#include "test_form1.moc"
