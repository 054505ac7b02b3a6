#pragma once

#include <QLineEdit>

namespace varnholt::toolkit {

// An edit field that takes only the digits 0-9 when typed, also from an input method.
// Pasted (or dropped) text comes in as it is, unfiltered, of any length.
class DigitEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DigitEdit(QWidget* parent = nullptr);

    // From this length on the cursor stands still instead of blinking.
    static constexpr qsizetype kSteadyCursorLength = 100'000;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QObject* lineControl_ = nullptr;
};

} // namespace varnholt::toolkit
