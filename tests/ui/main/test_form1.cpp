// The main window as a person meets it: its state when new, the fields, the calculation
// through the buttons, the menu and the focus.
#include "tests/support/find.h"
#include "tests/support/modalbox.h"
#include "tests/support/pagecatalogue.h"
#include "tests/support/testmain.h"
#include "tests/support/windows.h"
#include "toolkit/widgets/digitedit.h"
#include "ui/main/form1.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <memory>

using varnholt::testsupport::AddPageCatalogueRows;
using varnholt::testsupport::BoxAnswer;
using varnholt::testsupport::Find;
using varnholt::testsupport::kErrorBoxTail;
using varnholt::testsupport::ProgramWindows;
using varnholt::ui::Form1;

namespace {
// The text Label11 shows until a calculation replaces it. The pieces are joined as adjacent
// literals, so VARNHOLT_CONTACT_EMAIL has to expand to a string literal.
const QString kContactNotice =
    QStringLiteral("Testversion: Fehlerberichte an " VARNHOLT_CONTACT_EMAIL "\n"
                   "Berechnungen auf eigene Gefahr");

// Reads the WindowText role, the one a label paints its text with. The cases compare it before and
// after a click to tell whether a calculation recoloured the result line.
QColor TextColour(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

// Replaces the field's text: digits are typed, anything else is pasted.
void Enter(varnholt::toolkit::DigitEdit* field, const QString& text) {
    // Selecting everything first makes the single Backspace empty the field, whatever it held. The
    // text then goes in through key events, so it passes the field's own input handling as a
    // person's input would.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // all_of is true for an empty text, so Enter with "" types nothing and leaves the field empty.
    // A text such as "-100" or "$320" holds a character that the field drops when typed, and so it
    // takes the clipboard way.
    const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    if (digits) {
        QTest::keyClicks(field, text);
    } else {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
}

// The menu tree, one line per entry, indented by depth: object name, caption, and any
// shortcut.
void Describe(const QList<QAction*>& actions, int depth, QStringList& lines) {
    // Writes an entry before its submenu's entries, so the lines stand in the order the menu shows
    // them. Each level adds two blanks: MenuItem8 lies at depth 2 and starts after four. Nothing
    // is filtered out, so a separator would add a line too.
    for (QAction* action : actions) {
        QMenu* submenu = action->menu();
        // For an entry that opens a submenu the name comes from the QMenu, not from the action
        // that stands for it in the parent menu.
        const QString name = submenu != nullptr ? submenu->objectName() : action->objectName();
        QString line = QString(depth * 2, u' ') + name + u' ' + action->text();
        // The tree expected in menuTree has no bracketed part, so an entry that gains a shortcut
        // makes that case fail.
        if (!action->shortcut().isEmpty()) {
            line += " [" + action->shortcut().toString() + "]";
        }
        lines << line;
        if (submenu != nullptr) {
            Describe(submenu->actions(), depth + 1, lines);
        }
    }
}
// The two boxes a calculation can open.
enum class Box { Notice, Error };

} // namespace

// Lets a Box travel through the test table, which keeps its cells as Qt meta types, for
// addColumn<Box> and QFETCH. The macro specialises a Qt template, so it stands outside the unnamed
// namespace and ahead of the first use.
Q_DECLARE_METATYPE(Box)

class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    // Every case starts from the program's start: fresh windows, the main one on screen.
    void init() {
        // Comes before every use of Form1 in the case. QtTest calls init before each data row as
        // well as before each test function, so no row sees the text, colours or button states
        // another row left behind.
        windows_ = std::make_unique<ProgramWindows>();
        QCOMPARE(varnholt::toolkit::Application::Instance()->MainForm(), Form1);
        // Checked before the window is shown, because a window manager may place a window
        // elsewhere once it is on screen.
        QCOMPARE(Form1->pos(), QPoint(298, 136));
        QVERIFY(ProgramWindows::ShowMainWindow());
    }

    void cleanup() {
        // The windows go first, since the check after it would otherwise find those of the case
        // itself. QtTest calls cleanup after a failed case too, so a failure does not leave its
        // windows to the next one.
        windows_.reset();
        VARNHOLT_VERIFY_NO_WINDOW_LEFT();
    }

    void newWindow() {
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Varnholt"));
        QCOMPARE(Form1->centralWidget()->size(), QSize(480, 436));
        // The menu bar lies inside the window, and the 480 x 436 area begins directly beneath it.
        QCOMPARE(Form1->centralWidget()->y(), Form1->menuBar()->height());
        QCOMPARE(Find<QLabel>(Form1, "Label11")->text(), kContactNotice);
        // Until the first calculation the line has the application's ordinary text colour. Green
        // and red come only with a result, as calculateResult checks.
        QCOMPARE(TextColour(Find<QLabel>(Form1, "Label11")),
                 QApplication::palette().color(QPalette::WindowText));
        QVERIFY(Find<QLabel>(Form1, "Label11")->autoFillBackground());
        for (const char* name : {"Label3", "Label6", "Label9"}) {
            QCOMPARE(TextColour(Find<QLabel>(Form1, name)), QColor(0, 0, 255));
        }
        auto* banner = Find<QLabel>(Form1, "Label12");
        // Depends on running early: the greeting hides the banner on the third tick of Timer1,
        // which is about three seconds with the interval checked below.
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->text(), QStringLiteral("Katzenkopf ?"));
        QVERIFY(banner->autoFillBackground());
        QCOMPARE(banner->palette().color(QPalette::Window), QColor(199, 139, 212));
        QCOMPARE(banner->alignment(), Qt::AlignCenter);
        // It lies over the heading and the drawing.
        for (const char* name : {"Label1", "Image1"}) {
            const QRect covered = Find<QWidget>(Form1, name)->geometry();
            QVERIFY(banner->geometry().contains(covered));
            // childAt returns the topmost visible child at a point, so this proves the stacking
            // order. The geometry check above it would also pass with the banner underneath.
            QCOMPARE(Form1->centralWidget()->childAt(covered.center()), banner);
        }
        auto* timer = Find<QTimer>(Form1, "Timer1");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        // grab() further down renders the label by itself, so the banner lying over it does not
        // get into the picture.
        auto* image = Find<QLabel>(Form1, "Image1");
        // Drawn at the size it is shown, not stretched: on screen only pure white, black and
        // dark blue.
        const QImage shown = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // grab() delivers physical pixels. On a screen with a device pixel ratio of 2 the picture
        // is 900 x 384.
        QCOMPARE(shown.size(), QSize(450, 192) * image->devicePixelRatio());
        int black = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb colour = shown.pixel(x, y);
                // Smooth scaling would blend neighbouring pixels into in-between shades, and a
                // single one of those fails here. The RGB32 format gives every pixel full alpha,
                // as qRgb does, so whole values can be compared.
                QVERIFY2(colour == qRgb(255, 255, 255) || colour == qRgb(0, 0, 0) ||
                             colour == qRgb(17, 5, 170),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                black += colour == qRgb(0, 0, 0) ? 1 : 0;
            }
        }
        // An entirely white picture would pass the colour check. At a ratio of 1 there are 450 *
        // 192 = 86400 pixels, so the drawing needs a little over one percent of black.
        QVERIFY(black > 1000);
    }

    // The layout's geometry is not restated here, only what the window does with it: labels
    // that take the size of their text keep their place, and a larger window moves and
    // stretches nothing.
    void sizedToText_data() {
        // The position is where the layout puts the label, and the box is the upper limit for its
        // size, not the size expected.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QSize>("box");
        // clang-format off
        QTest::newRow("Stabstärke") << "Label2" << QPoint(8, 272) << QSize(62, 18);
        QTest::newRow("(S)") << "Label3" << QPoint(80, 272) << QSize(22, 22);
        QTest::newRow("Stababstand") << "Label5" << QPoint(256, 271) << QSize(68, 18);
        QTest::newRow("Innenmaß Ramen") << "Label8" << QPoint(8, 296) << QSize(92, 18);
        QTest::newRow("mm") << "Label10" << QPoint(224, 296) << QSize(24, 19);
        // clang-format on
    }
    void sizedToText() {
        QFETCH(QString, name);
        QFETCH(QPoint, position);
        QFETCH(QSize, box);
        // Sized to its text, which fits the designed box; set a little lower at most, onto the
        // baseline of its row.
        auto* label = Find<QLabel>(Form1, qPrintable(name));
        // Only the height on the row may shift. Label3, designed at (80, 272), has to stand at x =
        // 80 exactly, with y anywhere from 272 to 278.
        QCOMPARE(label->x(), position.x());
        QVERIFY2(label->y() >= position.y() && label->y() <= position.y() + 6,
                 qPrintable(QString::number(label->y())));
        // The label has to be exactly as large as its text asks for. The next check then makes
        // sure that this still fits the designed box.
        QCOMPARE(label->size(), label->sizeHint());
        QVERIFY2(label->width() <= box.width() && label->height() <= box.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(label->width()).arg(label->height())));
    }

    void growingWindowMovesNothing() {
        QMap<QString, QRect> before;
        // The geometries are keyed by object name, so each child needs a name of its own. Two
        // children sharing a name would share one entry, and the one stored first would be
        // compared with the other's place.
        for (const QWidget* widget : Form1->centralWidget()->findChildren<QWidget*>()) {
            before.insert(widget->objectName(), widget->geometry());
        }
        Form1->resize(Form1->size() + QSize(200, 150));
        for (const QWidget* widget : Form1->centralWidget()->findChildren<QWidget*>()) {
            QCOMPARE(widget->geometry(), before.value(widget->objectName()));
        }
    }

    // A sample of the layout's fonts: the face as the layout names it, the character height
    // in pixels that the window sets up from the layout, and bold.
    void fonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("bold");
        // clang-format off
        QTest::newRow("heading") << "Label1" << "Balcony Angels" << 48 << false;
        QTest::newRow("(S)") << "Label3" << "@Bangwool" << 16 << true;
        QTest::newRow("banner") << "Label12" << "@Noto Sans CJK JP Black" << 27 << false;
        // clang-format on
    }
    void fonts() {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, pixelHeight);
        QFETCH(bool, bold);
        const QWidget* widget = Form1->findChild<QWidget*>(name);
        QVERIFY2(widget != nullptr, qPrintable(name));
        const QFont font = widget->font();
        // A face that is missing gives way to an installed one, set no larger than designed, so
        // that the text fits its box; never squeezed.
        if (QFontDatabase::hasFamily(family)) {
            // value(0) gives an empty string when the font lists no family, so the comparison
            // fails instead of reading past the end of the list.
            QCOMPARE(font.families().value(0), family);
            QCOMPARE(font.pixelSize(), pixelHeight);
        } else {
            // With a substitute face in use, the widget still carries the layout's face name in
            // this property. QFontInfo on the next line tells which family the font really
            // resolves to.
            QCOMPARE(widget->property("designedFamily").toString(), family);
            QVERIFY(QFontDatabase::hasFamily(QFontInfo(font).family()));
            // The lower limit is three quarters of the design, written with integers: 48 allows 36
            // to 48, and 27 allows 21 to 27, since 20 * 4 = 80 falls short of 81. A font sized in
            // points reports a pixel size of -1 and fails as well.
            QVERIFY2(font.pixelSize() <= pixelHeight && font.pixelSize() * 4 >= pixelHeight * 3,
                     qPrintable(QString::number(font.pixelSize())));
        }
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.stretch(), int(QFont::AnyStretch));
    }

    void rowsStandOnOneBaseline_data() {
        QTest::addColumn<QStringList>("labels");
        // Each row lists its labels from left to right. Their fonts differ, so equal y values
        // would not put the texts on one line.
        QTest::newRow("S and A") << QStringList{"Label2", "Label3", "Label4",
                                                "Label5", "Label6", "Label7"};
        QTest::newRow("G") << QStringList{"Label8", "Label9", "Label10"};
    }
    void rowsStandOnOneBaseline() {
        QFETCH(QStringList, labels);
        // The sum is the baseline as long as the label is just as high as its text, with no spare
        // height above it. For example, a label at y = 272 with an ascent of 17 has its baseline
        // at 289, so a neighbour with an ascent of 13 has to stand at y = 276.
        const auto baseline = [](const QLabel* label) {
            return label->y() + label->fontMetrics().ascent();
        };
        const int first = baseline(Find<QLabel>(Form1, qPrintable(labels.first())));
        for (const QString& name : labels) {
            QCOMPARE(baseline(Find<QLabel>(Form1, qPrintable(name))), first);
        }
    }

    void buttonTextsFitTheirButtons_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Berechnen") << "ToggleBox1";
        QTest::newRow("Felder löschen") << "ToggleBox2";
    }
    void buttonTextsFitTheirButtons() {
        QFETCH(QString, name);
        // Clear of both edges, with room for the button's frame.
        const auto* button = Find<QPushButton>(Form1, qPrintable(name));
        const int text = button->fontMetrics().horizontalAdvance(button->text());
        // The 8 pixels are for both sides together, so a text 60 pixels wide needs a button of at
        // least 68.
        QVERIFY2(text + 8 <= button->width(), qPrintable(QString::number(text)));
        QCOMPARE(button->font().stretch(), int(QFont::AnyStretch));
    }

    void fieldsTakeTypedDigitsAndPastedText() {
        auto* field = Find<varnholt::toolkit::DigitEdit>(Form1, "Edit1");
        // Typing is filtered character by character: the letter, the comma and the minus are
        // dropped, and the digits around them stay.
        QTest::keyClicks(field, "1a2,-3");
        QCOMPARE(field->text(), QStringLiteral("123"));
        // Pasting is not filtered, and the text goes in at the cursor, which stands after the
        // typed 3. Enter relies on this to bring signs, blanks and letters into a field.
        QGuiApplication::clipboard()->setText(QStringLiteral(" -x,5"));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("123 -x,5"));
    }

    // A result: the line in its colour, G as the calculation normalised it, no box.
    void calculateResult_data() {
        // The columns s, a and g go into Edit1, Edit2 and Edit3. The gap is what the bars leave of
        // G, spread over one space more than there are bars: (1000 - 7 * 12) / 8 = 114.5. In each
        // row the count is the smallest whose gap does not exceed A; six bars would leave 928 / 7,
        // about 132.6, which is above 120.
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("g");
        QTest::addColumn<QString>("gAfter");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QColor>("colour");
        const QColor green(0, 128, 0);
        const QColor red(255, 0, 0);
        // clang-format off
        QTest::newRow("7 bars at 114,5 in green") << "12" << "120" << "1000" << "1000" << "7 Stäbe mit einen Abstand von 114,5mm" << green;
        // 3001 / 25 = 120.04, as bars of width 0 take nothing away. The gap is below this row's A
        // of 125 and the line is red all the same, so exceeding A is not what decides the colour.
        QTest::newRow("a gap of 120.04 shows 120,0 in red") << "0" << "125" << "3001" << "3001" << "24 Stäbe mit einen Abstand von 120,0mm" << red;
        // (800 - 6 * 12) / 7 = 104, the same result as for "800". Only the text in Edit3 changes.
        QTest::newRow("leading zeros of G are dropped") << "12" << "120" << "0800" << "800" << "6 Stäbe mit einen Abstand von 104,0mm" << green;
        QTest::newRow("a pasted sign of G is dropped") << "12" << "120" << "+800" << "800" << "6 Stäbe mit einen Abstand von 104,0mm" << green;
        // clang-format on
    }
    void calculateResult() {
        QFETCH(QString, s);
        QFETCH(QString, a);
        QFETCH(QString, g);
        QFETCH(QString, gAfter);
        QFETCH(QString, line);
        QFETCH(QColor, colour);
        Enter(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit1"), s);
        Enter(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit2"), a);
        Enter(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit3"), g);
        auto* result = Find<QLabel>(Form1, "Label11");
        // Stands before the click because a modal box would hold the click up until somebody
        // answers it. It turns an unexpected box into a failed check instead of a case that hangs.
        const BoxAnswer answer(QStringLiteral("OK"));
        // A box would open and be answered inside the click.
        QTest::mouseClick(Find<QPushButton>(Form1, "ToggleBox1"), Qt::LeftButton);
        QVERIFY(!answer.seen().shown);
        // S and A stay as they were entered; only G is written back by the calculation.
        QCOMPARE(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit1")->text(), s);
        QCOMPARE(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit2")->text(), a);
        QCOMPARE(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit3")->text(), gAfter);
        QCOMPARE(result->text(), line);
        QCOMPARE(TextColour(result), colour);
    }

    // No result: a notice or an error box, G as far as the calculation got, the line as it was.
    void calculateBox_data() {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("g");
        QTest::addColumn<Box>("box");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("gAfter");
        // Joined from three pieces, because inside one literal a \0 followed by the digit 2 would
        // be read as the single octal escape \02.
        const QString withNul = QStringLiteral("1") + QChar(u'\0') + QStringLiteral("2");
        // clang-format off
        QTest::newRow("an empty field is a notice") << "" << "120" << "1000" << Box::Notice << "Bitte ALLE Felder aufüllen" << "1000";
        // The limit itself counts as too large: A equal to G already brings the notice.
        QTest::newRow("A not smaller than G is a notice") << "12" << "1000" << "1000" << Box::Notice << "Der Stababstand mus kleiner sein als das Rahmen Innenmaß" << "1000";
        // With these numbers the gap for n bars is (300 - 100 * n) / (n + 1), which equals -100 +
        // 400 / (n + 1). It comes ever closer to A = -100 but never reaches it, so no count of
        // bars fits.
        QTest::newRow("a search without end is a notice, after G is normalised") << "100" << "-100" << "0300" << Box::Notice << "Für diese Maße gibt es keine Stabzahl" << "300";
        // Two blanks are not an empty field, so this is the error about a number and not the
        // notice about filling in the fields.
        QTest::newRow("blanks are not a number") << "  " << "120" << "1000" << Box::Error << "\"  \" is an invalid integer." + kErrorBoxTail << "1000";
        QTest::newRow("a pasted NUL character is kept in the message") << withNul << "120" << "1000" << Box::Error << "\"" + withNul + "\" is an invalid integer." + kErrorBoxTail << "1000";
        // The message speaks of a float where the rows for S speak of an integer, so the two
        // fields are read as different kinds of number. G could not be read here, and its text
        // stays untouched.
        QTest::newRow("a hexadecimal G is no decimal number") << "12" << "120" << "$320" << Box::Error << "\"$320\" is an invalid float." + kErrorBoxTail << "$320";
        // A calculation that ends in an error may already have rewritten G: "0800" has become
        // "800" by the time the division fails.
        QTest::newRow("G is normalised before A = 0 fails") << "12" << "0" << "0800" << Box::Error << "Division by zero." + kErrorBoxTail << "800";
        // clang-format on
    }
    void calculateBox() {
        QFETCH(QString, s);
        QFETCH(QString, a);
        QFETCH(QString, g);
        QFETCH(Box, box);
        QFETCH(QString, boxText);
        QFETCH(QString, gAfter);
        Enter(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit1"), s);
        Enter(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit2"), a);
        Enter(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit3"), g);
        auto* result = Find<QLabel>(Form1, "Label11");
        // On a fresh window this is the contact notice in the ordinary colour. Taking both values
        // before the click shows later that a calculation without a result leaves the line alone.
        const QString lineBefore = result->text();
        const QColor colourBefore = TextColour(result);
        const BoxAnswer answer(QStringLiteral("OK"));
        QTest::mouseClick(Find<QPushButton>(Form1, "ToggleBox1"), Qt::LeftButton);
        // Waits for the box, so one that appears shortly after the click still counts.
        QTRY_VERIFY(answer.seen().shown);
        // The icon tells the two kinds apart: an error box has the critical icon, a notice has
        // none.
        QCOMPARE(answer.seen().icon,
                 box == Box::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
        QCOMPARE(answer.seen().text, boxText);
        // No modal window may remain open, so the box has really been closed by its answer.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit1")->text(), s);
        QCOMPARE(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit2")->text(), a);
        QCOMPARE(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit3")->text(), gAfter);
        QCOMPARE(result->text(), lineBefore);
        QCOMPARE(TextColour(result), colourBefore);
    }

    // A pasted field of a megabyte: the error box quotes it with its start and its end, and the
    // field keeps all of it.
    void hugePastedFieldIsQuotedShortened() {
        // Ten digits repeated 100,000 times make a million characters. Of the whole text the
        // message shows the first 59 characters, an ellipsis and the last 37, which are 36 digits
        // and the closing x: 97 characters in place of 1,000,001.
        const QString digits = QStringLiteral("0123456789").repeated(100'000);
        // The x does two things: the text is no longer a valid number, and Enter pastes it in one
        // go instead of typing a million keys.
        const QString pasted = digits + "x";
        Enter(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit1"), pasted);
        Enter(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit2"), "120");
        Enter(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit3"), "1000");
        const BoxAnswer answer(QStringLiteral("OK"));
        QTest::mouseClick(Find<QPushButton>(Form1, "ToggleBox1"), Qt::LeftButton);
        QTRY_VERIFY(answer.seen().shown);
        // The box may break the long run of digits with invisible zero-width spaces.
        QCOMPARE(QString(answer.seen().text).remove(QChar(0x200B)),
                 "\"" + digits.left(59) + "…" + digits.right(36) + "x\" is an invalid integer." +
                     kErrorBoxTail);
        QCOMPARE(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit1")->text(), pasted);
    }

    // Every click flips the button and runs its handler once, whichever way it flips.
    void everyClickCalculates() {
        auto* button = Find<QPushButton>(Form1, "ToggleBox1");
        const bool pressedBefore = button->isChecked();
        // All the clicks meet a window whose fields were never filled, so the notice about empty
        // fields is the sign that the handler ran.
        for (int click = 1; click <= 3; ++click) {
            // A new answer for each round, so that the box seen in the round before cannot pass
            // for this one.
            const BoxAnswer answer(QStringLiteral("OK"));
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_VERIFY(answer.seen().shown);
            QCOMPARE(answer.seen().text, QStringLiteral("Bitte ALLE Felder aufüllen"));
            // Clicks 1 and 3 leave the button flipped, and click 2 brings it back to where it
            // started.
            QCOMPARE(button->isChecked(), click % 2 == 1 ? !pressedBefore : pressedBefore);
        }
        const BoxAnswer answer(QStringLiteral("OK"));
        button->setFocus();
        // The space bar is the fourth flip after three clicks, so the button ends in its first
        // state. It has to calculate just as a mouse click does.
        QTest::keyClick(button, Qt::Key_Space);
        QTRY_VERIFY(answer.seen().shown);
        QCOMPARE(button->isChecked(), pressedBefore);
    }

    void clearFieldsKeepsTheResult() {
        Enter(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit1"), "12");
        Enter(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit3"), "1000");
        // 150 differs from the 120 that clearing puts into this field, so the reset can be seen.
        Enter(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit2"), "150");
        QTest::mouseClick(Find<QPushButton>(Form1, "ToggleBox1"), Qt::LeftButton);
        auto* result = Find<QLabel>(Form1, "Label11");
        const QString line = result->text();
        const QColor colour = TextColour(result);
        // Six bars leave (1000 - 6 * 12) / 7, about 132.6 mm, which is shown in red. With a colour
        // other than the starting one, the later comparison can tell a kept result from a line set
        // back to its first state.
        QCOMPARE(colour, QColor(255, 0, 0));
        auto* clear = Find<QPushButton>(Form1, "ToggleBox2");
        const bool pressedBefore = clear->isChecked();
        QTest::mouseClick(clear, Qt::LeftButton);
        // Clearing empties S and G but sets A to 120, so a person has only two fields to fill in
        // again.
        QCOMPARE(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit1")->text(), QString());
        QCOMPARE(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit2")->text(), QStringLiteral("120"));
        QCOMPARE(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit3")->text(), QString());
        QCOMPARE(result->text(), line);
        QCOMPARE(TextColour(result), colour);
        QCOMPARE(clear->isChecked(), !pressedBefore);
    }

    void menuTree() {
        QStringList lines;
        Describe(Find<QMenuBar>(Form1, "MainMenu1")->actions(), 0, lines);
        // Order, nesting and captions are compared letter for letter, so the spellings here have
        // to be exactly those the menu shows.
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
        VARNHOLT_TRIGGER(Form1, entry);
        // Checked without waiting: the box has to open and be answered while the entry is being
        // triggered.
        QVERIFY(answer.seen().shown);
        QCOMPARE(answer.seen().text, "Unable to open file \"" + path + "\"." + kErrorBoxTail);
    }

    // The window of a fresh start has S in focus.
    void focusAndTabOrder() {
        // QApplication has no focus widget while none of its windows is active, so the case waits
        // for the activation before it asks for one.
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTRY_COMPARE(QApplication::focusWidget(), Find<QWidget>(Form1, "Edit1"));
        QStringList order;
        // The name is noted before Tab is pressed, so the fifth Tab leaves the last button. The
        // check after the list shows that it leads back to Edit1 and the order is a closed circle.
        for (int step = 0; step < 5; ++step) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, QStringList({"Edit1", "Edit2", "Edit3", "ToggleBox1", "ToggleBox2"}));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit1"));
    }

private:
    // Filled in init and emptied in cleanup, so it lives for one case or data row. Pointers that a
    // case gets from Find belong to these windows and must not be kept beyond it.
    std::unique_ptr<ProgramWindows> windows_;
};

VARNHOLT_TEST_MAIN(TestForm1)

#include "test_form1.moc"
