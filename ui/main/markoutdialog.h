// The modal dialog that shows the mark-out list of the last result, copies it to the
// clipboard and prints it.
#pragma once

#include "calc/markout.h"

#include <QDialog>
#include <QObject>
#include <memory>

namespace Ui {
class MarkOutDialog;
}

namespace varnholt {

class MarkOutDialog : public QDialog {
    Q_OBJECT

public:
    MarkOutDialog(calc::MarkOutList list, QWidget* parent);
    ~MarkOutDialog() override;

    // Handlers of the three buttons; each takes the sending component.
    void CopyClick(QObject* sender);
    void PrintClick(QObject* sender);
    void CloseClick(QObject* sender);

private:
    void ShowList();

    std::unique_ptr<Ui::MarkOutDialog> ui_;
    const calc::MarkOutList list_;
};

} // namespace varnholt
