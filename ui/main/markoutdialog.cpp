#include "ui/main/markoutdialog.h"

#include "toolkit/application/errorreport.h"
#include "ui/main/markoutsheet.h"
#include "ui/texts.h"
#include "ui_markoutdialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableWidgetItem>
#include <string>
#include <utility>

namespace varnholt {

MarkOutDialog::MarkOutDialog(calc::MarkOutList list, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::MarkOutDialog>()), list_(std::move(list)) {
    ui_->setupUi(this);
    ShowList();
    using toolkit::ConnectHandler;
    ConnectHandler(ui_->copyButton, &QPushButton::clicked, this, &MarkOutDialog::CopyClick);
    ConnectHandler(ui_->printButton, &QPushButton::clicked, this, &MarkOutDialog::PrintClick);
    ConnectHandler(ui_->closeButton, &QPushButton::clicked, this, &MarkOutDialog::CloseClick);
}

MarkOutDialog::~MarkOutDialog() = default;

void MarkOutDialog::ShowList() {
    for (const SummaryLine& line : MarkOutSummary(list_)) {
        auto* value = new QLabel(line.value, this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        ui_->summaryLayout->addRow(line.caption + u':', value);
    }
    const bool listed = list_.kind == calc::MarkOutRows::Listed;
    ui_->tableCaption->setVisible(listed);
    ui_->marksTable->setVisible(listed);
    ui_->tableNotice->setVisible(!listed);
    ui_->tableNotice->setText(MarkOutNotice(list_));
    ui_->tableCaption->setText(texts::kMarkOutTableCaption);
    QTableWidget* table = ui_->marksTable;
    table->setHorizontalHeaderLabels(texts::kMarkOutColumns);
    table->setRowCount(static_cast<int>(list_.rows.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const calc::MarkOutRow& marks = list_.rows[static_cast<std::size_t>(row)];
        const std::string* cells[] = {&marks.bar, &marks.left, &marks.centre, &marks.right};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(QString::fromStdString(*cells[column]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, column, item);
        }
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void MarkOutDialog::CopyClick(QObject*) {
    QGuiApplication::clipboard()->setText(MarkOutText(list_));
}

void MarkOutDialog::PrintClick(QObject*) {
    QPrinter printer(QPrinter::HighResolution);
    SetUpMarkOutPrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(texts::kPrintDialogTitle);
    if (dialog.exec() == QDialog::Accepted) {
        PrintMarkOut(list_, printer);
    }
}

void MarkOutDialog::CloseClick(QObject*) {
    reject();
}

} // namespace varnholt
