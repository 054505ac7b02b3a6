#include "toolkit/application/form.h"

#include "toolkit/application/application.h"
#include "toolkit/application/errorreport.h"
#include "toolkit/application/textfitting.h"

#include <QCloseEvent>
#include <QMetaObject>
#include <QVariant>

namespace varnholt::toolkit {

Form::~Form() = default;

void Form::ApplyLayoutProperties() {
    SetClientSize(width(), height());
    const QVariant left = property("left");
    const QVariant top = property("top");
    if (left.isValid() && top.isValid()) {
        move(left.toInt(), top.toInt());
    }
    FitTexts(*this);
}

void Form::Close() {
    Application* application = Application::Instance();
    const bool isMainForm = application != nullptr && application->MainForm() == this;
    CloseAction action = isMainForm ? CloseAction::caFree : CloseAction::caHide;
    CloseHandler(action);
    switch (action) {
    case CloseAction::caNone:
        break;
    case CloseAction::caHide:
        hide();
        break;
    case CloseAction::caFree:
        // The main window stays on screen until the application object destroys it.
        if (isMainForm) {
            application->Terminate();
        } else {
            hide();
        }
        break;
    }
}

void Form::SetClientSize(int width, int height) {
    int menuHeight = 0;
    if (const QWidget* menu = menuWidget()) {
        menuHeight = menu->heightForWidth(width);
        if (menuHeight < 0) {
            menuHeight = menu->sizeHint().height();
        }
    }
    resize(width, height + menuHeight);
}

void Form::CloseHandler(CloseAction&) {}

void Form::closeEvent(QCloseEvent* event) {
    // Qt drops a close request that arrives while its own close is under way, so a second
    // request during the farewell would be lost. Taking every request out of Qt's close and
    // running our own operation from the event loop lets it nest as it should.
    event->ignore();
    QMetaObject::invokeMethod(
        this, [this] { RunHandler([this] { Close(); }); }, Qt::QueuedConnection);
}

} // namespace varnholt::toolkit
