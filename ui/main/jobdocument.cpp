// Opening and saving the sheet's job through the safe-file layer, and the questions on the way.
#include "ui/main/jobdocument.h"

#include "calc/barspacing.h"
#include "toolkit/application/application.h"
#include "toolkit/application/errorreport.h"
#include "toolkit/files/safefile.h"
#include "ui/texts.h"
#include "ui_jobbuttons.h"

#include <QAction>
#include <QBoxLayout>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>
#include <QStandardPaths>
#include <string>

namespace varnholt::ui {

namespace {

// Ties the sheet's job to a file. Loading goes from reading the bytes through parsing to a trial
// calculation, and hands a job over only when all three succeed; saving goes from the current
// entries to one whole-file write. The settings passed in by reference are the shared state: they
// hold the entries, the file's path and identity, and the bytes last saved. Unsaved changes are
// found by writing the job afresh and comparing bytes, so there is no flag to maintain. Opening
// another job, closing the sheet and the end of the session put the same question before entries
// are lost.
QString ChooseFile(QWidget* parent, JobDocument::Choosing choosing, const QString& start) {
    const bool save = choosing == JobDocument::Choosing::Save;
    QFileDialog dialog(parent, save ? texts::kJobSaveTitle : texts::kJobOpenTitle, start,
                       texts::kJobFilter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt adds the suffix to a name typed without one, so "gate" comes back as "gate.varnholt".
    dialog.setDefaultSuffix(QStringLiteral("varnholt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

void Tell(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, toolkit::Application::Title(), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

// Yes or no, with the button that goes on named.
bool Confirm(QWidget* parent, const QString& text, const QString& goOn) {
    QMessageBox box(QMessageBox::Question, toolkit::Application::Title(), text,
                    QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(goOn, QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(texts::kJobCancelButton, QMessageBox::RejectRole);
    // Cancel is both the default and the escape button, so Enter, Esc and closing the box all
    // leave things as they are; going on takes a deliberate choice.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

QString FileName(const QString& path) {
    return QFileInfo(path).fileName();
}

} // namespace

// Each step runs only while problem is empty, so the user is told about the first failure alone.
// Nothing outside the function is changed, which lets a caller keep its present job when the
// result is empty.
std::optional<LoadedJob> LoadJob(const QString& path, QWidget* parent) {
    const toolkit::FileReading reading = toolkit::ReadRegularFile(path, kLargestJobFile);
    QString problem = reading.problem;
    JobReading job;
    if (problem.isEmpty()) {
        job = ReadJob(reading.bytes);
        problem = job.problem;
    }
    // A well-formed job can still have S, A and G that give no result, and the main window could
    // not show it. Dereferencing job.job is allowed here because ReadJob fills it whenever it
    // reports no problem.
    if (problem.isEmpty()) {
        const toolkit::NumberSeparators& separators =
            toolkit::Application::Instance()->Separators();
        const calc::TBarSpacingOutcome outcome = calc::CalculateBarSpacing(
            std::to_string(job.job->s), std::to_string(job.job->a), std::to_string(job.job->g),
            separators.decimal, separators.thousands);
        if (outcome.Kind != calc::TBarSpacingKind::boResult) {
            problem = texts::kJobNoResult.arg(QString::fromStdString(outcome.MessageText));
        }
    }
    if (!problem.isEmpty()) {
        Tell(parent, texts::kJobNotOpened.arg(FileName(path), problem));
        return std::nullopt;
    }
    // The absolute path keeps pointing at the same file if the working folder changes. The
    // identity lets a later save notice that another file has taken its place.
    return LoadedJob{*job.job, QFileInfo(path).absoluteFilePath(), reading.identity};
}

// The saved state is the job written afresh, not the bytes read from disk. A file with other
// spacing or key order therefore does not count as modified as soon as it is opened.
void TakeLoadedJob(SheetSettings& settings, const LoadedJob& loaded) {
    settings.entries = loaded.job.entries;
    settings.job = loaded.job.line;
    settings.run = loaded.job.run;
    settings.file = JobFileState{loaded.path, loaded.identity, WriteJob(loaded.job), std::nullopt};
}

// The sheet and the settings are held by reference and must outlive this object, while the result
// is copied. The sheet's title is remembered before ShowTitle first changes it, so that file names
// are not appended to one another.
JobDocument::JobDocument(QDialog& sheet, const calc::MarkOutDimensions& result,
                         SheetSettings& settings)
    : QObject(&sheet), sheet_(sheet), result_(result), settings_(settings),
      title_(sheet.windowTitle()), ui_(std::make_unique<Ui::JobButtons>()),
      buttons_(new QWidget(&sheet)), chooser_([this](Choosing choosing, const QString& start) {
          return ChooseFile(&sheet_, choosing, start);
      }) {
    ui_->setupUi(buttons_);
    // Without a file, the state at opening becomes the baseline, and Modified then means "changed
    // since the sheet opened". With a file, the bytes last saved stay the baseline, so changes
    // from an earlier opening of the sheet still count.
    if (settings_.file.path.isEmpty()) {
        settings_.file.saved = WriteJob(Current());
    }
    using toolkit::ConnectHandler;
    const std::pair<QPushButton*, void (JobDocument::*)(QObject*)> handlers[] = {
        {ui_->openButton, &JobDocument::OpenClick},
        {ui_->saveButton, &JobDocument::SaveClick},
        {ui_->saveAsButton, &JobDocument::SaveAsClick},
    };
    // Matched to the handlers above by position, so both lists must keep the same order.
    const QKeySequence keys[] = {QKeySequence::Open, QKeySequence::Save, QKeySequence::SaveAs};
    for (int index = 0; index < 3; ++index) {
        const auto& [button, handler] = handlers[index];
        ConnectHandler(button, &QPushButton::clicked, this, handler);
        // The shortcuts act while the sheet (any of its fields) has the focus.
        auto* action = new QAction(&sheet_);
        action->setShortcut(keys[index]);
        action->setShortcutContext(Qt::WindowShortcut);
        sheet_.addAction(action);
        ConnectHandler(action, &QAction::triggered, this, handler);
    }
    // The session ending while the sheet is open ends the program: its entries would be lost.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        // When the session manager allows no interaction, no question may be shown and the session
        // simply ends. Otherwise Cancel, or a save that did not succeed, stops the session from
        // ending.
        if (manager.allowsInteraction() && !AskToSave(true)) {
            manager.cancel();
        }
    });
    ShowTitle();
}

JobDocument::~JobDocument() = default;

void JobDocument::PlaceButtons(QBoxLayout& row, int index, QWidget* after) {
    row.insertWidget(index, buttons_);
    // The pairs are chained from front to back, each call starting from the widget the one before
    // has just placed.
    QWidget::setTabOrder(after, ui_->openButton);
    QWidget::setTabOrder(ui_->openButton, ui_->saveButton);
    QWidget::setTabOrder(ui_->saveButton, ui_->saveAsButton);
}

// S, A and G come from the result the sheet was opened with, the rest from the settings. A changed
// entry must therefore be in the settings before EntriesChanged is called, or the title is worked
// out from the old one.
Job JobDocument::Current() const {
    return Job{result_.s, result_.a, result_.g, settings_.entries, settings_.job, settings_.run};
}

// An entry changed and then changed back gives the same bytes and counts as unmodified.
bool JobDocument::Modified() const {
    return WriteJob(Current()) != settings_.file.saved;
}

void JobDocument::ShowTitle() {
    const bool named = !settings_.file.path.isEmpty();
    sheet_.setWindowTitle(named ? title_ + QStringLiteral(" – ") + FileName(settings_.file.path) +
                                      QStringLiteral("[*]")
                                : title_);
    // Qt shows its mark for a modified window where the title has "[*]". Only the title with a
    // file name has that placeholder, hence the test for named.
    sheet_.setWindowModified(named && Modified());
}

void JobDocument::EntriesChanged() {
    ShowTitle();
}

bool JobDocument::MayClose() {
    return AskToSave(false);
}

bool JobDocument::EnteredAnything() const {
    // The fresh job's run is left empty. WriteJob fills in the defaults for it, so a run page
    // still showing its defaults does not count as something entered.
    return WriteJob(Current()) != WriteJob(Job{result_.s, result_.a, result_.g, {}, {}});
}

// true lets the caller go on: nothing needed asking, the job was saved, or the changes were given
// up. Cancel gives false, and so does a save that failed or was called off in the file dialog.
bool JobDocument::AskToSave(bool replacing) {
    const bool named = !settings_.file.path.isEmpty();
    // A job of no file is kept while the program runs, but not beyond: what was entered since
    // the sheet opened is asked about when it closes, all of it when it is about to be replaced.
    if (named ? !Modified() : !(EnteredAnything() && (replacing || Modified()))) {
        return true;
    }
    QMessageBox box(
        QMessageBox::Question, toolkit::Application::Title(),
        texts::kJobSaveQuestion.arg(named ? FileName(settings_.file.path) : texts::kJobUntitled),
        QMessageBox::NoButton, &sheet_);
    QPushButton* save = box.addButton(texts::kJobSaveButton, QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(texts::kJobDiscardButton, QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(texts::kJobCancelButton, QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) {
        return Save();
    }
    if (box.clickedButton() == discard) {
        // The file stays as it was saved; the entries stay in the sheet as a job of no file.
        settings_.file = JobFileState{};
        // Without a new baseline the empty state would differ from the current job, and closing
        // the sheet would ask the same question again.
        settings_.file.saved = WriteJob(Current());
        ShowTitle();
        return true;
    }
    return false;
}

QString JobDocument::StartFolder() const {
    if (!settings_.file.path.isEmpty()) {
        return QFileInfo(settings_.file.path).absolutePath();
    }
    // Never the working folder, which holds the program's pages.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void JobDocument::OpenClick(QObject*) {
    // The job opened replaces the entries in the sheet, with a file or without.
    if (!AskToSave(true)) {
        return;
    }
    const QString path = chooser_(Choosing::Open, StartFolder());
    if (path.isEmpty()) {
        return;
    }
    const std::optional<LoadedJob> loaded = LoadJob(path, &sheet_);
    if (!loaded) {
        return;
    }
    TakeLoadedJob(settings_, *loaded);
    // Set only after TakeLoadedJob, which replaces the whole file state and leaves toOpen empty.
    settings_.file.toOpen = loaded->job;
    sheet_.done(QDialog::Accepted);
}

void JobDocument::SaveClick(QObject*) {
    Save();
}

void JobDocument::SaveAsClick(QObject*) {
    SaveAs();
}

bool JobDocument::Save() {
    if (settings_.file.path.isEmpty()) {
        return SaveAs();
    }
    return SaveTo(settings_.file.path, true);
}

bool JobDocument::SaveAs() {
    const QString path = chooser_(Choosing::Save, StartFolder());
    // Choosing the job's own file again counts as a plain save, so a change made to it on disk in
    // the meantime is still asked about.
    return !path.isEmpty() && SaveTo(path, path == settings_.file.path);
}

bool JobDocument::SaveTo(const QString& path, bool sameFile) {
    QString target = QFileInfo(path).absoluteFilePath();
    switch (toolkit::StateAt(target, sameFile ? settings_.file.identity : std::nullopt)) {
    case toolkit::FileState::Same:
    case toolkit::FileState::Missing:
        break;
    case toolkit::FileState::Link: {
        const QString pointsTo = QFileInfo(target).symLinkTarget();
        if (!Confirm(&sheet_, texts::kJobLinkQuestion.arg(FileName(target), pointsTo),
                     texts::kJobOverwriteButton)) {
            return false;
        }
        // The job moves to the file the link points to: that path is written and then remembered
        // as the job's own.
        target = pointsTo;
        break;
    }
    case toolkit::FileState::Changed:
        // A file chosen in the save dialog was confirmed there; the job's own file was not.
        if (sameFile && !Confirm(&sheet_, texts::kJobChangedQuestion.arg(FileName(target)),
                                 texts::kJobOverwriteButton)) {
            return false;
        }
        break;
    case toolkit::FileState::Unusable:
        Tell(&sheet_, texts::kJobNotSaved.arg(texts::kJobUnusableTarget));
        return false;
    }
    // Written once and used twice, for the file and as the new baseline, so the two cannot differ.
    const QByteArray bytes = WriteJob(Current());
    const toolkit::FileSaving saving = toolkit::SaveFileWhole(target, bytes);
    if (!saving.problem.isEmpty()) {
        Tell(&sheet_, texts::kJobNotSaved.arg(saving.problem));
        return false;
    }
    // Reached only after a successful write. A failed save keeps the old path and baseline, and
    // the job still counts as modified.
    settings_.file = JobFileState{target, saving.identity, bytes, std::nullopt};
    ShowTitle();
    return true;
}

} // namespace varnholt::ui
