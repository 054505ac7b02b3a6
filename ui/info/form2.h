// The information window: one page at a time in its HTML view, and a button that hides it.
#pragma once

#include "toolkit/application/form.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

class QPushButton;

namespace varnholt::toolkit {
class HtmlDataProvider;
class HtmlPanel;
} // namespace varnholt::toolkit

namespace Ui {
class TForm2;
}

class TForm2 : public varnholt::toolkit::Form {
    Q_OBJECT

public:
    TForm2();
    ~TForm2() override;

    // Makes the window visible and brings it to the front.
    void Show();

    QPushButton* Button1;
    varnholt::toolkit::HtmlDataProvider* IpHtmlDataProvider1;
    varnholt::toolkit::HtmlPanel* IpHtmlPanel1;

    // Handlers; each takes the sending component.
    void Button1Click(QObject* sender);
    void FormActivate(QObject* sender);
    // The picture request: a new picture object goes into picture before it is loaded from
    // the file that url names, so that a failed load leaves the empty picture behind.
    void IpHtmlDataProvider1GetImage(QObject* sender, const QString& url,
                                     std::unique_ptr<QImage>& picture);

protected:
    bool event(QEvent* event) override;
};

// The information window, set as soon as it is allocated.
extern TForm2* Form2;
