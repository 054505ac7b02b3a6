// The application object: title, the windows it owns, the main window, the terminated flag
// and the event loop that runs until that flag is set.
#pragma once

#include "toolkit/application/form.h"
#include "toolkit/application/regional.h"

#include <QApplication>
#include <QString>
#include <memory>
#include <new>
#include <type_traits>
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
    // Destroys every window it created, newest first; no close handler runs.
    ~Application() override;

    // Creates a window of class T owned by this object and stores it in reference. The
    // reference holds the object's address before its constructor runs, so code running
    // during construction can use it; if construction throws, it is reset to nullptr. Only
    // window classes built from a layout (derived from Form) can be created.
    template <class T> void CreateForm(T*& reference);

    // The first window created; only its close ends the program.
    Form* MainForm() const { return mainForm_; }

    // Shows the main window, then runs passes of the event loop until the terminated flag
    // is set. The flag is tested only between passes.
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
    void Adopt(Form* form);

    std::vector<std::unique_ptr<Form>> forms_;
    Form* mainForm_ = nullptr;
    bool terminated_ = false;
    NumberSeparators separators_;
};

template <class T> void Application::CreateForm(T*& reference) {
    static_assert(std::is_base_of_v<Form, T>, "a window class must be built from its layout");
    void* memory = ::operator new(sizeof(T));
    reference = static_cast<T*>(memory);
    T* form = nullptr;
    try {
        form = new (memory) T();
    } catch (...) {
        reference = nullptr;
        ::operator delete(memory);
        throw;
    }
    Adopt(form);
}

} // namespace varnholt::toolkit
