// The workshop sheet's railing run („Geländerzug“) as a person meets it: the run entered both
// ways, level and as a stair, its fields, marks, saw list and cutting plan as the page shows
// them, the messages beside wrong entries and their accessible descriptions, the limits,
// copying, and the print read back from a PDF file.
#include "calc/markout.h"
#include "tests/support/find.h"
#include "tests/support/pdftext.h"
#include "tests/support/testmain.h"
#include "ui/main/markoutdialog.h"
#include "ui/main/markoutsheet.h"
#include "ui/main/railrunpanel.h"
#include "ui/main/runsheet.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

using varnholt::testsupport::Find;
using varnholt::testsupport::PdfText;
using varnholt::ui::RailRunPanel;

namespace {

// Types text into the field as a person does, over what it held.
void Type(QWidget* panel, const char* field, const QString& text) {
    // Each key arrives as an edit of its own, so the panel also sees the states in between: "5000"
    // passes through 5, 50 and 500. For an empty text no further key follows, and Backspace alone
    // leaves the field empty, as the row "L empty" needs.
    auto* edit = Find<QLineEdit>(panel, field);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Chooses the entry at index in a drop-down list from the keyboard.
void Choose(QWidget* panel, const char* list, int index) {
    auto* combo = Find<QComboBox>(panel, list);
    combo->setFocus();
    // Home goes to the first entry, which makes index absolute: whatever was chosen before, index
    // 3 is three steps down from the top.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int step = 0; step < index; ++step) {
        QTest::keyClick(combo, Qt::Key_Down);
    }
}

// Brings a check box or the check mark of a group box to the wanted state by keyboard. Space
// toggles, so it is pressed only when the state differs; a second call with the same value changes
// nothing.
void Tick(QWidget* panel, const char* box, bool on) {
    // Group boxes are looked up first with a plain findChild, because null is an ordinary answer
    // here: the name then belongs to a check box.
    if (auto* group = panel->findChild<QGroupBox*>(QString::fromLatin1(box))) {
        if (group->isChecked() != on) {
            group->setFocus();
            QTest::keyClick(group, Qt::Key_Space);
        }
        return;
    }
    auto* check = Find<QCheckBox>(panel, box);
    if (check->isChecked() != on) {
        check->setFocus();
        QTest::keyClick(check, Qt::Key_Space);
    }
}

// Gives each table row as one string, its cells joined by " | ", so that a test can compare a
// whole row or just its beginning. Every cell must hold an item, even an empty one, since item()
// returns null for a cell without one.
QStringList Rows(QWidget* panel, const char* name) {
    auto* table = Find<QTableWidget>(panel, name);
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            cells << table->item(row, column)->text();
        }
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// Gives each line of the summary as "caption value". Both columns of every row must be labels. An
// empty list means that the form has no rows at all, which badEntries() takes as the sign that no
// figures are shown.
QStringList Summary(QWidget* panel) {
    auto* form = Find<QFormLayout>(panel, "runSummaryLayout");
    QStringList lines;
    for (int row = 0; row < form->rowCount(); ++row) {
        auto* caption = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        auto* value = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::FieldRole)->widget());
        lines << caption->text() + u' ' + value->text();
    }
    return lines;
}

// Asks the command line tool pdfinfo for the number of pages, so the tool must be installed where
// the tests run; a failed start or a non-zero exit code aborts the whole test program. Output
// without a "Pages:" line gives 0, which print() then rejects.
int PdfPages(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        qFatal("pdfinfo failed");
    }
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("Pages:"))) {
            return line.mid(6).trimmed().toInt();
        }
    }
    return 0;
}

// The worked example's parts: rails of Vierkantrohr 40×40×3 between the posts, a handrail
// through without overhang, posts 1000 long.
void EnterWorkedParts(QWidget* panel) {
    // Both rails have the same set of fields, told apart by the prefix of their object names.
    // Layout 1 puts a rail piece into each field and shape 3 is the square tube, as the saw rows
    // in workedExample_data() show.
    for (const char* rail : {"topRail", "bottomRail"}) {
        const QByteArray prefix(rail);
        Choose(panel, prefix + "LayoutCombo", 1);
        Choose(panel, prefix + "ShapeCombo", 3);
        Type(panel, prefix + "SizeEdit", QStringLiteral("40"));
        Type(panel, prefix + "ThicknessEdit", QStringLiteral("3"));
    }
    // Only the tick is needed: the handrail's own entries already stand at a round tube 42×2 with
    // no overhang, and the posts at a length of 1000.
    Tick(panel, "handrailGroup", true);
}

} // namespace

// Drives the page through its widgets, found by object name, and reads the results back as text,
// so renaming a widget breaks these tests. Every test starts from a new dialog with the default
// entries: run 3600, posts 60, spacing 1300, bars 12 with gaps of at most 120.
class TestRailRun : public QObject {
    Q_OBJECT

private slots:
    // The job is set before Open(), which hands the settings to the dialog; copy() and print()
    // look for this name in their output.
    void init() {
        settings_ = std::make_unique<varnholt::ui::SheetSettings>();
        settings_->job = QStringLiteral("Treppe Hofseite");
        Open();
    }
    // The dialog was built on *settings_, so it goes first.
    void cleanup() {
        dialog_.reset();
        settings_.reset();
    }

    // The field sheet is still the first page, as it was.
    void fieldSheetStaysFirst() {
        // Open() has left the second page in front, so the close button is checked while the run
        // is showing, not only on the field sheet.
        auto* pages = Find<QTabWidget>(dialog_.get(), "sheetPages");
        QCOMPARE(pages->tabText(0), QStringLiteral("Feld"));
        QVERIFY(pages->widget(0)->findChild<QTableWidget*>(QStringLiteral("marksTable")));
        QVERIFY(Find<QPushButton>(dialog_.get(), "closeButton")->isVisible());
        // Ctrl+Tab turns the pages from the keyboard.
        pages->setCurrentIndex(0);
        // The key is pressed in the job line rather than on the tabs: turning the page has to work
        // while the person is typing.
        auto* job = Find<QLineEdit>(dialog_.get(), "jobEdit");
        job->setFocus();
        QTest::keyClick(job, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), 1);
    }

    // Both rows rest on the same run: (3600 - 60) / 1300 = 2.7 gives 3 fields, with 4 posts and
    // clear widths of (3600 - 4 × 60) / 3 = 1120. Eight bars leave gaps of (1120 - 96) / 9 =
    // 113.8; seven would leave 129.5, above the 120 allowed.
    void workedExample_data() {
        QTest::addColumn<bool>("stair");
        QTest::addColumn<QStringList>("saw");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("fromPost");
        // Field 2 begins behind its left post at 1210 + 30 = 1240, so its first bar stands at 1240
        // + 113.8 = 1353.8 from the start of the run.
        QTest::newRow("level") << false
                               << QStringList{"Rundrohr 42×2 | Handlauf | 1 | 3600,0 | 3600,0 | "
                                              "0° (rechtwinklig)",
                                              "Vierkantrohr 40×40×3 | Obergurt | 3 | 1120,0 | "
                                              "1120,0 | 0° (rechtwinklig)",
                                              "Vierkantrohr 40×40×3 | Untergurt | 3 | 1120,0 | "
                                              "1120,0 | 0° (rechtwinklig)"}
                               << "1353,8"
                               << "113,8";
        // Lengths along the slope are the level ones times √(170² + 290²) / 290 = 1.159: 3600
        // becomes 4173.0 and 1120 becomes 1298.3. The second length runs from tip to tip and adds
        // the rail's height times 170/290, 40 × 0.586 = 23.4, hence 1321.7.
        QTest::newRow("stair 170/290")
            << true
            << QStringList{"Rundrohr 42×2 | Handlauf | 1 | 4173,0 | 4173,0 | 0° (rechtwinklig)",
                           "Vierkantrohr 40×40×3 | Obergurt | 3 | 1298,3 | 1321,7 | 30,4°, beide "
                           "Enden parallel",
                           "Vierkantrohr 40×40×3 | Untergurt | 3 | 1298,3 | 1321,7 | 30,4°, beide "
                           "Enden parallel"}
            << ""
            << "";
    }
    // The worked example of the README as the page shows it.
    void workedExample() {
        QFETCH(bool, stair);
        QFETCH(QStringList, saw);
        QFETCH(QString, start);
        QFETCH(QString, fromPost);
        Tick(panel_, "runStairGroup", stair);
        EnterWorkedParts(panel_);
        const QStringList summary = Summary(panel_);
        QVERIFY2(summary.contains(QStringLiteral("Felder: 3")), qPrintable(summary.join(u'\n')));
        QVERIFY(summary.contains(QStringLiteral("Pfosten: 4")));
        QVERIFY(summary.contains(QStringLiteral("Stäbe im ganzen Zug: 24")));
        QVERIFY(summary.contains(QStringLiteral(
            "Pfostenachsen ab Anfang des Zugs in mm: 30,0 / 1210,0 / 2390,0 / 3570,0")));
        // The same for level and stair, because the fields are laid out horizontally and the slope
        // changes only the cut lengths. The columns hang together: 1120 + 60 = 1180 between post
        // axes, and 113.8 + 12 = 125.8 from bar to bar.
        QCOMPARE(Rows(panel_, "fieldsTable"),
                 QStringList({"1 | 1120,0 | 1180,0 | 8 | 113,8 | 125,8",
                              "2 | 1120,0 | 1180,0 | 8 | 113,8 | 125,8",
                              "3 | 1120,0 | 1180,0 | 8 | 113,8 | 125,8"}));
        const QStringList sawRows = Rows(panel_, "sawTable");
        // Rows are matched by their beginning and in any order, since the table has further
        // columns and also lists the bars and posts.
        for (const QString& row : saw) {
            QVERIFY2(std::any_of(sawRows.begin(), sawRows.end(),
                                 [&](const QString& shown) { return shown.startsWith(row); }),
                     qPrintable(row + u'\n' + sawRows.join(u'\n')));
        }
        QVERIFY(Find<QLabel>(panel_, "planProof")->text().contains(QStringLiteral("optimal")));
        QVERIFY(Find<QPushButton>(panel_, "runCopyButton")->isEnabled());
        // The stair row gives no expected marks, so the part on the marks runs for the level run
        // only.
        if (start.isEmpty()) {
            return;
        }
        // Field 2's first bar from the run's start and from its own left post.
        Choose(panel_, "marksFieldCombo", 1);
        // Entry 1 measures from the start of the run, entry 0 from the field's own left post. Both
        // must describe the same bar: 1353.8 - 1240 = 113.8.
        Choose(panel_, "marksFromCombo", 1);
        QVERIFY(Rows(panel_, "runMarksTable").value(0).startsWith("1 | " + start + " | "));
        Choose(panel_, "marksFromCombo", 0);
        QVERIFY(Rows(panel_, "runMarksTable").value(0).startsWith("1 | " + fromPost + " | "));
        QCOMPARE(Rows(panel_, "runMarksTable").size(), 8);
    }

    // Fields of their own widths, a gate field without bars among them.
    void ownWidths() {
        Choose(panel_, "runLayoutCombo", 1);
        // With the widths given one by one the length follows from them, so its field is greyed.
        QVERIFY(!Find<QLineEdit>(panel_, "runLengthEdit")->isEnabled());
        // Semicolon and space both separate widths. Every field takes the fewest bars that keep
        // the gap within 120: 1000 needs 7, with (1000 - 84) / 8 = 114.5, while 100 is already
        // narrow enough with none. That makes 7 + 0 + 8 = 15 bars.
        Type(panel_, "runWidthsEdit", QStringLiteral("1000; 100 1120"));
        QCOMPARE(Rows(panel_, "fieldsTable"),
                 QStringList({"1 | 1000,0 | 1060,0 | 7 | 114,5 | 126,5",
                              "2 | 100,0 | 160,0 | 0 | 100,0 | 112,0",
                              "3 | 1120,0 | 1180,0 | 8 | 113,8 | 125,8"}));
        QVERIFY(Summary(panel_).contains(QStringLiteral("Stäbe im ganzen Zug: 15")));
        QVERIFY(Summary(panel_).contains(QStringLiteral("Pfosten: 4")));
    }

    // Rails the bars pass through: their holes at the bars' centres along each rail, the hole
    // S + 1 unless entered, and the bars longer by the rails' height.
    void holedRails_data() {
        QTest::addColumn<bool>("stair");
        QTest::addColumn<QString>("bars");
        QTest::addColumn<QString>("holes");
        QTest::addColumn<QString>("firstCentre");
        // A bar passes through two rails of 40, so 900 + 80 = 980. The first hole's centre lies
        // half a bar behind the gap: 113.8 + 6 = 119.8.
        QTest::newRow("level") << false << "Vierkant 12 | Stab | 24 | 980,0 | 980,0"
                               << "Obergurt gelocht: Loch 13 mm, entlang des Gurts 13,0 mm"
                               << "1 | 119,8";
        // On the slope each rail takes 40 × 1.159 = 46.4 of the upright bar, so 900 + 92.7 =
        // 992.7, and the slanted ends add 12 × 0.586 = 7.0 to give 999.8. The hole centres are
        // measured along the rail: 119.8 × 1.159 = 138.8.
        QTest::newRow("stair 170/290") << true << "Vierkant 12 | Stab | 24 | 992,7 | 999,8"
                                       << "Obergurt gelocht: Loch 13 mm, entlang des Gurts "
                                       << "1 | 138,8";
    }
    void holedRails() {
        QFETCH(bool, stair);
        QFETCH(QString, bars);
        QFETCH(QString, holes);
        QFETCH(QString, firstCentre);
        Tick(panel_, "runStairGroup", stair);
        EnterWorkedParts(panel_);
        Tick(panel_, "topRailHoledCheck", true);
        Tick(panel_, "bottomRailHoledCheck", true);
        const QStringList saw = Rows(panel_, "sawTable");
        // Exactly one row may match: all 24 bars are alike, so they must not be split over several
        // lines of the saw list.
        QVERIFY2(saw.filter(bars).size() == 1, qPrintable(saw.join(u'\n')));
        // After the three fields' marks, the holes of each rail.
        auto* lists = Find<QComboBox>(panel_, "marksFieldCombo");
        // Three fields and two rails make five lists. Entry 3, counted from 0, is the top rail,
        // whose holes run through the whole run: 3 × 8 = 24.
        QCOMPARE(lists->count(), 5);
        Choose(panel_, "marksFieldCombo", 3);
        QVERIFY2(Find<QLabel>(panel_, "marksCaption")->text().startsWith(holes),
                 qPrintable(Find<QLabel>(panel_, "marksCaption")->text()));
        const QStringList centres = Rows(panel_, "runMarksTable");
        QCOMPARE(centres.size(), 24);
        QVERIFY2(centres.first().startsWith(firstCentre), qPrintable(centres.first()));
    }

    // Stock bars cut alike in a row share a line of the cutting plan.
    void planGroupsAlikeStockBars() {
        Tick(panel_, "runStairGroup", true);
        // Each cut costs 2 mm: four posts leave 6000 - 4000 - 8 = 1992. The slanted cuts of the
        // bars cost 2 × 1.159 = 2.32 each, and as parallel ends fit together the slant of 7.0 is
        // lost once per stock bar, not once per piece: 6000 - 5400 - 13.9 - 7.0 = 579.1. With 6
        // bars from each length, 24 need stock bars 1–4.
        QCOMPARE(Rows(panel_, "planTable"),
                 QStringList({"Vierkant 12 | 1–4 | 6 × Stab 900,0 | 579,1",
                              "Vierkantrohr 60×60×3 | 1 | 4 × Pfosten 1000,0 | 1992,0"}));
    }

    // The sketch shows the posts and bars once the run is laid, an empty frame while an entry
    // is to be fixed.
    void sketch() {
        auto* pages = Find<QTabWidget>(panel_, "resultTabs");
        // The sketch's page must be in front before it is grabbed, or the view would not be
        // visible.
        pages->setCurrentIndex(4);
        auto* view = Find<QWidget>(panel_, "runSketchView");
        QTRY_VERIFY(view->isVisible());
        auto dark = [&] {
            const QImage image = view->grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    // Counts the dark pixels, which stand for the drawn posts and bars. Comparing
                    // the two counts with each other, instead of with fixed numbers, keeps the
                    // test independent of the size of the view.
                    count += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
                }
            }
            return count;
        };
        const int laid = dark();
        Type(panel_, "runLengthEdit", QStringLiteral("x"));
        const int empty = dark();
        QVERIFY2(laid > 4 * empty, qPrintable(QStringLiteral("%1 %2").arg(laid).arg(empty)));
        // The length is still "x" here, so this also checks that an image comes back while there
        // is no run to draw.
        const QImage printed = panel_->SketchImage(600);
        QVERIFY(!printed.isNull());
    }

    void badEntries_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("mended");
        const auto row = [](const char* name, const char* field, const char* text,
                            const char* message, const char* mended) {
            QTest::newRow(name) << QByteArray(field) << QString::fromUtf8(text)
                                << QByteArray(message) << QString::fromUtf8(mended);
        };
        row("L empty", "runLengthEdit", "", "runLengthMessage", "3600");
        row("P letters", "runPostWidthEdit", "abc", "runPostWidthMessage", "60");
        // X takes whole millimetres only, although the page shows its figures with a decimal
        // comma.
        row("X with a comma", "runSpacingEdit", "1300,5", "runSpacingMessage", "1300");
        row("H zero", "barHeightEdit", "0", "barHeightMessage", "900");
        row("post length negative", "postLengthEdit", "-5", "postLengthMessage", "1000");
        // Two walls of 30 fill the post width of 60 and leave no hollow, so the tube is
        // impossible.
        row("post wall too thick", "postThicknessEdit", "30", "postThicknessMessage", "3");
        row("handrail size empty", "handrailSizeEdit", "", "handrailSizeMessage", "42");
        row("overhang too large", "handrailStartEdit", "200000", "handrailStartMessage", "0");
    }
    // A short German message beside the field, set as its accessible description, and no figures.
    void badEntries() {
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        QFETCH(QByteArray, message);
        QFETCH(QString, mended);
        // A group box without its tick disables what is inside, so the handrail rows could not be
        // typed into otherwise. The other rows are not affected by it.
        Tick(panel_, "handrailGroup", true);
        Type(panel_, field, text);
        // The label is kept and read again after the entry is mended, so the page must change its
        // text and not replace the label.
        auto* label = Find<QLabel>(panel_, message);
        QVERIFY(!label->text().isEmpty());
        QCOMPARE(Find<QLineEdit>(panel_, field)->accessibleDescription(), label->text());
        QVERIFY(Summary(panel_).isEmpty());
        QVERIFY(Rows(panel_, "fieldsTable").isEmpty());
        QVERIFY(!Find<QPushButton>(panel_, "runCopyButton")->isEnabled());
        QVERIFY(!Find<QLabel>(panel_, "runNotice")->text().isEmpty());
        // Alt+O, the greyed "Zug kopieren", types nothing into the field.
        QTest::keyClick(Find<QLineEdit>(panel_, field), Qt::Key_O, Qt::AltModifier);
        QCOMPARE(Find<QLineEdit>(panel_, field)->text(), text);
        // Mended, the message and the description go.
        Type(panel_, field, mended);
        QVERIFY(label->text().isEmpty());
        QVERIFY(Find<QLineEdit>(panel_, field)->accessibleDescription().isEmpty());
        QVERIFY(!Rows(panel_, "fieldsTable").isEmpty());
    }

    // All widths share one line, so the message has to say which of them is wrong. Fields are
    // counted from 1, which makes "1x0" field 2.
    void badWidthNamesItsField() {
        Choose(panel_, "runLayoutCombo", 1);
        Type(panel_, "runWidthsEdit", QStringLiteral("1000 1x0"));
        QVERIFY(Find<QLabel>(panel_, "runWidthsMessage")
                    ->text()
                    .startsWith(QStringLiteral("Feld 2: ")));
    }

    void badStock() {
        auto* stock = Find<QGroupBox>(panel_, "stockGroup");
        QList<QLineEdit*> edits = stock->findChildren<QLineEdit*>();
        QVERIFY(!edits.isEmpty());
        QCOMPARE(edits.first()->text(), QStringLiteral("6000"));
        // No Backspace here: the first digit replaces the selected text, so the entry is never
        // empty in between. A stock bar of 500 is shorter than the bars of 900 and the posts of
        // 1000 that are to be cut from it.
        edits.first()->setFocus();
        QTest::keyClick(edits.first(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edits.first(), QStringLiteral("500"));
        QVERIFY(!edits.first()->accessibleDescription().isEmpty());
        QVERIFY(Rows(panel_, "sawTable").isEmpty());
        // The stock row is kept, with its entry, while the run is worked out again.
        QCOMPARE(stock->findChildren<QLineEdit*>().first(), edits.first());
        QCOMPARE(edits.first()->text(), QStringLiteral("500"));
    }

    void limits_data() {
        // Layout 0 is equal fields from length and spacing, layout 1 the widths one by one. The
        // texts belonging to the other layout stay empty and are not typed.
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<QString>("widths");
        QTest::addColumn<QByteArray>("field"); // the entry the message stands beside
        // (60000 - 60) / 1000 = 59.9, which would make 60 fields.
        QTest::newRow("more than 50 fields") << 0 << "60000"
                                             << "1000"
                                             << "" << QByteArray("runSpacingEdit");
        QTest::newRow("narrower than a bar") << 1 << ""
                                             << ""
                                             << "1000 5" << QByteArray("runWidthsEdit");
        // One field of 70000 needs (70000 - 120) / 132 = 529.4, so 530 bars, to keep its gaps
        // within 120.
        QTest::newRow("more than 500 bars") << 1 << ""
                                            << ""
                                            << "70000" << QByteArray("runWidthsEdit");
        // The spacing is wide enough for a single field, whose clear width is 70120 - 2 × 60 =
        // 70000: the same 530 bars as above, reached through the other layout. The message now
        // stands at the spacing.
        QTest::newRow("more than 500 bars, equal fields") << 0 << "70120"
                                                          << "100000"
                                                          << "" << QByteArray("runSpacingEdit");
        // A length of 50 does not even hold one post of 60.
        QTest::newRow("no field") << 0 << "50"
                                  << "1000"
                                  << "" << QByteArray("runLengthEdit");
    }
    // A message, beside the entry to mend, no figures, and nothing waits.
    void limits() {
        QFETCH(int, layout);
        QFETCH(QString, length);
        QFETCH(QString, spacing);
        QFETCH(QString, widths);
        QFETCH(QByteArray, field);
        Choose(panel_, "runLayoutCombo", layout);
        if (layout == 0) {
            Type(panel_, "runSpacingEdit", spacing);
            Type(panel_, "runLengthEdit", length);
        } else {
            Type(panel_, "runWidthsEdit", widths);
        }
        // Typing passes through other wrong states, such as a width of 7 on the way to 70000, so
        // the notice has to be the one for the final text. It must equal the description of the
        // field at fault word for word.
        const QString notice = Find<QLabel>(panel_, "runNotice")->text();
        QVERIFY(!notice.isEmpty());
        QCOMPARE(Find<QLineEdit>(panel_, field)->accessibleDescription(), notice);
        QVERIFY(Rows(panel_, "fieldsTable").isEmpty());
        QVERIFY(!Find<QPushButton>(panel_, "runCopyButton")->isEnabled());
    }

    // Closed and opened again, the page shows what was typed and chosen, stock included.
    void entriesAreKeptWhileTheProgramRuns() {
        Choose(panel_, "runLayoutCombo", 1);
        Type(panel_, "runWidthsEdit", QStringLiteral("900 1000"));
        Tick(panel_, "runStairGroup", true);
        Choose(panel_, "topRailLayoutCombo", 2);
        Tick(panel_, "topRailHoledCheck", true);
        auto* stock = Find<QGroupBox>(panel_, "stockGroup")->findChildren<QLineEdit*>().first();
        stock->setFocus();
        QTest::keyClick(stock, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(stock, QStringLiteral("5000"));
        const QStringList fields = Rows(panel_, "fieldsTable");
        // Destroys the page together with all its widgets, so stock and the old panel_ are no
        // longer valid. settings_ stays, Open() builds the new dialog on it and sets panel_ anew,
        // and everything below is looked up afresh.
        dialog_.reset();
        Open();
        QCOMPARE(Find<QComboBox>(panel_, "runLayoutCombo")->currentIndex(), 1);
        QCOMPARE(Find<QLineEdit>(panel_, "runWidthsEdit")->text(), QStringLiteral("900 1000"));
        QVERIFY(Find<QGroupBox>(panel_, "runStairGroup")->isChecked());
        QCOMPARE(Find<QComboBox>(panel_, "topRailLayoutCombo")->currentIndex(), 2);
        QVERIFY(Find<QCheckBox>(panel_, "topRailHoledCheck")->isChecked());
        QCOMPARE(Find<QGroupBox>(panel_, "stockGroup")->findChildren<QLineEdit*>().first()->text(),
                 QStringLiteral("5000"));
        // The entries are not merely shown again: the run must also be worked out from them
        // without another key being pressed.
        QCOMPARE(Rows(panel_, "fieldsTable"), fields);
    }

    // Every control of the page has a German accessible name.
    void accessibleNames() {
        for (QWidget* widget : panel_->findChildren<QWidget*>()) {
            // accessibleName() returns only a name set on the widget itself, so the text on a
            // button or a caption beside a field does not count.
            if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                qobject_cast<QCheckBox*>(widget) || qobject_cast<QPushButton*>(widget) ||
                qobject_cast<QTableWidget*>(widget) || qobject_cast<QTabWidget*>(widget)) {
                if (widget->parent() != nullptr && qobject_cast<QComboBox*>(widget->parent())) {
                    continue; // a drop-down list's own line
                }
                QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
            }
        }
    }

    void copy() {
        Tick(panel_, "runStairGroup", true);
        EnterWorkedParts(panel_);
        QTest::mouseClick(Find<QPushButton>(panel_, "runCopyButton"), Qt::LeftButton);
        const QString text = QGuiApplication::clipboard()->text();
        // Cells are separated by tabs and rows by line breaks. The line breaks in the texts looked
        // for below tie each of them to the beginning of a line.
        QVERIFY(text.startsWith(QStringLiteral("Geländerzug\nAuftrag\tTreppe Hofseite\n")));
        QVERIFY(text.contains(QStringLiteral("\n1\t1120,0\t1180,0\t8\t113,8\t125,8\n")));
        QVERIFY(text.contains(QStringLiteral("\nFeld 3\nStab\t")));
        QVERIFY(text.contains(
            QStringLiteral("Vierkantrohr 40×40×3\tObergurt\t3\t1298,3\t1321,7\t30,4°")));
        QVERIFY(text.contains(QStringLiteral("\nSchnittplan\n")));
        QVERIFY(text.contains(QStringLiteral("optimal")));
    }

    // The print read back: the overview, the marks of every field, the saw list and the plan,
    // the job line and the date, each table's headings on every page it runs over.
    void print() {
        Tick(panel_, "runStairGroup", true);
        EnterWorkedParts(panel_);
        // Seven fields of 1120 mm: the marks run over pages. A handrail along 8320 mm would not
        // fit a stock bar of 6000.
        Tick(panel_, "handrailGroup", false);
        // (8320 - 60) / 1300 = 6.4 gives 7 fields of (8320 - 8 × 60) / 7 = 1120, so the rails keep
        // the lengths of the worked example and only their number changes to 7.
        Type(panel_, "runLengthEdit", QStringLiteral("8320"));
        QVERIFY2(
            Summary(panel_).contains(QStringLiteral("Felder: 7")),
            qPrintable(Summary(panel_).join(u'\n') + Find<QLabel>(panel_, "runNotice")->text()));
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("zug.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        varnholt::ui::SetUpMarkOutPrinter(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // The date is handed in, which keeps the printed text the same on any day. The sketch is
        // drawn for the printer's own resolution.
        varnholt::ui::PrintRunSheet(panel_->Content(), settings_->job, QDate(2027, 1, 4),
                                    panel_->SketchImage(printer.resolution()), printer);
        // simplified() turns line breaks and runs of spaces into single spaces, so a table row can
        // be looked for as its cells with one space between them.
        const QString all = PdfText(path).simplified();
        for (const QString& expected :
             {QStringLiteral("Geländerzug"), QStringLiteral("Auftrag Treppe Hofseite"),
              QStringLiteral("Datum 04.01.2027"), QStringLiteral("Felder 7"),
              QStringLiteral("Feld 7"), QStringLiteral("Sägeliste"), QStringLiteral("Schnittplan"),
              QStringLiteral("Obergurt 7 1298,3 1321,7 30,4°"), QStringLiteral("optimal"),
              QStringLiteral("☐")}) {
            QVERIFY2(all.contains(expected), qPrintable(expected + u'\n' + all));
        }
        const int pages = PdfPages(path);
        // Without a second page the loop below would check nothing.
        QVERIFY(pages > 1);
        for (int page = 2; page <= pages; ++page) {
            // One heading from the marks, the saw list or the cutting plan is enough, as any of
            // these tables may be the one that runs over onto the page.
            const QString text = PdfText(path, page);
            QVERIFY2(text.contains(QStringLiteral("Linke Kante")) ||
                         text.contains(QStringLiteral("Länge an der Kante")) ||
                         text.contains(QStringLiteral("Stücke in Schnittfolge")),
                     qPrintable(QString::number(page)));
        }
    }

private:
    // Opens the sheet with settings_ on the run's page.
    void Open() {
        // The result line of S 12, A 120 (G 1000, 7 bars): S and A hold for the run.
        dialog_ = std::make_unique<varnholt::ui::MarkOutDialog>(
            varnholt::calc::MarkOutDimensions{12, 120, 1000, 7}, QStringLiteral(","), *settings_,
            nullptr);
        // Shown before the page is chosen, because the tests ask for visibility and send keys to
        // focused fields.
        dialog_->show();
        auto* pages = Find<QTabWidget>(dialog_.get(), "sheetPages");
        QCOMPARE(pages->count(), 2);
        QCOMPARE(pages->tabText(1), QStringLiteral("Geländerzug"));
        pages->setCurrentIndex(1);
        panel_ = Find<RailRunPanel>(dialog_.get(), "RailRunPanel");
        // Waits for the page to appear, so that no test begins typing too early.
        QTRY_VERIFY(panel_->isVisible());
    }

    // Declared before dialog_ and therefore destroyed after it, should cleanup() not have run. It
    // outlives a single dialog when a test closes the sheet and opens it again.
    std::unique_ptr<varnholt::ui::SheetSettings> settings_;
    std::unique_ptr<varnholt::ui::MarkOutDialog> dialog_;
    // Belongs to dialog_ and is valid only as long as that dialog; Open() sets it each time.
    RailRunPanel* panel_ = nullptr;
};

VARNHOLT_TEST_MAIN(TestRailRun)

#include "test_railrunpanel.moc"
