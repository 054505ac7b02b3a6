/*
 * Turns the entries typed for a mark-out list into a sheet on screen, on the clipboard and on
 * paper. A change in one of this page's connected fields, choices or ticks runs one path:
 * ReadEntries stores the widgets in settings_, ShowSheet works out sheet_, content_ and sketch_
 * from there and shows them, and the job document is told last. Copying and printing use those
 * stored results, so they match what is shown. The railing run's page only reports that its
 * entries changed. Closing goes through reject, which the job document can refuse.
 */
#include "ui/main/markoutdialog.h"

#include "toolkit/application/errorreport.h"
#include "toolkit/widgets/spokenlabel.h"
#include "ui/main/railrunpanel.h"
#include "ui/texts.h"
#include "ui_markoutdialog.h"

#include <QClipboard>
#include <QDate>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTableWidgetItem>
#include <array>

namespace varnholt::ui {

namespace {

QString Grouped(std::int64_t value) {
    return QString::fromStdString(calc::FormatSheetWhole(value));
}

// The sheet must be the one the problem came from: the excess over the stock length is read from
// the sheet, not from the problem.
QString EntryMessage(const calc::WorkshopSheet& sheet, const calc::SheetProblem& problem,
                     const QString& separator) {
    using calc::EntryProblem;
    // Fields is a number of pieces, not a length, so it has its own not-whole text and its own
    // upper limit, kMostFields.
    const bool count = problem.field == calc::SheetField::Fields;
    switch (problem.problem) {
    case EntryProblem::Empty:
        return texts::kEntryEmpty;
    case EntryProblem::NotWhole:
        return count ? texts::kEntryNotWholeCount : texts::kEntryNotWhole;
    case EntryProblem::Negative:
        return texts::kEntryNegative;
    case EntryProblem::TooLarge:
        return texts::kEntryTooLarge.arg(
            Grouped(count ? calc::kMostFields : calc::kLargestSheetMillimetres));
    case EntryProblem::Zero:
        return texts::kEntryZero;
    case EntryProblem::TooSteep:
        return texts::kEntryTooSteep;
    case EntryProblem::PostWiderThanG:
        return texts::kEntryPostWiderThanG;
    case EntryProblem::LongerThanStock:
        return texts::kEntryLongerThanStock.arg(QString::fromStdString(
            calc::FormatSheetTenths(sheet.overPoints, separator.toStdString())));
    }
    // Reached only by a value outside the cases above; the empty text then counts as no message.
    return {};
}

} // namespace

MarkOutDialog::MarkOutDialog(const calc::MarkOutDimensions& dimensions,
                             const QString& decimalSeparator, SheetSettings& settings,
                             QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::MarkOutDialog>()), dimensions_(dimensions),
      separator_(decimalSeparator),
      list_(calc::MarkOut(dimensions, decimalSeparator.toStdString())), settings_(settings) {
    ui_->setupUi(this);
    // Comes before the findChildren loops, so that fields this page puts into the dialog get the
    // event filter too. Fields created after the loops would not.
    RailRunPanel* run = AddRunPage(*ui_->dialogLayout, *ui_->bodyLayout, dimensions_, separator_,
                                   settings_.job, settings_.run);
    ui_->sketchView->installEventFilter(this);
    // Keys typed into the fields and lists pass the filter first.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        edit->installEventFilter(this);
    }
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        combo->installEventFilter(this);
    }
    ui_->marksTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // A stair and a cut list need a listed result of workshop size. Their entries are kept
    // for the next result, greyed.
    const bool extras = calc::WorkshopExtrasApply(dimensions_);
    // Greying keeps the ticks and texts, so ReadEntries still stores them and the calculation
    // still receives them.
    ui_->stairGroup->setEnabled(extras);
    ui_->cutGroup->setEnabled(extras);
    ui_->extrasNotice->setVisible(!extras);
    ui_->extrasNotice->setText(texts::kMarkOutNoExtras.arg(calc::kMostListedBars)
                                   .arg(Grouped(calc::kLargestSheetMillimetres)));
    ui_->stairNote->setText(texts::kMarkOutHorizontalRule);
    // Must exist before the signals are connected: EntryChange, RunEntryChange and reject use it
    // without a null check.
    jobDocument_ = new JobDocument(*this, dimensions_, settings_);
    jobDocument_->PlaceButtons(*ui_->buttonLayout, 2, ui_->printButton);
    ui_->jobEdit->setMaxLength(kLongestJobLine);
    // Both calls come before the connections below. Otherwise the first changed combo would run
    // EntryChange in the middle of filling, and ReadEntries would store the still empty post width
    // field over the kept one, which the next line would then show as empty.
    ShowEntries();
    ShowSheet();

    using toolkit::ConnectHandler;
    ConnectHandler(run, &RailRunPanel::EntriesKept, this, &MarkOutDialog::RunEntryChange);
    ConnectHandler(ui_->copyButton, &QPushButton::clicked, this, &MarkOutDialog::CopyClick);
    ConnectHandler(ui_->printButton, &QPushButton::clicked, this, &MarkOutDialog::PrintClick);
    ConnectHandler(ui_->closeButton, &QPushButton::clicked, this, &MarkOutDialog::CloseClick);
    for (QComboBox* combo : {ui_->fromCombo, ui_->edgeCombo, ui_->profileCombo}) {
        ConnectHandler(combo, &QComboBox::currentIndexChanged, this, &MarkOutDialog::EntryChange);
    }
    for (QGroupBox* group : {ui_->stairGroup, ui_->cutGroup}) {
        ConnectHandler(group, &QGroupBox::toggled, this, &MarkOutDialog::EntryChange);
    }
    // textChanged comes with each keystroke, so the sheet is also worked out for half-typed
    // numbers, and messages come and go while typing.
    for (QLineEdit* edit :
         {ui_->postWidthEdit, ui_->riseEdit, ui_->goingEdit, ui_->heightEdit, ui_->fieldsEdit,
          ui_->flatThicknessEdit, ui_->stockLengthEdit, ui_->kerfEdit, ui_->jobEdit}) {
        ConnectHandler(edit, &QLineEdit::textChanged, this, &MarkOutDialog::EntryChange);
    }
}

// Defined here because the unique_ptr needs the complete Ui::MarkOutDialog to delete it, and that
// comes from ui_markoutdialog.h.
MarkOutDialog::~MarkOutDialog() = default;

// The mirror of ReadEntries: an entry added to one belongs in the other, or it is lost at the next
// change or never shown. The combo indexes are the enum values, so the items must stand in the
// order of the enumerators.
void MarkOutDialog::ShowEntries() {
    const calc::SheetEntries& entries = settings_.entries;
    ui_->fromCombo->setCurrentIndex(static_cast<int>(entries.from));
    ui_->edgeCombo->setCurrentIndex(static_cast<int>(entries.edge));
    ui_->postWidthEdit->setText(QString::fromStdString(entries.postWidth));
    ui_->stairGroup->setChecked(entries.stair);
    ui_->riseEdit->setText(QString::fromStdString(entries.rise));
    ui_->goingEdit->setText(QString::fromStdString(entries.going));
    ui_->cutGroup->setChecked(entries.cutList);
    ui_->heightEdit->setText(QString::fromStdString(entries.height));
    ui_->fieldsEdit->setText(QString::fromStdString(entries.fields));
    ui_->profileCombo->setCurrentIndex(static_cast<int>(entries.profile));
    ui_->flatThicknessEdit->setText(QString::fromStdString(entries.flatThickness));
    ui_->stockLengthEdit->setText(QString::fromStdString(entries.stockLength));
    ui_->kerfEdit->setText(QString::fromStdString(entries.kerf));
    ui_->jobEdit->setText(settings_.job);
}

// Texts are stored exactly as typed, wrong ones included; judging them is left to
// MakeWorkshopSheet, so a faulty entry stays in its field for correction.
void MarkOutDialog::ReadEntries() {
    calc::SheetEntries& entries = settings_.entries;
    entries.from = static_cast<calc::MeasureFrom>(ui_->fromCombo->currentIndex());
    entries.edge = static_cast<calc::ReferenceEdge>(ui_->edgeCombo->currentIndex());
    entries.postWidth = ui_->postWidthEdit->text().toStdString();
    entries.stair = ui_->stairGroup->isChecked();
    entries.rise = ui_->riseEdit->text().toStdString();
    entries.going = ui_->goingEdit->text().toStdString();
    entries.cutList = ui_->cutGroup->isChecked();
    entries.height = ui_->heightEdit->text().toStdString();
    entries.fields = ui_->fieldsEdit->text().toStdString();
    entries.profile = static_cast<calc::Profile>(ui_->profileCombo->currentIndex());
    entries.flatThickness = ui_->flatThicknessEdit->text().toStdString();
    entries.stockLength = ui_->stockLengthEdit->text().toStdString();
    entries.kerf = ui_->kerfEdit->text().toStdString();
    settings_.job = ui_->jobEdit->text();
}

// ShowSheet uses the result unchecked, so a new SheetField needs a case here and in EditOf.
toolkit::SpokenLabel* MarkOutDialog::MessageOf(calc::SheetField field) const {
    using calc::SheetField;
    switch (field) {
    case SheetField::PostWidth:
        return ui_->postWidthMessage;
    case SheetField::Rise:
        return ui_->riseMessage;
    case SheetField::Going:
        return ui_->goingMessage;
    case SheetField::Height:
        return ui_->heightMessage;
    case SheetField::Fields:
        return ui_->fieldsMessage;
    case SheetField::FlatThickness:
        return ui_->flatThicknessMessage;
    case SheetField::StockLength:
        return ui_->stockLengthMessage;
    case SheetField::Kerf:
        return ui_->kerfMessage;
    }
    return nullptr;
}

QLineEdit* MarkOutDialog::EditOf(calc::SheetField field) const {
    using calc::SheetField;
    switch (field) {
    case SheetField::PostWidth:
        return ui_->postWidthEdit;
    case SheetField::Rise:
        return ui_->riseEdit;
    case SheetField::Going:
        return ui_->goingEdit;
    case SheetField::Height:
        return ui_->heightEdit;
    case SheetField::Fields:
        return ui_->fieldsEdit;
    case SheetField::FlatThickness:
        return ui_->flatThicknessEdit;
    case SheetField::StockLength:
        return ui_->stockLengthEdit;
    case SheetField::Kerf:
        return ui_->kerfEdit;
    }
    return nullptr;
}

// Works from settings_ alone and never reads the widgets, so these must be stored first. The order
// inside matters too: content_ is made from sheet_, and sketch_ from both.
void MarkOutDialog::ShowSheet() {
    const calc::SheetEntries& entries = settings_.entries;
    // Measuring from the middle greys both the edge and the post width; measuring from a post at
    // the inner edge greys only the width. Nothing typed is cleared.
    const bool fromPost = entries.from != calc::MeasureFrom::Middle;
    ui_->edgeCombo->setEnabled(fromPost);
    ui_->postWidthEdit->setEnabled(fromPost && entries.edge != calc::ReferenceEdge::Inner);
    ui_->flatThicknessEdit->setEnabled(entries.profile == calc::Profile::Flat);

    sheet_ = calc::MakeWorkshopSheet(dimensions_, entries);
    content_ = MakeSheetContent(list_, sheet_, entries, separator_);
    // A message wraps beside its field; an empty one does not, as every wrapping label makes
    // each layout pass of the dialog ask for heights (a third of its opening time).
    constexpr int kFields = static_cast<int>(calc::SheetField::Kerf) + 1;
    // One slot per field, which holds as long as Kerf is the last SheetField; one added after it
    // would index past the end. If a field has two problems, the later one is shown.
    std::array<QString, kFields> messages;
    for (const calc::SheetProblem& problem : sheet_.problems) {
        messages[static_cast<std::size_t>(problem.field)] =
            EntryMessage(sheet_, problem, separator_);
    }
    // Visits the fields without a problem as well, so that a message goes once its entry is
    // corrected.
    for (int field = 0; field < kFields; ++field) {
        const QString& text = messages[static_cast<std::size_t>(field)];
        toolkit::SpokenLabel* message = MessageOf(static_cast<calc::SheetField>(field));
        message->setWordWrap(!text.isEmpty());
        // An unchanged message is left alone, so typing in another field does not repeat it aloud.
        if (message->text() != text) {
            // Spoken as it appears; a message going away is not worth a word.
            if (text.isEmpty() || !message->isVisible()) {
                // The constructor's call takes this way for every field, as no label is visible
                // before the dialog is shown.
                message->setText(text);
            } else {
                message->Say(text);
            }
        }
        // The message announces itself as it appears, and is its field's description, which a
        // screen reader reads with the field. Setting one always sends a change: only a new one
        // is set.
        QLineEdit* edit = EditOf(static_cast<calc::SheetField>(field));
        if (edit->accessibleDescription() != text) {
            edit->setAccessibleDescription(text);
        }
    }

    // removeRow also deletes the row's labels, so no pointer to a figure may be kept from one call
    // to the next.
    while (ui_->summaryLayout->rowCount() > 0) {
        ui_->summaryLayout->removeRow(0);
    }
    // The figures take the focus in reading order, after the entries and before the sketch,
    // each named by its caption (its buddy); the text cursor shows where the focus is.
    QWidget* previous = ui_->jobEdit;
    for (const SummaryLine& line : content_.summary) {
        auto* value = new QLabel(line.value, this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        value->setFocusPolicy(Qt::StrongFocus);
        ui_->summaryLayout->addRow(line.caption + u':', value);
        // Chains the figures one by one: with two of them the order is job line, first figure,
        // second figure, then whatever followed the job line before.
        setTabOrder(previous, value);
        previous = value;
    }
    const bool listed = !content_.rows.isEmpty();
    ui_->tableCaption->setVisible(listed);
    ui_->marksTable->setVisible(listed);
    ui_->tableNotice->setVisible(!listed);
    ui_->tableNotice->setText(content_.notice);
    ui_->tableCaption->setText(content_.caption);
    if (ui_->marksTable->accessibleName() != content_.caption) {
        ui_->marksTable->setAccessibleName(content_.caption);
    }
    // These depend on complete, not on listed: rows on show do not by themselves allow copying or
    // printing.
    ui_->copyButton->setEnabled(content_.complete);
    ui_->printButton->setEnabled(content_.complete);

    QTableWidget* table = ui_->marksTable;
    // Holds back repainting until the cells are filled; it must be switched on again below, or the
    // table would stay frozen.
    table->setUpdatesEnabled(false);
    table->setHorizontalHeaderLabels(texts::kMarkOutColumns);
    table->setRowCount(static_cast<int>(content_.rows.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const QStringList& cells = content_.rows[row];
        for (int column = 0; column < 4; ++column) {
            QTableWidgetItem* item = table->item(row, column);
            // Items are reused between calls. Growing from 5 to 8 rows creates only the 12 items
            // of the three new rows; setRowCount has already deleted those of dropped rows.
            if (item == nullptr) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                table->setItem(row, column, item);
            }
            item->setText(cells[column]);
        }
    }
    table->setUpdatesEnabled(true);

    // Only stored here. The update below schedules a paint event, and eventFilter draws from
    // sketch_ when it arrives.
    sketch_ = MakeSketchModel(dimensions_, entries, sheet_, content_.rows);
    const QString told = DescribeWorkshopSketch(sketch_, content_.caption);
    if (ui_->sketchView->accessibleDescription() != told) {
        ui_->sketchView->setAccessibleDescription(told);
    }
    ui_->sketchView->update();
}

// Returning true ends the event here; everything else goes on to QDialog and then to the watched
// widget.
bool MarkOutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->sketchView && event->type() == QEvent::Paint) {
        QPainter painter(ui_->sketchView);
        painter.fillRect(ui_->sketchView->rect(), Qt::white);
        PaintWorkshopSketch(painter, QRectF(ui_->sketchView->rect()), sketch_);
        if (ui_->sketchView->hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(ui_->sketchView);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, ui_->sketchView);
        }
        // The view's own painting must not run afterwards, as it could draw over the sketch.
        return true;
    }
    // A greyed button's access key would otherwise reach the field as a letter.
    if (event->type() == QEvent::KeyPress && watched != ui_->sketchView) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The combination includes the modifiers. With "&K" in a greyed button's text, Alt+K is
        // swallowed while a plain K still reaches the field.
        const QKeySequence pressed(key->keyCombination());
        for (const QPushButton* button : {ui_->copyButton, ui_->printButton}) {
            if (!button->isEnabled() && QKeySequence::mnemonic(button->text()) == pressed) {
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

QImage MarkOutDialog::SketchImage(int dotsPerInch) const {
    return PrintedWorkshopSketch(sketch_, dotsPerInch);
}

// The order matters: ShowSheet sees only what ReadEntries has stored, and the job document is told
// when both are up to date.
void MarkOutDialog::EntryChange(QObject*) {
    ReadEntries();
    ShowSheet();
    jobDocument_->EntriesChanged();
}

// The sheet is not worked out again, because ShowSheet uses nothing of the run's entries.
void MarkOutDialog::RunEntryChange(QObject*) {
    jobDocument_->EntriesChanged();
}

// Needs no check of its own, as ShowSheet greys the button while the content is incomplete.
void MarkOutDialog::CopyClick(QObject*) {
    QGuiApplication::clipboard()->setText(SheetText(content_, settings_.job));
}

void MarkOutDialog::PrintClick(QObject*) {
    QPrinter printer(QPrinter::HighResolution);
    // Set up before the print dialog opens, so that the user's choices there come last and are
    // kept.
    SetUpMarkOutPrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(texts::kPrintDialogTitle);
    if (dialog.exec() == QDialog::Accepted) {
        // The resolution is read only after the dialog is accepted, since choosing another printer
        // can change it, and the sketch is drawn to match.
        PrintSheet(content_, settings_.job, QDate::currentDate(), SketchImage(printer.resolution()),
                   printer);
    }
}

void MarkOutDialog::CloseClick(QObject*) {
    reject();
}

// Escape and the window's close button arrive here as well as CloseClick, so MayClose is asked in
// one place. If it says no, the dialog simply stays open with its entries.
void MarkOutDialog::reject() {
    if (jobDocument_->MayClose()) {
        QDialog::reject();
    }
}

} // namespace varnholt::ui
