/*
 * Works out a whole railing run from the page's controls and starts again from them whenever an
 * entry changes. Recompute reads the controls, keeps them in settings_ and runs the steps run,
 * marks, parts, saw list and plan, stopping at the first that reports a problem. Each way out of
 * it ends in ShowFigures, which fills the page from content_; the sketch is painted later from
 * sketch_. Copying and printing use these two members again and calculate nothing. Fields and
 * their message labels are paired in messages_ and found there by position, so its order is part
 * of the contract with the calc enumerations.
 */
#include "ui/main/railrunpanel.h"

#include "calc/runmarks.h"
#include "toolkit/application/errorreport.h"
#include "toolkit/widgets/spokenlabel.h"
#include "ui/texts.h"
#include "ui_railrunpanel.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QDate>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidgetItem>
#include <optional>

namespace varnholt::ui {

namespace {

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// Fits the table to the given columns and rows and writes each cell, with repainting held back
// until all are filled.
void FillTable(QTableWidget* table, const QStringList& columns, const QList<QStringList>& rows) {
    table->setUpdatesEnabled(false);
    // The count comes before the labels, since labels for columns that do not exist yet are
    // ignored.
    table->setColumnCount(static_cast<int>(columns.size()));
    table->setHorizontalHeaderLabels(columns);
    table->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            QTableWidgetItem* item = table->item(row, column);
            // Items of the last filling are used again. A new one belongs to the table once set,
            // and the table deletes the items of rows and columns it loses.
            if (item == nullptr) {
                item = new QTableWidgetItem;
                table->setItem(row, column, item);
            }
            // value gives an empty string for a row shorter than the headings, where an index
            // would be out of range.
            const QString text = rows[row].value(column);
            item->setText(text);
            // Figures right, names left.
            item->setTextAlignment(
                (!text.isEmpty() && text.front().isDigit() ? Qt::AlignRight : Qt::AlignLeft) |
                Qt::AlignVCenter);
        }
    }
    table->setUpdatesEnabled(true);
}

// The entry to mend for a limit, where one is to blame.
std::optional<calc::RunEntry> LimitEntry(calc::RunLimit limit, calc::RunLayout layout) {
    using calc::RunEntry;
    using calc::RunLimit;
    // With own widths the list of widths is the entry to mend for each limit but an unsuitable
    // result, which no entry on the page can cure.
    if (layout == calc::RunLayout::OwnWidths) {
        return limit == RunLimit::UnsuitableResult ? std::nullopt : std::optional(RunEntry::Width);
    }
    // For equal fields the limit points to the entry that drives it: too many fields, for example,
    // is blamed on the largest spacing, as a wider spacing needs fewer of them.
    switch (limit) {
    case RunLimit::UnsuitableResult:
        return std::nullopt;
    case RunLimit::NoFields:
    case RunLimit::TooLong:
        return RunEntry::Length;
    case RunLimit::NarrowerThanBar:
        return RunEntry::PostWidth;
    case RunLimit::TooManyFields:
    case RunLimit::TooManyBars:
        return RunEntry::LargestSpacing;
    }
    return std::nullopt;
}

} // namespace

// Builds the page in a fixed order: defaults, then kept entries, then the message table, then the
// connections, then the first calculation. Connecting last means that restoring the entries does
// not start a calculation for each field, which would also keep a half-restored page over the
// settings.
RailRunPanel::RailRunPanel(const calc::MarkOutDimensions& dimensions,
                           const QString& decimalSeparator, const QString& job,
                           RunSettings& settings, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::RailRunPanel>()), dimensions_(dimensions),
      separator_(decimalSeparator), job_(job), settings_(settings) {
    ui_->setupUi(this);
    ui_->runSketchView->installEventFilter(this);
    // The filter on fields and combo boxes serves the access-key test in eventFilter. The stock
    // fields do not exist yet and get theirs in SyncStockRows.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        edit->installEventFilter(this);
    }
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        combo->installEventFilter(this);
    }
    // Posts and handrails are usually tubes; rails between the posts are flat bars.
    ui_->postShapeCombo->setCurrentIndex(static_cast<int>(calc::ProfileShape::SquareTube));
    // Combo boxes and enumerations are tied by position: item n stands for the enumerator of value
    // n, here and in the casts back in Recompute. Reordering either one alone changes what a
    // choice means.
    ui_->handrailShapeCombo->setCurrentIndex(static_cast<int>(calc::ProfileShape::RoundTube));
    ui_->topRailShapeCombo->setCurrentIndex(static_cast<int>(calc::ProfileShape::Flat));
    ui_->bottomRailShapeCombo->setCurrentIndex(static_cast<int>(calc::ProfileShape::Flat));
    // After the defaults, so that a kept choice replaces them and one without a kept value leaves
    // them standing.
    ShowEntries();
    // Only a hint, for example 13 for a bar of 12: an empty field is still read as empty text.
    ui_->topRailHoleEdit->setPlaceholderText(QString::number(dimensions.s + 1));
    ui_->bottomRailHoleEdit->setPlaceholderText(QString::number(dimensions.s + 1));
    // The order is fixed. The first six pairs are indexed by the value of calc::RunEntry, the
    // others by the numbers in PartField. A pair put in the middle moves those behind it, and
    // messages would appear at the wrong fields.
    messages_ = {
        {ui_->runLengthEdit, ui_->runLengthMessage},
        {ui_->runPostWidthEdit, ui_->runPostWidthMessage},
        {ui_->runSpacingEdit, ui_->runSpacingMessage},
        {ui_->runWidthsEdit, ui_->runWidthsMessage},
        {ui_->runRiseEdit, ui_->runRiseMessage},
        {ui_->runGoingEdit, ui_->runGoingMessage},
        {ui_->barHeightEdit, ui_->barHeightMessage},
        {ui_->barAcrossEdit, ui_->barAcrossMessage},
        {ui_->postLengthEdit, ui_->postLengthMessage},
        {ui_->postSizeEdit, ui_->postSizeMessage},
        {ui_->postThicknessEdit, ui_->postThicknessMessage},
        {ui_->topRailSizeEdit, ui_->topRailSizeMessage},
        {ui_->topRailThicknessEdit, ui_->topRailThicknessMessage},
        {ui_->topRailStartEdit, ui_->topRailStartMessage},
        {ui_->topRailEndEdit, ui_->topRailEndMessage},
        {ui_->topRailHoleEdit, ui_->topRailHoleMessage},
        {ui_->bottomRailSizeEdit, ui_->bottomRailSizeMessage},
        {ui_->bottomRailThicknessEdit, ui_->bottomRailThicknessMessage},
        {ui_->bottomRailStartEdit, ui_->bottomRailStartMessage},
        {ui_->bottomRailEndEdit, ui_->bottomRailEndMessage},
        {ui_->bottomRailHoleEdit, ui_->bottomRailHoleMessage},
        {ui_->handrailSizeEdit, ui_->handrailSizeMessage},
        {ui_->handrailThicknessEdit, ui_->handrailThicknessMessage},
        {ui_->handrailStartEdit, ui_->handrailStartMessage},
        {ui_->handrailEndEdit, ui_->handrailEndMessage},
    };
    for (QTableWidget* table :
         {ui_->fieldsTable, ui_->runMarksTable, ui_->sawTable, ui_->planTable}) {
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    ui_->planTable->horizontalHeader()->setStretchLastSection(true);

    using toolkit::ConnectHandler;
    // Connecting from the table means that a field added to it is also recalculated on change and
    // kept by KeepEntries.
    for (const auto& [edit, message] : messages_) {
        ConnectHandler(edit, &QLineEdit::textChanged, this, &RailRunPanel::EntryChange);
    }
    // marksFieldCombo is missing here on purpose of its own handler: it chooses which finished
    // table to show and needs no new calculation.
    for (QComboBox* combo :
         {ui_->runLayoutCombo, ui_->marksFromCombo, ui_->marksPostCombo, ui_->marksEdgeCombo,
          ui_->barShapeCombo, ui_->postShapeCombo, ui_->topRailLayoutCombo, ui_->topRailShapeCombo,
          ui_->bottomRailLayoutCombo, ui_->bottomRailShapeCombo, ui_->handrailShapeCombo,
          ui_->materialCombo}) {
        ConnectHandler(combo, &QComboBox::currentIndexChanged, this, &RailRunPanel::EntryChange);
    }
    for (QCheckBox* check : {ui_->topRailStandingCheck, ui_->topRailHoledCheck,
                             ui_->bottomRailStandingCheck, ui_->bottomRailHoledCheck}) {
        ConnectHandler(check, &QCheckBox::toggled, this, &RailRunPanel::EntryChange);
    }
    for (QGroupBox* group : {ui_->runStairGroup, ui_->handrailGroup}) {
        ConnectHandler(group, &QGroupBox::toggled, this, &RailRunPanel::EntryChange);
    }
    ConnectHandler(ui_->marksFieldCombo, &QComboBox::currentIndexChanged, this,
                   &RailRunPanel::MarksFieldChange);
    ConnectHandler(ui_->runCopyButton, &QPushButton::clicked, this, &RailRunPanel::CopyClick);
    ConnectHandler(ui_->runPrintButton, &QPushButton::clicked, this, &RailRunPanel::PrintClick);
    // Called directly and not through EntryChange, so building the page does not emit EntriesKept
    // and report a change to the job.
    Recompute();
}

RailRunPanel::~RailRunPanel() = default;

// The page's own controls, named in its layout; the stock rows are kept by profile instead.
void RailRunPanel::ShowEntries() {
    // Only names found in the settings are applied; a control without a kept value stays as the
    // layout or the constructor set it.
    for (QLineEdit* edit : ui_->entriesWidget->findChildren<QLineEdit*>()) {
        if (settings_.texts.contains(edit->objectName())) {
            edit->setText(settings_.texts.value(edit->objectName()));
        }
    }
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        if (settings_.choices.contains(combo->objectName())) {
            combo->setCurrentIndex(settings_.choices.value(combo->objectName()));
        }
    }
    for (QCheckBox* check : findChildren<QCheckBox*>()) {
        if (settings_.ticks.contains(check->objectName())) {
            check->setChecked(settings_.ticks.value(check->objectName()));
        }
    }
    for (QGroupBox* group : {ui_->runStairGroup, ui_->handrailGroup}) {
        if (settings_.ticks.contains(group->objectName())) {
            group->setChecked(settings_.ticks.value(group->objectName()));
        }
    }
}

// Writes the controls into settings_ under their object names, whether or not the entries make
// sense, so a half-typed value is kept too. Renaming a control in the layout cuts it off from what
// was kept under the old name.
void RailRunPanel::KeepEntries() {
    for (const auto& [edit, message] : messages_) {
        settings_.texts.insert(edit->objectName(), edit->text());
    }
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        // Its items come from the result, not from the user, and are filled anew each time.
        if (combo != ui_->marksFieldCombo) {
            settings_.choices.insert(combo->objectName(), combo->currentIndex());
        }
    }
    for (QCheckBox* check : findChildren<QCheckBox*>()) {
        settings_.ticks.insert(check->objectName(), check->isChecked());
    }
    for (QGroupBox* group : {ui_->runStairGroup, ui_->handrailGroup}) {
        settings_.ticks.insert(group->objectName(), group->isChecked());
    }
    // Stock entries are kept by profile name. The entry of a profile that drops out stays in the
    // settings, so its length and kerf are back when the profile returns.
    for (const StockRow& row : stockRows_) {
        settings_.stock[row.name] = {Text(row.length), Text(row.kerf)};
    }
}

// The signal follows the calculation, because Recompute has by then stored the entries and a
// listener finds settings_ up to date.
void RailRunPanel::EntryChange(QObject*) {
    Recompute();
    emit EntriesKept();
}

void RailRunPanel::MarksFieldChange(QObject*) {
    ShowMarksOfField();
}

// Notes a message without touching a widget; ApplyMessages shows it later. Label and field are
// noted apart because a stock row's length and kerf share one label: if both are wrong, the label
// takes the first message while each field is described by its own.
void RailRunPanel::ShowMessage(QLineEdit* edit, toolkit::SpokenLabel* label,
                               const QString& message) {
    // The first problem of a field is the one to mend first.
    if (QString& text = messageTexts_[label]; text.isEmpty()) {
        text = message;
    }
    if (QString& description = descriptions_[edit]; description.isEmpty()) {
        description = message;
    }
}

void RailRunPanel::ClearMessages() {
    messageTexts_.clear();
    descriptions_.clear();
    for (const auto& [edit, label] : messages_) {
        // Indexing creates an empty text. Every known label and field is thus in the maps, and
        // ApplyMessages clears the message of one that has since been mended.
        messageTexts_[label];
        descriptions_[edit];
    }
    for (const StockRow& row : stockRows_) {
        messageTexts_[row.message];
        descriptions_[row.length];
        descriptions_[row.kerf];
    }
}

// Brings the widgets into line with the collected messages and touches only those whose text
// differs, so typing in one field does not announce another field's unchanged message again.
void RailRunPanel::ApplyMessages() {
    for (const auto& [label, text] : messageTexts_) {
        if (label->text() == text) {
            continue;
        }
        label->setWordWrap(!text.isEmpty());
        // An emptied or hidden label just takes its text; Say is kept for a new message on a label
        // in view. During construction no label is visible yet, so nothing goes through Say.
        if (text.isEmpty() || !label->isVisible()) {
            label->setText(text);
        } else {
            label->Say(text);
        }
    }
    // Setting a description always tells screen readers of a change: only a new one is set.
    for (const auto& [edit, text] : descriptions_) {
        if (edit->accessibleDescription() != text) {
            edit->setAccessibleDescription(text);
        }
    }
}

// Finds the field and label for a problem of a part. The bottom rail's end overhang, for example,
// is 16 + 3 = 19, which is bottomRailEndEdit in messages_.
std::pair<QLineEdit*, toolkit::SpokenLabel*> RailRunPanel::PartField(calc::JobPart part,
                                                                     calc::PartEntry entry) const {
    using calc::JobPart;
    using calc::PartEntry;
    // The run's six entries come first in messages_, then the bars' two, the posts' three, each
    // rail's five (size, thickness, overhangs, hole) and the handrail's four.
    std::size_t at = 0;
    switch (part) {
    case JobPart::Bars:
        // The last choice of each chain takes whatever is left: an entry of the bars other than
        // Across means the height, and one of the posts other than length and size the thickness.
        at = entry == PartEntry::Across ? 7 : 6;
        break;
    case JobPart::Posts:
        at = entry == PartEntry::Length ? 8 : entry == PartEntry::Size ? 9 : 10;
        break;
    case JobPart::TopRail:
    case JobPart::BottomRail:
    case JobPart::Handrail: {
        // Each is the position of the part's size field. The handrail has only four fields and
        // ends the table at 24, so HoleSize must not be asked for it.
        const std::size_t first = part == JobPart::TopRail      ? 11
                                  : part == JobPart::BottomRail ? 16
                                                                : 21;
        const std::size_t offset = entry == PartEntry::Thickness       ? 1
                                   : entry == PartEntry::OverhangStart ? 2
                                   : entry == PartEntry::OverhangEnd   ? 3
                                   : entry == PartEntry::HoleSize      ? 4
                                                                       : 0;
        at = first + offset;
        break;
    }
    }
    return messages_[at];
}

// Makes one row of stock fields for each group of the saw list, in the same order. Recompute
// relies on that order when it hands over the stock and when it looks up a problem's row by group
// number.
void RailRunPanel::SyncStockRows(const calc::SawList& list) {
    std::vector<std::string> names;
    for (const calc::SawGroup& group : list.groups) {
        names.push_back(group.name);
    }
    // With the same names in the same order the rows stay. Rebuilding them on each change would
    // take away the very field the user is typing in.
    bool same = names.size() == stockRows_.size();
    for (std::size_t index = 0; same && index < names.size(); ++index) {
        same = names[index] == stockRows_[index].name;
    }
    if (same) {
        return;
    }
    QGridLayout* layout = ui_->stockLayout;
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
    // Deleting the widgets later has a second use: the message maps may still hold them as keys
    // until the next ClearMessages, and ApplyMessages runs before that.
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Later, as one of them may be sending; out of the page at once.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    stockRows_.clear();
    int row = 0;
    for (const std::string& name : names) {
        const QString profile = QString::fromStdString(name);
        // A profile met for the first time gets an empty entry here, which Recompute then reads
        // like the others.
        const calc::StockEntries& entries = settings_.stock[name];
        auto* label = new QLabel(texts::kRunStockRow.arg(profile), ui_->stockGroup);
        auto* length = new QLineEdit(QString::fromStdString(entries.stockLength), ui_->stockGroup);
        auto* kerf = new QLineEdit(QString::fromStdString(entries.kerf), ui_->stockGroup);
        auto* message = new toolkit::SpokenLabel(ui_->stockGroup);
        message->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
        message->setWordWrap(true);
        label->setBuddy(length);
        length->setAccessibleName(texts::kRunStockLength.arg(profile));
        kerf->setAccessibleName(texts::kRunKerf.arg(profile));
        // Connected after the text was given to the constructor, so filling a row does not call
        // back into Recompute, which is running at this moment.
        for (QLineEdit* edit : {length, kerf}) {
            edit->setMaximumWidth(90);
            edit->installEventFilter(this);
            toolkit::ConnectHandler(edit, &QLineEdit::textChanged, this,
                                    &RailRunPanel::EntryChange);
        }
        layout->addWidget(label, row, 0);
        layout->addWidget(length, row, 1);
        layout->addWidget(kerf, row, 2);
        layout->addWidget(message, row, 3);
        stockRows_.push_back({name, length, kerf, message});
        ++row;
    }
}

// Reads all controls, greys those the present choices do not use, keeps the entries and then
// calculates step by step. A later step needs the results of the earlier ones, so a problem ends
// the run there, with a notice and no figures.
void RailRunPanel::Recompute() {
    calc::RunEntries entries;
    entries.layout = static_cast<calc::RunLayout>(ui_->runLayoutCombo->currentIndex());
    const bool equal = entries.layout == calc::RunLayout::EqualFields;
    entries.length = Text(ui_->runLengthEdit);
    entries.postWidth = Text(ui_->runPostWidthEdit);
    entries.largestSpacing = Text(ui_->runSpacingEdit);
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    // Semicolons and white space part the widths, so "1200; 900 1000;" gives three; the empty
    // piece at the end is skipped. A comma is no separator and stays inside its width.
    for (const QString& width : ui_->runWidthsEdit->text().split(separators, Qt::SkipEmptyParts)) {
        entries.widths.push_back(width.toStdString());
    }
    entries.stair = ui_->runStairGroup->isChecked();
    entries.rise = Text(ui_->runRiseEdit);
    entries.going = Text(ui_->runGoingEdit);
    // Only the fields the layout uses can be edited; the text in the others is left alone and is
    // there again when the layout changes back.
    ui_->runLengthEdit->setEnabled(equal);
    ui_->runSpacingEdit->setEnabled(equal);
    ui_->runWidthsEdit->setEnabled(!equal);

    calc::RunMarkChoice choice;
    choice.from = static_cast<calc::RunMarksFrom>(ui_->marksFromCombo->currentIndex());
    choice.post = static_cast<calc::MeasureFrom>(ui_->marksPostCombo->currentIndex());
    choice.edge = static_cast<calc::ReferenceEdge>(ui_->marksEdgeCombo->currentIndex());
    const bool fromPost = choice.from == calc::RunMarksFrom::FieldPost;
    ui_->marksPostCombo->setEnabled(fromPost);
    // The middle of a field has no edge to choose, as in ReferenceCaption.
    ui_->marksEdgeCombo->setEnabled(fromPost && choice.post != calc::MeasureFrom::Middle);

    calc::PartsEntries parts;
    parts.height = Text(ui_->barHeightEdit);
    parts.barShape = static_cast<calc::ProfileShape>(ui_->barShapeCombo->currentIndex());
    parts.barAcross = Text(ui_->barAcrossEdit);
    ui_->barAcrossEdit->setEnabled(parts.barShape == calc::ProfileShape::Flat);
    parts.postLength = Text(ui_->postLengthEdit);
    auto profile = [](QComboBox* shape, QLineEdit* a, QLineEdit* t) {
        const auto chosen = static_cast<calc::ProfileShape>(shape->currentIndex());
        // Solid square and round bars are described by their size alone; the other shapes take a
        // thickness as well.
        const bool thick =
            chosen != calc::ProfileShape::Square && chosen != calc::ProfileShape::Round;
        t->setEnabled(thick);
        return calc::ProfileEntries{chosen, Text(a), Text(t)};
    };
    parts.postProfile = profile(ui_->postShapeCombo, ui_->postSizeEdit, ui_->postThicknessEdit);
    auto rail = [&](QComboBox* layout, QComboBox* shape, QLineEdit* a, QLineEdit* t,
                    QCheckBox* standing, QLineEdit* start, QLineEdit* end, QCheckBox* holed,
                    QLineEdit* hole) {
        calc::RailEntries entry;
        entry.layout = static_cast<calc::RailLayout>(layout->currentIndex());
        entry.profile = profile(shape, a, t);
        entry.flatStanding = standing->isChecked();
        entry.overhangStart = Text(start);
        entry.overhangEnd = Text(end);
        entry.holed = holed->isChecked();
        // Trimmed, so that blanks count as an empty field.
        entry.holeSize = hole->text().trimmed().toStdString();
        const bool used = entry.layout != calc::RailLayout::None;
        for (QWidget* widget : std::initializer_list<QWidget*>{shape, a, standing, holed}) {
            widget->setEnabled(used);
        }
        // profile has just enabled t by shape, and this narrows it to a rail that is used. The
        // line therefore has to follow that call, or it would read an old state.
        t->setEnabled(used && t->isEnabled());
        standing->setEnabled(used && entry.profile.shape == calc::ProfileShape::Flat);
        // Overhangs apply only to a rail that runs through.
        start->setEnabled(entry.layout == calc::RailLayout::Through);
        end->setEnabled(entry.layout == calc::RailLayout::Through);
        hole->setEnabled(used && entry.holed);
        return entry;
    };
    parts.topRail =
        rail(ui_->topRailLayoutCombo, ui_->topRailShapeCombo, ui_->topRailSizeEdit,
             ui_->topRailThicknessEdit, ui_->topRailStandingCheck, ui_->topRailStartEdit,
             ui_->topRailEndEdit, ui_->topRailHoledCheck, ui_->topRailHoleEdit);
    parts.bottomRail =
        rail(ui_->bottomRailLayoutCombo, ui_->bottomRailShapeCombo, ui_->bottomRailSizeEdit,
             ui_->bottomRailThicknessEdit, ui_->bottomRailStandingCheck, ui_->bottomRailStartEdit,
             ui_->bottomRailEndEdit, ui_->bottomRailHoledCheck, ui_->bottomRailHoleEdit);
    parts.handrail = ui_->handrailGroup->isChecked();
    parts.handrailProfile =
        profile(ui_->handrailShapeCombo, ui_->handrailSizeEdit, ui_->handrailThicknessEdit);
    parts.handrailOverhangStart = Text(ui_->handrailStartEdit);
    parts.handrailOverhangEnd = Text(ui_->handrailEndEdit);
    parts.material = static_cast<calc::Material>(ui_->materialCombo->currentIndex());
    // Before the calculation, as SyncStockRows and the stock list below read the stock entries
    // from settings_ and not from the fields.
    KeepEntries();

    ClearMessages();
    // Emptied first, so that an early return leaves no figures or sketch of the previous entries
    // on the page.
    content_ = {};
    sketch_ = {};
    RunJob job;
    job.run = calc::MakeRun(dimensions_.s, dimensions_.a, entries);
    if (job.run.kind == calc::RunKind::Problems) {
        for (const calc::RunProblem& problem : job.run.problems) {
            // The entry's value is the index, which holds only for the six pairs of the run at the
            // head of messages_.
            const auto& [edit, label] = messages_[static_cast<std::size_t>(problem.entry)];
            const QString message = QString::fromStdString(problem.message);
            // The index counts from 0 and the message from 1: a problem at index 2 is reported for
            // width 3.
            ShowMessage(edit, label,
                        problem.entry == calc::RunEntry::Width
                            ? texts::kRunWidthProblem.arg(problem.index + 1).arg(message)
                            : message);
        }
        content_.notice = texts::kMarkOutFixEntries;
        ShowFigures();
        return;
    }
    // The entries could be read, but the run they describe is beyond a limit. The reason goes in
    // the notice and, where one entry is to blame, beside that field too.
    if (job.run.kind == calc::RunKind::Limited) {
        content_.notice = QString::fromStdString(job.run.limitMessage);
        if (const std::optional<calc::RunEntry> entry = LimitEntry(job.run.limit, entries.layout)) {
            const auto& [edit, label] = messages_[static_cast<std::size_t>(*entry)];
            ShowMessage(edit, label, content_.notice);
        }
        ShowFigures();
        return;
    }
    job.marksFrom = choice;
    job.marks = calc::MarkRun(job.run, choice);
    job.parts = calc::MakeParts(job.run, parts);
    if (job.parts.kind == calc::PartsKind::Problems) {
        for (const calc::PartsProblem& problem : job.parts.problems) {
            const auto [edit, label] = PartField(problem.part, problem.entry);
            ShowMessage(edit, label, QString::fromStdString(problem.message));
        }
        content_.notice = texts::kMarkOutFixEntries;
        ShowFigures();
        return;
    }
    job.saw = calc::MakeSawList(job.parts);
    // The rows have to match the saw list before the stock is gathered, so that element n of stock
    // belongs to group n.
    SyncStockRows(job.saw);
    std::vector<calc::StockEntries> stock;
    for (const StockRow& row : stockRows_) {
        stock.push_back(settings_.stock[row.name]);
    }
    job.plan = calc::PlanJob(job.parts, job.saw, stock);
    if (job.plan.kind == calc::JobPlanKind::Problems) {
        for (const calc::StockProblem& problem : job.plan.problems) {
            // The same order lets the group number of a problem pick its row.
            const StockRow& row = stockRows_[problem.group];
            QLineEdit* edit =
                problem.entry == calc::StockEntry::StockLength ? row.length : row.kerf;
            ShowMessage(edit, row.message, QString::fromStdString(problem.message));
        }
        content_.notice = texts::kMarkOutFixEntries;
        ShowFigures();
        return;
    }
    content_ = MakeRunSheetContent(job, separator_);
    QStringList widths;
    // The second column of the fields table holds the widths. The sketch takes these texts over
    // and so shows the figures as the table does.
    for (const QStringList& row : content_.fields.rows) {
        widths << row.value(1);
    }
    sketch_ = MakeRunSketchModel(job.run, content_.postAxes, widths);
    ShowFigures();
}

// Puts content_ on the page, finished or not: without a result the tables empty, the notice shows,
// and the tabs and both buttons are greyed.
void RailRunPanel::ShowFigures() {
    ApplyMessages();
    // removeRow also deletes the labels of the row, so the new ones made below need no clean-up
    // elsewhere.
    while (ui_->runSummaryLayout->rowCount() > 0) {
        ui_->runSummaryLayout->removeRow(0);
    }
    for (const SummaryLine& line : content_.summary) {
        auto* value = new QLabel(line.value, this);
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        ui_->runSummaryLayout->addRow(line.caption + u':', value);
    }
    ui_->runNotice->setText(content_.notice);
    ui_->runNotice->setVisible(!content_.notice.isEmpty());
    ui_->resultTabs->setEnabled(content_.complete);
    FillTable(ui_->fieldsTable, content_.fields.columns, content_.fields.rows);

    // Remembered because clear drops the selection, which should outlast a change to another
    // entry.
    const int field = ui_->marksFieldCombo->currentIndex();
    {
        // Clearing and filling change the current index; unblocked, each change would show marks
        // from a list half built.
        const QSignalBlocker quiet(ui_->marksFieldCombo);
        ui_->marksFieldCombo->clear();
        // Each field's marks, then the holes of each holed rail.
        for (const RunTable& table : content_.marks + content_.holes) {
            ui_->marksFieldCombo->addItem(table.heading);
        }
        // Holds the old place within the new list: with index 5 chosen and four tables left, the
        // last one, 3, is shown.
        ui_->marksFieldCombo->setCurrentIndex(
            std::clamp(field, 0, ui_->marksFieldCombo->count() - 1));
    }
    // Called by hand, as the blocked combo box did not report its new index.
    ShowMarksOfField();

    FillTable(ui_->sawTable, content_.saw.columns, content_.saw.rows);
    ui_->sawNote->setText(content_.sawNotes.join(u'\n'));
    QStringList proofs;
    QList<QStringList> planRows;
    QStringList planColumns;
    // The plans share one table, so the first plan's headings serve for all, with a column for the
    // name put in front.
    if (!content_.plans.isEmpty()) {
        planColumns = QStringList{texts::kRunSawColumns[0]} + content_.plans[0].columns;
    }
    for (const RunTable& table : content_.plans) {
        proofs << table.heading;
        // The part of the heading before the first colon names the rows; a heading without a colon
        // is taken whole.
        const QString name = table.heading.section(u':', 0, 0);
        for (const QStringList& row : table.rows) {
            planRows.append(QStringList{name} + row);
        }
    }
    ui_->planProof->setText(proofs.join(u'\n'));
    FillTable(ui_->planTable, planColumns, planRows);
    ui_->runCopyButton->setEnabled(content_.complete);
    ui_->runPrintButton->setEnabled(content_.complete);
    // Only asks for a repaint; the drawing itself happens in eventFilter.
    ui_->runSketchView->update();
}

void RailRunPanel::ShowMarksOfField() {
    const qsizetype field = ui_->marksFieldCombo->currentIndex();
    const qsizetype fields = content_.marks.size();
    // The combo box lists the fields first and the holed rails after them. With four fields, 0 to
    // 3 are marks and 4 is holes[0]; an index outside both lists empties the table.
    if (field < 0 || field >= fields + content_.holes.size()) {
        ui_->marksCaption->clear();
        FillTable(ui_->runMarksTable, {}, {});
        return;
    }
    const RunTable& table = field < fields ? content_.marks[field] : content_.holes[field - fields];
    // The fields share one caption, while each table of holes has its own heading.
    ui_->marksCaption->setText(field < fields ? content_.marksCaption : table.heading);
    FillTable(ui_->runMarksTable, table.columns, table.rows);
}

bool RailRunPanel::eventFilter(QObject* watched, QEvent* event) {
    // The sketch is drawn here during the view's own paint event, scaled to its present size.
    // Returning true keeps the view from painting over it.
    if (watched == ui_->runSketchView && event->type() == QEvent::Paint) {
        QPainter painter(ui_->runSketchView);
        painter.fillRect(ui_->runSketchView->rect(), Qt::white);
        PaintRunSketch(painter, QRectF(ui_->runSketchView->rect()), sketch_);
        return true;
    }
    // A greyed button's access key would otherwise reach the field as a letter.
    if (event->type() == QEvent::KeyPress && watched != ui_->runSketchView) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QPushButton* button : {ui_->runCopyButton, ui_->runPrintButton}) {
            // Only a disabled button's key is swallowed; that of an enabled one passes on and
            // works the button.
            if (!button->isEnabled() && QKeySequence::mnemonic(button->text()) == pressed) {
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QImage RailRunPanel::SketchImage(int dotsPerInch) const {
    return PrintedRunSketch(sketch_, dotsPerInch);
}

// Needs no test of its own, as the button is enabled only for a complete sheet.
void RailRunPanel::CopyClick(QObject*) {
    QGuiApplication::clipboard()->setText(RunSheetText(content_, job_));
}

void RailRunPanel::PrintClick(QObject*) {
    QPrinter printer(QPrinter::HighResolution);
    // The defaults go in before the dialog opens, so the user can still change them. The document
    // name follows because this call sets another one.
    SetUpMarkOutPrinter(printer);
    printer.setDocName(texts::kRunHeading);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(texts::kPrintDialogTitle);
    if (dialog.exec() == QDialog::Accepted) {
        // The resolution is read after the dialog, as choosing another printer there may change
        // it.
        PrintRunSheet(content_, job_, QDate::currentDate(), SketchImage(printer.resolution()),
                      printer);
    }
}

// Moves the dialog's existing fields to the first page of a new tab widget and puts the run's
// panel on the second. dialogLayout must already be set on the dialog, which becomes the owner of
// the tabs and through them of the panel.
RailRunPanel* AddRunPage(QBoxLayout& dialogLayout, QLayout& fieldLayout,
                         const calc::MarkOutDimensions& dimensions, const QString& decimalSeparator,
                         const QString& job, RunSettings& settings) {
    QWidget* dialog = dialogLayout.parentWidget();
    auto* pages = new QTabWidget(dialog);
    pages->setObjectName(QStringLiteral("sheetPages"));
    pages->setAccessibleName(texts::kRunPageField + QStringLiteral(" / ") + texts::kRunPageRun);
    // Ctrl+Tab turns the page; Tab keeps going round the page's own fields and buttons.
    pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    // Asked before the layout is taken out, so that the tabs go in at the same place among the
    // dialog's other items.
    const int at = dialogLayout.indexOf(&fieldLayout);
    dialogLayout.removeItem(&fieldLayout);
    // setLayout turns down a layout that still has a parent. Once accepted, its widgets become
    // children of the new page.
    fieldLayout.setParent(nullptr);
    auto* fieldPage = new QWidget(pages);
    fieldPage->setLayout(&fieldLayout);
    pages->addTab(fieldPage, texts::kRunPageField);
    auto* panel = new RailRunPanel(dimensions, decimalSeparator, job, settings, pages);
    pages->addTab(panel, texts::kRunPageRun);
    dialogLayout.insertWidget(at, pages);
    return panel;
}

} // namespace varnholt::ui
