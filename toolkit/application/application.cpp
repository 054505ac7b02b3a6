#include "toolkit/application/application.h"

#include "toolkit/application/errorreport.h"
#include "toolkit/base/failure.h"

#include <QEvent>
#include <exception>

namespace varnholt::toolkit {

namespace {
QString& StoredTitle() {
    static QString title;
    return title;
}
} // namespace

void Application::SetTitle(const QString& title) {
    StoredTitle() = title;
}

QString Application::Title() {
    return StoredTitle();
}

Application* Application::Instance() {
    return dynamic_cast<Application*>(QCoreApplication::instance());
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), separators_(ReadNumberSeparators()) {
    // Only the terminated flag ends the program, never the last closed or hidden window.
    setQuitOnLastWindowClosed(false);
}

Application::~Application() {
    while (!forms_.empty()) {
        forms_.pop_back();
    }
}

void Application::Adopt(Form* form) {
    forms_.emplace_back(form);
    if (mainForm_ == nullptr) {
        mainForm_ = form;
    }
}

void Application::Run() {
    if (mainForm_ != nullptr) {
        mainForm_->show();
    }
    // One pass: dispatch what is pending and, when nothing is, wait for the next event and
    // dispatch it. A handler that sets the flag lets its pass finish first.
    while (!terminated_) {
        processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Failure& failure) {
        QueueFailureReport(failure);
    } catch (const std::exception& error) {
        QueueFailureReport(Failure("Exception", error.what()));
    }
    return false;
}

void Application::Terminate() {
    terminated_ = true;
}

bool Application::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        separators_ = ReadNumberSeparators();
    }
    return QApplication::event(event);
}

} // namespace varnholt::toolkit
