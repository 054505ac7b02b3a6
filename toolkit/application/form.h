// The base of every window: a window exists only together with its Qt Designer layout,
// which its one constructor builds before anything else of the window runs.
#pragma once

#include <QMainWindow>
#include <memory>

class QCloseEvent;

namespace varnholt::toolkit {

// What the close operation does once the close handler has run.
enum class CloseAction {
    caNone, // nothing: the window stays
    caHide, // hide the window (the default for every window but the main window)
    caFree, // the main window's default: the program ends
};

// Names the layout class (the uic-generated Ui::X) a window is built from.
template <class UiLayout> struct LayoutOf {};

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
    // Builds the window from its layout. Widgets of the layout may carry two extra
    // properties: "fontPixelHeight" (the font's character height in pixels) and "autoSize"
    // (the widget takes the size of its text, keeping its position).
    template <class UiLayout> explicit Form(LayoutOf<UiLayout>);

    template <class UiLayout> UiLayout& Layout();

    // The window's close handler; it may change the action.
    virtual void CloseHandler(CloseAction& action);

    void closeEvent(QCloseEvent* event) override;

private:
    struct LayoutHolder {
        virtual ~LayoutHolder() = default;
    };
    template <class UiLayout> struct TypedLayoutHolder : LayoutHolder { UiLayout ui; };

    void ApplyLayoutProperties();

    std::unique_ptr<LayoutHolder> layout_;
};

template <class UiLayout>
Form::Form(LayoutOf<UiLayout>) : layout_(std::make_unique<TypedLayoutHolder<UiLayout>>()) {
    Layout<UiLayout>().setupUi(this);
    ApplyLayoutProperties();
}

template <class UiLayout> UiLayout& Form::Layout() {
    return static_cast<TypedLayoutHolder<UiLayout>&>(*layout_).ui;
}

} // namespace varnholt::toolkit
