// The modal dialog of the workshop sheet of the last result: the mark-out list measured from
// the chosen reference, along a stair's rail, the cut list and a sketch; copies it to the
// clipboard and prints it.
#pragma once

#include "calc/markout.h"
#include "calc/workshopsheet.h"
#include "ui/main/jobdocument.h"
#include "ui/main/markoutsheet.h"
#include "ui/main/workshopsketch.h"

#include <QDialog>
#include <QObject>
#include <memory>

class QEvent;
class QLineEdit;

namespace varnholt::toolkit {
class SpokenLabel;
}

namespace Ui {
class MarkOutDialog;
}

namespace varnholt::ui {

class MarkOutDialog : public QDialog {
    Q_OBJECT

public:
    // settings: the entries the dialog starts with, and keeps up to date as they change.
    MarkOutDialog(const calc::MarkOutDimensions& dimensions, const QString& decimalSeparator,
                  SheetSettings& settings, QWidget* parent);
    ~MarkOutDialog() override;

    // Handlers of the three buttons; each takes the sending component.
    void CopyClick(QObject* sender);
    void PrintClick(QObject* sender);
    void CloseClick(QObject* sender);
    // Any entry or choice changed: the sheet is worked out again.
    void EntryChange(QObject* sender);
    // An entry or choice of the railing run's page changed: the job has changed.
    void RunEntryChange(QObject* sender);

    // What the sheet shows now, as copied and printed.
    const SheetContent& Content() const { return content_; }
    // The sketch as printed at dotsPerInch.
    QImage SketchImage(int dotsPerInch) const;

    // Closing by the button, Esc or the window's close box: asks about unsaved changes first.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowEntries();
    void ReadEntries();
    void ShowSheet();
    toolkit::SpokenLabel* MessageOf(calc::SheetField field) const;
    QLineEdit* EditOf(calc::SheetField field) const;

    const std::unique_ptr<Ui::MarkOutDialog> ui_;
    const calc::MarkOutDimensions dimensions_;
    const QString separator_;
    const calc::MarkOutList list_;
    SheetSettings& settings_;
    calc::WorkshopSheet sheet_;
    SheetContent content_;
    SketchModel sketch_;
    JobDocument* jobDocument_; // a child of the dialog
};

} // namespace varnholt::ui
