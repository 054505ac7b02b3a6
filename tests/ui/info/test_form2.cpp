// The information window and the page entries of the main menu, on the offscreen platform, in
// a temporary working directory with marked pages.
#include "tests/support/find.h"
#include "tests/support/lockholder.h"
#include "tests/support/modalbox.h"
#include "tests/support/pagecatalogue.h"
#include "tests/support/testmain.h"
#include "tests/support/windows.h"
#include "toolkit/application/application.h"
#include "toolkit/widgets/htmlpanel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <memory>

using varnholt::testsupport::AddPageCatalogueRows;
using varnholt::testsupport::BoxAnswer;
using varnholt::testsupport::Find;
using varnholt::testsupport::kErrorBoxTail;
using varnholt::testsupport::Lock;
using varnholt::testsupport::LockHolder;
using varnholt::testsupport::ProgramWindows;
using varnholt::toolkit::Application;
using varnholt::ui::Form1;
using varnholt::ui::Form2;

// Lets a Lock value pass through QTest's data table, which stores its columns by meta type. The
// macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Lock)

namespace {

// Relative paths resolve against the current directory, so callers set that first. WriteOnly
// empties an existing file. A failed QVERIFY2 leaves only this helper; the calling test runs on.
void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

// A page that shows its own file name, long enough to scroll.
QByteArray MarkedPage(const QString& path) {
    // The first paragraph is the mark that ShownMark() reads back; the 150 that follow only add
    // height.
    QByteArray page = "<html><body><p>Seite " + path.toUtf8() + "</p>";
    for (int i = 0; i < 150; ++i)
        page += "<p>Zeile</p>";
    return page + "</body></html>";
}

// Triggers the action directly, without opening the menu. The handlers run before trigger()
// returns, so a case that expects an error box creates its BoxAnswer before calling this.
void Choose(const char* entry) {
    QAction* action = Form1->findChild<QAction*>(entry);
    QVERIFY2(action != nullptr, entry);
    action->trigger();
}

// The panel's plain text has one line per paragraph, and the mark is the first: "Seite
// infos/1.html\nZeile\n..." gives "Seite infos/1.html".
QString ShownMark() {
    return Find<varnholt::toolkit::HtmlPanel>(Form2, "IpHtmlPanel1")
        ->toPlainText()
        .section('\n', 0, 0);
}

} // namespace

// The cases share the process-wide current directory and two temporary folders, while the windows
// are new for each case. A case that overwrites a page in pages_ writes the marked one back, and a
// case that puts a file into empty_ removes it, because neither folder is refilled between cases.
class InfoWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowLayout();
    void resizingKeepsTheControlsInPlace();
    void buttonAndCloseBoxHide();
    void eachEntryOpensItsPage_data() { AddPageCatalogueRows(); }
    void eachEntryOpensItsPage();
    void missingPageReportsTheCataloguePath_data() { AddPageCatalogueRows(); }
    void missingPageReportsTheCataloguePath();
    void missingPageLeavesTheVisibleWindowOnItsPage();
    void ucs2PageIsRefusedAndTheOldPageStays();
    void secondChoiceReplacesThePageFromItsTop();
    void everyChoiceReadsTheFileAnew();
    void pageHeldByAnotherProcessIsReportedLikeAMissingOne_data();
    void pageHeldByAnotherProcessIsReportedLikeAMissingOne();
    void reopenedWindowKeepsItsPlace();
    void picturesComeFromTheWorkingDirectory();
    void missingPictureIsReportedFromThePaint();
    void elementsNamingOneFileShareItsImageWithinAPage();

private:
    // Filled once in initTestCase() with the marked pages and two pictures.
    QTemporaryDir pages_;
    // Becomes the current directory when a page or picture must be missing.
    QTemporaryDir empty_;
    // Built in init() and destroyed in cleanup(), so window position, size and loaded page do not
    // carry over to the next case.
    std::unique_ptr<ProgramWindows> windows_;
};

void InfoWindowTest::initTestCase() {
    QVERIFY(pages_.isValid() && empty_.isValid());
    // QFile creates no folders, so "infos" must exist before the pages are written.
    QVERIFY(QDir(pages_.path()).mkdir("infos"));
    QVERIFY(QDir::setCurrent(pages_.path()));
    for (const char* path :
         {"info.html", "infos/zollrohre.html", "infos/wolramelekt.html", "infos/1.html",
          "infos/2.html", "infos/3.html", "infos/4.html", "infos/5.html", "infos/6.html",
          "infos/7.html", "infos/8.html", "infos/9.html"})
        WriteFile(path, MarkedPage(path));
    // Two files share the name bild.png but differ in colour, so a test can tell which folder a
    // picture came from: green is infos/bild.png, blue is the one beside info.html.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save("infos/bild.png"));
    picture.fill(Qt::blue);
    QVERIFY(picture.save("bild.png"));
}

// Every case starts from the program's start: fresh windows, the information window hidden.
void InfoWindowTest::init() {
    // The previous case may have left the current directory at empty_.
    QVERIFY(QDir::setCurrent(pages_.path()));
    windows_ = std::make_unique<ProgramWindows>();
}

void InfoWindowTest::cleanup() {
    // The windows must be gone before the check on the next line looks for leftovers.
    windows_.reset();
    VARNHOLT_VERIFY_NO_WINDOW_LEFT();
}

void InfoWindowTest::windowLayout() {
    QCOMPARE(Form2->windowTitle(), "Info");
    QCOMPARE(Form2->pos(), QPoint(398, 191));
    QCOMPARE(Form2->size(), QSize(590, 498));
    QCOMPARE(Form2->isModal(), false);
    QCOMPARE(Form2->isVisible(), false);
    QCOMPARE(Find<QPushButton>(Form2, "Button1")->text(), "Schließen");
    QCOMPARE(Find<QPushButton>(Form2, "Button1")->geometry(), QRect(120, 448, 306, 25));
    QCOMPARE(Find<varnholt::toolkit::HtmlPanel>(Form2, "IpHtmlPanel1")->geometry(),
             QRect(8, 8, 568, 410));
    QCOMPARE(Find<QPushButton>(Form2, "Button1")->nextInFocusChain(),
             Find<varnholt::toolkit::HtmlPanel>(Form2, "IpHtmlPanel1"));
    QCOMPARE(Find<varnholt::toolkit::HtmlPanel>(Form2, "IpHtmlPanel1")->FixedTypeface(),
             "Courier New");
    QCOMPARE(Find<varnholt::toolkit::HtmlPanel>(Form2, "IpHtmlPanel1")->DefaultTypeFace(),
             "default");
    QCOMPARE(Find<varnholt::toolkit::HtmlPanel>(Form2, "IpHtmlPanel1")->font().pointSize(), 12);
    // Although the typeface property reads "default", the family in use is the application's.
    QCOMPARE(Find<varnholt::toolkit::HtmlPanel>(Form2, "IpHtmlPanel1")->font().family(),
             QApplication::font().family());
    QCOMPARE(Form2->parent(), nullptr); // owned by the application object, a window of its own
}

void InfoWindowTest::resizingKeepsTheControlsInPlace() {
    Choose("MenuItem2");
    Form2->resize(900, 700);
    QTRY_COMPARE(Form2->size(), QSize(900, 700));
    QCOMPARE(Find<varnholt::toolkit::HtmlPanel>(Form2, "IpHtmlPanel1")->geometry(),
             QRect(8, 8, 568, 410));
    QCOMPARE(Find<QPushButton>(Form2, "Button1")->geometry(), QRect(120, 448, 306, 25));
    // Now smaller than its contents: the panel still reaches to x 576 in a window 300 wide, and
    // the button at y 448 lies below the 200 visible rows. The controls neither move nor shrink.
    Form2->resize(300, 200);
    QTRY_COMPARE(Form2->size(), QSize(300, 200));
    QCOMPARE(Find<varnholt::toolkit::HtmlPanel>(Form2, "IpHtmlPanel1")->geometry(),
             QRect(8, 8, 568, 410));
    Form2->resize(590, 498);
}

void InfoWindowTest::buttonAndCloseBoxHide() {
    Choose("MenuItem10");
    QVERIFY(Form2->isVisible());
    QTest::mouseClick(Find<QPushButton>(Form2, "Button1"), Qt::LeftButton);
    QVERIFY(!Form2->isVisible());
    // Hiding the window does not unload its page.
    QCOMPARE(ShownMark(), "Seite infos/1.html");

    Choose("MenuItem11");
    QVERIFY(Form2->isVisible());
    Form2->close();
    QTRY_VERIFY(!Form2->isVisible());
    QCOMPARE(ShownMark(), "Seite infos/3.html");
    // Closing the information window ends neither the main window nor the application.
    QVERIFY(Form1 != nullptr && !Application::Instance()->Terminated());
}

void InfoWindowTest::eachEntryOpensItsPage() {
    QFETCH(QString, entry);
    QFETCH(QString, path);
    Choose(qPrintable(entry));
    QVERIFY(Form2->isVisible());
    // The catalogue writes paths with backslashes and the marks use slashes, so "infos\1.html" is
    // compared as "Seite infos/1.html".
    QCOMPARE(ShownMark(), "Seite " + QString(path).replace('\\', '/'));
}

void InfoWindowTest::missingPageReportsTheCataloguePath() {
    QFETCH(QString, entry);
    QFETCH(QString, path);
    // The windows already exist when the directory changes, so this also shows that the path is
    // resolved when the entry is chosen.
    QVERIFY(QDir::setCurrent(empty_.path()));
    BoxAnswer box("OK");
    Choose(qPrintable(entry));
    QVERIFY(box.seen().shown);
    QCOMPARE(box.seen().title, "Varnholt");
    // The message quotes the path as the catalogue has it, backslashes included.
    QCOMPARE(box.seen().text, "Unable to open file \"" + path + "\"." + kErrorBoxTail);
    QVERIFY(!Form2->isVisible());
}

void InfoWindowTest::missingPageLeavesTheVisibleWindowOnItsPage() {
    Choose("MenuItem12");
    QVERIFY(QDir::setCurrent(empty_.path()));
    BoxAnswer box("OK");
    Choose("MenuItem13");
    QVERIFY(box.seen().shown);
    QVERIFY(Form2->isVisible());
    QCOMPARE(ShownMark(), "Seite infos/2.html");
}

void InfoWindowTest::ucs2PageIsRefusedAndTheOldPageStays() {
    Choose("MenuItem14");
    // Hidden first, so that the visibility check below shows that a refused page does not bring
    // the window up again.
    Form2->hide();
    QVERIFY(QDir::setCurrent(empty_.path()));
    QVERIFY(QDir().mkpath("infos"));
    // A UTF-16 little-endian byte order mark, then "<p>" at two bytes a character: 2 + 6 = 8
    // bytes. The length is given because a plain C string would end at the first zero, after three
    // bytes.
    WriteFile("infos/6.html", QByteArray("\xFF\xFE<\0p\0>\0", 8));
    BoxAnswer box("OK");
    Choose("MenuItem15");
    QVERIFY(box.seen().shown);
    // The box appends its full stop to the message's exclamation mark.
    QCOMPARE(box.seen().text, "UCS-2LE document encoding not supported!." + kErrorBoxTail);
    QVERIFY(!Form2->isVisible());
    QCOMPARE(ShownMark(), "Seite infos/5.html");
    // Screen readers still hear the view named after the page it shows.
    QCOMPARE(Find<QWidget>(Form2, "IpHtmlPanel1")->accessibleName(), QStringLiteral("Walz"));
    // The refused file was closed: nothing holds a lock on it any more.
    LockHolder holder("infos/6.html", Lock::Exclusive);
    QVERIFY(holder.Locked());
    // With the file left behind, the entry for page 6 would no longer count as missing in later
    // cases that use empty_.
    QVERIFY(QFile::remove("infos/6.html"));
}

void InfoWindowTest::secondChoiceReplacesThePageFromItsTop() {
    Choose("MenuItem8");
    QScrollBar* bar =
        Find<varnholt::toolkit::HtmlPanel>(Form2, "IpHtmlPanel1")->verticalScrollBar();
    // Until the page is laid out the maximum can be 0, and then the jump to the end would move
    // nothing and the checks for 0 would prove nothing.
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    // Choosing the page already shown also goes back to the top.
    Choose("MenuItem8");
    QCOMPARE(bar->value(), 0);
    bar->setValue(bar->maximum());
    Choose("MenuItem9");
    QCOMPARE(bar->value(), 0);
    QCOMPARE(ShownMark(), "Seite infos/wolramelekt.html");
    QVERIFY(Form2->isVisible());
}

void InfoWindowTest::everyChoiceReadsTheFileAnew() {
    Choose("MenuItem16");
    QCOMPARE(ShownMark(), "Seite infos/7.html");
    // Changed while the window still shows the old content, so a page kept in memory would give
    // itself away by its old mark.
    WriteFile("infos/7.html", "<p>Neu geschrieben</p>");
    Choose("MenuItem16");
    QCOMPARE(ShownMark(), "Neu geschrieben");
    WriteFile("infos/7.html", MarkedPage("infos/7.html"));
}

void InfoWindowTest::pageHeldByAnotherProcessIsReportedLikeAMissingOne_data() {
    // The column name must match the variable name in QFETCH.
    QTest::addColumn<Lock>("lock");
    // A shared lock held elsewhere is already enough to make opening the page fail.
    QTest::newRow("shared lock") << Lock::Shared;
    QTest::newRow("exclusive lock") << Lock::Exclusive;
}

void InfoWindowTest::pageHeldByAnotherProcessIsReportedLikeAMissingOne() {
    QFETCH(Lock, lock);
    // Holds the lock until the test returns, so it covers the whole attempt to open the page.
    LockHolder holder("infos/4.html", lock);
    QVERIFY(holder.Locked());
    BoxAnswer box("OK");
    Choose("MenuItem13");
    QVERIFY(box.seen().shown);
    QCOMPARE(box.seen().text, "Unable to open file \"infos\\4.html\"." + kErrorBoxTail);
    QVERIFY(!Form2->isVisible());
}

void InfoWindowTest::reopenedWindowKeepsItsPlace() {
    Choose("MenuItem2");
    Form2->move(120, 80);
    QTRY_COMPARE(Form2->pos(), QPoint(120, 80));
    Form2->close();
    QTRY_VERIFY(!Form2->isVisible());
    Choose("MenuItem8");
    QVERIFY(Form2->isVisible());
    QCOMPARE(Form2->pos(), QPoint(120, 80));
    Form2->move(398, 191);
}

void InfoWindowTest::picturesComeFromTheWorkingDirectory() {
    // The same picture is named with a backslash and with a slash, and both spellings must reach
    // the green file.
    WriteFile("info.html", "<p>Bilder <img src=\"infos\\bild.png\"><img src=\"bild.png\">"
                           "<img src=\"infos/bild.png\"></p>");
    Choose("MenuItem2");
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QTextDocument* page = Find<varnholt::toolkit::HtmlPanel>(Form2, "IpHtmlPanel1")->document();
    // The document keeps pictures under numbered addresses, counted from 0 in the order of the img
    // elements. Before a picture is loaded the result is a null image, whose pixel matches no
    // expected colour, so the first comparison below polls.
    const auto pixel = [page](int element) {
        const QVariant picture = page->resource(QTextDocument::ImageResource,
                                                QUrl(QString("varnholt-picture:%1").arg(element)));
        return picture.value<QImage>().pixelColor(3, 3);
    };
    QTRY_COMPARE(pixel(0), QColor(Qt::green)); // the folder, a backslash and the name
    QCOMPARE(pixel(1), QColor(Qt::blue));      // a bare name: the working directory
    QCOMPARE(pixel(2), QColor(Qt::green));
    WriteFile("info.html", MarkedPage("info.html"));
}

void InfoWindowTest::missingPictureIsReportedFromThePaint() {
    QVERIFY(QDir::setCurrent(empty_.path()));
    WriteFile("info.html", "<p>Ohne Bild <img src=\"infos\\fehlt.png\"></p>");
    BoxAnswer box("OK");
    Choose("MenuItem2");
    // The page entry itself succeeds; the picture fails when the window paints.
    QVERIFY(Form2->isVisible());
    // Painting happens in the event loop, after Choose() has returned, so the box has to be waited
    // for.
    QTRY_VERIFY(box.seen().shown);
    QCOMPARE(box.seen().text, "Unable to open file \"infos\\fehlt.png\"." + kErrorBoxTail);
    QVERIFY(Form2->isVisible());
    // U+FFFC is the character that stands for an embedded image in the document's plain text.
    QCOMPARE(ShownMark(), QString("Ohne Bild \uFFFC"));
    QVERIFY(QFile::remove("info.html"));
}

void InfoWindowTest::elementsNamingOneFileShareItsImageWithinAPage() {
    WriteFile("info.html", "<p><img src=\"bild.png\"><img src=\"infos\\bild.png\">"
                           "<img src=\"bild.png\"><img src=\"./bild.png\"></p>");
    // Fetched before the page is chosen and used after two loads, so the panel must keep the same
    // document object throughout.
    QTextDocument* page = Find<varnholt::toolkit::HtmlPanel>(Form2, "IpHtmlPanel1")->document();
    const auto picture = [page](int element) {
        return page
            ->resource(QTextDocument::ImageResource,
                       QUrl(QString("varnholt-picture:%1").arg(element)))
            .value<QImage>();
    };
    Choose("MenuItem2");
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    // Waits for the last of the four elements before comparing them.
    QTRY_VERIFY(!picture(3).isNull());
    // Equal cache keys mean that the QImages share one set of pixel data, not merely equal pixels.
    // Elements 0, 2 and 3 name the same file, the last one as "./bild.png".
    QCOMPARE(picture(2).cacheKey(), picture(0).cacheKey());
    QCOMPARE(picture(3).cacheKey(), picture(0).cacheKey());
    QVERIFY(picture(1).cacheKey() != picture(0).cacheKey()); // another file
    QCOMPARE(picture(1).pixelColor(3, 3), QColor(Qt::green));

    // The next page load reads the file anew.
    const qint64 before = picture(0).cacheKey();
    Choose("MenuItem2");
    QTRY_VERIFY(!picture(0).isNull());
    // The file has not changed, so only a fresh read explains a different key.
    QVERIFY(picture(0).cacheKey() != before);
    QCOMPARE(picture(0).pixelColor(3, 3), QColor(Qt::blue));
    WriteFile("info.html", MarkedPage("info.html"));
}

VARNHOLT_TEST_MAIN(InfoWindowTest)
#include "test_form2.moc"
