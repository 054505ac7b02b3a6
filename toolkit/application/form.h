// The base of every window. Each window class holds its Qt Designer layout and builds itself
// from it first thing in its one constructor (BuildFrom), so no window exists without it.
#pragma once

#include <QMainWindow>

class QCloseEvent;

namespace varnholt::toolkit {

// What the close operation does once the close handler has run.
enum class CloseAction {
    caNone, // nothing: the window stays, as it is
    caHide, // hide the window (the default for every window but the main window)
    caFree, // the main window's default: the program ends
};

class Form : public QMainWindow {
    Q_OBJECT

public:
    ~Form() override;

    // The close operation: runs the close handler, then takes its action. Close requests of
    // the window system (close box, Alt+F4, the window manager) come here as well.
    void Close();

    // Sizes the window so that the area below the menu bar is width × height.
    void SetClientSize(int width, int height);

protected:
    Form() = default;

    // Builds the window from its layout (the uic-generated Ui::X). The layout's size is the
    // area below the menu bar; the window's dynamic properties "left" and "top" place it on
    // the screen; its texts are fitted to the faces installed here (FitTexts).
    template <class UiLayout> void BuildFrom(UiLayout& layout) {
        layout.setupUi(this);
        ApplyLayoutProperties();
    }

    // The window's close handler; it may change the action.
    virtual void CloseHandler(CloseAction& action);

    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyLayoutProperties();
};

} // namespace varnholt::toolkit
