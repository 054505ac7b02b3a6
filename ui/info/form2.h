// The information window: one page at a time in its HTML view, and a button that hides it.
#pragma once

#include "toolkit/application/form.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

class QIODevice;

namespace varnholt::toolkit {
class HtmlDataProvider;
}

namespace Ui {
class TForm2;
}

namespace varnholt::ui {

class TForm2 : public varnholt::toolkit::Form {
    Q_OBJECT

public:
    TForm2();
    ~TForm2() override;

    // Makes the window visible and brings it to the front.
    void Show();

    // Shows the page that stream holds, in place of the one before, and names the view after it
    // for screen readers. Throws Failure when its encoding is refused or it is too costly to lay
    // out; the window keeps its page and name then.
    void SetPage(QIODevice& stream, const QString& name);

    // Handlers; each takes the sending component.
    void Button1Click(QObject* sender);
    void FormActivate(QObject* sender);
    // The picture request: a new picture object goes into picture before it is loaded from
    // the file that url names, so that a failed load leaves the empty picture behind.
    void IpHtmlDataProvider1GetImage(QObject* sender, const QString& url,
                                     std::unique_ptr<QImage>& picture);

protected:
    bool event(QEvent* event) override;

private:
    const std::unique_ptr<Ui::TForm2> ui_;
    varnholt::toolkit::HtmlDataProvider* IpHtmlDataProvider1;
};

// The information window, set once it is built.
extern TForm2* Form2;

} // namespace varnholt::ui
