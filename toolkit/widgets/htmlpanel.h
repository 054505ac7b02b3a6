// The HTML view of the information window and the provider that answers its picture requests.
#pragma once

#include "toolkit/widgets/pictureloader.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QIODevice;

namespace varnholt::toolkit {

// Supplies the pictures a page names. Its one event, the picture request, receives the panel
// asking (sender), the address as written in the page (url) and a slot for the picture object.
class HtmlDataProvider : public QObject {
    Q_OBJECT

public:
    using GetImageHandler =
        std::function<void(QObject* sender, const QString& url, std::unique_ptr<QImage>& picture)>;

    explicit HtmlDataProvider(QObject* parent = nullptr);

    void SetOnGetImage(GetImageHandler handler);
    // Runs the handler; failures leave it as they are.
    void GetImage(QObject* sender, const QString& url, std::unique_ptr<QImage>& picture) const;

private:
    GetImageHandler onGetImage_;
};

class HtmlPanel : public QTextBrowser {
    Q_OBJECT
    // "default" stands for the system's user-interface typeface.
    Q_PROPERTY(QString DefaultTypeFace READ DefaultTypeFace WRITE SetDefaultTypeFace)
    // Typeface of pre, code, tt, kbd and samp; takes effect for the pages set afterwards.
    Q_PROPERTY(QString FixedTypeface READ FixedTypeface WRITE SetFixedTypeface)
    // Base text size in points.
    Q_PROPERTY(int DefaultFontSize READ DefaultFontSize WRITE SetDefaultFontSize)

public:
    explicit HtmlPanel(QWidget* parent = nullptr);

    // Reads the stream to its end, decodes it and only then puts the page in place of the one
    // shown, from its top; the page is in place on return. A page that the decoder refuses
    // (its encoding, or a build too costly to lay out) throws Failure; the old page stays.
    // The stream is not used after the call.
    void SetHtmlFromStream(QIODevice& stream);

    void SetDataProvider(HtmlDataProvider* provider) { dataProvider_ = provider; }

    // The pictures of the page shown, for the picture handler to load through: elements that
    // name one file share its image. A new page starts afresh.
    PagePictures& Pictures() { return pagePictures_; }

    QString DefaultTypeFace() const { return defaultTypeFace_; }
    void SetDefaultTypeFace(const QString& typeface);
    QString FixedTypeface() const { return fixedTypeface_; }
    void SetFixedTypeface(const QString& typeface);
    int DefaultFontSize() const { return defaultFontSize_; }
    void SetDefaultFontSize(int points);

    // Shown for a picture request that yields no picture object at all.
    static QImage DefaultPicture();
    // Shown for the empty picture that a failed load leaves: one transparent pixel.
    static QImage NoPicture();

    // The view's requests come here while it lays out and paints. A picture failure is
    // reported from the event loop, as no modal box may open inside a paint.
    QVariant loadResource(int type, const QUrl& name) override;

signals:
    // The page set last is in place.
    void PageShown();

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyBaseFont();
    void ShowFromTheTop();

    HtmlDataProvider* dataProvider_ = nullptr;
    std::vector<std::string> pictureAddresses_;          // of the page shown
    std::set<std::string, std::less<>> failedAddresses_; // reported for the page shown
    PagePictures pagePictures_;
    bool trimAfterPaint_ = false; // the memory the page before took is still to be given back
    QString defaultTypeFace_ = QStringLiteral("default");
    QString fixedTypeface_ = QStringLiteral("monospace");
    QStringList fixedFamilies_{fixedTypeface_}; // fixedTypeface_ and what stands in for it
    int defaultFontSize_ = 12;
};

} // namespace varnholt::toolkit
