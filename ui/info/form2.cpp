/*
 * Connects an HTML view to a picture provider and a button. A page comes in as a stream, and the
 * view's picture requests go through the provider's callback back to the view's own picture store.
 * Hiding the window leaves its page in place.
 */
#include "ui/info/form2.h"

#include "toolkit/application/errorreport.h"
#include "toolkit/widgets/htmlpanel.h"
#include "toolkit/widgets/pictureloader.h"
#include "ui_form2.h"

#include <QEvent>
#include <QPushButton>

namespace varnholt::ui {

TForm2* Form2 = nullptr;

TForm2::TForm2()
    : ui_(std::make_unique<Ui::TForm2>()),
      IpHtmlDataProvider1(new varnholt::toolkit::HtmlDataProvider(this)) {
    // Must come first: the widgets used below through ui_ exist only after it.
    BuildFrom(*ui_);
    IpHtmlDataProvider1->setObjectName(QStringLiteral("IpHtmlDataProvider1"));
    ui_->IpHtmlPanel1->SetDataProvider(IpHtmlDataProvider1);
    // The panel catches what leaves this handler and queues the report: it runs while the
    // view lays out or paints.
    IpHtmlDataProvider1->SetOnGetImage(
        [this](QObject* sender, const QString& url, std::unique_ptr<QImage>& picture) {
            IpHtmlDataProvider1GetImage(sender, url, picture);
        });
    varnholt::toolkit::ConnectHandler(ui_->Button1, &QPushButton::clicked, this,
                                      &TForm2::Button1Click);
}

// Defined here, where Ui::TForm2 is complete, because unique_ptr needs the full type to delete it.
TForm2::~TForm2() = default;

void TForm2::Show() {
    show();
    raise();
    activateWindow();
}

void TForm2::SetPage(QIODevice& stream, const QString& name) {
    // When this throws, the next line is not reached and the old name stays.
    ui_->IpHtmlPanel1->SetHtmlFromStream(stream);
    ui_->IpHtmlPanel1->setAccessibleName(name);
}

void TForm2::Button1Click(QObject*) {
    hide();
}

void TForm2::FormActivate(QObject*) {}

void TForm2::IpHtmlDataProvider1GetImage(QObject*, const QString& url,
                                         std::unique_ptr<QImage>& picture) {
    picture = std::make_unique<QImage>();
    // Through the page's pictures: elements that name one file share its image.
    *picture = ui_->IpHtmlPanel1->Pictures().Load(url.toStdString());
}

bool TForm2::event(QEvent* event) {
    // Activation is only observed here; the event still goes to the base class.
    if (event->type() == QEvent::WindowActivate)
        varnholt::toolkit::RunHandler([this] { FormActivate(this); });
    return Form::event(event);
}

} // namespace varnholt::ui
