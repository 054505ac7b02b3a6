#include "toolkit/widgets/htmlpanel.h"

#include "toolkit/application/errorreport.h"
#include "toolkit/base/failure.h"
#include "toolkit/base/pagedecoder.h"

#include <QApplication>
#include <QIODevice>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QUrl>
#include <exception>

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
    SetFixedTypeface(fixedTypeface_);
}

void HtmlPanel::SetHtmlFromStream(QIODevice& stream) {
    const QByteArray bytes = stream.readAll();
    DecodedPage decoded =
        DecodePage(std::string_view(bytes.constData(), bytes.size()), SystemCodeset());
    if (!decoded.error.empty())
        throw Failure(varnholt::TFailureKind::EEncodingError, decoded.error);
    // Set first: the view asks for the body's background while it takes the page.
    pictureAddresses_ = std::move(decoded.page.pictureAddresses);
    setHtml(QString::fromUtf8(decoded.page.html));
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void HtmlPanel::SetDefaultTypeFace(const QString& typeface) {
    defaultTypeFace_ = typeface;
    ApplyBaseFont();
}

void HtmlPanel::SetFixedTypeface(const QString& typeface) {
    fixedTypeface_ = typeface;
    QString quoted = typeface;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    document()->setDefaultStyleSheet(
        QStringLiteral("pre, code, tt, kbd, samp { font-family: \"%1\"; }").arg(quoted));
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

QVariant HtmlPanel::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource) {
        // Style sheets and the like are not loaded. An empty answer rather than none, as for
        // none the document would read the file itself, unlocked, even a FIFO that never ends.
        return QString();
    }
    if (name.scheme() != QLatin1String(kPictureScheme.data(), kPictureScheme.size())) {
        // Table and style backgrounds ask as well, though they show no picture here. A valid
        // answer also keeps the view from loading a file by itself.
        QImage nothing(1, 1, QImage::Format_ARGB32_Premultiplied);
        nothing.fill(Qt::transparent);
        return nothing;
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
        QueueFailureReport(Failure(varnholt::TFailureKind::Exception, error.what()));
    }
    if (!picture || picture->isNull())
        return DefaultPicture();
    return *picture;
}

} // namespace varnholt::toolkit
