#include "toolkit/widgets/htmlpanel.h"

#include "toolkit/application/errorreport.h"
#include "toolkit/base/failure.h"
#include "toolkit/base/pagedecoder.h"

#include <QApplication>
#include <QIODevice>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <thread>

namespace varnholt::toolkit {

HtmlDataProvider::HtmlDataProvider(QObject* parent) : QObject(parent) {}

void HtmlDataProvider::SetOnGetImage(GetImageHandler handler) {
    onGetImage_ = std::move(handler);
}

void HtmlDataProvider::GetImage(QObject* sender, const QString& url,
                                std::unique_ptr<QImage>& picture) const {
    if (onGetImage_)
        onGetImage_(sender, url, picture);
}

HtmlPanel::HtmlPanel(QWidget* parent) : QTextBrowser(parent) {
    // Following a link does nothing: no page is loaded and the view does not move.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    ApplyBaseFont();
    // Nothing on a read-only page is undone; the typeface pass would only fill the history.
    document()->setUndoRedoEnabled(false);
}

namespace {

// Pages whose text is at least this long are parsed aside: Qt takes a good third of a second for
// each megabyte, during which the window would not answer. Shorter pages, every shipped one among
// them, are in place when SetHtmlFromStream returns.
constexpr qsizetype kParsedAsideFrom = 128 * 1024;

// The document a long page is parsed into, away from the window. Qt asks for a background picture
// while it parses, and pictures may only be made in the window's thread: a page that asks for one
// is parsed again there. Once shown, the view answers the document's requests as for any page.
class PageDocument : public QTextDocument {
public:
    bool AskedForPicture() const { return askedForPicture_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override {
        if (parent() != nullptr)
            return QTextDocument::loadResource(type, name);
        if (type == QTextDocument::ImageResource)
            askedForPicture_ = true;
        return QString();
    }

private:
    bool askedForPicture_ = false;
};

// Text of pre, code, tt, kbd and samp comes with the view's own fixed typeface, unless the page
// names one. A default style sheet would do the same at a cost for every element of every page,
// growing with the square of their nesting.
void ApplyFixedTypeface(QTextDocument& document, const QString& typeface) {
    static const QStringList viewsFixedTypeface = [] {
        QTextDocument sample;
        sample.setHtml(QStringLiteral("<tt>x</tt>"));
        return sample.begin().begin().fragment().charFormat().fontFamilies().toStringList();
    }();
    std::vector<std::pair<int, int>> fixed;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.fontFamilies().toStringList() != viewsFixedTypeface)
                continue;
            const int begin = fragment.position();
            const int end = begin + fragment.length();
            // One edit for a run of them, also across the ends of their paragraphs as in a pre.
            const bool continues =
                !fixed.empty() && (begin == fixed.back().second ||
                                   (begin == block.position() && begin == fixed.back().second + 1));
            if (continues)
                fixed.back().second = end;
            else
                fixed.emplace_back(begin, end);
        }
    }
    if (fixed.empty())
        return;
    QTextCharFormat typefaceFormat;
    typefaceFormat.setFontFamilies(QStringList{typeface});
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const auto& [begin, end] : fixed) {
        cursor.setPosition(begin);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(typefaceFormat);
    }
    cursor.endEditBlock();
}

} // namespace

// A long page on its way: parsed by its own thread into a document of its own.
struct HtmlPanel::PageParse {
    unsigned page = 0; // the how-manieth page set
    std::vector<std::string> pictureAddresses;
    QString html;
    std::unique_ptr<PageDocument> document; // none where the parse failed
    std::thread thread;
};

HtmlPanel::~HtmlPanel() {
    for (const std::unique_ptr<PageParse>& parse : parses_)
        parse->thread.join();
}

void HtmlPanel::SetHtmlFromStream(QIODevice& stream) {
    const QByteArray bytes = stream.readAll();
    DecodedPage decoded =
        DecodePage(std::string_view(bytes.constData(), bytes.size()), SystemCodeset());
    if (!decoded.error.empty())
        throw Failure(varnholt::toolkit::TFailureKind::EEncodingError, decoded.error);
    ++pagesSet_;
    QString html = QString::fromUtf8(decoded.page.html);
    if (html.size() < kParsedAsideFrom) {
        ShowPage(std::move(decoded.page.pictureAddresses), html);
        return;
    }
    auto parse = std::make_unique<PageParse>();
    parse->page = pagesSet_;
    parse->pictureAddresses = std::move(decoded.page.pictureAddresses);
    parse->html = std::move(html);
    // Everything the view's own document carries besides its text, read here, in its thread.
    const QTextDocument& shown = *document();
    const QFont font = shown.defaultFont();
    const QString styleSheet = shown.defaultStyleSheet();
    const qreal margin = shown.documentMargin();
    const bool designMetrics = shown.useDesignMetrics();
    const qreal indentWidth = shown.indentWidth();
    const QString typeface = fixedTypeface_;
    QThread* const viewThread = thread();
    PageParse* const job = parse.get();
    parse->thread = std::thread([=, this] {
        try {
            auto document = std::make_unique<PageDocument>();
            document->setUndoRedoEnabled(false);
            document->setDefaultFont(font);
            document->setDefaultStyleSheet(styleSheet);
            document->setDocumentMargin(margin);
            document->setUseDesignMetrics(designMetrics);
            document->setIndentWidth(indentWidth);
            document->setHtml(job->html);
            ApplyFixedTypeface(*document, typeface);
            document->moveToThread(viewThread);
            job->document = std::move(document);
        } catch (const std::exception&) {
            job->document.reset(); // parsed again in the view's thread, which reports a failure
        }
        QMetaObject::invokeMethod(
            this, [this, job] { ShowParsedPage(job); }, Qt::QueuedConnection);
    });
    parses_.push_back(std::move(parse));
}

void HtmlPanel::ShowPage(std::vector<std::string> pictureAddresses, const QString& html) {
    // Set first: the view asks for the body's background while it takes the page.
    pictureAddresses_ = std::move(pictureAddresses);
    pagePictures_.Clear();
    setHtml(html);
    ApplyFixedTypeface(*document(), fixedTypeface_);
    ShowFromTheTop();
}

void HtmlPanel::ShowParsedPage(PageParse* job) {
    const auto found = std::find_if(parses_.begin(), parses_.end(),
                                    [job](const auto& parse) { return parse.get() == job; });
    if (found == parses_.end())
        return;
    std::unique_ptr<PageParse> parse = std::move(*found);
    parses_.erase(found);
    parse->thread.join(); // it has nothing left to do
    if (parse->page != pagesSet_)
        return; // a later page took its place
    if (!parse->document || parse->document->AskedForPicture()) {
        ShowPage(std::move(parse->pictureAddresses), parse->html);
        return;
    }
    pictureAddresses_ = std::move(parse->pictureAddresses);
    pagePictures_.Clear();
    // The view deletes the document it made itself; an earlier parsed one is deleted here.
    QTextDocument* const previous = document();
    const bool parsedEarlier = previous->parent() == this;
    // The view's requests reach loadResource through the document's parent.
    parse->document->setParent(this);
    setDocument(parse->document.release());
    if (parsedEarlier)
        delete previous;
    ShowFromTheTop();
}

void HtmlPanel::ShowFromTheTop() {
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    emit PageShown();
}

void HtmlPanel::SetDefaultTypeFace(const QString& typeface) {
    defaultTypeFace_ = typeface;
    ApplyBaseFont();
}

void HtmlPanel::SetFixedTypeface(const QString& typeface) {
    fixedTypeface_ = typeface;
}

void HtmlPanel::SetDefaultFontSize(int points) {
    defaultFontSize_ = points;
    ApplyBaseFont();
}

void HtmlPanel::ApplyBaseFont() {
    QFont font = defaultTypeFace_ == QLatin1String("default") ? QApplication::font()
                                                              : QFont(defaultTypeFace_);
    font.setPointSize(defaultFontSize_);
    setFont(font); // the view hands its font on to the page as the default
}

QImage HtmlPanel::DefaultPicture() {
    // A framed sheet with a red cross, 20 × 20.
    QImage picture(20, 20, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(240, 240, 240));
    QPainter painter(&picture);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, 19, 19);
    painter.setPen(QPen(QColor(200, 0, 0), 2));
    painter.drawLine(5, 5, 14, 14);
    painter.drawLine(14, 5, 5, 14);
    return picture;
}

QImage HtmlPanel::NoPicture() {
    // The view cannot take an empty image: it would draw a symbol of its own instead.
    QImage nothing(1, 1, QImage::Format_ARGB32_Premultiplied);
    nothing.fill(Qt::transparent);
    return nothing;
}

QVariant HtmlPanel::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource) {
        // Style sheets and the like are not loaded. An empty answer rather than none, as for
        // none the document would read the file itself, unlocked, even a FIFO that never ends.
        return QString();
    }
    if (name.scheme() != QLatin1String(kPictureScheme.data(), kPictureScheme.size())) {
        // Table and style backgrounds ask as well, though they show no picture here. A valid
        // answer also keeps the view from loading a file by itself.
        return NoPicture();
    }
    bool isIndex = false;
    const qulonglong index = name.path().toULongLong(&isIndex);
    if (!isIndex || index >= pictureAddresses_.size())
        return DefaultPicture();

    std::unique_ptr<QImage> picture;
    try {
        if (dataProvider_ != nullptr)
            dataProvider_->GetImage(this, QString::fromStdString(pictureAddresses_[index]),
                                    picture);
    } catch (const Failure& failure) {
        QueueFailureReport(failure);
    } catch (const std::exception& error) {
        QueueFailureReport(Failure(varnholt::toolkit::TFailureKind::Exception, error.what()));
    }
    if (!picture)
        return DefaultPicture();
    // A failed picture leaves the empty picture in the slot: its element draws nothing, in a
    // box of the size the page gives it.
    if (picture->isNull())
        return NoPicture();
    return *picture;
}

} // namespace varnholt::toolkit
