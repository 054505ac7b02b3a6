#include "ui/info/form2.h"

#include "toolkit/application/errorreport.h"
#include "toolkit/widgets/htmlpanel.h"
#include "toolkit/widgets/pictureloader.h"
#include "ui_form2.h"

#include <QEvent>
#include <QPushButton>

TForm2* Form2 = nullptr;

namespace {

constexpr int ClientWidth = 590;
constexpr int ClientHeight = 498;
constexpr int DesignedLeft = 398;
constexpr int DesignedTop = 191;

} // namespace

TForm2::TForm2()
    : Form(varnholt::toolkit::LayoutOf<Ui::TForm2>{}), Button1(Layout<Ui::TForm2>().Button1),
      IpHtmlDataProvider1(new varnholt::toolkit::HtmlDataProvider(this)),
      IpHtmlPanel1(Layout<Ui::TForm2>().IpHtmlPanel1) {
    move(DesignedLeft, DesignedTop);
    SetClientSize(ClientWidth, ClientHeight);
    IpHtmlDataProvider1->setObjectName(QStringLiteral("IpHtmlDataProvider1"));
    IpHtmlPanel1->SetDataProvider(IpHtmlDataProvider1);
    // The panel catches what leaves this handler and queues the report: it runs while the
    // view lays out or paints.
    IpHtmlDataProvider1->SetOnGetImage(
        [this](QObject* sender, const QString& url, std::unique_ptr<QImage>& picture) {
            IpHtmlDataProvider1GetImage(sender, url, picture);
        });
    varnholt::toolkit::ConnectHandler(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

TForm2::~TForm2() = default;

void TForm2::Show() {
    show();
    raise();
    activateWindow();
}

void TForm2::Button1Click(QObject*) {
    Form2->hide();
}

void TForm2::FormActivate(QObject*) {}

void TForm2::IpHtmlDataProvider1GetImage(QObject*, const QString& url,
                                         std::unique_ptr<QImage>& picture) {
    picture = std::make_unique<QImage>();
    *picture = varnholt::toolkit::LoadPictureFile(url.toStdString());
}

bool TForm2::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        varnholt::toolkit::RunHandler([this] { FormActivate(this); });
    return Form::event(event);
}
