// Faults from outside, met through the program's real windows on the offscreen platform: page
// files that cannot be read, pages that are huge or garbage, pictures that are missing, folders
// or damaged, error reports that come while an error box is open, and failing calculations in
// the middle of the farewell. Each row says what the user sees, and checks that the program
// goes on in the state it should. Each row starts from a fresh start of the program.
#include "tests/support/find.h"
#include "tests/support/lockholder.h"
#include "tests/support/modalbox.h"
#include "tests/support/testmain.h"
#include "tests/support/windows.h"
#include "toolkit/base/pagedecoder.h"
#include "toolkit/base/texts.h"
#include "toolkit/widgets/digitedit.h"
#include "toolkit/widgets/htmlpanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <algorithm>
#include <fcntl.h>
#include <linux/capability.h>
#include <memory>
#include <random>
#include <sys/syscall.h>
#include <unistd.h>

using varnholt::testsupport::BoxAnswerer;
using varnholt::testsupport::Find;
using varnholt::testsupport::Lock;
using varnholt::testsupport::LockHolder;
using varnholt::testsupport::ProgramWindows;
using varnholt::ui::Form1;
using varnholt::ui::Form2;

namespace {

using namespace Qt::StringLiterals;

const QString kPreviousPageText = QStringLiteral("Die vorige Seite");
const QString kCalculatedLine = QStringLiteral("7 Stäbe mit einen Abstand von 114.5mm");

void Choose(const char* menuEntry) {
    Find<QAction>(Form1, menuEntry)->trigger();
}

// A fresh working directory for one row; the program reads its pages relative to it.
class WorkingDirectory {
public:
    WorkingDirectory() : previous_(QDir::currentPath()) {
        QVERIFY(folder_.isValid());
        QVERIFY(QDir::setCurrent(folder_.path()));
        QVERIFY(QDir().mkdir(QStringLiteral("infos")));
    }
    ~WorkingDirectory() { QDir::setCurrent(previous_); }

    static void Write(const QString& path, const QByteArray& content) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }

private:
    QString previous_;
    QTemporaryDir folder_;
};

// Root reads a file of mode 000 all the same. For as long as this lives, the GUI thread (where
// the program opens its files) runs without the capabilities that let root past file modes.
class WithoutFileModeOverride {
public:
    WithoutFileModeOverride() {
        if (geteuid() != 0) {
            return;
        }
        if (syscall(SYS_capget, &header_, saved_) != 0) {
            return;
        }
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        lowered[0].effective &= ~kOverrides;
        dropped_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutFileModeOverride() {
        if (dropped_) {
            syscall(SYS_capset, &header_, saved_);
        }
    }
    WithoutFileModeOverride(const WithoutFileModeOverride&) = delete;
    WithoutFileModeOverride& operator=(const WithoutFileModeOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

bool CanOpenForReading(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (descriptor < 0) {
        return false;
    }
    ::close(descriptor);
    return true;
}

QString PageText() {
    return Find<varnholt::toolkit::HtmlPanel>(Form2, "IpHtmlPanel1")->toPlainText();
}

// A long page is in place when the call that set it returns; this only guards against a page
// that never comes.
constexpr int kLongPageComesWithinMs = 5 * 60 * 1000;

// The main window still takes input and calculates.
void CheckMainWindowCalculates() {
    Find<varnholt::toolkit::DigitEdit>(Form1, "Edit1")->setText(QStringLiteral("12"));
    Find<varnholt::toolkit::DigitEdit>(Form1, "Edit2")->setText(QStringLiteral("120"));
    Find<varnholt::toolkit::DigitEdit>(Form1, "Edit3")->setText(QStringLiteral("1000"));
    QTest::mouseClick(Find<QAbstractButton>(Form1, "ToggleBox1"), Qt::LeftButton);
    QCOMPARE(Find<QLabel>(Form1, "Label11")->text(), kCalculatedLine);
    Find<QLabel>(Form1, "Label11")->clear();
}

// Shows a known page, so that a row can tell whether the window kept it.
void ShowPreviousPage() {
    WorkingDirectory::Write(QStringLiteral("infos/2.html"),
                            "<html><body><p>" + kPreviousPageText.toUtf8() + "</p></body></html>");
    BoxAnswerer boxes;
    Choose("MenuItem12"); // "Geheime Künste", infos\2.html
    QCOMPARE(boxes.WaitForBoxes(0), QStringList());
    QVERIFY(Form2->isVisible());
    QCOMPARE(PageText(), kPreviousPageText);
}

QByteArray HugePage(qsizetype atLeast) {
    // Latin-1, as a page without a character set is read.
    const QByteArray line = "<p>Zeile um Zeile \xfc"
                            "ber Zollrohre, Wolframelektroden und Rost.</p>\n";
    QByteArray page = "<html><body>\n";
    page.reserve(atLeast + 200);
    while (page.size() < atLeast) {
        page += line;
    }
    return page + "<p>Ende der langen Seite</p></body></html>";
}

QByteArray RandomBytes(qsizetype size) {
    std::mt19937 generator(20261220);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes(size, '\0');
    for (char& b : bytes) {
        b = static_cast<char>(byte(generator));
    }
    bytes[0] = 'x'; // no byte-order mark
    return bytes;
}

// A PNG cut off after its header.
QByteArray DamagedPng() {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png.left(40);
}

QByteArray PageWithPictures(const QStringList& addresses) {
    QByteArray page = "<html><body><p>Bilder</p>\n";
    for (const QString& address : addresses) {
        page += "<img src=\"" + address.toUtf8() + "\">\n";
    }
    return page + "</body></html>";
}

// Pages of a few hundred bytes to a megabyte whose plain structure the view would take
// minutes to lay out.
QByteArray NestedPage(const QByteArray& open, const QByteArray& close, int depth) {
    return "<html><body>" + open.repeated(depth) + "innen" + close.repeated(depth) +
           "<p>Ende der Seite</p></body></html>";
}

// How deep tables nest in the document the view shows.
int TableNesting(QTextFrame* frame) {
    int deepest = 0;
    for (QTextFrame* child : frame->childFrames()) {
        deepest = std::max(deepest, TableNesting(child));
    }
    return deepest + (qobject_cast<QTextTable*>(frame) != nullptr ? 1 : 0);
}

int MostRowsOfATable(QTextFrame* frame) {
    int most = 0;
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
        most = table->rows();
    }
    for (QTextFrame* child : frame->childFrames()) {
        most = std::max(most, MostRowsOfATable(child));
    }
    return most;
}

int LongestParagraph(const QTextDocument& document) {
    int longest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        longest = std::max(longest, block.length());
    }
    return longest;
}

qsizetype MostPicturesInAParagraph(const QTextDocument& document) {
    qsizetype most = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        most = std::max(most, block.text().count(QChar::ObjectReplacementCharacter));
    }
    return most;
}

enum class PageFault { Unreadable, Folder, HeldByReader, HeldByWriter, Huge, RandomBytes };
enum class Heavy { Nesting, Tables, Rows, Pictures, Words };
enum class PictureFault { Missing, Folder, Damaged, MissingAndDamaged };

} // namespace

Q_DECLARE_METATYPE(PageFault)
Q_DECLARE_METATYPE(Heavy)
Q_DECLARE_METATYPE(PictureFault)

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    // Every row starts from the program's start: fresh windows, the main one on screen.
    void init() {
        windows_ = std::make_unique<ProgramWindows>();
        QVERIFY(ProgramWindows::ShowMainWindow());
    }

    void cleanup() {
        windows_.reset();
        VARNHOLT_VERIFY_NO_WINDOW_LEFT();
    }

    // "Katzenkopf" opens infos\1.html while the window shows another page.
    void pageFaults_data() {
        QTest::addColumn<PageFault>("fault");
        QTest::addColumn<QStringList>("messages"); // the error boxes' first lines
        QTest::addColumn<bool>("pageReplaced");    // else the window keeps the previous page

        const QStringList cannotOpen{QStringLiteral("Unable to open file \"infos\\1.html\".")};
        QTest::newRow("unreadable page file (mode 000): one box, the old page stays")
            << PageFault::Unreadable << cannotOpen << false;
        QTest::newRow("a folder where the page file should be: one box, the old page stays")
            << PageFault::Folder << cannotOpen << false;
        QTest::newRow("page held open by a reader in another process: one box, the old page stays")
            << PageFault::HeldByReader << cannotOpen << false;
        QTest::newRow(
            "page held locked by a writer in another process: one box, the old page stays")
            << PageFault::HeldByWriter << cannotOpen << false;
        // Far more than the view could lay out before the window answers again.
        QTest::newRow("a 50 MB page: refused in one box, the old page stays")
            << PageFault::Huge
            << QStringList{QString::fromUtf8(varnholt::toolkit::texts::kPageTooCostly) + "."}
            << false;
        QTest::newRow("a page of random bytes: no box, the bytes are shown as text")
            << PageFault::RandomBytes << QStringList() << true;
    }
    void pageFaults() {
        QFETCH(PageFault, fault);
        QFETCH(QStringList, messages);
        QFETCH(bool, pageReplaced);

        WorkingDirectory folder;
        ShowPreviousPage();
        const QString page = QStringLiteral("infos/1.html");
        std::unique_ptr<LockHolder> otherProgram;
        std::unique_ptr<WithoutFileModeOverride> unprivileged;
        switch (fault) {
        case PageFault::Unreadable:
            WorkingDirectory::Write(page, "<html><body>geheim</body></html>");
            QVERIFY(QFile::setPermissions(page, QFileDevice::Permissions()));
            unprivileged = std::make_unique<WithoutFileModeOverride>();
            if (CanOpenForReading(page)) {
                QSKIP("this process reads files of mode 000 (root that cannot drop "
                      "CAP_DAC_OVERRIDE): the unreadable page cannot be made here");
            }
            break;
        case PageFault::Folder:
            QVERIFY(QDir().mkdir(page));
            break;
        case PageFault::HeldByReader:
        case PageFault::HeldByWriter:
            WorkingDirectory::Write(page, "<html><body>belegt</body></html>");
            otherProgram = std::make_unique<LockHolder>(
                page, fault == PageFault::HeldByReader ? Lock::Shared : Lock::Exclusive);
            QVERIFY(otherProgram->Locked());
            break;
        case PageFault::Huge:
            WorkingDirectory::Write(page, HugePage(50 * 1000 * 1000));
            break;
        case PageFault::RandomBytes:
            WorkingDirectory::Write(page, RandomBytes(64 * 1024));
            break;
        }

        BoxAnswerer boxes;
        Choose("MenuItem10"); // "Katzenkopf"
        QCOMPARE(boxes.WaitForBoxes(messages.size()), messages);
        for (const QString& title : boxes.Titles()) {
            QCOMPARE(title, QStringLiteral("Varnholt"));
        }
        unprivileged.reset();

        QVERIFY(Form2->isVisible());
        if (pageReplaced) {
            QTRY_VERIFY_WITH_TIMEOUT(!PageText().contains(kPreviousPageText),
                                     kLongPageComesWithinMs);
        } else {
            QCOMPARE(PageText(), kPreviousPageText);
        }
        CheckMainWindowCalculates();
    }

    // "Katzenkopf" opens a page whose pictures fail when the window paints it.
    void pictureFaults_data() {
        QTest::addColumn<PictureFault>("fault");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("messages"); // one box each, in any order

        QStringList missing;
        QStringList cannotOpenMissing;
        for (int i = 0; i < 1000; ++i) {
            missing << QStringLiteral("fehlt/bild%1.png").arg(i, 3, 10, QLatin1Char('0'));
            cannotOpenMissing << "Unable to open file \"" + missing.back() + "\".";
        }
        // One box at a time: boxes opened one from inside the other would, for a page naming
        // some thousands of missing pictures, nest their event loops until the stack overflows.
        QTest::newRow("1,000 missing pictures: a box for each, one at a time, the page usable")
            << PictureFault::Missing << missing << cannotOpenMissing;
        QTest::newRow("a picture that is a folder: one box")
            << PictureFault::Folder << QStringList{QStringLiteral("bilder/ordner.png")}
            << QStringList{QStringLiteral("Unable to open file \"bilder/ordner.png\".")};
        // The reader is Qt's, and Qt's texts are German.
        QTest::newRow("a damaged picture: one box with the reader's message")
            << PictureFault::Damaged << QStringList{QStringLiteral("bilder/kaputt.png")}
            << QStringList{QStringLiteral("Die Bilddaten konnten nicht gelesen werden.")};
        QTest::newRow("a second report while the first box is open: its box follows")
            << PictureFault::MissingAndDamaged
            << QStringList{QStringLiteral("fehlt.gif"), QStringLiteral("bilder/kaputt.png")}
            << QStringList{QStringLiteral("Unable to open file \"fehlt.gif\"."),
                           QStringLiteral("Die Bilddaten konnten nicht gelesen werden.")};
    }
    void pictureFaults() {
        QFETCH(PictureFault, fault);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, messages);

        WorkingDirectory folder;
        QVERIFY(QDir().mkdir(QStringLiteral("bilder")));
        switch (fault) {
        case PictureFault::Missing:
            break;
        case PictureFault::Folder:
            QVERIFY(QDir().mkdir(QStringLiteral("bilder/ordner.png")));
            break;
        case PictureFault::Damaged:
        case PictureFault::MissingAndDamaged:
            WorkingDirectory::Write(QStringLiteral("bilder/kaputt.png"), DamagedPng());
            break;
        }
        WorkingDirectory::Write(QStringLiteral("infos/1.html"), PageWithPictures(addresses));

        BoxAnswerer boxes;
        Choose("MenuItem10"); // "Katzenkopf"
        QStringList seen = boxes.WaitForBoxes(messages.size());
        seen.sort();
        messages.sort();
        QCOMPARE(seen, messages);
        QCOMPARE(boxes.MostOpenAtOnce(), 1);

        // The page is shown, the window still paints, and "Schließen" hides it.
        QVERIFY(Form2->isVisible());
        QVERIFY(PageText().startsWith(QStringLiteral("Bilder")));
        QVERIFY(!Form2->grab().isNull());
        QTest::mouseClick(Find<QPushButton>(Form2, "Button1"), Qt::LeftButton);
        QVERIFY(!Form2->isVisible());
        CheckMainWindowCalculates();
    }

    // Pages whose structure would keep the view busy for minutes are flattened before it lays
    // them out: the page shows to its end, laid out whole, and the program goes on answering.
    void heavyPages_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<Heavy>("structure");

        QTest::newRow("tables nested 30 deep, under 1 KB")
            << NestedPage("<table border=1><tr><td>", "</td></tr></table>", 30) << Heavy::Tables;
        QTest::newRow("100,000 nested div, 1.1 MB")
            << NestedPage("<div>", "</div>", 100000) << Heavy::Nesting;
        QTest::newRow("100,000 nested b") << NestedPage("<b>", "</b>", 100000) << Heavy::Nesting;
        QTest::newRow("50,000 nested list items in bold, never closed")
            << NestedPage("<li><b>", "", 50000) << Heavy::Nesting;
        QTest::newRow("50,000 pictures of one file in one paragraph")
            << NestedPage("<p>" + "<img src=\"bild.png\">"_ba.repeated(50000), "</p>", 1)
            << Heavy::Pictures;
        QTest::newRow("100,000 bold and italic words in one paragraph")
            << NestedPage("<p>" + "<b>x</b><i>y</i> "_ba.repeated(50000), "</p>", 1)
            << Heavy::Words;
        QTest::newRow("a table of 40,000 rows, 1 MB")
            << NestedPage("<table border=1>" + "<tr><td>a</td><td>b</td></tr>"_ba.repeated(40000),
                          "</table>", 1)
            << Heavy::Rows;
    }
    void heavyPages() {
        QFETCH(QByteArray, page);
        QFETCH(Heavy, structure);

        WorkingDirectory folder;
        QImage picture(12, 9, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(QStringLiteral("bild.png")));
        WorkingDirectory::Write(QStringLiteral("infos/1.html"), page);

        BoxAnswerer boxes;
        Choose("MenuItem10"); // "Katzenkopf"
        QVERIFY(Form2->isVisible());
        auto* panel = Find<varnholt::toolkit::HtmlPanel>(Form2, "IpHtmlPanel1");
        QTRY_VERIFY_WITH_TIMEOUT(PageText().contains(QStringLiteral("innen")),
                                 kLongPageComesWithinMs);
        QTextDocument* document = panel->document();
        QVERIFY(document->pageCount() > 0); // the whole page laid out
        QVERIFY(PageText().trimmed().endsWith(QStringLiteral("Ende der Seite")));

        // Scrolled to its end, the window paints the end of the page.
        const auto endIsInView = [panel, document] {
            QScrollBar* bar = panel->verticalScrollBar();
            bar->setValue(bar->maximum());
            const QRect end = panel->cursorRect(document->find(QStringLiteral("Ende der Seite")));
            return panel->viewport()->rect().contains(end);
        };
        QTRY_VERIFY(endIsInView());
        QVERIFY(!Form2->grab().isNull());

        switch (structure) {
        case Heavy::Nesting:
            break;
        case Heavy::Tables:
            QCOMPARE(TableNesting(document->rootFrame()),
                     static_cast<int>(varnholt::toolkit::kMostNestedTables));
            break;
        case Heavy::Rows: // of two cells
            QCOMPARE(MostRowsOfATable(document->rootFrame()),
                     static_cast<int>(varnholt::toolkit::kMostCellsPerTable) / 2);
            break;
        case Heavy::Pictures:
            QCOMPARE(MostPicturesInAParagraph(*document),
                     static_cast<qsizetype>(varnholt::toolkit::kMostPicturesPerParagraph));
            break;
        case Heavy::Words: // left in their one paragraph
            QVERIFY(LongestParagraph(*document) > 150000);
            break;
        }
        QCOMPARE(boxes.WaitForBoxes(0), QStringList());
        bool answered = false;
        QTimer::singleShot(0, [&answered] { answered = true; });
        QTRY_VERIFY(answered);
        CheckMainWindowCalculates();
        QTest::mouseClick(Find<QPushButton>(Form2, "Button1"), Qt::LeftButton);
    }

    // During the farewell the fields and buttons still work; a failing calculation shows its
    // box, and once it is answered the close goes on and the program ends.
    void calculationFailsDuringFarewell_data() {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("g");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("gAfter"); // the G field once the box is answered

        struct Row {
            const char* name;
            const char *s, *a, *g, *message, *gAfter;
        };
        const Row rows[] = {
            {"S not a number: the invalid-integer box, G untouched", "abc", "120", "1000",
             "\"abc\" is an invalid integer.", "1000"},
            {"A zero: the division box, G already normalised", "12", "0", "0800",
             "Division by zero.", "800"},
        };
        for (const Row& row : rows) {
            QTest::newRow(row.name) << QString(row.s) << QString(row.a) << QString(row.g)
                                    << QString(row.message) << QString(row.gAfter);
        }
    }
    void calculationFailsDuringFarewell() {
        QFETCH(QString, s);
        QFETCH(QString, a);
        QFETCH(QString, g);
        QFETCH(QString, message);
        QFETCH(QString, gAfter);

        Find<varnholt::toolkit::DigitEdit>(Form1, "Edit1")->setText(s);
        Find<varnholt::toolkit::DigitEdit>(Form1, "Edit2")->setText(a);
        Find<varnholt::toolkit::DigitEdit>(Form1, "Edit3")->setText(g);
        auto* result = Find<QLabel>(Form1, "Label11");
        result->setText(QStringLiteral("vorher"));
        auto* banner = Find<QLabel>(Form1, "Label12");
        // After the greeting, whose third tick would hide the banner in the middle.
        QTRY_VERIFY_WITH_TIMEOUT(!banner->isVisible(), 10000);
        bool bannerDuringBox = false;
        QString bannerText;

        BoxAnswerer boxes;
        QTimer::singleShot(300, Form1, [&] {
            bannerDuringBox = banner->isVisible();
            bannerText = banner->text();
            QTest::mouseClick(Find<QAbstractButton>(Form1, "ToggleBox1"), Qt::LeftButton);
        });
        QElapsedTimer farewell;
        farewell.start();
        Choose("MenuItem4"); // "Programm beenden": returns once the farewell is over
        const qint64 lasted = farewell.elapsed();

        QCOMPARE(boxes.WaitForBoxes(1), QStringList{message});
        QVERIFY(bannerDuringBox);
        QCOMPARE(bannerText, QStringLiteral("Sück davon !"));
        QCOMPARE(Find<varnholt::toolkit::DigitEdit>(Form1, "Edit3")->text(), gAfter);
        QCOMPARE(result->text(), QStringLiteral("vorher"));
        // The failure did not cut the 2000 ms wait short (less a little for the tick count's
        // coarser clock).
        QVERIFY2(lasted >= 1900, qPrintable(QString::number(lasted)));
        QVERIFY(!banner->isVisible());
        QVERIFY(varnholt::toolkit::Application::Instance()->Terminated());
    }

private:
    std::unique_ptr<ProgramWindows> windows_;
};

VARNHOLT_TEST_MAIN(TestFaults)
#include "test_faults.moc"
