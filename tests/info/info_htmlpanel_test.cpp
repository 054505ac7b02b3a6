// The HTML panel on the offscreen platform: pages from streams, picture requests, fonts, links.
#include "tests/support/modalbox.h"
#include "tests/support/nowindowleft.h"
#include "tests/support/testmain.h"
#include "toolkit/base/failure.h"
#include "toolkit/widgets/htmlpanel.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTimer>
#include <algorithm>
#include <memory>

using varnholt::testsupport::BoxAnswer;
using varnholt::testsupport::kErrorBoxTail;
using varnholt::toolkit::Failure;
using varnholt::toolkit::HtmlDataProvider;
using varnholt::toolkit::HtmlPanel;

namespace {

// The buffer is gone when this returns, so the panel has to take the bytes during the call, even
// if it parses them later. A Failure thrown while reading passes through to the caller, which the
// UCS-2 test relies on.
void SetPage(HtmlPanel& panel, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    panel.SetHtmlFromStream(buffer);
}

// The 200 lines make the page taller than the panel, so that there is something to scroll, and the
// link at the top points at the anchor at the bottom. mark goes in as raw HTML and may carry tags
// of its own.
QByteArray LongPage(const char* mark) {
    QByteArray page = "<html><body><p><a href=\"#unten\">Nach unten</a> ";
    page += mark;
    page += "</p>";
    for (int i = 0; i < 200; ++i)
        page += "<p>Zeile</p>";
    page += "<p><a name=\"unten\">Unten</a></p></body></html>";
    return page;
}

// A page long enough to be parsed aside: mark, then 20,000 lines.
QByteArray VeryLongPage(const QByteArray& head, const char* mark) {
    // head is raw HTML and has to open the body, since the tail closes it. The lines alone come to
    // 20,000 × 12 = 240,000 bytes, against 2,400 in LongPage.
    QByteArray page = "<html>" + head + "<p>" + mark + "</p>";
    for (int i = 0; i < 20000; ++i)
        page += "<p>Zeile</p>";
    page += "<p>Ende</p></body></html>";
    return page;
}

// Only guards against a long page that never comes.
constexpr int kLongPageComesWithinMs = 5 * 60 * 1000;

// The rectangle of the first occurrence of text, in viewport coordinates.
QRect TextRect(HtmlPanel& panel, const QString& text) {
    // find() returns a cursor that selects the match and stands at its end. The end rectangle is
    // therefore taken first, because setPosition() drops the selection. The union covers the text
    // as long as it stands on one line.
    QTextCursor cursor = panel.document()->find(text);
    const QRect end = panel.cursorRect(cursor);
    cursor.setPosition(cursor.selectionStart());
    const QRect start = panel.cursorRect(cursor);
    return start.united(end);
}

// The family the page gives the first character of text.
QStringList FamiliesAt(HtmlPanel& panel, const QString& text) {
    QTextCursor cursor = panel.document()->find(text);
    // charFormat() describes the character before the cursor, so the cursor goes one past the
    // start of the match. For "Zb" it stands between Z and b and reports the format of Z.
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat().fontFamilies().toStringList();
}

} // namespace

// Pages go in through SetPage, and picture requests come back through the provider's handler,
// which logs the address in requests_ and lets answer_ decide the outcome. A test changes the
// outcome by replacing answer_ before it sets its page.
class HtmlPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // Qt Test runs the function ending in _data first to fill the table, then the test of the same
    // name once per row, with init() and cleanup() around each row.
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
    void longPageIsParsedAside();
    void lastPageSetStays();
    void longPageWithBackgroundShowsIt();
    void panelGoesWhileAPageIsParsed();

private:
    std::unique_ptr<HtmlPanel> panel_;
    std::unique_ptr<HtmlDataProvider> provider_;
    QStringList requests_;
    // May store a picture, leave the pointer null or throw a Failure; the tests use all three.
    std::function<void(const QString&, std::unique_ptr<QImage>&)> answer_;
};

void HtmlPanelTest::init() {
    requests_.clear();
    // The default answer is solid blue, which longPageWithBackgroundShowsIt looks for in the
    // painted view.
    answer_ = [](const QString&, std::unique_ptr<QImage>& picture) {
        picture = std::make_unique<QImage>(7, 5, QImage::Format_RGB32);
        picture->fill(Qt::blue);
    };
    provider_ = std::make_unique<HtmlDataProvider>();
    // The handler looks answer_ up when it is called, so a test can replace it after init(). The
    // address is logged before the answer runs, so a request whose answer throws is counted too.
    provider_->SetOnGetImage(
        [this](QObject*, const QString& url, std::unique_ptr<QImage>& picture) {
            requests_ << url;
            answer_(url, picture);
        });
    panel_ = std::make_unique<HtmlPanel>();
    panel_->SetDataProvider(provider_.get());
    panel_->resize(568, 410);
    panel_->show();
    // Pictures may be asked for during painting, so the tests begin with a window that is really
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(panel_.get()));
}

void HtmlPanelTest::cleanup() {
    // The panel goes first because it was given a bare pointer to the provider. It is also a
    // top-level window itself, so it has to be gone before the check for leftover windows.
    panel_.reset();
    provider_.reset();
    VARNHOLT_VERIFY_NO_WINDOW_LEFT();
}

// Each row is a page with one picture and the exact string the handler must receive: no percent
// decoding, no change of slashes, no trimming at blanks. Only the character set of the page is
// applied.
void HtmlPanelTest::pictureAddressReachesTheHandlerUnchanged_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("address");

    QTest::newRow("backslash") << QByteArray("<img src=\"infos\\bild.png\">") << "infos\\bild.png";
    QTest::newRow("blanks") << QByteArray("<img src=\"mein bild.png\">") << "mein bild.png";
    QTest::newRow("%20 stays") << QByteArray("<img src=\"a%20b.png\">") << "a%20b.png";
    QTest::newRow("file: prefix") << QByteArray("<img src=\"file:bild.png\">") << "file:bild.png";
    // The page names no character set, so the byte FC is read as Latin-1 ü. The expected string is
    // the same letter written in UTF-8, C3 BC.
    QTest::newRow("umlaut in ISO-8859-1")
        << QByteArray("<img src=\"T\xFCr.png\">") << QString::fromUtf8("T\xC3\xBCr.png");
    // The leading bytes EF BB BF are the UTF-8 byte-order mark. Without them C3 BC would be read
    // as two Latin-1 characters.
    QTest::newRow("umlaut in UTF-8") << QByteArray("\xEF\xBB\xBF<img src=\"T\xC3\xBCr.png\">")
                                     << QString::fromUtf8("T\xC3\xBCr.png");
    // The handler gets the five characters of &amp; and not a plain ampersand, unlike what an HTML
    // parser would normally hand over.
    QTest::newRow("entity as written") << QByteArray("<img src=\"a&amp;b.png\">") << "a&amp;b.png";
    QTest::newRow("body background")
        << QByteArray("<body background=\"hinter grund.gif\">x") << "hinter grund.gif";
    QTest::newRow("image input") << QByteArray("<form><input type=\"image\" src=\"knopf.png\">")
                                 << "knopf.png";
}

void HtmlPanelTest::pictureAddressReachesTheHandlerUnchanged() {
    QFETCH(QByteArray, page);
    QFETCH(QString, address);
    SetPage(*panel_, page);
    // The request may come from a later paint, so this runs the event loop until it does.
    // Comparing the whole list also catches a surplus request.
    QTRY_COMPARE(requests_, QStringList{address});
}

void HtmlPanelTest::everyPictureElementAsksOnce() {
    SetPage(*panel_, "<p><img src=a.png> <img src=a.png></p>");
    QTRY_COMPARE(requests_.size(), 2);
    // A repaint and a new layout at another width must not ask again. The short wait lets late
    // requests arrive before the list is compared.
    panel_->viewport()->repaint();
    panel_->resize(300, 300);
    QTest::qWait(20);
    QCOMPARE(requests_, (QStringList{"a.png", "a.png"}));

    // A new page asks anew.
    SetPage(*panel_, "<p><img src=a.png></p>");
    // The count goes on from the first page: two requests there and one here make three, although
    // the address is the same.
    QTRY_COMPARE(requests_.size(), 3);
}

void HtmlPanelTest::failedPictureDrawsNothingAndIsReportedFromTheLoop_data() {
    QTest::addColumn<QByteArray>("failing"); // a page whose one picture fails
    QTest::addColumn<QByteArray>("blank");   // the same page as it must look then

    QTest::newRow("img keeps its box empty")
        << QByteArray("<p>Vorher <img src=\"fehlt.png\" width=120 height=80> nachher</p>")
        << QByteArray("<p>Vorher <img src=\"leer.png\" width=120 height=80> nachher</p>");
    // The image input is compared with an img of the same size, so both must take up the same room
    // in the line.
    QTest::newRow("image input keeps its box empty")
        << QByteArray("<p>Vorher <input type=image src=\"fehlt.png\" width=60 height=90> x</p>")
        << QByteArray("<p>Vorher <img src=\"leer.png\" width=60 height=90> x</p>");
    // Here the blank page has no background attribute at all: a failed background must leave no
    // trace, not even a placeholder.
    QTest::newRow("body background leaves the page plain")
        << QByteArray("<body background=\"fehlt.png\"><p>Text</p><p>Mehr Text</p></body>")
        << QByteArray("<body><p>Text</p><p>Mehr Text</p></body>");
}

void HtmlPanelTest::failedPictureDrawsNothingAndIsReportedFromTheLoop() {
    QFETCH(QByteArray, failing);
    QFETCH(QByteArray, blank);
    answer_ = [](const QString& url, std::unique_ptr<QImage>& picture) {
        // The handler leaves an empty image in the pointer and then throws, so the panel must go
        // by the failure and not by the pointer being set.
        picture = std::make_unique<QImage>(); // stored before loading, as the window does
        if (url == "leer.png") {
            *picture = QImage(7, 5, QImage::Format_ARGB32_Premultiplied);
            // A transparent picture takes up its declared box, for instance 120 by 80, but paints
            // nothing. That is the look a failed picture has to match.
            picture->fill(Qt::transparent);
            return;
        }
        throw Failure(varnholt::toolkit::TFailureKind::EFOpenError,
                      "Unable to open file \"" + url.toStdString() + "\"");
    };
    // The reference is drawn in the same panel at the same size, so the two grabs can be compared
    // pixel by pixel.
    SetPage(*panel_, blank);
    const QImage expected = panel_->viewport()->grab().toImage();

    // Has to exist before the failing page is set, because the error box opens from the event loop
    // and waits there for an answer.
    BoxAnswer box("OK");
    SetPage(*panel_, failing);
    QTRY_VERIFY(box.seen().shown);
    // The Failure's message has no full stop; the box adds it and then the common tail.
    QCOMPARE(box.seen().text, "Unable to open file \"fehlt.png\"." + kErrorBoxTail);
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(panel_->viewport()->grab().toImage(), expected);
    // The grab above painted the page once more, and still there is one request: a failed picture
    // is not tried again on repainting.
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
    QStringList texts;
    bool paintedBeneath = true;
    qsizetype mostBoxesOpen = 0;
    QTimer answerer;
    answerer.setInterval(5);
    // The timer also fires inside the event loop of an open box, which is how the box gets
    // answered while the code that opened it is still waiting.
    connect(&answerer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        // Counts the visible message boxes, not just the active one, since nested boxes would
        // leave the outer ones on screen beneath it.
        qsizetype boxesOpen = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            boxesOpen += qobject_cast<QMessageBox*>(window) != nullptr && window->isVisible();
        mostBoxesOpen = std::max(mostBoxesOpen, boxesOpen);
        texts << box->text().section('\n', 0, 0);
        // Grabbing paints the view while the box is still open, so this has to come before the
        // Escape that closes it. One failed grab keeps the flag false.
        paintedBeneath = paintedBeneath && !panel_->viewport()->grab().isNull();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    answerer.start();
    SetPage(*panel_, "<body background=x.webp><img src=a.webp><img src=b.webp>");
    // One report for the body background and one for each of the two images.
    QTRY_COMPARE(texts.size(), 3);
    // Ten ticks of the answerer, in which a surplus box would show up and spoil the counts below.
    QTest::qWait(50);
    QCOMPARE(texts, QStringList(3, "Unknown picture extension."));
    QCOMPARE(mostBoxesOpen, 1);
    QVERIFY(paintedBeneath);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The view was painted again under each box, yet no picture was asked for twice.
    QCOMPARE(requests_.size(), 3);
    QVERIFY(panel_->isVisible());
}

void HtmlPanelTest::handlerWithoutPictureGivesTheDefault() {
    answer_ = [](const QString&, std::unique_ptr<QImage>&) {
    };
    SetPage(*panel_, "<img src=a.png>");
    QTRY_COMPARE(requests_.size(), 1);
    // The document knows the picture under a name of the panel's own, numbered from 0, while the
    // handler saw the address a.png.
    const QVariant shown =
        panel_->document()->resource(QTextDocument::ImageResource, QUrl("varnholt-picture:0"));
    QCOMPARE(shown.value<QImage>(), HtmlPanel::DefaultPicture());
}

void HtmlPanelTest::ucs2PageLeavesTheOldPage() {
    SetPage(*panel_, "<p>Alte Seite</p>");
    // The lengths are given because the bytes contain zeros, at which a plain C string would end.
    // Each page is a two-byte mark and the three characters of <p> in two bytes each, 8 in all.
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
        // The refusal comes before the old page is touched.
        QCOMPARE(panel_->toPlainText(), "Alte Seite");
    }
}

void HtmlPanelTest::readsFromThePositionToTheEnd() {
    QBuffer buffer;
    buffer.setData("Kopf<p>Rest der Seite</p>");
    buffer.open(QIODevice::ReadOnly);
    // Skips the four bytes of "Kopf", which must not appear in the page.
    buffer.seek(4);
    panel_->SetHtmlFromStream(buffer);
    QVERIFY(buffer.atEnd());
    QCOMPARE(panel_->toPlainText(), "Rest der Seite");
}

void HtmlPanelTest::newPageShowsFromTheTop() {
    SetPage(*panel_, LongPage("Erste"));
    QScrollBar* bar = panel_->verticalScrollBar();
    // The scroll range is there once the page is laid out. The view is then moved to the end, as
    // otherwise the 0 below would prove nothing.
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    SetPage(*panel_, LongPage("Zweite"));
    // Checked without waiting: a page of this length is in place, scrolled to the top, when
    // SetPage returns.
    QCOMPARE(bar->value(), 0);
    QVERIFY(panel_->toPlainText().contains("Zweite"));
}

void HtmlPanelTest::linksDoNothing() {
    SetPage(*panel_, LongPage("<a href=\"infos/1.html\">Andere Seite</a>"));
    QSignalSpy clicked(panel_.get(), &QTextBrowser::anchorClicked);
    const QString text = panel_->toPlainText();
    // The first link would load another page, which the text and the source would show; the second
    // would scroll down to the anchor, which the scroll bar would show.
    for (const QString& link : {QString("Andere Seite"), QString("Nach unten")}) {
        QTest::mouseClick(panel_->viewport(), Qt::LeftButton, {}, TextRect(*panel_, link).center());
        QTest::qWait(20);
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
    // The page names the sheet by a relative address, so the working directory has to hold a real
    // one. If it were loaded, the paragraph would be red.
    QVERIFY(QDir::setCurrent(workingDirectory.path()));
    QFile sheet("rot.css");
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.write("p { color: #ff0000; }");
    sheet.close();
    SetPage(*panel_, "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"rot.css\">"
                     "</head><body><p>Text</p></body></html>");
    // Put back before the colour check, which leaves the function when it fails.
    QVERIFY(QDir::setCurrent(previous));
    QTextCursor cursor = panel_->document()->find("Text");
    // The page sets no colour, and the brush of a format without one reports black.
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::black));
}

void HtmlPanelTest::fonts() {
    panel_->SetFixedTypeface("Courier New");
    panel_->SetDefaultFontSize(12);
    // The Z stands between two tt elements with no space around it, to show that the fixed
    // typeface ends exactly at the element's edge.
    SetPage(*panel_, "<p>Normal</p><pre>Fest <b>fett</b></pre><p><tt>Schreib</tt><code>Code</code>"
                     "<tt>a</tt>Z<tt>b</tt>"
                     "<kbd>Taste</kbd><samp>Probe</samp><tt style=\"font-family: Arial\">Eigen</tt>"
                     "</p>");
    QCOMPARE(panel_->document()->defaultFont().family(), QApplication::font().family());
    QCOMPARE(panel_->document()->defaultFont().pointSize(), 12);
    for (const char* fixed : {"Fest", "fett", "Schreib", "Code", "Taste", "Probe"})
        QCOMPARE(FamiliesAt(*panel_, fixed).value(0), "Courier New");
    QVERIFY(!FamiliesAt(*panel_, "Normal").contains("Courier New"));
    QVERIFY(!FamiliesAt(*panel_, "Zb").contains("Courier New")); // between two of them
    // A typeface the page names itself stays.
    QCOMPARE(FamiliesAt(*panel_, "Eigen").value(0), "Arial");

    // A typeface set later holds for the pages set afterwards.
    panel_->SetFixedTypeface("DejaVu Sans Mono");
    SetPage(*panel_, "<pre>Fest</pre>");
    QCOMPARE(FamiliesAt(*panel_, "Fest").value(0), "DejaVu Sans Mono");
}

// A long page comes after the call: the old page stays while it is parsed, and the window answers
// meanwhile. Then it shows as any page does.
void HtmlPanelTest::longPageIsParsedAside() {
    panel_->SetFixedTypeface("Courier New");
    panel_->SetDefaultFontSize(14);
    SetPage(*panel_, "<p>Alte Seite</p>");
    // Created after the short page, so that the count covers the long page alone.
    QSignalSpy shown(panel_.get(), &HtmlPanel::PageShown);
    SetPage(*panel_, VeryLongPage("<body>", "<img src=\"lang.png\"> <tt>Schreib</tt> Lange Seite"));
    // The event loop has not run since the call, so the new page cannot have been put in place
    // yet.
    QCOMPARE(panel_->toPlainText(), "Alte Seite");
    bool answered = false;
    QTimer::singleShot(0, [&answered] { answered = true; });
    QTRY_VERIFY(answered);

    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, kLongPageComesWithinMs);
    // A picture stands in the plain text as a single object replacement character.
    QVERIFY(panel_->toPlainText().startsWith(QString(QChar::ObjectReplacementCharacter) +
                                             " Schreib Lange Seite"));
    QVERIFY(panel_->toPlainText().endsWith("Ende"));
    QCOMPARE(panel_->verticalScrollBar()->value(), 0);
    QTRY_COMPARE(requests_, QStringList{"lang.png"});
    QCOMPARE(FamiliesAt(*panel_, "Schreib").value(0), "Courier New");
    QCOMPARE(panel_->document()->defaultFont().pointSize(), 14);
    // The settings made on the panel must hold for a page parsed aside as well, and so must the
    // document's undo recording being off.
    QVERIFY(!panel_->document()->isUndoRedoEnabled());

    // A short page after it is in place at once, in the same document.
    SetPage(*panel_, "<p><img src=\"kurz.png\"> Kurz</p>");
    QCOMPARE(panel_->toPlainText(), QString(QChar::ObjectReplacementCharacter) + " Kurz");
    QTRY_COMPARE(requests_, (QStringList{"lang.png", "kurz.png"}));
}

// Of pages set one after another, the one set last stays, however long the earlier ones take.
void HtmlPanelTest::lastPageSetStays() {
    QSignalSpy shown(panel_.get(), &HtmlPanel::PageShown);
    SetPage(*panel_, VeryLongPage("<body>", "Erste"));
    SetPage(*panel_, "<p>Zweite</p>");
    QCOMPARE(panel_->toPlainText(), "Zweite");
    SetPage(*panel_, VeryLongPage("<body>", "Dritte"));
    // Two signals, one for "Zweite" and one for "Dritte". "Erste" was overtaken while still being
    // parsed, so it must neither show nor signal.
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 2, kLongPageComesWithinMs);
    QVERIFY(panel_->toPlainText().startsWith("Dritte"));
}

// Qt asks for a body's background while it parses, which only the window's thread may answer: a
// long page that does is parsed again there, and shows its background.
void HtmlPanelTest::longPageWithBackgroundShowsIt() {
    QSignalSpy shown(panel_.get(), &HtmlPanel::PageShown);
    SetPage(*panel_, VeryLongPage("<body background=\"grund.png\">", "Hintergrund"));
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, kLongPageComesWithinMs);
    QVERIFY(panel_->toPlainText().startsWith("Hintergrund"));
    // Although the page is parsed twice, the handler is asked for the background once.
    QCOMPARE(requests_.count("grund.png"), 1);
    const QImage view = panel_->viewport()->grab().toImage();
    // The point lies 30 pixels from the right edge at half height, clear of the short lines on the
    // left, so it shows the background in the blue of the default answer.
    QCOMPARE(view.pixelColor(view.width() - 30, view.height() / 2), QColor(Qt::blue));
}

void HtmlPanelTest::panelGoesWhileAPageIsParsed() {
    SetPage(*panel_, VeryLongPage("<body>", "Weg"));
    // Destroys the panel while its page is still being parsed. There is nothing to compare: the
    // test passes if this neither crashes nor hangs, and the reset in cleanup() then finds a null
    // pointer.
    panel_.reset();
}

VARNHOLT_TEST_MAIN(HtmlPanelTest)
#include "info_htmlpanel_test.moc"
