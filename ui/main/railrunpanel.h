// The railing run („Geländerzug“) page of the workshop sheet: the run's entries (equal fields
// or fields of their own widths, a stair, the marks' reference, the parts, the material and
// the stock of each profile), its fields, marks, saw list, cutting plan and sketch; copies and
// prints it.
#pragma once

#include "calc/markout.h"
#include "ui/main/runsettings.h"
#include "ui/main/runsheet.h"
#include "ui/main/runsketch.h"

#include <QObject>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QBoxLayout;
class QEvent;
class QLayout;
class QLineEdit;

namespace Ui {
class RailRunPanel;
}

namespace varnholt::toolkit {
class SpokenLabel;
}

namespace varnholt::ui {

class RailRunPanel : public QWidget {
    Q_OBJECT

public:
    // S and A of dimensions hold for the run; job is the sheet's job line, read when copied
    // and printed. settings: the entries the page starts with, and keeps up to date.
    RailRunPanel(const calc::MarkOutDimensions& dimensions, const QString& decimalSeparator,
                 const QString& job, RunSettings& settings, QWidget* parent);
    ~RailRunPanel() override;

    // Any entry or choice changed: the run is worked out again.
    void EntryChange(QObject* sender);
    // Another field's marks are shown.
    void MarksFieldChange(QObject* sender);
    void CopyClick(QObject* sender);
    void PrintClick(QObject* sender);

signals:
    // An entry or choice changed and is kept in the settings.
    void EntriesKept();

public:
    const RunSheetContent& Content() const { return content_; }
    // The sketch as printed at dotsPerInch.
    QImage SketchImage(int dotsPerInch) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct StockRow {
        std::string name;
        QLineEdit* length = nullptr;
        QLineEdit* kerf = nullptr;
        toolkit::SpokenLabel* message = nullptr;
    };

    void ShowEntries();
    void KeepEntries();
    void Recompute();
    void ShowMessage(QLineEdit* edit, toolkit::SpokenLabel* label, const QString& message);
    void ClearMessages();
    void ApplyMessages();
    std::pair<QLineEdit*, toolkit::SpokenLabel*> PartField(calc::JobPart part,
                                                           calc::PartEntry entry) const;
    void SyncStockRows(const calc::SawList& list);
    void ShowFigures();
    void ShowMarksOfField();

    std::unique_ptr<Ui::RailRunPanel> ui_;
    const calc::MarkOutDimensions dimensions_;
    const QString separator_;
    const QString& job_;
    std::vector<std::pair<QLineEdit*, toolkit::SpokenLabel*>> messages_;
    // The messages and descriptions one working out gives, set at its end: one shown already
    // stays as it is, so that only a new one is spoken.
    std::map<toolkit::SpokenLabel*, QString> messageTexts_;
    std::map<QLineEdit*, QString> descriptions_;
    std::vector<StockRow> stockRows_;
    RunSettings& settings_;
    RunSheetContent content_;
    RunSketchModel sketch_;
};

// Puts the sheet's body (fieldLayout, an item of dialogLayout) on a first page "Feld" and a
// RailRunPanel on a second page "Geländerzug", in place of the body.
RailRunPanel* AddRunPage(QBoxLayout& dialogLayout, QLayout& fieldLayout,
                         const calc::MarkOutDimensions& dimensions, const QString& decimalSeparator,
                         const QString& job, RunSettings& settings);

} // namespace varnholt::ui
