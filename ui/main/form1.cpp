#include "ui/main/form1.h"

#include "calc/barspacing.h"
#include "calc/numberreading.h"
#include "toolkit/application/application.h"
#include "toolkit/application/delay.h"
#include "toolkit/application/errorreport.h"
#include "toolkit/application/messagebox.h"
#include "toolkit/base/failure.h"
#include "ui/drawings/framedrawing.h"
#include "ui/main/markoutdialog.h"
#include "ui_form1.h"

#include <QColor>
#include <QEvent>
#include <QPalette>
#include <QPainter>
#include <QTimer>

TForm1* Form1 = nullptr;
std::int32_t Zaehler = 0;

namespace {

using varnholt::toolkit::CloseAction;
using varnholt::toolkit::ConnectHandler;

constexpr int ClientWidth = 480;
constexpr int ClientHeight = 436;
constexpr int DesignedLeft = 298;
constexpr int DesignedTop = 136;

// Colour values hold blue, green and red from the high byte down.
QColor ToQColor(varnholt::TColor colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

void SetFontColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

const char* FailureKindName(varnholt::TFailureKind kind) {
    switch (kind) {
    case varnholt::TFailureKind::EConvertError:
        return "EConvertError";
    case varnholt::TFailureKind::EDivByZero:
        return "EDivByZero";
    case varnholt::TFailureKind::EInvalidOp:
        return "EInvalidOp";
    }
    return "EConvertError";
}

} // namespace

TForm1::TForm1()
    : Form(varnholt::toolkit::LayoutOf<Ui::TForm1>{}), ui(Layout<Ui::TForm1>()),
      Timer1(new QTimer(this)) {
    move(DesignedLeft, DesignedTop);
    SetClientSize(ClientWidth, ClientHeight);
    ui.Label11->setText(ui.Label11->text().arg(QStringLiteral(VARNHOLT_CONTACT_EMAIL)));
    ui.Image1->installEventFilter(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    ConnectHandlers();
    FormCreate(this);
}

TForm1::~TForm1() = default;

// The drawing is painted straight into the picture at the size it is shown, in the screen's own
// pixels: stretched from a stored picture its lines would blur, and none needs to be kept.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.Image1 && event->type() == QEvent::Paint) {
        QPainter painter(ui.Image1);
        varnholt::PaintFrameDrawing(painter, ui.Image1->size());
        return true;
    }
    return Form::eventFilter(watched, event);
}

void TForm1::ConnectHandlers() {
    ConnectHandler(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    // clicked, unlike toggled, comes from the user only: never while the window is built.
    ConnectHandler(ui.ToggleBox1, &QPushButton::clicked, this, &TForm1::ToggleBox1Change);
    ConnectHandler(ui.ToggleBox2, &QPushButton::clicked, this, &TForm1::ToggleBox2Change);
    ConnectHandler(ui.MenuItem1, &QMenu::aboutToShow, this, &TForm1::MenuItem1Click);
    ConnectHandler(ui.MenuItem6, &QMenu::aboutToShow, this, &TForm1::MenuItem6Click);
    ConnectHandler(ui.MenuItem7, &QMenu::aboutToShow, this, &TForm1::MenuItem7Click);
    const std::pair<QAction*, void (TForm1::*)(QObject*)> entries[] = {
        {ui.MenuItem19, &TForm1::MenuItem19Click}, {ui.MenuItem4, &TForm1::MenuItem4Click},
        {ui.MenuItem8, &TForm1::MenuItem8Click},   {ui.MenuItem9, &TForm1::MenuItem9Click},
        {ui.MenuItem17, &TForm1::MenuItem17Click}, {ui.MenuItem18, &TForm1::MenuItem18Click},
        {ui.MenuItem10, &TForm1::MenuItem10Click}, {ui.MenuItem11, &TForm1::MenuItem11Click},
        {ui.MenuItem12, &TForm1::MenuItem12Click}, {ui.MenuItem13, &TForm1::MenuItem13Click},
        {ui.MenuItem14, &TForm1::MenuItem14Click}, {ui.MenuItem15, &TForm1::MenuItem15Click},
        {ui.MenuItem16, &TForm1::MenuItem16Click}, {ui.MenuItem2, &TForm1::MenuItem2Click},
    };
    for (const auto& [action, handler] : entries) {
        ConnectHandler(action, &QAction::triggered, this, handler);
    }
}

void TForm1::FormCreate(QObject*) {
    const QColor blue(0, 0, 255);
    SetFontColour(ui.Label3, blue);
    SetFontColour(ui.Label6, blue);
    SetFontColour(ui.Label9, blue);

    ui.Label12->setVisible(true);
    ui.Label12->setText(QStringLiteral("Katzenkopf ?"));
    ui.Label12->setGeometry(8, 1, 464, 256);
    Timer1->start();
}

void TForm1::Timer1Timer(QObject*) {
    ++Zaehler;
    if (Zaehler > 2) {
        Timer1->stop();
        ui.Label12->setVisible(false);
        Zaehler = 0;
    }
}

void TForm1::CloseHandler(CloseAction& action) {
    FormClose(this, action);
}

void TForm1::FormClose(QObject*, CloseAction&) {
    ui.Label12->setText(QStringLiteral("Sück davon !"));
    ui.Label12->setVisible(true);
    varnholt::toolkit::Delay(2000);
    ui.Label12->setVisible(false);
}

void TForm1::ToggleBox1Change(QObject*) {
    const varnholt::toolkit::NumberSeparators& separators =
        varnholt::toolkit::Application::Instance()->Separators();
    const varnholt::TBarSpacingOutcome outcome = varnholt::CalculateBarSpacing(
        ui.Edit1->text().toStdString(), ui.Edit2->text().toStdString(),
        ui.Edit3->text().toStdString(), separators.decimal, separators.thousands);
    if (outcome.GTextRewritten) {
        ui.Edit3->setText(QString::fromStdString(outcome.GText));
    }
    SetMarkOutResult(std::nullopt);
    switch (outcome.Kind) {
    case varnholt::TBarSpacingKind::boMessage:
        varnholt::toolkit::ShowMessage(QString::fromStdString(outcome.MessageText));
        break;
    case varnholt::TBarSpacingKind::boResult:
        ui.Label11->setText(QString::fromUtf8(outcome.ResultLine.data(),
                                              static_cast<qsizetype>(outcome.ResultLine.size())));
        SetFontColour(ui.Label11, ToQColor(outcome.ResultColour));
        // The fields passed these readings on the way to the result.
        SetMarkOutResult(varnholt::calc::MarkOutDimensions{
            *varnholt::calc::ReadWholeNumber(ui.Edit1->text().toStdString()),
            *varnholt::calc::ReadWholeNumber(ui.Edit2->text().toStdString()),
            *varnholt::calc::ReadWholeNumber(ui.Edit3->text().toStdString()), outcome.BarCount});
        break;
    case varnholt::TBarSpacingKind::boFailure:
        throw varnholt::toolkit::Failure(FailureKindName(outcome.FailureKind), outcome.MessageText);
    }
}

void TForm1::ToggleBox2Change(QObject*) {
    ui.Edit1->setText(QString());
    ui.Edit2->setText(QStringLiteral("120"));
    ui.Edit3->setText(QString());
    SetMarkOutResult(std::nullopt);
}

void TForm1::SetMarkOutResult(std::optional<varnholt::calc::MarkOutDimensions> result) {
    markOutResult_ = result;
    ui.MenuItem19->setEnabled(result.has_value());
}

void TForm1::MenuItem19Click(QObject*) {
    if (!markOutResult_) {
        return;
    }
    varnholt::MarkOutDialog dialog(
        varnholt::calc::MarkOut(*markOutResult_,
                                varnholt::toolkit::Application::Instance()->Separators().decimal),
        this);
    dialog.exec();
}

void TForm1::MenuItem4Click(QObject*) {
    Close();
}

// Bound by the layout to the submenus; choosing a submenu only opens it.
void TForm1::MenuItem1Click(QObject*) {}
void TForm1::MenuItem6Click(QObject*) {}
void TForm1::MenuItem7Click(QObject*) {}
