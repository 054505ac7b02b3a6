#include "toolkit/widgets/htmlpanel.h"

#include "toolkit/application/errorreport.h"
#include "toolkit/base/failure.h"
#include "toolkit/base/pagedecoder.h"
#include "toolkit/widgets/htmlpanelaccessible.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIODevice>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QUrl>
#include <exception>
#include <map>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
    InstallHtmlPanelAccessibility();
}

namespace {

// Text of pre, code, tt, kbd and samp comes with the view's own fixed typeface, unless the page
// names one. A default style sheet would do the same at a cost for every element of every page,
// growing with the square of their nesting.
void ApplyFixedTypeface(QTextDocument& document, const QStringList& families) {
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
    typefaceFormat.setFontFamilies(families);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const auto& [begin, end] : fixed) {
        cursor.setPosition(begin);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(typefaceFormat);
    }
    cursor.endEditBlock();
}

// The families fixed text is set in: the named face, and where it is not installed, after it the
// face the system's font matching gives in its place. Found once per process for each name:
// without it, the missing face would be matched anew for every page.
QStringList FixedFamilies(const QString& typeface) {
    static std::map<QString, QStringList> resolved;
    const auto [entry, isNew] = resolved.try_emplace(typeface);
    if (isNew) {
        entry->second = QStringList{typeface};
        if (!QFontDatabase::families().contains(typeface, Qt::CaseInsensitive)) {
            const QString matched = QFontInfo(QFont(typeface)).family();
            if (matched.compare(typeface, Qt::CaseInsensitive) != 0)
                entry->second.append(matched);
        }
    }
    return entry->second;
}

} // namespace

void HtmlPanel::SetHtmlFromStream(QIODevice& stream) {
    {
        const QByteArray bytes = stream.readAll();
        DecodedPage decoded =
            DecodePage(std::string_view(bytes.constData(), bytes.size()), SystemCodeset());
        if (!decoded.error.empty())
            throw Failure(decoded.refusal, decoded.error);
        // Set first: the view asks for the body's background while it takes the page.
        pictureAddresses_ = std::move(decoded.page.pictureAddresses);
        failedAddresses_.clear();
        pagePictures_.Clear();
        setHtml(QString::fromUtf8(decoded.page.html));
        ApplyFixedTypeface(*document(), fixedFamilies_);
    }
    // The page before, its pictures and the text of this one are freed now. The C library would
    // keep what they took for itself, so that after one heavy page the program stayed several
    // times its size: it gives it back once the new page is on screen.
    trimAfterPaint_ = true;
    ShowFromTheTop();
}

void HtmlPanel::paintEvent(QPaintEvent* event) {
    QTextBrowser::paintEvent(event);
    if (!trimAfterPaint_)
        return;
    trimAfterPaint_ = false;
#if defined(__GLIBC__)
    QMetaObject::invokeMethod(
        this, [] { malloc_trim(0); }, Qt::QueuedConnection);
#endif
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
    fixedFamilies_ = FixedFamilies(typeface);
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

    // A picture that failed stays failed until the page is set anew: it is not asked for
    // again, by this element or any other naming it, and so it is reported once.
    const std::string& address = pictureAddresses_[index];
    if (failedAddresses_.contains(address))
        return NoPicture();
    std::unique_ptr<QImage> picture;
    const auto failed = [&](Failure failure) {
        failedAddresses_.insert(address);
        QueueFailureReport(std::move(failure));
    };
    try {
        if (dataProvider_ != nullptr)
            dataProvider_->GetImage(this, QString::fromStdString(address), picture);
    } catch (const Failure& failure) {
        failed(failure);
    } catch (const std::exception& error) {
        failed(Failure(varnholt::toolkit::TFailureKind::Exception, error.what()));
    }
    if (!picture)
        return DefaultPicture();
    // A failed picture leaves the empty picture in the slot: its element draws nothing, in a
    // box of the size the page gives it.
    if (picture->isNull())
        return NoPicture();
    return *picture;
}

namespace {

// U+200B, which the page decoder puts in long words so that the view may break them.
constexpr QChar kBreakOpportunity(0x200B);

// The selection's HTML as another program can use it: without its pictures, which only this
// view can show by the addresses it gave them, and without the zero-width spaces.
QByteArray CopiedHtml(const QTextDocumentFragment& selection) {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertFragment(selection);
    std::vector<int> removed; // positions, in ascending order
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            const bool picture = fragment.charFormat().isImageFormat();
            const QString text = fragment.text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (picture || text.at(i) == kBreakOpportunity)
                    removed.push_back(fragment.position() + static_cast<int>(i));
            }
        }
    }
    cursor.beginEditBlock();
    for (auto at = removed.rbegin(); at != removed.rend(); ++at) {
        cursor.setPosition(*at);
        cursor.deleteChar();
    }
    cursor.endEditBlock();
    return document.toHtml().toUtf8();
}

// What a selection offers: its text and its HTML, each made only when asked for. Qt's own
// would also offer an office document with every picture embedded, which it builds for any
// program that merely looks at what the selection holds.
class SelectionData : public QMimeData {
public:
    explicit SelectionData(QTextDocumentFragment fragment) : fragment_(std::move(fragment)) {}

    QStringList formats() const override {
        return {QStringLiteral("text/plain"), QStringLiteral("text/html")};
    }
    bool hasFormat(const QString& format) const override { return formats().contains(format); }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override {
        if (format == QLatin1String("text/plain")) {
            // Without the zero-width spaces that let the view break a long word: the word as
            // the page has it.
            return fragment_.toPlainText().remove(kBreakOpportunity);
        }
        if (format == QLatin1String("text/html"))
            return CopiedHtml(fragment_);
        return {};
    }

private:
    QTextDocumentFragment fragment_;
};

} // namespace

QMimeData* HtmlPanel::createMimeDataFromSelection() const {
    return new SelectionData(textCursor().selection());
}

} // namespace varnholt::toolkit
