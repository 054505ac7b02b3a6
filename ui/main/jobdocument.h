// The sheet's job as a document: "Öffnen…", "Speichern" and "Speichern unter…" with their
// buttons and shortcuts, the file's name in the sheet's title, and the question about unsaved
// changes. The sheet's dialog owns one and tells it when an entry changed.
#pragma once

#include "calc/markout.h"
#include "ui/main/jobfile.h"
#include "ui/main/markoutsheet.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QDialog;
class QWidget;

namespace Ui {
class JobButtons;
}

namespace varnholt::ui {

// A job read from a file whose S, A and G give a result, with the file it came from.
struct LoadedJob {
    Job job;
    QString path;
    toolkit::FileIdentity identity;
};

// Reads the job at path; on failure tells the user why, over parent, and gives nothing.
std::optional<LoadedJob> LoadJob(const QString& path, QWidget* parent);

// The state of the main window's sheet settings once job is shown: its file, and the job as
// saved there.
void TakeLoadedJob(SheetSettings& settings, const LoadedJob& loaded);

class JobDocument : public QObject {
    Q_OBJECT

public:
    // result: what the sheet was opened from; settings: its entries and file, kept by the
    // main window.
    JobDocument(QDialog& sheet, const calc::MarkOutDimensions& result, SheetSettings& settings);
    ~JobDocument() override;

    // Puts the three buttons into the sheet's row of buttons at index, next after the button
    // after in the order of the Tab key.
    void PlaceButtons(QBoxLayout& row, int index, QWidget* after);

    // An entry or choice of the sheet changed.
    void EntriesChanged();
    // Whether the sheet may close: asks first when the job has unsaved changes (for a job
    // without a file: when something was entered since the sheet opened), and saves it when
    // told to. false: the user chose to stay.
    bool MayClose();

    // Handlers of the buttons and shortcuts; each takes the sending component. Opening a job
    // ends the sheet with it in the settings' toOpen, for the main window to show.
    void OpenClick(QObject* sender);
    void SaveClick(QObject* sender);
    void SaveAsClick(QObject* sender);

    // The file dialogs, replaceable in tests: the path chosen, or empty.
    enum class Choosing { Open, Save };
    using FileChooser = std::function<QString(Choosing, const QString& start)>;
    void ChooseFilesWith(FileChooser chooser) { chooser_ = std::move(chooser); }

private:
    Job Current() const;
    bool Modified() const;
    // Whether anything differs from a fresh sheet of the result.
    bool EnteredAnything() const;
    // The question about unsaved changes; a job without a file is asked about only when
    // something was entered: since the sheet opened, or at all when replacing (it is about to
    // be replaced or lost).
    bool AskToSave(bool replacing);
    void ShowTitle();
    bool Save();
    bool SaveAs();
    bool SaveTo(const QString& path, bool sameFile);
    QString StartFolder() const;

    QDialog& sheet_;
    const calc::MarkOutDimensions result_;
    SheetSettings& settings_;
    const QString title_;
    std::unique_ptr<Ui::JobButtons> ui_;
    QWidget* buttons_;
    FileChooser chooser_;
};

} // namespace varnholt::ui
