// The HTML panel on the offscreen platform: pages from streams, picture requests, fonts, links.
#include "tests/support/modalbox.h"
#include "tests/support/nowindowleft.h"
#include "tests/support/ordinarypages.h"
#include "tests/support/testmain.h"
#include "toolkit/base/failure.h"
#include "toolkit/base/picturereferences.h"
#include "toolkit/base/texts.h"
#include "toolkit/widgets/htmlpanel.h"

#include <QAccessible>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>
#include <algorithm>
#include <memory>

using varnholt::testsupport::BoxAnswer;
using varnholt::testsupport::BoxAnswerer;
using varnholt::testsupport::kErrorBoxTail;
using varnholt::toolkit::Failure;
using varnholt::toolkit::HtmlDataProvider;
using varnholt::toolkit::HtmlPanel;

namespace {

using namespace Qt::StringLiterals;

// Wraps the bytes in a read-only buffer and has the panel read them. The buffer ends with this
// function, so the panel must have read what it needs by the time the call returns. A refused page
// comes out of here as a Failure, which the tests on refusals catch.
void SetPage(HtmlPanel& panel, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    panel.SetHtmlFromStream(buffer);
}

// mark goes in as raw HTML, so linksDoNothing() can pass a whole link through it. The 200
// paragraphs make the page taller than the 410 pixel panel, and the link to "#unten" at the top
// has its target in the last paragraph, where a jump would be seen as scrolling.
QByteArray LongPage(const char* mark) {
    QByteArray page = "<html><body><p><a href=\"#unten\">Nach unten</a> ";
    page += mark;
    page += "</p>";
    for (int i = 0; i < 200; ++i)
        page += "<p>Zeile</p>";
    page += "<p><a name=\"unten\">Unten</a></p></body></html>";
    return page;
}

// A long page: mark, then 20,000 lines.
QByteArray VeryLongPage(const QByteArray& head, const char* mark) {
    // head has to bring the opening body tag with it, since only the closing one is written here.
    // That lets a caller give the body attributes such as a background.
    QByteArray page = "<html>" + head + "<p>" + mark + "</p>";
    for (int i = 0; i < 20000; ++i)
        page += "<p>Zeile</p>";
    page += "<p>Ende</p></body></html>";
    return page;
}

// Lets the event loop run until what is queued now has been handled: a marker is queued
// behind it and waited for.
void HandleWhatIsQueued() {
    bool seen = false;
    // Events of equal priority posted to one thread are delivered in the order of posting, so once
    // the marker has run, the calls queued before it have run as well.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&seen] { seen = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(seen);
}

// The words of the page shown, as a reader sees them apart.
QStringList Words(const HtmlPanel& panel) {
    QString text = panel.toPlainText();
    // U+200B is not matched by \s, so a long word holding such places would come back as one
    // string that differs from the word expected. Without them, a word of 1,048,576 letters
    // compares equal to itself.
    text.remove(QChar(0x200B)); // a place to break a line, no boundary between words
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The rectangle of the first occurrence of text, in viewport coordinates.
QRect TextRect(HtmlPanel& panel, const QString& text) {
    // find() returns a cursor that selects the match and stands at its end. The rectangle there is
    // taken first, then the one at the start. For text on a single line the two united span the
    // whole match, so the centre is a point on it.
    QTextCursor cursor = panel.document()->find(text);
    const QRect end = panel.cursorRect(cursor);
    cursor.setPosition(cursor.selectionStart());
    const QRect start = panel.cursorRect(cursor);
    return start.united(end);
}

// The family the page gives the first character of text.
QStringList FamiliesAt(HtmlPanel& panel, const QString& text) {
    QTextCursor cursor = panel.document()->find(text);
    // charFormat() describes the character before the cursor, hence the step of one past the
    // start. For "Zb" the cursor stands between Z and b, and the answer is the family of Z.
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat().fontFamilies().toStringList();
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each row where a
// _data() function supplies rows. So a test starts with a new panel, an empty list of requests and
// the default answer, and may replace answer_ before it sets a page.
class HtmlPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pictureAddressReachesTheHandlerUnchanged_data();
    void pictureAddressReachesTheHandlerUnchanged();
    void everyPictureElementAsksOnce();
    void failedPictureDrawsNothingAndIsReportedFromTheLoop_data();
    void failedPictureDrawsNothingAndIsReportedFromTheLoop();
    void picturesThatOverlapTheirReportsKeepTheProgramRunning();
    void handlerWithoutPictureGivesTheDefault();
    void ucs2PageLeavesTheOldPage();
    void readsFromThePositionToTheEnd();
    void newPageShowsFromTheTop();
    void linksDoNothing();
    void linkedStyleSheetIsNotLoaded();
    void fonts();
    void longPageIsInPlaceOnReturn();
    void quickSwitchingKeepsOnePage();
    void failingPictureIsReportedOncePerLoad();
    void flattenedPagesKeepEveryWord_data();
    void flattenedPagesKeepEveryWord();
    void heavyPagesAreShownOrRefused_data();
    void heavyPagesAreShownOrRefused();
    void selectionCopiesTextAndHtmlWithoutPictures();
    void screenReadersGetThePicturesInWords();
    void ordinaryPagesShowAsInAPlainView_data();
    void ordinaryPagesShowAsInAPlainView();

private:
    // The panel is given a bare pointer to provider_, which is why cleanup() destroys the panel
    // before the provider.
    std::unique_ptr<HtmlPanel> panel_;
    std::unique_ptr<HtmlDataProvider> provider_;
    // The addresses the panel has asked for since init(), in order and with repeats. Tests that
    // set several pages compare against running totals.
    QStringList requests_;
    // What the handler does after noting the address. It may store a picture, leave the pointer
    // null or throw a Failure; the tests use all three.
    std::function<void(const QString&, std::unique_ptr<QImage>&)> answer_;
};

void HtmlPanelTest::init() {
    requests_.clear();
    // The default is a small blue picture. longPageIsInPlaceOnReturn() relies on the colour when
    // it looks for the page background.
    answer_ = [](const QString&, std::unique_ptr<QImage>& picture) {
        picture = std::make_unique<QImage>(7, 5, QImage::Format_RGB32);
        picture->fill(Qt::blue);
    };
    provider_ = std::make_unique<HtmlDataProvider>();
    provider_->SetOnGetImage(
        [this](QObject*, const QString& url, std::unique_ptr<QImage>& picture) {
            // Noted before answer_ runs, so a request counts even when the answer throws. answer_
            // is read through this at each call, so one assigned after init() takes effect.
            requests_ << url;
            answer_(url, picture);
        });
    panel_ = std::make_unique<HtmlPanel>();
    panel_->SetDataProvider(provider_.get());
    panel_->resize(568, 410);
    panel_->show();
    // Tests click into the viewport, scroll and compare what is painted, so they begin only when
    // the window is really exposed at its size of 568 by 410.
    QVERIFY(QTest::qWaitForWindowExposed(panel_.get()));
}

void HtmlPanelTest::cleanup() {
    // The panel goes first because it holds a bare pointer to the provider. It is also a top-level
    // window itself, so it must be gone before the check below.
    panel_.reset();
    provider_.reset();
    VARNHOLT_VERIFY_NO_WINDOW_LEFT();
}

void HtmlPanelTest::pictureAddressReachesTheHandlerUnchanged_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("address");

    // In the source the backslash is doubled for C++; page and expected address each hold a single
    // one. It must not arrive as a slash.
    QTest::newRow("backslash") << QByteArray("<img src=\"infos\\bild.png\">") << "infos\\bild.png";
    QTest::newRow("blanks") << QByteArray("<img src=\"mein bild.png\">") << "mein bild.png";
    QTest::newRow("%20 stays") << QByteArray("<img src=\"a%20b.png\">") << "a%20b.png";
    QTest::newRow("file: prefix") << QByteArray("<img src=\"file:bild.png\">") << "file:bild.png";
    // The same letter in two encodings: the single byte FC on a page without a byte order mark,
    // and C3 BC on a page that starts with the UTF-8 mark EF BB BF. Both rows expect the same
    // address, so the bytes are decoded before the handler sees them.
    QTest::newRow("umlaut in ISO-8859-1")
        << QByteArray("<img src=\"T\xFCr.png\">") << QString::fromUtf8("T\xC3\xBCr.png");
    QTest::newRow("umlaut in UTF-8") << QByteArray("\xEF\xBB\xBF<img src=\"T\xC3\xBCr.png\">")
                                     << QString::fromUtf8("T\xC3\xBCr.png");
    // The entity is not resolved: the handler gets the five characters of "&amp;" rather than a
    // lone ampersand.
    QTest::newRow("entity as written") << QByteArray("<img src=\"a&amp;b.png\">") << "a&amp;b.png";
    // Pictures are not asked for by img alone: a body background and an image input go through the
    // same handler.
    QTest::newRow("body background")
        << QByteArray("<body background=\"hinter grund.gif\">x") << "hinter grund.gif";
    QTest::newRow("image input") << QByteArray("<form><input type=\"image\" src=\"knopf.png\">")
                                 << "knopf.png";
}

void HtmlPanelTest::pictureAddressReachesTheHandlerUnchanged() {
    QFETCH(QByteArray, page);
    QFETCH(QString, address);
    SetPage(*panel_, page);
    // The request may come from the event loop after SetPage() has returned, hence the waiting
    // comparison. Comparing the whole list rather than its first entry also catches a second
    // request for the one picture.
    QTRY_COMPARE(requests_, QStringList{address});
}

void HtmlPanelTest::everyPictureElementAsksOnce() {
    // Two elements with the same address must give two requests, not one shared between them.
    SetPage(*panel_, "<p><img src=a.png> <img src=a.png></p>");
    QTRY_COMPARE(requests_.size(), 2);
    // A new width forces a new layout and repaint() a new painting. Neither may ask again, so
    // after the queue has been handled the list still holds just the two requests.
    panel_->resize(300, 300);
    panel_->viewport()->repaint();
    HandleWhatIsQueued();
    QCOMPARE(requests_, (QStringList{"a.png", "a.png"}));

    // A new page asks anew.
    SetPage(*panel_, "<p><img src=a.png></p>");
    // The two requests of the first page plus one of the second: the address was asked for before,
    // but an earlier page's answer is not reused.
    QTRY_COMPARE(requests_.size(), 3);
}

void HtmlPanelTest::failedPictureDrawsNothingAndIsReportedFromTheLoop_data() {
    QTest::addColumn<QByteArray>("failing"); // a page whose one picture fails
    QTest::addColumn<QByteArray>("blank");   // the same page as it must look then

    // In the first two rows the blank page shows a transparent picture in a box of the same size,
    // which is how a failed picture must look. The row for the body background compares with a
    // page that names no background at all.
    QTest::newRow("img keeps its box empty")
        << QByteArray("<p>Vorher <img src=\"fehlt.png\" width=120 height=80> nachher</p>")
        << QByteArray("<p>Vorher <img src=\"leer.png\" width=120 height=80> nachher</p>");
    QTest::newRow("image input keeps its box empty")
        << QByteArray("<p>Vorher <input type=image src=\"fehlt.png\" width=60 height=90> x</p>")
        << QByteArray("<p>Vorher <img src=\"leer.png\" width=60 height=90> x</p>");
    QTest::newRow("body background leaves the page plain")
        << QByteArray("<body background=\"fehlt.png\"><p>Text</p><p>Mehr Text</p></body>")
        << QByteArray("<body><p>Text</p><p>Mehr Text</p></body>");
}

void HtmlPanelTest::failedPictureDrawsNothingAndIsReportedFromTheLoop() {
    QFETCH(QByteArray, failing);
    QFETCH(QByteArray, blank);
    answer_ = [](const QString& url, std::unique_ptr<QImage>& picture) {
        // When the handler throws, the pointer is therefore not null but holds an empty image. The
        // panel must go by the exception and not show what was stored.
        picture = std::make_unique<QImage>(); // stored before loading, as the window does
        // The picture for the blank page loads but is fully transparent. Its 7 by 5 pixels are
        // stretched to the width and height the element names, so only the box remains.
        if (url == "leer.png") {
            *picture = QImage(7, 5, QImage::Format_ARGB32_Premultiplied);
            picture->fill(Qt::transparent);
            return;
        }
        throw Failure(varnholt::toolkit::TFailureKind::EFOpenError,
                      "Unable to open file \"" + url.toStdString() + "\"");
    };
    SetPage(*panel_, blank);
    const QImage expected = panel_->viewport()->grab().toImage();

    // Set up before the failing page, so that it is there when the event loop opens the box.
    // SetPage() itself must return without throwing: a failed picture does not make the page fail.
    BoxAnswer box("OK");
    SetPage(*panel_, failing);
    QTRY_VERIFY(box.seen().shown);
    // The Failure's message has no full stop; the box adds one before the common tail.
    QCOMPARE(box.seen().text, "Unable to open file \"fehlt.png\"." + kErrorBoxTail);
    // Wait for the box to close, then grab the view and compare it pixel by pixel with the blank
    // page. The single request counted below shows that the grabbing did not ask again.
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(panel_->viewport()->grab().toImage(), expected);
    QCOMPARE(requests_.count("fehlt.png"), 1);
}

void HtmlPanelTest::picturesThatOverlapTheirReportsKeepTheProgramRunning() {
    answer_ = [](const QString&, std::unique_ptr<QImage>&) {
        throw Failure(varnholt::toolkit::TFailureKind::EInvalidGraphic,
                      "Unknown picture extension");
    };
    // The reports open their boxes one after another, never one inside the other (a page
    // with thousands of failing pictures would nest that many boxes); each is answered while
    // the view goes on painting beneath.
    bool paintedBeneath = true;
    BoxAnswerer answerer;
    // The result is only ever and-ed together, so one failed grab keeps it false to the end. It
    // starts out true, and waiting for three boxes below is what shows that the callback had its
    // chances.
    answerer.OnEachBox([&](QMessageBox*) {
        paintedBeneath = paintedBeneath && !panel_->viewport()->grab().isNull();
    });
    SetPage(*panel_, "<body background=x.webp><img src=a.webp><img src=b.webp>");
    answerer.WaitForBoxes(3);
    // After the three reports the page is painted once more and the queue is run. The list read
    // next must still hold exactly three texts, one each for x.webp, a.webp and b.webp, so no
    // picture is reported again by painting.
    panel_->viewport()->repaint();
    HandleWhatIsQueued();
    QCOMPARE(answerer.WaitForBoxes(3), QStringList(3, "Unknown picture extension."));
    QCOMPARE(answerer.MostOpenAtOnce(), 1);
    QVERIFY(paintedBeneath);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(requests_.size(), 3);
    QVERIFY(panel_->isVisible());
}

void HtmlPanelTest::handlerWithoutPictureGivesTheDefault() {
    answer_ = [](const QString&, std::unique_ptr<QImage>&) {
    };
    SetPage(*panel_, "<img src=a.png>");
    QTRY_COMPARE(requests_.size(), 1);
    // The document keeps the page's one picture under an address of the view's own, with the
    // number 0, and not under "a.png". A handler that returns normally without a picture leads to
    // the default picture there, not to an error.
    const QVariant shown =
        panel_->document()->resource(QTextDocument::ImageResource, QUrl("varnholt-picture:0"));
    QCOMPARE(shown.value<QImage>(), HtmlPanel::DefaultPicture());
}

void HtmlPanelTest::ucs2PageLeavesTheOldPage() {
    SetPage(*panel_, "<p>Alte Seite</p>");
    // Both rows run against the page set above, so the second also shows that the first refusal
    // left it alone. The lengths are given because the texts contain NUL bytes: two bytes of mark
    // and three characters of two bytes make 8.
    for (const auto& [bytes, message] :
         {std::pair{QByteArray("\xFF\xFE<\0p\0>\0", 8), "UCS-2LE document encoding not supported!"},
          std::pair{QByteArray("\xFE\xFF\0<\0p\0>", 8),
                    "UCS-2BE document encoding not supported!"}}) {
        try {
            SetPage(*panel_, bytes);
            QFAIL("accepted");
        } catch (const Failure& failure) {
            QCOMPARE(QString::fromStdString(failure.message()), QString(message));
        }
        QCOMPARE(panel_->toPlainText(), "Alte Seite");
    }
}

void HtmlPanelTest::readsFromThePositionToTheEnd() {
    QBuffer buffer;
    buffer.setData("Kopf<p>Rest der Seite</p>");
    buffer.open(QIODevice::ReadOnly);
    // Four bytes skip "Kopf". The panel must start at the device's position instead of rewinding,
    // so that word may not show up in the text.
    buffer.seek(4);
    panel_->SetHtmlFromStream(buffer);
    QVERIFY(buffer.atEnd());
    QCOMPARE(panel_->toPlainText(), "Rest der Seite");
}

void HtmlPanelTest::newPageShowsFromTheTop() {
    SetPage(*panel_, LongPage("Erste"));
    QScrollBar* bar = panel_->verticalScrollBar();
    // The scroll bar has a range only once the page is laid out; without the wait, the next line
    // could set it to 0 and the test would prove nothing.
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    SetPage(*panel_, LongPage("Zweite"));
    // Compared without waiting: the view must already stand at the top when SetPage() returns.
    QCOMPARE(bar->value(), 0);
    QVERIFY(panel_->toPlainText().contains("Zweite"));
}

void HtmlPanelTest::linksDoNothing() {
    // The page now starts with two links, one to a place further down and one to another file.
    // Both are in the first paragraph and so visible without scrolling.
    SetPage(*panel_, LongPage("<a href=\"infos/1.html\">Andere Seite</a>"));
    QSignalSpy clicked(panel_.get(), &QTextBrowser::anchorClicked);
    const QString text = panel_->toPlainText();
    for (const QString& link : {QString("Andere Seite"), QString("Nach unten")}) {
        QTest::mouseClick(panel_->viewport(), Qt::LeftButton, {}, TextRect(*panel_, link).center());
        HandleWhatIsQueued();
        // Following "Nach unten" would move the scroll bar, and following "Andere Seite" would
        // change the text or the source. The bar staying at 0 also keeps the second link where
        // TextRect() can find it in the viewport.
        QCOMPARE(panel_->verticalScrollBar()->value(), 0);
        QCOMPARE(panel_->toPlainText(), text);
        QCOMPARE(panel_->source(), QUrl());
    }
    QCOMPARE(clicked.size(), 2); // both clicks did hit their links
}

void HtmlPanelTest::linkedStyleSheetIsNotLoaded() {
    QTemporaryDir workingDirectory;
    QVERIFY(workingDirectory.isValid());
    const QString previous = QDir::currentPath();
    // The page names the sheet by a relative name, so it is put under that name in the current
    // directory. A view that followed the link there would find it and turn the text red.
    QVERIFY(QDir::setCurrent(workingDirectory.path()));
    QFile sheet("rot.css");
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.write("p { color: #ff0000; }");
    sheet.close();
    SetPage(*panel_, "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"rot.css\">"
                     "</head><body><p>Text</p></body></html>");
    // Restored before the comparison, so that a failing one cannot leave the next tests in a
    // directory that is deleted when this function returns.
    QVERIFY(QDir::setCurrent(previous));
    QTextCursor cursor = panel_->document()->find("Text");
    // A format without a foreground of its own returns a default brush, whose colour is black. Had
    // the rule been applied, this would be #ff0000.
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::black));
}

void HtmlPanelTest::fonts() {
    panel_->SetFixedTypeface("Courier New");
    panel_->SetDefaultFontSize(12);
    // Fixed text comes in several forms here: pre with bold text inside, tt, code, kbd and samp.
    // The lone Z between two tt elements shows that the typeface ends with its element, and
    // "Eigen" carries a family of its own that must win.
    SetPage(*panel_, "<p>Normal</p><pre>Fest <b>fett</b></pre><p><tt>Schreib</tt><code>Code</code>"
                     "<tt>a</tt>Z<tt>b</tt>"
                     "<kbd>Taste</kbd><samp>Probe</samp><tt style=\"font-family: Arial\">Eigen</tt>"
                     "</p>");
    QCOMPARE(panel_->document()->defaultFont().family(), QApplication::font().family());
    QCOMPARE(panel_->document()->defaultFont().pointSize(), 12);
    for (const char* fixed : {"Fest", "fett", "Schreib", "Code", "Taste", "Probe"})
        QCOMPARE(FamiliesAt(*panel_, fixed).value(0), "Courier New");
    // Installed or not, the face shown is the one the system gives the name.
    QTextCursor fest = panel_->document()->find("Fest");
    fest.setPosition(fest.selectionStart() + 1);
    QCOMPARE(QFontInfo(fest.charFormat().font()).family(),
             QFontInfo(QFont("Courier New")).family());
    QVERIFY(!FamiliesAt(*panel_, "Normal").contains("Courier New"));
    QVERIFY(!FamiliesAt(*panel_, "Zb").contains("Courier New")); // between two of them
    // A typeface the page names itself stays.
    QCOMPARE(FamiliesAt(*panel_, "Eigen").value(0), "Arial");

    // A typeface set later holds for the pages set afterwards.
    panel_->SetFixedTypeface("DejaVu Sans Mono");
    SetPage(*panel_, "<pre>Fest</pre>");
    QCOMPARE(FamiliesAt(*panel_, "Fest").value(0), "DejaVu Sans Mono");
}

// However long, a page is in place when the call returns, with everything a short one has.
void HtmlPanelTest::longPageIsInPlaceOnReturn() {
    panel_->SetFixedTypeface("Courier New");
    panel_->SetDefaultFontSize(14);
    SetPage(*panel_, "<p>Alte Seite</p>");
    QSignalSpy shown(panel_.get(), &HtmlPanel::PageShown);
    // The body tag with its background comes in as the head, the picture and the tt element as the
    // mark, so the long page has something of what the short pages are tested for.
    SetPage(*panel_, VeryLongPage("<body background=\"grund.png\">",
                                  "<img src=\"lang.png\"> <tt>Schreib</tt> Lange Seite"));
    // No event loop has run since the call, so the one signal was sent before SetPage() returned.
    // The same holds for the text and the scroll position compared next.
    QCOMPARE(shown.count(), 1);
    // In the plain text a picture takes up a single object replacement character; the blank after
    // the img element follows it.
    QVERIFY(panel_->toPlainText().startsWith(QString(QChar::ObjectReplacementCharacter) +
                                             " Schreib Lange Seite"));
    QVERIFY(panel_->toPlainText().endsWith("Ende"));
    QCOMPARE(panel_->verticalScrollBar()->value(), 0);
    // Unlike the text, the requests may come later from the event loop. Two are expected, one for
    // the background and one for the img element.
    QTRY_COMPARE(requests_.size(), 2);
    // The page is built once: the background is asked for once.
    QCOMPARE(requests_.count("grund.png"), 1);
    QCOMPARE(requests_.count("lang.png"), 1);
    QCOMPARE(FamiliesAt(*panel_, "Schreib").value(0), "Courier New");
    QCOMPARE(panel_->document()->defaultFont().pointSize(), 14);
    QVERIFY(!panel_->document()->isUndoRedoEnabled());
    const QImage view = panel_->viewport()->grab().toImage();
    // The point lies 30 pixels from the right edge at half height, well to the right of the short
    // lines, so nothing but the background is there. It is blue because the default answer fills
    // its picture with blue.
    QCOMPARE(view.pixelColor(view.width() - 30, view.height() / 2), QColor(Qt::blue));
}

// Long pages chosen one after another leave nothing behind: each is in place on return, and
// the view holds the one document it started with.
void HtmlPanelTest::quickSwitchingKeepsOnePage() {
    QTextDocument* const document = panel_->document();
    for (int i = 0; i < 20; ++i) {
        const QByteArray mark = "Seite " + QByteArray::number(i);
        SetPage(*panel_, VeryLongPage("<body>", mark.constData()));
        // The line break behind the mark belongs to the check: it ends the number, so "Seite 1" is
        // not taken for "Seite 10".
        QVERIFY(panel_->toPlainText().startsWith(QString::fromLatin1(mark) + "\nZeile"));
    }
    HandleWhatIsQueued();
    QCOMPARE(panel_->document(), document);
    // A page built in a document of its own and left behind as a child of the panel would be
    // counted here.
    QCOMPARE(panel_->findChildren<QTextDocument*>().size(), 1);
    SetPage(*panel_, "<p>Kurz</p>");
    // Four letters and the end of the paragraph, which characterCount() includes. Nothing of the
    // 20,000 lines before may remain.
    QCOMPARE(panel_->document()->characterCount(), 5);
}

// A failing picture is asked for and reported once per page load, however many elements name
// it and however often the view paints; a new load asks anew.
void HtmlPanelTest::failingPictureIsReportedOncePerLoad() {
    answer_ = [](const QString& url, std::unique_ptr<QImage>& picture) {
        picture = std::make_unique<QImage>();
        if (url != "da.png")
            throw Failure(varnholt::toolkit::TFailureKind::EFOpenError,
                          "Unable to open file \"" + url.toStdString() + "\"");
        *picture = QImage(4, 4, QImage::Format_RGB32);
        picture->fill(Qt::red);
    };
    BoxAnswerer answerer;
    // "fehlt.png" is named by the background and by 500 elements, "auch weg.png" by 200. That
    // still makes two reports per load, one for each address, while the 200 elements with "da.png"
    // load and ask one by one.
    const QByteArray page = "<body background=fehlt.png><p>" +
                            "<img src=fehlt.png width=30 height=30> "_ba.repeated(500) +
                            "<img src=\"auch weg.png\"> <img src=da.png> "_ba.repeated(200) +
                            "</p></body>";
    // Neither the boxes nor requests_ are reset between the loads, so the totals grow: after the
    // second load there are 4 boxes, 2 of each text, and 400 requests for "da.png".
    for (int load = 1; load <= 2; ++load) {
        SetPage(*panel_, page);
        QCOMPARE(answerer.WaitForBoxes(2 * load).size(), 2 * load);
        for (int i = 0; i < 5; ++i) {
            // Widths from 300 to 500 force a new layout each time, and the scroll bar goes from
            // the top to the end in quarters. Pictures that were out of sight at first thus get
            // painted too, without a further report.
            panel_->resize(300 + 50 * i, 300);
            panel_->verticalScrollBar()->setValue(panel_->verticalScrollBar()->maximum() * i / 4);
            panel_->viewport()->repaint();
        }
        HandleWhatIsQueued();
        const QStringList texts = answerer.WaitForBoxes(2 * load);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(texts.size(), 2 * load);
        QCOMPARE(texts.count("Unable to open file \"fehlt.png\"."), load);
        QCOMPARE(texts.count("Unable to open file \"auch weg.png\"."), load);
        QCOMPARE(requests_.count("fehlt.png"), load);
        QCOMPARE(requests_.count("auch weg.png"), load);
        QCOMPARE(requests_.count("da.png"), 200 * load); // pictures that load each ask
    }
}

// Where the nesting is flattened, every boundary between words stays.
void HtmlPanelTest::flattenedPagesKeepEveryWord_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("words");

    const QStringList four{"Stahl", "Eisen", "Rohr", "Stab"};
    // Six tables around the innermost one make the depth of 7. The four words stand in cells
    // without blanks between them, so a boundary lost in flattening would join two words into one.
    QTest::newRow("cells of a table nested 7 deep")
        << "<table><tr><td>"_ba.repeated(6) +
               "<table><tr><td>Stahl</td><td>Eisen</td></tr><tr><td>Rohr</td><td>Stab</td></tr>"
               "</table>" +
               "</td></tr></table>"_ba.repeated(6)
        << four;
    // Again no blanks in the source: only the edges of div, p and li keep the words apart.
    QTest::newRow("blocks 250 deep")
        << "<div>"_ba.repeated(250) + "<div>Stahl</div><div>Eisen</div><p>Rohr</p><li>Stab" +
               "</div>"_ba.repeated(250)
        << four;
    QByteArray tables;
    QStringList cells;
    for (int table = 0; table < 30; ++table) {
        tables += "<table><tr>";
        for (int cell = 0; cell < 30; ++cell) {
            const QByteArray word =
                "z" + QByteArray::number(table) + "s" + QByteArray::number(cell);
            tables += "<td>" + word + "</td>";
            cells << QString::fromLatin1(word);
        }
        // Each table opens its next row and cell for the following table and none is ever closed.
        // The 900 words run from z0s0 to z29s29 and are all different, so a lost, doubled or
        // misplaced cell can be told from the list.
        tables += "</tr><tr><td>";
    }
    QTest::newRow("30 nested tables of 30 cells") << tables << cells;
    QStringList manyCells;
    QByteArray row = "<table><tr>";
    for (int cell = 0; cell < 3000; ++cell) {
        row += "<td>w" + QByteArray::number(cell) + "</td>";
        manyCells << "w" + QString::number(cell);
    }
    QTest::newRow("a row of 3,000 cells") << row + "</tr></table>" << manyCells;
}

void HtmlPanelTest::flattenedPagesKeepEveryWord() {
    QFETCH(QByteArray, page);
    QFETCH(QStringList, words);
    SetPage(*panel_, "<html><body>" + page + "</body></html>");
    // The complete lists are compared, which tests the order of the words along with their number.
    QCOMPARE(Words(*panel_), words);
}

// Pages beyond what the view lays out in time are shown simplified, with all their words, or
// refused with a message; either way the window answers afterwards.
void HtmlPanelTest::heavyPagesAreShownOrRefused_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("word"); // one word of the page
    QTest::addColumn<int>("times");    // how often it is there; 0: the page is refused

    // The word is a whole page by itself. Words() drops the places for line breaks before
    // splitting, so it must come back in one piece, exactly once.
    QTest::newRow("1 MB of one word") << "x"_ba.repeated(1 << 20) << QString(1 << 20, 'x') << 1;
    QTest::newRow("120 K characters of one word")
        << "y"_ba.repeated(120 * 1024) << QString(120 * 1024, 'y') << 1;
    QTest::newRow("a row of 50,000 cells")
        << "<table><tr>" + "<td>Zelle</td>"_ba.repeated(50000) + "</tr></table>"
        << "Zelle" << 50000;
    // The selectors .q0, .q1 and so on each apply to anything below an element of that class, so
    // matching has to look at the ancestors. Only .q1 fits the 150 nested div, yet the other rules
    // have to be tried as well.
    for (const int rules : {300, 3000}) {
        QByteArray sheet = "<style>";
        for (int i = 0; i < rules; ++i)
            sheet += ".q" + QByteArray::number(i) + " * {color:red}\n";
        QTest::addRow("%d style rules over 150 div and 1,000 span", rules)
            << "<html><head>" + sheet + "</style></head><body>" +
                   "<div class=q1>"_ba.repeated(150) + "<span>Stahl</span> "_ba.repeated(1000) +
                   "</div>"_ba.repeated(150) + "</body></html>"
            << "Stahl" << 1000;
    }
    // 50,000 rows of two cells. The word stays empty because the refusal branch, chosen by the 0,
    // does not use it.
    QTest::newRow("100,000 cells") << "<table>" + "<tr><td>a<td>b"_ba.repeated(50000) << "" << 0;
}

void HtmlPanelTest::heavyPagesAreShownOrRefused() {
    QFETCH(QByteArray, page);
    QFETCH(QString, word);
    QFETCH(int, times);
    // Gives a refusal something to leave in place: the old page must still be shown after the
    // Failure.
    SetPage(*panel_, "<p>Alte Seite</p>");
    if (times == 0) {
        try {
            SetPage(*panel_, page);
            QFAIL("shown");
        } catch (const Failure& failure) {
            QCOMPARE(failure.message(), varnholt::toolkit::texts::kPageTooCostly);
            QVERIFY(QString::fromStdString(failure.message())
                        .startsWith(QString::fromUtf8("Die Seite ist zu aufwendig aufgebaut")));
        }
        QCOMPARE(panel_->toPlainText(), "Alte Seite");
    } else {
        SetPage(*panel_, page);
        QCOMPARE(Words(*panel_).count(word), times);
    }
    // Reached for shown and refused pages alike: the view must still paint and the event loop
    // still run.
    panel_->viewport()->repaint();
    HandleWhatIsQueued();
    QVERIFY(!panel_->viewport()->grab().isNull());
}

// What a selection offers to paste is its text and its HTML, without its pictures.
void HtmlPanelTest::selectionCopiesTextAndHtmlWithoutPictures() {
    answer_ = [](const QString&, std::unique_ptr<QImage>& picture) {
        picture = std::make_unique<QImage>(2000, 1500, QImage::Format_RGB32);
        picture->fill(Qt::darkGreen);
    };
    SetPage(*panel_, "<p>Stahl <b>und</b> Eisen</p><p><img src=gross.png></p><table><tr>" +
                         "<td>Zelle</td>"_ba.repeated(5000) + "</tr></table><p>" +
                         "x"_ba.repeated(5000) + "</p>");
    // Copy only when the picture has been asked for; otherwise its absence from the clipboard
    // would say little.
    QTRY_COMPARE(requests_.size(), 1);
    panel_->setFocus();
    QTest::keyClick(panel_.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(panel_.get(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied != nullptr);
    // The list is compared whole, so a further format, such as an image or a document format,
    // would fail the test.
    QCOMPARE(copied->formats(), (QStringList{"text/plain", "text/html"}));
    const QString text = copied->text();
    QVERIFY(text.startsWith("Stahl und Eisen\n"));
    QCOMPARE(text.count("Zelle"), 5000);
    QVERIFY(text.endsWith("\n" + QString(5000, 'x'))); // a long word as the page has it
    const QString html = copied->html();
    // Bold may be written as an element or as a style; either will do, as long as the emphasis is
    // not lost.
    QVERIFY(html.contains("<b>und</b>") || html.contains("font-weight"));
    QCOMPARE(html.count("Zelle"), 5000);
    QVERIFY(!html.contains("base64"));
    QVERIFY(!html.contains("data:"));
    // Pictures by the view's own addresses would be broken wherever the HTML is pasted.
    QVERIFY(!html.contains("<img"));
    QVERIFY(!html.contains(QLatin1String(varnholt::toolkit::kPictureScheme.data(),
                                         varnholt::toolkit::kPictureScheme.size())));
    QVERIFY(!html.contains(QChar(0x200B)));
    QVERIFY(html.contains(QString(5000, 'x')));
}

namespace {

// The shape of a laid-out page: its paragraphs and its tables with their rows and columns.
QStringList Shape(QTextFrame* frame) {
    QStringList shape;
    // Only tables add an entry. Other frames, the root among them, just pass on what their
    // children give. A table of one row and two columns with a 1 x 1 table inside yields "table 1
    // x 2", then "table 1 x 1".
    if (auto* table = qobject_cast<QTextTable*>(frame))
        shape << QStringLiteral("table %1 x %2").arg(table->rows()).arg(table->columns());
    for (QTextFrame* child : frame->childFrames())
        shape += Shape(child);
    return shape;
}

} // namespace

void HtmlPanelTest::ordinaryPagesShowAsInAPlainView_data() {
    QTest::addColumn<QByteArray>("page");
    for (const auto& [name, page] : varnholt::testsupport::OrdinaryPages()) {
        // The panel receives bytes and needs the charset to read them as UTF-8, while the plain
        // view below is handed text already decoded. Without the meta element, umlauts could
        // differ for reasons that have nothing to do with the layout.
        QTest::newRow(name.c_str()) << QByteArray("<html><head><meta http-equiv=\"Content-Type\" "
                                                  "content=\"text/html; charset=utf-8\"></head>") +
                                           QByteArray::fromStdString(page);
    }
}

void HtmlPanelTest::ordinaryPagesShowAsInAPlainView() {
    QFETCH(QByteArray, page);
    SetPage(*panel_, page);
    // Qt's own text browser serves as the yardstick: the panel may not simplify an ordinary page,
    // so blocks, text and tables must agree with what setHtml() makes of it.
    QTextBrowser plain;
    plain.setHtml(QString::fromUtf8(page));
    QTextDocument* shown = panel_->document();
    QCOMPARE(shown->blockCount(), plain.document()->blockCount());
    QCOMPARE(shown->toPlainText(), plain.document()->toPlainText());
    QCOMPARE(Shape(shown->rootFrame()), Shape(plain.document()->rootFrame()));
}

// A screen reader finds a read-only document whose text has each picture's alternative text in
// the picture's place, and the ends of lines and table cells as line breaks; its offsets lead to
// the places of the page they stand for.
void HtmlPanelTest::screenReadersGetThePicturesInWords() {
    SetPage(*panel_, "<p>Vor <img src=a.png alt=\"Ein Rohr\"> nach<br>Zeile</p>"
                     "<table><tr><td>Zelle</td></tr></table><p>Ende</p>");
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(panel_.get());
    QVERIFY(view != nullptr);
    QCOMPARE(view->role(), QAccessible::Document);
    QVERIFY(view->state().readOnly);
    QAccessibleTextInterface* text = view->textInterface();
    QVERIFY(text != nullptr);
    const QString spoken = text->text(0, text->characterCount());
    // simplified() turns runs of white space into single blanks, so this checks the words and
    // their order. The exact line breaks are checked next.
    QCOMPARE(spoken.simplified(), QStringLiteral("Vor Ein Rohr nach Zeile Zelle Ende"));
    QVERIFY2(spoken.startsWith("Vor Ein Rohr nach\nZeile\n"), qPrintable(spoken));
    // U+FFFC stands for a picture in a text document, U+FDD0 and U+FDD1 for the start and end of a
    // frame or cell. A reader should get none of them.
    QVERIFY2(!spoken.contains(QRegularExpression(QStringLiteral("[\\x{FFFC}\\x{FDD0}\\x{FDD1}]"))),
             qPrintable(spoken));

    // "Vor " has 4 characters, "Ein Rohr" 8, and a blank follows, so "nach" starts at 13 in the
    // spoken text. The line therefore runs from 0 to 17, without its line break.
    const int after = static_cast<int>(spoken.indexOf("nach"));
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(after, QAccessible::LineBoundary, &start, &end),
             QStringLiteral("Vor Ein Rohr nach"));
    QCOMPARE(std::pair(start, end), std::pair(0, after + 4));
    text->setCursorPosition(after);
    // Offset 13 of the spoken text is position 6 of the document, where the eight characters of
    // "Ein Rohr" are one picture. Asking for the offset must lead back to 13.
    QCOMPARE(panel_->textCursor().position(), 6); // "Vor ", the picture, a blank
    QCOMPARE(text->cursorPosition(), after);
    // Inside the picture's text is the picture's place.
    text->setCursorPosition(static_cast<int>(spoken.indexOf("Rohr")));
    // "Rohr" starts at offset 8, in the middle of the alternative text. Any finer place does not
    // exist in the document, so the cursor goes to the picture at 4.
    QCOMPARE(panel_->textCursor().position(), 4);
}

VARNHOLT_TEST_MAIN(HtmlPanelTest)
#include "test_htmlpanel.moc"
