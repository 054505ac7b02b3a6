#include "toolkit/application/application.h"

#include "toolkit/application/applicationstyle.h"
#include "toolkit/application/errorreport.h"
#include "toolkit/base/failure.h"

#include <QEvent>
#include <QLibraryInfo>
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
    setStyle(new ApplicationStyle); // the application object owns it
    // The program speaks German whatever the user's language, so the texts Qt supplies itself
    // (the fields' context menus, standard dialogs) do too. Without the translations
    // installed they stay English; the program works on.
    if (qtTexts_.load(QStringLiteral("qtbase_de"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&qtTexts_);
    }
}

Application::~Application() {
    DestroyForms();
}

void Application::DestroyForms() {
    mainForm_ = nullptr;
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    terminated_ = false;
}

void Application::Adopt(std::unique_ptr<Form> form) {
    if (mainForm_ == nullptr) {
        mainForm_ = form.get();
    }
    forms_.push_back(std::move(form));
}

void Application::Run() {
    if (mainForm_ != nullptr) {
        mainForm_->show();
    }
    if (!terminated_) {
        mainLoop_.exec();
    }
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Failure& failure) {
        QueueFailureReport(failure);
    } catch (const std::exception& error) {
        QueueFailureReport(Failure(varnholt::toolkit::TFailureKind::Exception, error.what()));
    }
    return false;
}

void Application::Terminate() {
    terminated_ = true;
    // Only this loop: QCoreApplication::exit would end every nested loop at once.
    if (mainLoop_.isRunning()) {
        mainLoop_.exit();
    }
}

bool Application::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        separators_ = ReadNumberSeparators();
    }
    return QApplication::event(event);
}

} // namespace varnholt::toolkit
