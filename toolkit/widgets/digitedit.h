#pragma once

#include <QLineEdit>

namespace varnholt::toolkit {

// An edit field that takes only the digits 0-9 when typed, also from an input method.
// Pasted (or dropped) text comes in as it is, unfiltered.
class DigitEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DigitEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};

} // namespace varnholt::toolkit
