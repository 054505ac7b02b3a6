// The application object: title, the windows it owns, the main window, the terminated flag
// and the event loop that runs until that flag is set.
#pragma once

#include "toolkit/application/form.h"
#include "toolkit/application/regional.h"

#include <QApplication>
#include <QEventLoop>
#include <QString>
#include <QTranslator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace varnholt::toolkit {

class Application : public QApplication {
public:
    // The title is set before the application object exists, as the first step of start-up.
    static void SetTitle(const QString& title);
    // The taskbar text and the caption of every message and error box.
    static QString Title();

    // The running application object, or nullptr before it exists (or when it is a plain
    // QApplication).
    static Application* Instance();

    Application(int& argc, char** argv);
    // Destroys every window it created, as DestroyForms does.
    ~Application() override;

    // Destroys every window it created, newest first, without running a close handler, and
    // clears the main window and the terminated flag: the state before the first window.
    // Tests start each case from there.
    void DestroyForms();

    // Creates a window of class T owned by this object and stores it in reference once it is
    // built; if construction throws, reference is nullptr. Only window classes built from a
    // layout (derived from Form) can be created.
    template <class T> void CreateForm(T*& reference);

    // The first window created; only its close ends the program.
    Form* MainForm() const { return mainForm_; }

    // Shows the main window, then runs the event loop until the terminated flag is set. The
    // loop leaves once the event being dispatched is done, with any event loop nested in it
    // (a box, the farewell's wait): those end as they would have.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The user's regional number separators, read at start and on a locale-change event.
    const NumberSeparators& Separators() const { return separators_; }

    // Delivers every event. Our handlers report their own failures (RunHandler); a failure
    // that still gets this far has left some handler unguarded and is reported from the
    // event loop, so the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    void Adopt(std::unique_ptr<Form> form);

    std::vector<std::unique_ptr<Form>> forms_;
    Form* mainForm_ = nullptr;
    bool terminated_ = false;
    QEventLoop mainLoop_;
    NumberSeparators separators_;
    QTranslator qtTexts_;
};

template <class T> void Application::CreateForm(T*& reference) {
    static_assert(std::is_base_of_v<Form, T>, "a window class must be built from its layout");
    reference = nullptr;
    auto form = std::make_unique<T>();
    reference = form.get();
    Adopt(std::move(form));
}

} // namespace varnholt::toolkit
