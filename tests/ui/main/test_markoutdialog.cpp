// "Datei → Anrissmaße…" as a person meets it: when the entry can be chosen, what the workshop
// sheet shows for a result under the regional settings the test runs with, for every
// reference, for a stair and with a cut list, the messages beside wrong entries, copying,
// printing through the print dialog, and the printed sheets read back from a PDF file.
#include "calc/markout.h"
#include "calc/workshopsheet.h"
#include "tests/support/find.h"
#include "tests/support/modalbox.h"
#include "tests/support/pdftext.h"
#include "tests/support/testmain.h"
#include "tests/support/windows.h"
#include "toolkit/widgets/digitedit.h"
#include "ui/main/form1.h"
#include "ui/main/markoutdialog.h"
#include "ui/main/markoutsheet.h"
#include "ui/main/workshopsketch.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPageLayout>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

using varnholt::testsupport::BoxAnswer;
using varnholt::testsupport::Find;
using varnholt::testsupport::PdfText;
using varnholt::testsupport::ProgramWindows;
using varnholt::testsupport::WhenModal;
using varnholt::ui::Form1;

namespace {

// The decimal separator the regional settings of this run give (set by CTest).
QString Separator() {
    return qEnvironmentVariable("EXPECTED_DECIMAL_SEPARATOR");
}

// "114.5" with this run's separator.
QString Local(QString number) {
    // The parameter is a copy, so the caller's text is left alone. Each dot in it is replaced:
    // with a comma as separator "1 | 114.5 | 120.5" becomes "1 | 114,5 | 120,5". Text with a fixed
    // comma, such as "7,85 kg/dm³" or "0,1 mm", is therefore compared without this helper.
    return number.replace(u'.', Separator());
}

// Pastes into a field of the main window. Select-all and Backspace empty it first, so an empty
// text leaves it empty. The text travels through the clipboard and stays there; a case that later
// checks "Kopieren" has to clear the clipboard first, or it could read back the value entered
// last.
void Enter(const char* field, const QString& text) {
    auto* edit = Find<varnholt::toolkit::DigitEdit>(Form1, field);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// The action is looked up by its object name. findChild gives null when no action has that name,
// and the callers use the result without asking, so a renamed menu entry ends these tests with a
// crash instead of a failed comparison.
QAction* MarkOutEntry() {
    return Form1->findChild<QAction*>(QStringLiteral("MenuItem19"));
}

// Calculates S, A, G through "Berechnen", answering a notice or error box with OK.
void Calculate(const QString& s, const QString& a, const QString& g) {
    Enter("Edit1", s);
    Enter("Edit2", a);
    Enter("Edit3", g);
    // Set up before the click: a box that runs its own event loop holds mouseClick until something
    // closes it, so an answer prepared after the click would come too late.
    const BoxAnswer answer(QStringLiteral("OK"));
    QTest::mouseClick(Find<QPushButton>(Form1, "ToggleBox1"), Qt::LeftButton);
    // Two outcomes end the wait: a box was shown, or the result line speaks of bars. A failed
    // check in this helper returns from the helper, not from the test function that called it.
    QTRY_VERIFY(answer.seen().shown ||
                Find<QLabel>(Form1, "Label11")->text().contains(QStringLiteral("Stäbe")));
    // The box has to be gone before the caller goes on, because a modal box still open would keep
    // input from the main window and would be taken for the dialog that a case opens next.
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
}

// What the dialog showed.
struct SeenDialog {
    QString title;
    QStringList summary; // "caption value"
    QStringList rows;    // cells joined by " | "
    QStringList columns;
    QString caption;
    QString notice; // empty when hidden
    bool tableShown = false;
    // Look leaves this field, clipboard, stillOpen and copyReleased at their defaults. They depend
    // on keys pressed or buttons clicked, so the case that does so fills them in itself.
    QStringList focusChain;
    QStringList buttons;
    QString clipboard;
    bool stillOpen = false;
    bool copyReleased = false;
};

// Copies what the dialog shows into plain values while it is open. The checks run after it has
// closed, when its widgets may be gone, so no pointer into the dialog may be kept. It reads
// whatever the widgets hold at this moment, so it is called after the entries are made.
SeenDialog Look(QDialog* dialog) {
    SeenDialog seen;
    seen.title = dialog->windowTitle();
    auto* form = Find<QFormLayout>(dialog, "summaryLayout");
    for (int row = 0; row < form->rowCount(); ++row) {
        // Both roles of a row are expected to hold a QLabel. A row added to the summary with one
        // widget across both columns, or with another kind of widget, would make these lookups
        // yield null.
        auto* caption = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        auto* value = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::FieldRole)->widget());
        // The colon comes from the labels themselves, so a row reads "Anzahl Stäbe: 7". The checks
        // on the copied text rely on this form when they turn ": " into a tab.
        seen.summary << caption->text() + u' ' + value->text();
    }
    auto* table = Find<QTableWidget>(dialog, "marksTable");
    seen.tableShown = table->isVisible();
    for (int column = 0; column < table->columnCount(); ++column) {
        seen.columns << table->horizontalHeaderItem(column)->text();
    }
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            // Each cell needs an item of its own: item() gives null for a cell that was not
            // filled, so a column added to the table has to be filled in every row.
            cells << table->item(row, column)->text();
        }
        seen.rows << cells.join(QStringLiteral(" | "));
    }
    for (const char* name : {"copyButton", "printButton", "closeButton"}) {
        seen.buttons << Find<QPushButton>(dialog, name)->text();
    }
    auto* caption = Find<QLabel>(dialog, "tableCaption");
    // A hidden label may still hold old text, so its text counts only while it is visible.
    // isVisible() also needs every parent to be shown, hence Look has to run while the dialog is
    // on screen.
    seen.caption = caption->isVisible() ? caption->text() : QString();
    auto* notice = Find<QLabel>(dialog, "tableNotice");
    seen.notice = notice->isVisible() ? notice->text() : QString();
    return seen;
}

// pdfinfo's "Pages" and "Page size" lines.
QMap<QString, QString> PdfInfo(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    // The wait has no time limit. If pdfinfo cannot be started, waitForFinished returns false and
    // the run is aborted, since without the program no statement about the printed pages is
    // possible.
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        qFatal("pdfinfo failed");
    }
    QMap<QString, QString> info;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        // Cuts at the first colon, so a value with colons of its own, such as a time of day, stays
        // whole. Lines without a colon, among them the empty one after the last line break, are
        // passed over.
        if (colon > 0) {
            info.insert(line.left(colon), line.mid(colon + 1).trimmed());
        }
    }
    return info;
}

// The sheet of dimensions and entries, as the dialog shows it.
varnholt::ui::SheetContent ContentOf(const varnholt::calc::MarkOutDimensions& dimensions,
                                     const varnholt::calc::SheetEntries& entries = {}) {
    // The same dimensions and entries go into both calculations and the same separator into both
    // texts. Passing different entries to one of them would describe a sheet that the dialog could
    // not show.
    return varnholt::ui::MakeSheetContent(
        varnholt::calc::MarkOut(dimensions, Separator().toStdString()),
        varnholt::calc::MakeWorkshopSheet(dimensions, entries), entries, Separator());
}

// Prints the sheet as "Drucken…" does, into a PDF file in folder; returns the file's path.
QString PrintToPdf(const varnholt::ui::SheetContent& content, const QTemporaryDir& folder,
                   const QString& job = {}, const QImage& sketch = {}) {
    // The name is fixed, so a second print into the same folder replaces the first. QTemporaryDir
    // deletes its folder when it is destroyed; the returned path is good for as long as the caller
    // keeps the folder.
    const QString path = folder.filePath(QStringLiteral("anrissmasse.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    // The page setup comes from the program, so the checks of paper size and page count test that
    // setup and not one made up here. What follows merely sends the output to a file.
    varnholt::ui::SetUpMarkOutPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // A fixed day, not today's, so that the expected line "Datum 09.03.2026" holds on whatever day
    // the tests run.
    varnholt::ui::PrintSheet(content, job, QDate(2026, 3, 9), sketch, printer);
    return path;
}

// How many pictures pdfimages finds on the given page.
int PdfImages(const QString& path, int page) {
    // The same page is given as first and last, so pictures of other pages do not count. A page
    // without a picture leaves the two heading lines, 2 − 2 = 0; one picture adds a line, 3 − 2 =
    // 1.
    QProcess process;
    process.start(QStringLiteral("pdfimages"),
                  {"-list", "-f", QString::number(page), "-l", QString::number(page), path});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        qFatal("pdfimages failed");
    }
    // Two heading lines, then one line per picture.
    return static_cast<int>(
               QString::fromUtf8(process.readAllStandardOutput()).trimmed().split(u'\n').size()) -
           2;
}

// Types text into the dialog's field as a person does: into the field with the focus, over
// what it held.
void Type(QDialog* dialog, const char* field, const QString& text) {
    // Ctrl+A and Backspace take out the former content, including a value the field starts with.
    // An empty text therefore just empties the field, which is how the row "empty P" gets its
    // entry. Each character arrives as a key press of its own, so the sheet also goes through the
    // half-typed values.
    auto* edit = Find<QLineEdit>(dialog, field);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// The focused widget's name; "figure" for a figure of the sheet's summary.
QString FocusName() {
    // A label without an object name counts as a figure, because the number of figures changes
    // with the entries and they are told apart by nothing else here. Any other nameless widget
    // yields an empty string, which makes a comparison of the focus chain fail visibly.
    QWidget* focus = QApplication::focusWidget();
    return focus->objectName().isEmpty() && qobject_cast<QLabel*>(focus) != nullptr
               ? QStringLiteral("figure")
               : focus->objectName();
}

// Chooses the entry at index in a drop-down list from the keyboard.
void Choose(QDialog* dialog, const char* list, int index) {
    // Home goes to the first entry, so the outcome does not depend on what was chosen before; each
    // Down then moves one further. Index 2 is Home and two times Down, index 0 is Home alone.
    auto* combo = Find<QComboBox>(dialog, list);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int step = 0; step < index; ++step) {
        QTest::keyClick(combo, Qt::Key_Down);
    }
}

// Ticks or unticks a group of entries with the space bar, as its box is ticked.
void Tick(QDialog* dialog, const char* group, bool on) {
    // Space flips the box, so it is pressed only when the state differs from the wanted one.
    // Calling this for a group already in that state changes nothing.
    auto* box = Find<QGroupBox>(dialog, group);
    if (box->isChecked() != on) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
}

// How many pixels of the widget as painted are near the given colour.
int PixelsLike(QWidget* widget, const QColor& colour) {
    // grab() paints the widget into a pixmap in device pixels, so the count grows with the
    // screen's scaling. The cases compare it with rough lower bounds or with 0, not with an exact
    // number.
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel may be off by up to 39, which takes in part of the softened edges of
            // lines. For (200, 0, 0) red may be 161 to 239 with green and blue at most 39; for
            // (90, 90, 90) all three lie between 51 and 129, so one pixel cannot count for both
            // colours.
            if (std::abs(pixel.red() - colour.red()) < 40 &&
                std::abs(pixel.green() - colour.green()) < 40 &&
                std::abs(pixel.blue() - colour.blue()) < 40) {
                ++count;
            }
        }
    }
    return count;
}

// Opens the sheet of S, A, G through the menu, runs act on it and closes it with Esc.
void WithSheet(const QString& s, const QString& a, const QString& g,
               const std::function<void(varnholt::ui::MarkOutDialog*)>& act) {
    // Brings the result line to a known state first, since the menu entry depends on it. S, A and
    // G have to give a result; otherwise the entry of a fresh window stays greyed and no dialog
    // opens.
    Calculate(s, a, g);
    // Prepared before trigger(), which does not return until the dialog has closed. The callback
    // runs inside that time, so act may safely write into local variables of the case by
    // reference, and the case reads them after WithSheet has returned.
    const WhenModal<varnholt::ui::MarkOutDialog> answer([&](varnholt::ui::MarkOutDialog* dialog) {
        act(dialog);
        // What a case entered is not kept as a job.
        const varnholt::testsupport::BoxAnswer discard(QStringLiteral("&Verwerfen"));
        // Esc goes to the widget with the focus, as a key press by hand would. A question about
        // unsaved entries opens within this key press, so the answer to it has to be alive here
        // and not in the caller.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    MarkOutEntry()->trigger();
    // Shows that the callback really ran. Otherwise the variables a case fills in would still hold
    // their starting values, and a check could pass on them.
    QVERIFY(answer.done());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// The text with its blanks simplified, and the ligatures a PDF file keeps as one glyph ("fi")
// spelled out.
QString Simplified(const QString& text) {
    // simplified() turns each run of blanks into one ordinary space, including a narrow no-break
    // space between groups of digits. That is why an expected figure can be written "19 047.7"
    // with a plain blank.
    QString plain = text.simplified();
    return plain.replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

// The printed figures' lines: two columns, the first half down the left one.
QStringList TwoColumns(const QStringList& figures) {
    const qsizetype half = (figures.size() + 1) / 2;
    QStringList lines;
    for (qsizetype row = 0; row < half; ++row) {
        lines << (row + half < figures.size() ? figures[row] + u' ' + figures[row + half]
                                              : figures[row]);
    }
    return lines;
}

// What a row does to the main window before it looks at the entry.
enum class Step { None, Calculate, Clear };

} // namespace

// The data columns carry these types through Qt's meta-type system. The macro has to stand outside
// every namespace, hence its place after the unnamed one has been closed.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(varnholt::calc::MarkOutDimensions)

class TestMarkOut : public QObject {
    Q_OBJECT

private slots:
    // With an empty separator Local would turn "114.5" into "1145", and nearly every comparison
    // would fail for a misleading reason. A failure here stops the run before the first case.
    void initTestCase() { QVERIFY(!Separator().isEmpty()); }

    // Every case starts from the program's start: a fresh main window on screen.
    void init() {
        // Kept in a member because it has to outlast this function: Form1 and everything looked up
        // through it are used by the case and given up in cleanup.
        windows_ = std::make_unique<ProgramWindows>(false);
        QVERIFY(ProgramWindows::ShowMainWindow());
    }

    void cleanup() {
        // The program's own windows go first, so that what the following check can still find was
        // left behind by the case. Cleanup also runs after a failed case, so the next one starts
        // without its leftovers.
        windows_.reset();
        VARNHOLT_VERIFY_NO_WINDOW_LEFT();
    }

    // The entry follows the result line: the first result enables it, and it stays enabled
    // while the line shows a result, which a later notice, failure or "Felder löschen" leaves
    // as it is. Each row starts from a fresh window, with or without a result already shown.
    void entryFollowsTheResultLine_data() {
        // The columns s, a and g are read for Step::Calculate alone; rows with another step leave
        // them empty. The column enabled is the state expected after the step.
        QTest::addColumn<bool>("resultBefore");
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("g");
        QTest::addColumn<bool>("enabled");
        // clang-format off
        QTest::newRow("a new window has no result") << false << Step::None << "" << "" << "" << false;
        // An empty S is answered with a notice, while "x" in the next row counts as a failure.
        // Both ways out leave the result line without a result, so the entry stays greyed.
        QTest::newRow("a notice before any result") << false << Step::Calculate << "" << "120" << "1000" << false;
        QTest::newRow("a failure before any result") << false << Step::Calculate << "x" << "120" << "1000" << false;
        QTest::newRow("a result enables it") << false << Step::Calculate << "12" << "120" << "1000" << true;
        QTest::newRow("a red result enables it") << false << Step::Calculate << "20" << "150" << "1000" << true;
        QTest::newRow("a second result keeps it enabled") << true << Step::Calculate << "0" << "125" << "3001" << true;
        QTest::newRow("an empty field keeps the result") << true << Step::Calculate << "" << "120" << "1000" << true;
        QTest::newRow("a failure keeps the result") << true << Step::Calculate << "x" << "120" << "1000" << true;
        // n bars of 100 in a frame of 300 leave gaps of (300 − 100·n) / (n + 1) = 400 / (n + 1) −
        // 100: 100 for one bar, 0 for three, −20 for four. The gap nears −100 without reaching it,
        // so no number of bars satisfies A = −100.
        QTest::newRow("a search without end keeps the result") << true << Step::Calculate << "100" << "-100" << "300" << true;
        // The limit itself: with A equal to G the frame without any bar already has a gap of 1000,
        // which is no larger than A.
        QTest::newRow("A not smaller than G keeps the result") << true << Step::Calculate << "12" << "1000" << "1000" << true;
        QTest::newRow("Felder löschen keeps the result") << true << Step::Clear << "" << "" << "" << true;
        // clang-format on
    }
    void entryFollowsTheResultLine() {
        QFETCH(bool, resultBefore);
        QFETCH(Step, step);
        QFETCH(QString, s);
        QFETCH(QString, a);
        QFETCH(QString, g);
        QFETCH(bool, enabled);
        if (resultBefore) {
            Calculate("12", "120", "1000");
            // The rows that say the entry stays enabled mean something only if it was enabled
            // before the step.
            QVERIFY(MarkOutEntry()->isEnabled());
        }
        switch (step) {
        case Step::None:
            break;
        case Step::Calculate:
            Calculate(s, a, g);
            break;
        case Step::Clear:
            QTest::mouseClick(Find<QPushButton>(Form1, "ToggleBox2"), Qt::LeftButton);
            break;
        }
        QCOMPARE(MarkOutEntry()->text(), QStringLiteral("Anrissmaße…"));
        QCOMPARE(MarkOutEntry()->isEnabled(), enabled);
    }

    // The worked example: the dialog from the menu entry, its rows, the focus going round
    // with Tab, "Kopieren", and Esc.
    void workedExample() {
        // Seven bars of 12 take 84 of the 1000, which leaves 916 for eight gaps of 114.5, within
        // the 120 allowed. Six bars would leave 928 / 7 = 132.6, too wide. The spacing from centre
        // to centre is 114.5 + 12 = 126.5.
        Calculate("12", "120", "1000");
        QCOMPARE(Find<QLabel>(Form1, "Label11")->text(),
                 Local("7 Stäbe mit einen Abstand von 114.5mm"));
        SeenDialog seen;
        QString closedBy;
        const WhenModal<varnholt::ui::MarkOutDialog> answer(
            [&](varnholt::ui::MarkOutDialog* dialog) {
                seen = Look(dialog);
                // Five entries, six figures, the sketch, the table and six buttons make 19 stops.
                // The twentieth has to be the first entry again, which shows that Tab goes round.
                for (int step = 0; step < 20; ++step) {
                    seen.focusChain << FocusName();
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                }
                // Entering S, A and G left "1000" on the clipboard, so it is emptied before
                // "Kopieren" is tried.
                QGuiApplication::clipboard()->clear();
                // An access key shows its button pressed for a moment, then clicks it.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
                auto* copy = Find<QPushButton>(dialog, "copyButton");
                // Waiting also lets the events run in which the pressed button comes up again and
                // its click takes place. Reading the clipboard before that would find it still
                // empty.
                seen.copyReleased = QTest::qWaitFor([copy] { return !copy->isDown(); });
                seen.clipboard = QGuiApplication::clipboard()->text();
                seen.stillOpen = dialog->isVisible();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            });
        MarkOutEntry()->trigger();
        QVERIFY(answer.done());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The closed dialog must not stay behind as a hidden child of the main window, or each
        // further opening would add another one.
        QVERIFY(Form1->findChild<varnholt::ui::MarkOutDialog*>() == nullptr);

        QCOMPARE(seen.title, QStringLiteral("Anrissmaße"));
        QCOMPARE(seen.summary, QStringList({
                                   "Stabstärke S (mm): 12",
                                   "Größter Abstand A (mm): 120",
                                   "Innenmaß Rahmen G (mm): 1000",
                                   "Anzahl Stäbe: 7",
                                   "Lichter Abstand (mm): " + Local("114.5"),
                                   "Teilung (Achsabstand) in mm: " + Local("126.5"),
                               }));
        QCOMPARE(seen.caption, QStringLiteral("Maße in mm von der Innenkante des linken Pfostens"));
        QCOMPARE(seen.columns, QStringList({"Stab", "Linke Kante", "Mitte", "Rechte Kante"}));
        // The figures themselves are the calculation's, tested with it.
        QCOMPARE(seen.rows.size(), 7);
        QCOMPARE(seen.rows.first(), Local("1 | 114.5 | 120.5 | 126.5"));
        QVERIFY(seen.tableShown);
        QCOMPARE(seen.notice, QString());
        QVERIFY(seen.copyReleased);
        QVERIFY(seen.stillOpen);
        // The ampersands are part of the compared text and fix the access keys Alt+K, Alt+D and
        // Alt+S, which this and other cases press.
        QCOMPARE(seen.buttons, QStringList({"&Kopieren", "&Drucken…", "&Schließen"}));
        // The entries the choices leave out are greyed and skipped; the figures follow the
        // entries, as they are read.
        QCOMPARE(seen.focusChain,
                 QStringList({"fromCombo", "edgeCombo", "stairGroup", "cutGroup", "jobEdit"})
                     << QStringList(6, QStringLiteral("figure"))
                     << QStringList({"sketchView", "marksTable", "copyButton", "printButton",
                                     "openButton", "saveButton", "saveAsButton", "closeButton",
                                     "fromCombo"}));

        QStringList clipboardRows;
        // Takes a copy of each row because replace() changes the string it is called on. The rows
        // as seen in the table stay as they were.
        for (QString row : seen.rows) {
            clipboardRows << row.replace(QStringLiteral(" | "), QStringLiteral("\t"));
        }
        // The copied text has three parts divided by blank lines: heading with the figures,
        // caption with the table, and the rounding note. Caption and figure are parted by a tab
        // instead of the colon, and the cells of a row by tabs too.
        QCOMPARE(seen.clipboard, "Anrissmaße\n"
                                 "Stabstärke S (mm)\t12\n"
                                 "Größter Abstand A (mm)\t120\n"
                                 "Innenmaß Rahmen G (mm)\t1000\n"
                                 "Anzahl Stäbe\t7\n"
                                 "Lichter Abstand (mm)\t" +
                                     Local("114.5") +
                                     "\n"
                                     "Teilung (Achsabstand) in mm\t" +
                                     Local("126.5") +
                                     "\n"
                                     "\n"
                                     "Maße in mm von der Innenkante des linken Pfostens\n"
                                     "Stab\tLinke Kante\tMitte\tRechte Kante\n" +
                                     clipboardRows.join(u'\n') +
                                     "\n\nJeder Wert ist einzeln aus den genauen Maßen auf 0,1 "
                                     "mm gerundet.\n");
    }

    // The entry lists the result the line shows, also after a later notice, failure or
    // "Felder löschen", which leave the line as it is.
    void entryListsTheResultTheLineShows_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("s");
        QTest::newRow("a failure") << Step::Calculate << "x";
        QTest::newRow("a notice") << Step::Calculate << "";
        QTest::newRow("Felder löschen") << Step::Clear << "";
    }
    void entryListsTheResultTheLineShows() {
        QFETCH(Step, step);
        QFETCH(QString, s);
        Calculate("12", "120", "1000");
        if (step == Step::Calculate) {
            // A and G differ on purpose from those of the shown result. A dialog that read the
            // fields instead of the stored result would show 100 and 3000, and the comparison of
            // the summary would catch it.
            Calculate(s, "100", "3000");
        } else {
            QTest::mouseClick(Find<QPushButton>(Form1, "ToggleBox2"), Qt::LeftButton);
        }
        QCOMPARE(Find<QLabel>(Form1, "Label11")->text(),
                 Local("7 Stäbe mit einen Abstand von 114.5mm"));
        SeenDialog seen;
        const WhenModal<varnholt::ui::MarkOutDialog> answer(
            [&](varnholt::ui::MarkOutDialog* dialog) {
                seen = Look(dialog);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            });
        MarkOutEntry()->trigger();
        QVERIFY(answer.done());
        // The first four figures are enough: the three dimensions tell which calculation the
        // dialog took, and 7 bars belong to these dimensions.
        QCOMPARE(seen.summary.mid(0, 4),
                 QStringList({"Stabstärke S (mm): 12", "Größter Abstand A (mm): 120",
                              "Innenmaß Rahmen G (mm): 1000", "Anzahl Stäbe: 7"}));
    }

    // Each reference and reference edge, level and along a stair, through the drop-down lists
    // and the fields: the caption and one row, the side of the middle written out (the
    // figures of every row are the calculation's, tested with it).
    void references_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("edge");
        QTest::addColumn<QString>("postWidth");
        QTest::addColumn<bool>("stair");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("caption");
        const QString in = QStringLiteral("Maße in mm ");
        const QString along = QStringLiteral(", entlang des schrägen Gurts");
        // clang-format off
        QTest::newRow("left post, inner edge") << 0 << 0 << "" << false
            << 0 << "1 | 114.5 | 120.5 | 126.5" << in + "von der Innenkante des linken Pfostens";
        // Half the post width is added: 41 / 2 = 20.5 and 114.5 + 20.5 = 135.0. The odd width
        // would show a half that got lost in whole-number division.
        QTest::newRow("left post, centre line") << 0 << 1 << "41" << false
            << 0 << "1 | 135.0 | 141.0 | 147.0" << in + "von der linken Pfostenachse";
        // From the outer edge the full post width counts: 114.5 + 40 = 154.5.
        QTest::newRow("left post, outer edge") << 0 << 2 << "40" << false
            << 0 << "1 | 154.5 | 160.5 | 166.5" << in + "von der Außenkante des linken Pfostens";
        // Bar 1 is still the leftmost one, now the farthest from the reference: 1000 − 114.5 =
        // 885.5 to its left edge. The figures fall within the row because the right edge is nearer
        // to the right post.
        QTest::newRow("right post, inner edge") << 1 << 0 << "" << false
            << 0 << "1 | 885.5 | 879.5 | 873.5" << in + "von der Innenkante des rechten Pfostens";
        QTest::newRow("right post, centre line") << 1 << 1 << "60" << false
            << 0 << "1 | 915.5 | 909.5 | 903.5" << in + "von der rechten Pfostenachse";
        QTest::newRow("right post, outer edge") << 1 << 2 << "40" << false
            << 0 << "1 | 925.5 | 919.5 | 913.5" << in + "von der Außenkante des rechten Pfostens";
        // Bar 7 has its left edge at 873.5 from the left post, and 873.5 − 500 = 373.5 to the
        // right of the middle.
        QTest::newRow("the middle") << 2 << 0 << "" << false
            << 6 << "7 | 373.5 rechts | 379.5 rechts | 385.5 rechts" << in + "von der Feldmitte";
        // Along the rail a level measure grows by √(170² + 290²) / 290 = 336.155 / 290 = 1.15915.
        // So 114.5 becomes 132.7, 120.5 becomes 139.7 and 126.5 becomes 146.6.
        QTest::newRow("left post along a stair") << 0 << 0 << "" << true
            << 0 << "1 | 132.7 | 139.7 | 146.6" << in + "von der Innenkante des linken Pfostens" + along;
        // The half post width is stretched along with the rest: (885.5 + 30) · 1.15915 = 1061.2.
        // Adding the 30 after the stretching would give 1056.4.
        QTest::newRow("right post's centre line along a stair") << 1 << 1 << "60" << true
            << 0 << "1 | 1061.2 | 1054.3 | 1047.3" << in + "von der rechten Pfostenachse" + along;
        // Bar 1 lies left of the middle: (500 − 114.5) · 1.15915 = 446.9 to its left edge. The
        // side is written out because the figures themselves carry no sign.
        QTest::newRow("the middle along a stair") << 2 << 0 << "" << true
            << 0 << "1 | 446.9 links | 439.9 links | 432.9 links" << in + "von der Feldmitte" + along;
        // clang-format on
    }
    void references() {
        QFETCH(int, from);
        QFETCH(int, edge);
        QFETCH(QString, postWidth);
        QFETCH(bool, stair);
        QFETCH(int, row);
        QFETCH(QString, cells);
        QFETCH(QString, caption);
        SeenDialog seen;
        bool centreRowMiddle = false;
        WithSheet("12", "120", "1000", [&](varnholt::ui::MarkOutDialog* dialog) {
            Choose(dialog, "fromCombo", from);
            // Index 2 is the middle, for which the list of post edges is greyed. The edge is
            // therefore left as it stands.
            if (from != 2) {
                Choose(dialog, "edgeCombo", edge);
            }
            if (!postWidth.isEmpty()) {
                Type(dialog, "postWidthEdit", postWidth);
            }
            if (stair) {
                Tick(dialog, "stairGroup", true);
                Type(dialog, "riseEdit", "170");
                Type(dialog, "goingEdit", "290");
            }
            seen = Look(dialog);
            centreRowMiddle = !Find<QComboBox>(dialog, "edgeCombo")->isEnabled();
        });
        QCOMPARE(seen.rows.size(), 7);
        QCOMPARE(seen.rows[row], Local(cells));
        QCOMPARE(seen.caption, caption);
        // From the middle no post edge applies, and the bar in it stands at 0, on no side.
        QCOMPARE(centreRowMiddle, from == 2);
        if (from == 2) {
            // Bar 4 of the seven sits in the middle: its centre is 114.5 + 3 · 126.5 + 6 = 500
            // from the left post. Section 2 is the third cell, "Mitte", and has to read 0.0
            // without "links" or "rechts".
            QCOMPARE(seen.rows[3].section(QStringLiteral(" | "), 2, 2), Local("0.0"));
        }
    }

    // The worked example as a stair with a cut list, entered from the keyboard with the access
    // keys; the figures, the sketch, and everything copied.
    void stairAndCutList() {
        SeenDialog seen;
        int sketchRed = 0;
        int sketchDark = 0;
        WithSheet("12", "120", "1000", [&](varnholt::ui::MarkOutDialog* dialog) {
            // Asked anew for each key, since each access key moves the focus to another entry. A
            // widget remembered from before would receive the text meant for the next field.
            const auto focus = [] {
                return QApplication::focusWidget();
            };
            QTest::keyClick(focus(), Qt::Key_N, Qt::AltModifier); // ticks "Neigung"
            // Typed with leading zeros and blanks, shown in their normal form.
            QTest::keyClick(focus(), Qt::Key_E, Qt::AltModifier);
            QTest::keyClicks(focus(), " 0170");
            QTest::keyClick(focus(), Qt::Key_U, Qt::AltModifier);
            QTest::keyClicks(focus(), "0290 ");
            QTest::keyClick(focus(), Qt::Key_Z, Qt::AltModifier); // ticks "Zuschnitt"
            QTest::keyClick(focus(), Qt::Key_H, Qt::AltModifier);
            QTest::keyClicks(focus(), "0900");
            QTest::keyClick(focus(), Qt::Key_L, Qt::AltModifier);
            // A line edit reached by its access key has its content selected, so typing would
            // replace it. Home drops the selection and puts the cursor in front: the 6000 already
            // there becomes 06000. The kerf is treated alike below, where 2 becomes 002.
            QTest::keyClick(focus(), Qt::Key_Home);
            QTest::keyClicks(focus(), "0");
            QTest::keyClick(focus(), Qt::Key_C, Qt::AltModifier);
            QTest::keyClick(focus(), Qt::Key_Home);
            QTest::keyClicks(focus(), "00");
            QTest::keyClick(focus(), Qt::Key_G, Qt::AltModifier);
            QTest::keyClicks(focus(), "Tor 7");
            seen = Look(dialog);
            auto* sketch = Find<QWidget>(dialog, "sketchView");
            sketchRed = PixelsLike(sketch, QColor(200, 0, 0));
            sketchDark = PixelsLike(sketch, QColor(90, 90, 90));
            // Emptied so that the wait after Alt+K can tell the copied sheet from anything older.
            // The access key clicks its button with a short delay, so the text is not there at
            // once.
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(focus(), Qt::Key_K, Qt::AltModifier);
            QTRY_VERIFY(!QGuiApplication::clipboard()->text().isEmpty());
            seen.clipboard = QGuiApplication::clipboard()->text();
        });
        // Measures along the rail are the level ones times 1.15915: 1000 gives 1159.2, the bar's
        // 12 gives 13.9. The slanted cut adds 12 · 170 / 290 = 7.03 to the length, so 900 becomes
        // 907.0 over the tips and seven bars make 6349.2. The weight goes by the 900 at the edge:
        // 7 · 900 · 144 mm³ at 7.85 kg/dm³ is 7.1 kg; the length over the tips would give 7.2.
        const QStringList figures = {
            "Steigung / Auftritt (mm): 170 / 290",
            "Neigungswinkel: " + Local("30.4°"),
            "Innenmaß entlang des Gurts (mm): " + Local("1159.2"),
            "Stabbreite entlang des Gurts (mm): " + Local("13.9"),
            "Lichter Abstand entlang des Gurts (mm): " + Local("132.7"),
            "Teilung entlang des Gurts (mm): " + Local("146.6"),
            "Lichte Höhe H (mm): 900",
            "Profil: Vierkant 12×12",
            "Stablänge an der Kante (mm): " + Local("900.0"),
            "Länge über die Spitzen (mm): " + Local("907.0"),
            "Sägewinkel, beide Enden parallel: " + Local("30.4°"),
            "Anzahl Felder: 1",
            "Stäbe in allen Feldern: 7",
            "Gesamtlänge der Stäbe (mm): " + Local("6349.2"),
            "Handelslänge / Schnittbreite (mm): 6000 / 2",
            "Stäbe je Handelslänge: 6",
            "Handelslängen zu bestellen: 2",
            "Rest je volle Handelslänge (mm): " + Local("579.1"),
            "Rest der letzten Handelslänge (mm): " + Local("5090.6"),
            "Dichte (Stahl): 7,85 kg/dm³",
            "Gewicht der Stäbe (kg): " + Local("7.1"),
            "Gewicht der Handelslängen (kg): " + Local("13.6"),
        };
        // The horizontal gap is the one the largest gap is measured by.
        QCOMPARE(seen.summary.value(4), "Lichter Abstand waagrecht (mm): " + Local("114.5"));
        // On the stock bar the parallel slanted cuts lie against each other: a bar takes 900 plus
        // the slanted kerf 2 · 1.15915 = 902.32, and the 7.03 of the slant is lost once. Six bars
        // leave 6000 − 7.03 − 6 · 902.32 = 579.1; a seventh does not fit, so a second stock bar
        // gives it and keeps 6000 − 7.03 − 902.32 = 5090.6.
        QCOMPARE(seen.summary.mid(6), figures);
        QCOMPARE(seen.rows.first(), Local("1 | 132.7 | 139.7 | 146.6"));
        // A rough lower bound that shows something was drawn in this colour. The exact count
        // depends on the style, the size of the dialog and the screen's scaling.
        QVERIFY2(sketchRed > 50, qPrintable(QString::number(sketchRed)));
        QVERIFY2(sketchDark > 200, qPrintable(QString::number(sketchDark)));

        QStringList expected = {"Anrissmaße", "Auftrag\tTor 7"};
        for (const QString& line : seen.summary) {
            // The expected text is made from the figures as seen on screen, so copy and dialog are
            // held to the same numbers. The sentence about G is added after this loop, because its
            // own colon has to stay.
            expected << QString(line).replace(QStringLiteral(": "), QStringLiteral("\t"));
        }
        expected << "G ist das waagrechte Innenmaß: Der größte Abstand A gilt waagrecht zwischen "
                    "den senkrechten Stäben. Maßgebend ist der lichte Abstand waagrecht, nicht "
                    "der entlang des Gurts."
                 << QString()
                 << "Maße in mm von der Innenkante des linken Pfostens, entlang des schrägen Gurts"
                 << "Stab\tLinke Kante\tMitte\tRechte Kante";
        for (const QString& row : seen.rows) {
            expected << QString(row).replace(QStringLiteral(" | "), QStringLiteral("\t"));
        }
        expected << QString()
                 << "Jeder Wert ist einzeln aus den genauen Maßen auf 0,1 mm gerundet.";
        // The copied text ends with a line break, so split() yields one more, empty string at the
        // end.
        QCOMPARE(seen.clipboard.split(u'\n'), expected << QString());
    }

    // A wrong entry gets its message beside it and the sheet no numbers, until it is put
    // right; the other fields keep theirs.
    void badEntries_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("messageLabel");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("empty P") << "postWidthEdit" << "" << "postWidthMessage" << "Bitte eine Zahl eingeben.";
        QTest::newRow("letters in P") << "postWidthEdit" << "vierzig" << "postWidthMessage" << "Nur ganze Millimeter, ohne Komma oder Einheit.";
        // The first whole millimetre beyond the inner width of 1000.
        QTest::newRow("P beyond G") << "postWidthEdit" << "1001" << "postWidthMessage" << "Breiter als das Innenmaß G.";
        QTest::newRow("negative rise") << "riseEdit" << "-170" << "riseMessage" << "Darf nicht negativ sein.";
        // 60° is reached at 290 · tan 60° = 502.3, so with a going of 290 a rise of 503 is the
        // first whole millimetre that is too steep.
        QTest::newRow("steeper than 60 degrees") << "riseEdit" << "503" << "riseMessage" << "Steiler als 60°: Bitte Steigung und Auftritt prüfen.";
        QTest::newRow("going of 0") << "goingEdit" << "0" << "goingMessage" << "Muss größer als 0 sein.";
        // The number is far beyond a 32-bit integer. It still has to be told as too large, not as
        // something that is no number.
        QTest::newRow("absurd going") << "goingEdit" << "99999999999999" << "goingMessage" << "Zu groß: höchstens 100\u202F000.";
        QTest::newRow("H of 0") << "heightEdit" << "0" << "heightMessage" << "Muss größer als 0 sein.";
        QTest::newRow("too many fields") << "fieldsEdit" << "1001" << "fieldsMessage" << "Zu groß: höchstens 1000.";
        QTest::newRow("a decimal count of fields") << "fieldsEdit" << "1,5" << "fieldsMessage" << "Nur ganze Zahlen.";
        QTest::newRow("T of 0") << "flatThicknessEdit" << "0" << "flatThicknessMessage" << "Muss größer als 0 sein.";
        // A bar measures 907.03 over the tips, shown rounded as 907.0. A stock length of 907 looks
        // sufficient beside that figure but is too short, so the exact length has to be compared,
        // not the rounded one.
        QTest::newRow("stock shorter than a bar") << "stockLengthEdit" << "907" << "stockLengthMessage" << "Zu kurz: Es passt kein Stab (" + Local("907.0") + " mm) hinein.";
        // Below 0 is refused while 0 itself is a permitted kerf, unlike the height, the thickness
        // and the going, where 0 is refused too.
        QTest::newRow("negative kerf") << "kerfEdit" << "-2" << "kerfMessage" << "Darf nicht negativ sein.";
        // clang-format on
    }
    void badEntries() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, messageLabel);
        QFETCH(QString, message);
        // Named variables keep the characters alive: the pointers from constData() are used in the
        // callback further down, after a temporary would have been destroyed.
        const QByteArray fieldName = field.toLatin1();
        const QByteArray labelName = messageLabel.toLatin1();
        SeenDialog bad;
        SeenDialog fixed;
        QString shownMessage;
        QString messageAfterFix;
        // These three start with values that the checks below reject, so the case cannot pass on
        // them if the dialog was not looked at.
        bool copyEnabled = true;
        bool printEnabled = true;
        int sketchDark = -1;
        WithSheet("12", "120", "1000", [&](varnholt::ui::MarkOutDialog* dialog) {
            // Everything is switched on and filled in correctly first: the outer edge calls for a
            // post width, the third profile for a thickness. The one wrong entry typed afterwards
            // is then the sole reason for the message and the missing numbers.
            Choose(dialog, "edgeCombo", 2);
            Type(dialog, "postWidthEdit", "60");
            Tick(dialog, "stairGroup", true);
            Type(dialog, "riseEdit", "170");
            Type(dialog, "goingEdit", "290");
            Tick(dialog, "cutGroup", true);
            Type(dialog, "heightEdit", "900");
            Choose(dialog, "profileCombo", 2);
            Type(dialog, "flatThicknessEdit", "5");
            const QString before = Find<QLineEdit>(dialog, fieldName.constData())->text();
            Type(dialog, fieldName.constData(), text);
            bad = Look(dialog);
            shownMessage = Find<QLabel>(dialog, labelName.constData())->text();
            copyEnabled = Find<QPushButton>(dialog, "copyButton")->isEnabled();
            printEnabled = Find<QPushButton>(dialog, "printButton")->isEnabled();
            sketchDark = PixelsLike(Find<QWidget>(dialog, "sketchView"), QColor(90, 90, 90));
            // Types the former value back in. The sheet has to recover from this alone, without
            // being closed and opened again.
            Type(dialog, fieldName.constData(), before);
            fixed = Look(dialog);
            messageAfterFix = Find<QLabel>(dialog, labelName.constData())->text();
        });
        QCOMPARE(shownMessage, message);
        QCOMPARE(bad.rows, QStringList());
        QVERIFY(!bad.tableShown);
        QCOMPARE(bad.notice, QStringLiteral("Bitte die Eingaben mit Hinweis berichtigen. Bis "
                                            "dahin werden keine Maße angezeigt."));
        QCOMPARE(bad.summary.size(), 6); // the result's own figures stay
        QVERIFY(!copyEnabled);
        QVERIFY(!printEnabled);
        // No pixel of this grey at all: the sketch must not go on showing bars for entries that do
        // not hold.
        QCOMPARE(sketchDark, 0);
        QCOMPARE(messageAfterFix, QString());
        QCOMPARE(fixed.rows.size(), 7);
        QVERIFY(fixed.tableShown);
    }

    // Every entry, figure and button is reached with Tab, in order, when all are in use, and
    // each entry by its access key.
    void keyboard() {
        QStringList chain;
        QStringList reached;
        int figures = 0;
        WithSheet("12", "120", "1000", [&](varnholt::ui::MarkOutDialog* dialog) {
            Choose(dialog, "edgeCombo", 2);
            Tick(dialog, "stairGroup", true);
            Tick(dialog, "cutGroup", true);
            Choose(dialog, "profileCombo", 2);
            Type(dialog, "postWidthEdit", "60");
            Type(dialog, "riseEdit", "170");
            Type(dialog, "goingEdit", "290");
            Type(dialog, "heightEdit", "900");
            Type(dialog, "flatThicknessEdit", "5");
            // The figures made anew are shown once the events are through.
            auto* form = Find<QFormLayout>(dialog, "summaryLayout");
            figures = form->rowCount();
            QTRY_VERIFY(form->itemAt(figures - 1, QFormLayout::FieldRole)->widget()->isVisible());
            Find<QComboBox>(dialog, "fromCombo")->setFocus();
            // 14 entries, the figures, the sketch, the table, six buttons and the first entry once
            // more: figures + 23. The number of figures is taken from the form, so a new figure
            // does not upset the count, while a new entry or button does.
            for (int step = 0; step < figures + 23; ++step) {
                chain << FocusName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            for (const Qt::Key key :
                 {Qt::Key_A, Qt::Key_B, Qt::Key_P, Qt::Key_E, Qt::Key_U, Qt::Key_H, Qt::Key_F,
                  Qt::Key_R, Qt::Key_Q, Qt::Key_L, Qt::Key_C, Qt::Key_G}) {
                // The keys of the two groups, Alt+N and Alt+Z, are left out: they would untick
                // their boxes and thereby grey the fields that the following keys are to reach.
                QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
                reached << QApplication::focusWidget()->objectName();
            }
        });
        QCOMPARE(chain,
                 QStringList({"fromCombo", "edgeCombo", "postWidthEdit", "stairGroup", "riseEdit",
                              "goingEdit", "cutGroup", "heightEdit", "fieldsEdit", "profileCombo",
                              "flatThicknessEdit", "stockLengthEdit", "kerfEdit", "jobEdit"})
                     << QStringList(figures, QStringLiteral("figure"))
                     << QStringList({"sketchView", "marksTable", "copyButton", "printButton",
                                     "openButton", "saveButton", "saveAsButton", "closeButton",
                                     "fromCombo"}));
        QCOMPARE(reached,
                 QStringList({"fromCombo", "edgeCombo", "postWidthEdit", "riseEdit", "goingEdit",
                              "heightEdit", "fieldsEdit", "profileCombo", "flatThicknessEdit",
                              "stockLengthEdit", "kerfEdit", "jobEdit"}));
    }

    // The entries keep their values from one opening to the next, also for other results.
    void entriesAreKeptWhileTheProgramRuns() {
        // The case leaves with Esc and a question about the entries is answered with "Verwerfen".
        // That discards the saving of a job, not the entries, which have to be there at the next
        // opening.
        WithSheet("12", "120", "1000", [&](varnholt::ui::MarkOutDialog* dialog) {
            Choose(dialog, "fromCombo", 1);
            Tick(dialog, "stairGroup", true);
            Type(dialog, "riseEdit", "170");
            Type(dialog, "goingEdit", "290");
            Type(dialog, "jobEdit", "Haus 4");
        });
        // A result too large for a stair greys the entries and leaves them as they are.
        bool stairOffered = true;
        QStringList figures;
        // 1004 / 2 = 502 gaps need 501 bars, one more than the 500 up to which a stair is offered.
        // The group is greyed, and the summary keeps to the six figures of the result.
        WithSheet("0", "2", "1004", [&](varnholt::ui::MarkOutDialog* dialog) {
            stairOffered = Find<QGroupBox>(dialog, "stairGroup")->isEnabled();
            figures = Look(dialog).summary;
        });
        QVERIFY(!stairOffered);
        QCOMPARE(figures.size(), 6);
        SeenDialog seen;
        QStringList entries;
        // The third opening has a small result again. The ticked stair, its rise and going and the
        // job have to come back although the opening in between could not use them.
        WithSheet("0", "120", "1000", [&](varnholt::ui::MarkOutDialog* dialog) {
            seen = Look(dialog);
            entries << Find<QComboBox>(dialog, "fromCombo")->currentText()
                    << (Find<QGroupBox>(dialog, "stairGroup")->isChecked() ? "Neigung" : "eben")
                    << Find<QLineEdit>(dialog, "riseEdit")->text()
                    << Find<QLineEdit>(dialog, "goingEdit")->text()
                    << Find<QLineEdit>(dialog, "jobEdit")->text();
        });
        QCOMPARE(entries, QStringList({"rechter Pfosten", "Neigung", "170", "290", "Haus 4"}));
        // 8 bars of S 0 from the right post, along the rail: 888,9 · 1,15916 = 1030,4.
        QCOMPARE(seen.rows.first(), Local("1 | 1030.4 | 1030.4 | 1030.4"));
    }

    // "Schließen" and its access key close the dialog, as Esc does.
    void closeButtons_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Schließen clicked") << "click";
        QTest::newRow("Alt+S") << "alt+s";
        QTest::newRow("Esc") << "esc";
    }
    void closeButtons() {
        QFETCH(QString, how);
        Calculate("12", "120", "1000");
        const WhenModal<varnholt::ui::MarkOutDialog> answer(
            [&](varnholt::ui::MarkOutDialog* dialog) {
                if (how == "click") {
                    QTest::mouseClick(Find<QPushButton>(dialog, "closeButton"), Qt::LeftButton);
                } else if (how == "alt+s") {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
                } else {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                }
            });
        // trigger() returns once the dialog has closed. That it returns, with the callback done
        // and no modal window left, is the proof for each of the three ways.
        MarkOutEntry()->trigger();
        QVERIFY(answer.done());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The sheet follows the typing, so Return has nothing to confirm: in every field it leaves
    // the sheet open, and no button is the default. A kerf of 0 (shearing) is a kerf.
    void returnLeavesTheSheetOpen() {
        QStringList closedBy;
        QStringList defaults;
        QStringList figures;
        WithSheet("12", "120", "1000", [&](varnholt::ui::MarkOutDialog* dialog) {
            // Outer edge, stair, cut list and flat profile are all chosen so that the fields
            // depending on them are in use; a greyed field could not take Return.
            Choose(dialog, "edgeCombo", 2);
            Tick(dialog, "stairGroup", true);
            Tick(dialog, "cutGroup", true);
            Choose(dialog, "profileCombo", 2);
            Type(dialog, "postWidthEdit", "60");
            Type(dialog, "riseEdit", "170");
            Type(dialog, "goingEdit", "290");
            Type(dialog, "heightEdit", "900");
            Type(dialog, "flatThicknessEdit", "8");
            Type(dialog, "kerfEdit", "0");
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
                edit->setFocus();
                // The two keys have different codes: Key_Return on the main block and Key_Enter on
                // the number pad. Both have to leave the sheet open.
                for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                    QTest::keyClick(edit, key);
                    // The first field that closes the dialog is noted by name and the callback
                    // ends, since nothing more can be typed into a closed dialog.
                    if (!dialog->isVisible()) {
                        closedBy << edit->objectName();
                        return;
                    }
                }
            }
            for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
                // In a QDialog a push button is autoDefault unless told otherwise, and such a
                // button becomes the default when it gets the focus. Checking isDefault() alone
                // would miss it.
                if (button->isDefault() || button->autoDefault()) {
                    defaults << button->objectName();
                }
            }
            figures = Look(dialog).summary;
        });
        QCOMPARE(closedBy, QStringList());
        QCOMPARE(defaults, QStringList());
        QVERIFY(figures.contains(QStringLiteral("Handelslänge / Schnittbreite (mm): 6000 / 0")));
        // Without a kerf six bars take 6 · 900 + 7.03 = 5407.03 and leave 593.0. The seventh on
        // the second stock bar leaves 6000 − 907.03 = 5093.0, the figure checked next.
        QVERIFY(figures.contains("Rest je volle Handelslänge (mm): " + Local("593.0")));
        QVERIFY(figures.contains("Rest der letzten Handelslänge (mm): " + Local("5093.0")));
        QVERIFY(figures.contains(QStringLiteral("Profil: Flach 12×8")));
    }

    // Where one stock bar holds every bar, there is no full stock bar to tell the rest of.
    void restOfAFullStockBarOnlyWhereThereIsOne() {
        QStringList figures;
        WithSheet("12", "120", "1000", [&](varnholt::ui::MarkOutDialog* dialog) {
            Tick(dialog, "cutGroup", true);
            // Level bars are cut square: each takes 500 + 2 = 502, and 11 · 502 = 5522 fits into
            // 6000 while 12 bars do not. The seven bars needed leave that one stock bar unfilled.
            Type(dialog, "heightEdit", "500");
            figures = Look(dialog).summary;
        });
        // All seven bars come from one stock bar, 11 would fit.
        QVERIFY(!figures.join(u'\n').contains(QStringLiteral("Rest je volle Handelslänge")));
        QVERIFY(figures.join(u'\n').contains(QStringLiteral("Rest der letzten Handelslänge")));
    }

    // Every access key of the sheet leads to one control of the page shown: of two with the
    // same key, Qt would only move the focus between them, and a button's key would no longer
    // press it. Controls of a page not shown take no keys.
    void accessKeysAreUnique() {
        QStringList clashes;
        int pagesSeen = 0;
        WithSheet("12", "120", "1000", [&](varnholt::ui::MarkOutDialog* dialog) {
            auto* pages = dialog->findChild<QTabWidget*>();
            QVERIFY(pages != nullptr);
            for (int page = 0; page < pages->count(); ++page) {
                // The page is brought to the front first, because the visibility asked for below
                // depends on it. The owners are gathered anew per page, so the same key on two
                // pages is no clash.
                pages->setCurrentIndex(page);
                QMap<QChar, QStringList> owners;
                const auto note = [&](const QString& text, const QWidget* owner) {
                    const qsizetype at = text.indexOf(u'&');
                    // isVisibleTo() asks whether the control would be seen in the open dialog,
                    // which leaves out the page at the back. A doubled ampersand stands for the
                    // character itself and gives no key, and one at the very end has no letter
                    // after it.
                    if (owner->isVisibleTo(dialog) && at >= 0 && at + 1 < text.size() &&
                        text[at + 1] != u'&') {
                        owners[text[at + 1].toLower()] << owner->objectName();
                    }
                };
                for (const QLabel* label : dialog->findChildren<QLabel*>()) {
                    // A label passes its key on to its buddy. Without one, the ampersand in its
                    // text is no access key.
                    if (label->buddy() != nullptr) {
                        note(label->text(), label);
                    }
                }
                for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
                    note(button->text(), button);
                }
                for (const QGroupBox* group : dialog->findChildren<QGroupBox*>()) {
                    note(group->title(), group);
                }
                for (const QTabWidget* tabs : dialog->findChildren<QTabWidget*>()) {
                    // The tabs take part with their own keys on every page. They are noted under
                    // the tab widget's name, so two tabs sharing a key show up as that name twice.
                    for (int tab = 0; tab < tabs->count(); ++tab) {
                        note(tabs->tabText(tab), tabs);
                    }
                }
                for (auto key = owners.cbegin(); key != owners.cend(); ++key) {
                    if (key.value().size() > 1) {
                        clashes << QStringLiteral("%1, Alt+%2: %3")
                                       .arg(pages->tabText(page), key.key(),
                                            key.value().join(QStringLiteral(", ")));
                    }
                }
                ++pagesSeen;
            }
        });
        // Guards against passing on nothing: if the pages were not found or not gone through, the
        // list of clashes would be empty too.
        QCOMPARE(pagesSeen, 2);
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
    }

    // A greyed button's access key does nothing: it neither types into the field nor
    // changes its message.
    void greyedAccessKeysDoNothing() {
        QString height;
        QString message;
        QString messageBefore;
        bool printDialogOpened = false;
        int profileIndex = -1;
        WithSheet("12", "120", "1000", [&](varnholt::ui::MarkOutDialog* dialog) {
            Tick(dialog, "cutGroup", true);
            // Letters in the height make the sheet invalid, which greys "Kopieren" and "Drucken…",
            // the two buttons whose keys are pressed below.
            Type(dialog, "heightEdit", "abc");
            messageBefore = Find<QLabel>(dialog, "heightMessage")->text();
            // A known text on the clipboard: if Alt+K copied after all, it would be replaced and
            // the comparison at the end would fail.
            QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
            auto* edit = Find<QLineEdit>(dialog, "heightEdit");
            // A greyed button does not take its access key, so the key press goes on to the field.
            // There the letter must not be added to "abc".
            QTest::keyClick(edit, Qt::Key_K, Qt::AltModifier);
            QTest::keyClick(edit, Qt::Key_D, Qt::AltModifier);
            printDialogOpened = QApplication::activeModalWidget() != dialog;
            height = edit->text();
            // Nor does it pick an entry in a list.
            auto* profile = Find<QComboBox>(dialog, "profileCombo");
            profile->setFocus();
            // A drop-down list jumps to an entry when a letter is typed. Alt+K must not count as
            // such a letter, so the first profile stays chosen.
            QTest::keyClick(profile, Qt::Key_K, Qt::AltModifier);
            profileIndex = profile->currentIndex();
            message = Find<QLabel>(dialog, "heightMessage")->text();
        });
        QCOMPARE(height, QStringLiteral("abc"));
        QCOMPARE(message, messageBefore);
        QCOMPARE(message, QStringLiteral("Nur ganze Millimeter, ohne Komma oder Einheit."));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
        QVERIFY(!printDialogOpened);
        QCOMPARE(profileIndex, 0);
    }

    // A shown sketch's labels: none covers another, a bar or another mark's line, and each
    // stays inside the sketch, from every reference and edge, level, on a stair and at 60°,
    // on screen and in print; a narrow field and a wide one.
    void sketchLabelsNeverOverlap_data() {
        QTest::addColumn<varnholt::calc::MarkOutDimensions>("dimensions");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("edge");
        QTest::addColumn<int>("rise");
        QTest::addColumn<int>("going");
        const QStringList froms = {"left post", "right post", "middle"};
        const QStringList edges = {"inner edge", "post axis", "outer edge"};
        for (const auto& [fieldName, dimensions] :
             {std::pair{"1000", varnholt::calc::MarkOutDimensions{12, 120, 1000, 7}},
              std::pair{"400", varnholt::calc::MarkOutDimensions{40, 120, 400, 2}},
              std::pair{"6000", varnholt::calc::MarkOutDimensions{12, 120, 6000, 45}}}) {
            for (int from = 0; from < 3; ++from) {
                // Two posts with three edges and the middle with one make 7 references; with three
                // fields and three slopes that is 63 rows.
                for (int edge = 0; edge < (from == 2 ? 1 : 3); ++edge) {
                    // A rise of 0 stands for a level sheet, where the going is of no account. 1732
                    // / 1000 lies just below tan 60° = 1.73205, the steepest slope that can be
                    // written so without the message "Steiler als 60°".
                    for (const auto& [slopeName, rise, going] :
                         {std::tuple{"level", 0, 290}, std::tuple{"170/290", 170, 290},
                          std::tuple{"60°", 1732, 1000}}) {
                        const QString name =
                            QStringLiteral("G %1, %2, %3, %4")
                                .arg(fieldName, froms[from], edges[edge], slopeName);
                        QTest::newRow(qPrintable(name))
                            << dimensions << from << edge << rise << going;
                    }
                }
            }
        }
    }
    void sketchLabelsNeverOverlap() {
        QFETCH(varnholt::calc::MarkOutDimensions, dimensions);
        QFETCH(int, from);
        QFETCH(int, edge);
        QFETCH(int, rise);
        QFETCH(int, going);
        varnholt::calc::SheetEntries entries;
        // The numbers of the data rows are cast directly, so the enumerators have to keep the
        // order left post, right post, middle, and below inner edge, centre line, outer edge.
        // Otherwise the row names would describe something else.
        entries.from = static_cast<varnholt::calc::MeasureFrom>(from);
        entries.edge = static_cast<varnholt::calc::ReferenceEdge>(edge);
        entries.postWidth = "60";
        entries.stair = rise > 0;
        entries.rise = std::to_string(rise);
        entries.going = std::to_string(going);
        entries.cutList = true;
        entries.height = "900";
        const varnholt::calc::WorkshopSheet sheet =
            varnholt::calc::MakeWorkshopSheet(dimensions, entries);
        // Checked before anything is laid out: entries with a problem give a sheet without
        // numbers, and the geometry would be tested on nothing.
        QVERIFY(sheet.problems.empty());
        const varnholt::ui::SheetContent content = ContentOf(dimensions, entries);
        const varnholt::ui::SketchModel model =
            varnholt::ui::MakeSketchModel(dimensions, entries, sheet, content.rows);
        QCOMPARE(model.marks.size(), 2);
        // The dialog's smallest sketch, a larger one, and the print's at 600 dpi.
        for (const auto& [area, unit] :
             {std::pair{QRectF(0, 0, 400, 260), 1.0}, std::pair{QRectF(0, 0, 700, 300), 1.0},
              std::pair{QRectF(0, 0, 1889, 1062), 0.2 / 0.8 * 600 / 25.4}}) {
            // The third size is 1889 × 1062 dots, about 80 × 45 mm at 600 dpi, and its unit is
            // 0.25 mm or some 5.9 dots. For the two screen sizes the unit is one pixel.
            const varnholt::ui::SketchLayout layout =
                varnholt::ui::LayOutWorkshopSketch(area, model, unit);
            QCOMPARE(layout.labels.size(), 2);
            for (qsizetype i = 0; i < layout.labels.size(); ++i) {
                const QRectF& label = layout.labels[i];
                // Labels, marks and dimension lines share their index: label i carries the text of
                // mark i, and line j belongs to mark j. The message names the text that left the
                // sketch.
                QVERIFY2(area.contains(label), qPrintable(model.marks[i].text));
                for (qsizetype j = 0; j < layout.labels.size(); ++j) {
                    if (j != i) {
                        QVERIFY(!label.intersects(layout.labels[j]));
                        // The other mark's line does not run through the label.
                        const QLineF& line = layout.dimensionLines[j];
                        // A QLineF cannot be tested against a rectangle directly, so the line
                        // becomes a path of two points, which can. A label's own line is left out
                        // by the condition around this block.
                        QPainterPath path(line.p1());
                        path.lineTo(line.p2());
                        QVERIFY(!path.intersects(label));
                    }
                }
                for (const QRectF& bar : layout.bars) {
                    QVERIFY(!label.intersects(bar));
                }
            }
        }
    }

    // More bars than anyone marks out: the summary and a sentence, no table, and neither a
    // stair nor a cut list, which say why. The largest count the calculation gives opens as a
    // short list does.
    void tooManyBars() {
        // The largest G a signed 32-bit integer holds. Bars of thickness 0 with gaps of 1 need
        // 2147483647 gaps and so 2147483646 bars; a table or sketch that went through them one by
        // one would not open in any useful time.
        Calculate("0", "1", "2147483647");
        SeenDialog seen;
        bool extrasOffered = true;
        QString extrasNotice;
        const WhenModal<varnholt::ui::MarkOutDialog> answer(
            [&](varnholt::ui::MarkOutDialog* dialog) {
                seen = Look(dialog);
                extrasOffered = Find<QGroupBox>(dialog, "stairGroup")->isEnabled() ||
                                Find<QGroupBox>(dialog, "cutGroup")->isEnabled();
                extrasNotice = Find<QLabel>(dialog, "extrasNotice")->text();
                QGuiApplication::clipboard()->clear();
                QTest::mouseClick(Find<QPushButton>(dialog, "copyButton"), Qt::LeftButton);
                // A mouse click is handled before mouseClick returns, so the clipboard can be read
                // at once, unlike after an access key, which clicks with a delay.
                seen.clipboard = QGuiApplication::clipboard()->text();
                QTest::mouseClick(Find<QPushButton>(dialog, "closeButton"), Qt::LeftButton);
            });
        MarkOutEntry()->trigger();
        QVERIFY(answer.done());
        const QString notice = QStringLiteral("Bei mehr als 500 Stäben entfällt die Tabelle: So "
                                              "viele Stäbe reißt niemand einzeln an.");
        QCOMPARE(seen.summary.value(3),
                 QStringLiteral("Anzahl Stäbe: 2\u202F147\u202F483\u202F646"));
        QCOMPARE(seen.summary.value(4), "Lichter Abstand (mm): " + Local("1.0"));
        QVERIFY(!extrasOffered);
        QCOMPARE(extrasNotice,
                 QStringLiteral("Neigung und Zuschnitt gibt es für bis zu 500 "
                                "Stäbe, Stabstärke und Innenmaß bis 100\u202F000 mm."));
        QVERIFY(!seen.tableShown);
        QCOMPARE(seen.caption, QString());
        QCOMPARE(seen.rows, QStringList());
        QCOMPARE(seen.notice, notice);
        QVERIFY(seen.clipboard.contains("\n\n" + notice + u'\n'));
        // A spreadsheet reads the copied figure as a number only without its groups.
        QVERIFY(seen.clipboard.contains(QStringLiteral("Anzahl Stäbe\t2147483646\n")));
    }

    // "Drucken…" opens Qt's print dialog for an A4 sheet; cancelling it leaves the list open.
    void printOpensThePrintDialog() {
        Calculate("12", "120", "1000");
        bool printDialogSeen = false;
        QPageSize::PageSizeId pageSize = QPageSize::Custom;
        bool stillOpen = false;
        std::unique_ptr<WhenModal<QPrintDialog>> printAnswer;
        const WhenModal<varnholt::ui::MarkOutDialog> answer(
            [&](varnholt::ui::MarkOutDialog* dialog) {
                // Set up right before the click on "Drucken…", which does not return until the
                // print dialog has closed. The pointer lives outside the callback and so outlasts
                // the nested dialog.
                printAnswer = std::make_unique<WhenModal<QPrintDialog>>([&](QPrintDialog* print) {
                    printDialogSeen = true;
                    // Read from the printer that the print dialog was given, while that dialog is
                    // open. The starting value Custom cannot be mistaken for the expected A4.
                    pageSize = print->printer()->pageLayout().pageSize().id();
                    QTest::keyClick(print, Qt::Key_Escape);
                });
                QTest::mouseClick(Find<QPushButton>(dialog, "printButton"), Qt::LeftButton);
                // The click has returned by now, so the print dialog is closed. The sheet has to
                // be both visible and the active modal window again, ready for further input.
                stillOpen = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
        MarkOutEntry()->trigger();
        QVERIFY(answer.done());
        QVERIFY(printDialogSeen);
        QCOMPARE(pageSize, QPageSize::A4);
        QVERIFY(stillOpen);
    }

    // Where no printer exists, the print dialog still prints, into a PDF file.
    void printDialogPrintsToAFile() {
        Calculate("12", "120", "1000");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("gedruckt.pdf"));
        bool fileNameGiven = false;
        std::unique_ptr<WhenModal<QPrintDialog>> printAnswer;
        const WhenModal<varnholt::ui::MarkOutDialog> answer(
            [&](varnholt::ui::MarkOutDialog* dialog) {
                printAnswer = std::make_unique<WhenModal<QPrintDialog>>([&](QPrintDialog* print) {
                    // The file name field of Qt's own dialog, then its default button.
                    if (auto* field = print->findChild<QLineEdit*>(QStringLiteral("filename"))) {
                        // The field is found by the object name it has in Qt's own print dialog.
                        // If the lookup finds nothing, fileNameGiven stays false and says so,
                        // rather than the missing file alone.
                        field->setText(path);
                        fileNameGiven = true;
                    }
                    QTest::keyClick(print, Qt::Key_Return);
                });
                QTest::mouseClick(Find<QPushButton>(dialog, "printButton"), Qt::LeftButton);
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
        MarkOutEntry()->trigger();
        QVERIFY(answer.done());
        QVERIFY(fileNameGiven);
        QVERIFY(QFile::exists(path));
        // The last row, 6 · 126.5 + 114.5 = 873.5 to its left edge: finding it shows that the
        // table was printed down to its end.
        QVERIFY(Simplified(PdfText(path)).contains(Local("7 873.5 879.5 885.5")));
    }

    // The printed sheet, read back from a PDF file: one A4 page with the heading, the job line
    // when there is one, the date, the figures, the sketch as a picture, the rounding note, and
    // the table with a box to tick in every row, or the sentence that stands for it.
    void printsOnePage_data() {
        // The column expected holds the lines in the order in which the text is read from the
        // page. The figures stand in two columns there, so TwoColumns pairs the first half with
        // the second.
        QTest::addColumn<varnholt::calc::MarkOutDimensions>("dimensions");
        QTest::addColumn<bool>("stairAndCut");
        QTest::addColumn<QString>("job");
        QTest::addColumn<QStringList>("expected");
        const QStringList head = {"Anrissmaße"};
        const QString rounding =
            QStringLiteral("Jeder Wert ist einzeln aus den genauen Maßen auf 0,1 mm gerundet.");
        QTest::newRow("the worked example")
            << varnholt::calc::MarkOutDimensions{12, 120, 1000, 7} << false << QString()
            << head + QStringList{"Datum 09.03.2026"} +
                   TwoColumns({"Stabstärke S (mm) 12", "Größter Abstand A (mm) 120",
                               "Innenmaß Rahmen G (mm) 1000", "Anzahl Stäbe 7",
                               "Lichter Abstand (mm) " + Local("114.5"),
                               "Teilung (Achsabstand) in mm " + Local("126.5")}) +
                   QStringList{rounding,
                               "Maße in mm von der Innenkante des linken Pfostens",
                               "Stab Linke Kante Mitte Rechte Kante ✓",
                               Local("1 114.5 120.5 126.5 ☐"),
                               Local("2 241.0 247.0 253.0 ☐"),
                               Local("3 367.5 373.5 379.5 ☐"),
                               Local("4 494.0 500.0 506.0 ☐"),
                               Local("5 620.5 626.5 632.5 ☐"),
                               Local("6 747.0 753.0 759.0 ☐"),
                               Local("7 873.5 879.5 885.5 ☐"),
                               "1"}; // the page number
        // Three fields of the worked example: 21 bars, 6 from each stock bar, 3 left for the
        // fourth: 6000 − 12·170/290 − 3·900 − 3·2·√113000/290 = 3286,0.
        QTest::newRow("a stair with its cut list and a job")
            << varnholt::calc::MarkOutDimensions{12, 120, 1000, 7} << true
            << QStringLiteral("  Treppe Haus Brandt  ")
            << head + QStringList{"Auftrag Treppe Haus Brandt", "Datum 09.03.2026"} +
                   TwoColumns({"Stabstärke S (mm) 12",
                               "Größter Abstand A (mm) 120",
                               "Innenmaß Rahmen G (mm) 1000",
                               "Anzahl Stäbe 7",
                               "Lichter Abstand waagrecht (mm) " + Local("114.5"),
                               "Teilung (Achsabstand) in mm " + Local("126.5"),
                               "Steigung / Auftritt (mm) 170 / 290",
                               "Neigungswinkel " + Local("30.4°"),
                               "Innenmaß entlang des Gurts (mm) " + Local("1159.2"),
                               "Stabbreite entlang des Gurts (mm) " + Local("13.9"),
                               "Lichter Abstand entlang des Gurts (mm) " + Local("132.7"),
                               "Teilung entlang des Gurts (mm) " + Local("146.6"),
                               "Lichte Höhe H (mm) 900",
                               "Profil Vierkant 12×12",
                               "Stablänge an der Kante (mm) " + Local("900.0"),
                               "Länge über die Spitzen (mm) " + Local("907.0"),
                               "Sägewinkel, beide Enden parallel " + Local("30.4°"),
                               "Anzahl Felder 3",
                               "Stäbe in allen Feldern 21",
                               "Gesamtlänge der Stäbe (mm) " + Local("19 047.7"),
                               "Handelslänge / Schnittbreite (mm) 6000 / 2",
                               "Stäbe je Handelslänge 6",
                               "Handelslängen zu bestellen 4",
                               "Rest je volle Handelslänge (mm) " + Local("579.1"),
                               "Rest der letzten Handelslänge (mm) " + Local("3286.0"),
                               "Dichte (Stahl) 7,85 kg/dm³",
                               "Gewicht der Stäbe (kg) " + Local("21.4"),
                               "Gewicht der Handelslängen (kg) " + Local("27.1")}) +
                   QStringList{"G ist das waagrechte Innenmaß: Der größte Abstand A gilt "
                               "waagrecht zwischen den senkrechten Stäben. Maßgebend ist der "
                               "lichte Abstand waagrecht, nicht der entlang des Gurts.",
                               rounding,
                               "Maße in mm von der Innenkante des linken Pfostens, entlang des "
                               "schrägen Gurts",
                               "Stab Linke Kante Mitte Rechte Kante ✓",
                               Local("1 132.7 139.7 146.6 ☐"),
                               Local("2 279.4 286.3 293.3 ☐"),
                               Local("3 426.0 432.9 439.9 ☐"),
                               Local("4 572.6 579.6 586.5 ☐"),
                               Local("5 719.3 726.2 733.2 ☐"),
                               Local("6 865.9 872.8 879.8 ☐"),
                               Local("7 1012.5 1019.5 1026.4 ☐"),
                               "1"};
        // One bar above the limit of 500: 1004 / 502 gaps = 2.0. The sentence takes the place of
        // the caption, the headings and the rows, while figures, sketch and rounding note remain.
        QTest::newRow("more bars than listed")
            << varnholt::calc::MarkOutDimensions{0, 2, 1004, 501} << false << QString()
            << head + QStringList{"Datum 09.03.2026"} +
                   TwoColumns({"Stabstärke S (mm) 0", "Größter Abstand A (mm) 2",
                               "Innenmaß Rahmen G (mm) 1004", "Anzahl Stäbe 501",
                               "Lichter Abstand (mm) " + Local("2.0"),
                               "Teilung (Achsabstand) in mm " + Local("2.0")}) +
                   QStringList{rounding,
                               "Bei mehr als 500 Stäben entfällt die Tabelle: So viele Stäbe "
                               "reißt niemand einzeln an.",
                               "1"};
    }
    void printsOnePage() {
        QFETCH(varnholt::calc::MarkOutDimensions, dimensions);
        QFETCH(bool, stairAndCut);
        QFETCH(QString, job);
        QFETCH(QStringList, expected);
        varnholt::calc::SheetEntries entries;
        if (stairAndCut) {
            // As typed, printed in their normal form.
            entries.stair = true;
            entries.rise = " 0170";
            entries.going = "290 ";
            entries.cutList = true;
            entries.height = "0900";
            // Three fields of seven bars make 21, which need four stock bars at six each. The
            // weights follow from the same counts: 21 · 900 · 144 mm³ at 7.85 kg/dm³ is 21.4 kg,
            // and 4 · 6000 · 144 mm³ is 27.1 kg.
            entries.fields = "03";
            entries.stockLength = "06000";
            entries.kerf = "002";
        }
        const varnholt::calc::WorkshopSheet sheet =
            varnholt::calc::MakeWorkshopSheet(dimensions, entries);
        const varnholt::ui::SheetContent content = ContentOf(dimensions, entries);
        const QImage sketch = varnholt::ui::PrintedWorkshopSketch(
            varnholt::ui::MakeSketchModel(dimensions, entries, sheet, content.rows), 1200);
        QTemporaryDir folder;
        const QString path = PrintToPdf(content, folder, job, sketch);
        const QMap<QString, QString> info = PdfInfo(path);
        QCOMPARE(info.value("Pages"), QStringLiteral("1"));
        QVERIFY2(info.value("Page size").contains("(A4)"), qPrintable(info.value("Page size")));
        // The sketch has to reach the file as exactly one picture; PdfText cannot tell whether it
        // is there.
        QCOMPARE(PdfImages(path, 1), 1);
        QStringList lines = PdfText(path).split(u'\n');
        std::transform(lines.begin(), lines.end(), lines.begin(), Simplified);
        // Comes after the simplifying, because a line of nothing but blanks turns into an empty
        // string only there.
        lines.removeAll(QString());
        // The comparison below joins all lines into one long string, in which a difference is hard
        // to find. The lines as read are therefore written out first.
        if (lines != expected) {
            qWarning().noquote() << lines.join(u'\n');
        }
        // A sentence may wrap anywhere.
        QCOMPARE(lines.join(u' '), expected.join(u' '));
    }

    // A field of 25 bars on a stair with its cut list, sketch and all, fits on one page, the
    // rule of the largest gap with it.
    void printsAFieldOf25BarsOnOnePage() {
        // 25 bars of 12 leave 3368 − 300 = 3068 for 26 gaps of 118.0; with 24 bars the gap would
        // be 123.2, above the 120 allowed.
        const varnholt::calc::MarkOutDimensions dimensions{12, 120, 3368, 25};
        varnholt::calc::SheetEntries entries;
        entries.from = varnholt::calc::MeasureFrom::RightPost;
        entries.edge = varnholt::calc::ReferenceEdge::Outer;
        entries.postWidth = "60";
        entries.stair = true;
        entries.rise = "170";
        entries.going = "290";
        entries.cutList = true;
        entries.height = "900";
        entries.fields = "12";
        const varnholt::calc::WorkshopSheet sheet =
            varnholt::calc::MakeWorkshopSheet(dimensions, entries);
        const varnholt::ui::SheetContent content = ContentOf(dimensions, entries);
        QCOMPARE(content.rows.size(), 25);
        const QImage sketch = varnholt::ui::PrintedWorkshopSketch(
            varnholt::ui::MakeSketchModel(dimensions, entries, sheet, content.rows), 1200);
        QTemporaryDir folder;
        const QString path = PrintToPdf(content, folder, QStringLiteral("Treppe Haus 4"), sketch);
        QCOMPARE(PdfInfo(path).value("Pages"), QStringLiteral("1"));
        QCOMPARE(PdfImages(path, 1), 1);
        const QString text = Simplified(PdfText(path));
        QVERIFY(text.contains(QStringLiteral("G ist das waagrechte Innenmaß: Der größte Abstand A "
                                             "gilt waagrecht zwischen den senkrechten Stäben. "
                                             "Maßgebend ist der lichte Abstand waagrecht, nicht "
                                             "der entlang des Gurts.")));
        QVERIFY(text.contains("Lichter Abstand waagrecht (mm) " + Local("118.0")));
        // The number of the last bar, set off by blanks, shows that the table runs to its end. The
        // page count alone would not notice a table cut short.
        QVERIFY(text.contains(QStringLiteral(" 25 ")));
        QVERIFY(text.contains(QStringLiteral("Gewicht der Handelslängen (kg)")));
    }

    // A long list goes on over pages, each one headed by the column headings and the tick
    // column; every bar is printed once, in order, each with its box.
    void printsLongListsOverPages() {
        QTemporaryDir folder;
        // The longest list that is still printed: 500 bars, 1002 / 501 gaps = 2.0. The bars have
        // no thickness, so the three figures of a row are equal and the last bar stands at 500 · 2
        // = 1000.
        const QString path = PrintToPdf(ContentOf({0, 2, 1002, 500}), folder);

        const int pages = PdfInfo(path).value("Pages").toInt();
        QVERIFY2(pages > 5, qPrintable(QString::number(pages)));
        // A row is a number, three figures without blanks inside and the empty box. Headings,
        // captions and a lone page number do not fit this pattern, so what is counted below are
        // bars alone.
        const QRegularExpression rowLine(
            QStringLiteral("^\\s*(\\d+)\\s+\\S+\\s+\\S+\\s+\\S+\\s+☐\\s*$"));
        int nextBar = 1;
        for (int page = 1; page <= pages; ++page) {
            const QString text = PdfText(path, page);
            QVERIFY2(Simplified(text).contains(QStringLiteral("Linke Kante Mitte Rechte Kante ✓")),
                     qPrintable(QString::number(page)));
            for (const QString& line : text.split(u'\n')) {
                const QRegularExpressionMatch match = rowLine.match(line);
                if (match.hasMatch()) {
                    // The counter runs on across the pages. A bar left out, printed twice or out
                    // of order at a page break fails here, at the first wrong number.
                    QCOMPARE(match.captured(1).toInt(), nextBar);
                    ++nextBar;
                }
            }
        }
        // The counter stands one past the last bar found, so 501 means all 500 were printed.
        // Without this check a list that ended early would pass.
        QCOMPARE(nextBar, 501);
        QVERIFY(Simplified(PdfText(path, pages)).contains(Local("500 1000.0 1000.0 1000.0 ☐")));
    }

private:
    // Owned from init to cleanup and empty in between, so two cases cannot share a main window or
    // what was entered in it.
    std::unique_ptr<ProgramWindows> windows_;
};

// Names the class whose private slots are run as cases. The include of the .moc file after it is
// needed because a class with Q_OBJECT is declared in this .cpp file and not in a header.
VARNHOLT_TEST_MAIN(TestMarkOut)

#include "test_markoutdialog.moc"
