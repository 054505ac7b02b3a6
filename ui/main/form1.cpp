#include "ui/main/form1.h"

#include "calc/barspacing.h"
#include "toolkit/application/application.h"
#include "toolkit/application/delay.h"
#include "toolkit/application/errorreport.h"
#include "toolkit/application/messagebox.h"
#include "toolkit/base/failure.h"
#include "ui/drawings/framedrawing.h"
#include "ui/main/jobdocument.h"
#include "ui/main/markoutdialog.h"
#include "ui/texts.h"
#include "ui_form1.h"

#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <stdexcept>
#include <utility>

namespace varnholt::ui {

TForm1* Form1 = nullptr;
std::int32_t Zaehler = 0;

namespace {

using varnholt::toolkit::CloseAction;
using varnholt::toolkit::ConnectHandler;

// Unpacks the calculation's $00BBGGRR (calc/barspacing.h says why it packs so).
QColor ToQColor(varnholt::calc::TColor colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

void SetFontColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

TForm1::TForm1() : ui_(std::make_unique<Ui::TForm1>()), Timer1(new QTimer(this)) {
    BuildFrom(*ui_);
    ui_->Label11->setText(ui_->Label11->text().arg(QStringLiteral(VARNHOLT_CONTACT_EMAIL)));
    ui_->Image1->installEventFilter(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    ConnectHandlers();
    FormCreate(this);
}

TForm1::~TForm1() = default;

// The drawing is painted straight into the picture at the size it is shown, in the screen's own
// pixels: stretched from a stored picture its lines would blur, and none needs to be kept.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Image1 && event->type() == QEvent::Paint) {
        QPainter painter(ui_->Image1);
        PaintFrameDrawing(painter, ui_->Image1->size());
        return true;
    }
    return Form::eventFilter(watched, event);
}

void TForm1::ConnectHandlers() {
    ConnectHandler(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    // clicked, unlike toggled, comes from the user only: never while the window is built.
    ConnectHandler(ui_->ToggleBox1, &QPushButton::clicked, this, &TForm1::ToggleBox1Change);
    ConnectHandler(ui_->ToggleBox2, &QPushButton::clicked, this, &TForm1::ToggleBox2Change);
    ConnectHandler(ui_->MenuItem1, &QMenu::aboutToShow, this, &TForm1::MenuItem1Click);
    ConnectHandler(ui_->MenuItem6, &QMenu::aboutToShow, this, &TForm1::MenuItem6Click);
    ConnectHandler(ui_->MenuItem7, &QMenu::aboutToShow, this, &TForm1::MenuItem7Click);
    const std::pair<QAction*, void (TForm1::*)(QObject*)> entries[] = {
        {ui_->MenuItem19, &TForm1::MenuItem19Click}, {ui_->MenuItem4, &TForm1::MenuItem4Click},
        {ui_->MenuItem8, &TForm1::MenuItem8Click},   {ui_->MenuItem9, &TForm1::MenuItem9Click},
        {ui_->MenuItem17, &TForm1::MenuItem17Click}, {ui_->MenuItem18, &TForm1::MenuItem18Click},
        {ui_->MenuItem10, &TForm1::MenuItem10Click}, {ui_->MenuItem11, &TForm1::MenuItem11Click},
        {ui_->MenuItem12, &TForm1::MenuItem12Click}, {ui_->MenuItem13, &TForm1::MenuItem13Click},
        {ui_->MenuItem14, &TForm1::MenuItem14Click}, {ui_->MenuItem15, &TForm1::MenuItem15Click},
        {ui_->MenuItem16, &TForm1::MenuItem16Click}, {ui_->MenuItem2, &TForm1::MenuItem2Click},
    };
    for (const auto& [action, handler] : entries) {
        ConnectHandler(action, &QAction::triggered, this, handler);
    }
}

void TForm1::FormCreate(QObject*) {
    const QColor blue(0, 0, 255);
    SetFontColour(ui_->Label3, blue);
    SetFontColour(ui_->Label6, blue);
    SetFontColour(ui_->Label9, blue);

    ui_->Label12->setVisible(true);
    ui_->Label12->setText(texts::kGreeting);
    ui_->Label12->setGeometry(8, 1, 464, 256);
    Timer1->start();
}

void TForm1::Timer1Timer(QObject*) {
    ++Zaehler;
    if (Zaehler > 2) {
        Timer1->stop();
        ui_->Label12->setVisible(false);
        Zaehler = 0;
    }
}

void TForm1::CloseHandler(CloseAction& action) {
    FormClose(this, action);
}

void TForm1::FormClose(QObject*, CloseAction& action) {
    ui_->Label12->setText(texts::kFarewell);
    ui_->Label12->setVisible(true);
    // A close request during the farewell runs a farewell of its own inside it. The stream of
    // requests from a held Alt+F4 would nest one more for every key repeat, without bound, so
    // a request during that inner farewell starts its wait over instead. The program still
    // ends 2000 ms after the last request: the outer wait's time is over by then. That inner
    // farewell ends the program, so this request's close operation does nothing more.
    if (innerFarewell_ != nullptr) {
        innerFarewell_->Restart();
        action = CloseAction::caNone;
        return;
    }
    varnholt::toolkit::RestartableDelay wait(2000);
    const bool inner = farewellsUnderWay_ > 0;
    if (inner) {
        innerFarewell_ = &wait;
    }
    ++farewellsUnderWay_;
    wait.Run();
    --farewellsUnderWay_;
    if (inner) {
        innerFarewell_ = nullptr;
    }
    ui_->Label12->setVisible(false);
}

void TForm1::ToggleBox1Change(QObject*) {
    const varnholt::toolkit::NumberSeparators& separators =
        varnholt::toolkit::Application::Instance()->Separators();
    const varnholt::calc::TBarSpacingOutcome outcome = varnholt::calc::CalculateBarSpacing(
        ui_->Edit1->text().toStdString(), ui_->Edit2->text().toStdString(),
        ui_->Edit3->text().toStdString(), separators.decimal, separators.thousands);
    if (outcome.GTextRewritten) {
        ui_->Edit3->setText(QString::fromStdString(outcome.GText));
    }
    // The mark-out entry follows the result line, which only a result changes.
    switch (outcome.Kind) {
    case varnholt::calc::TBarSpacingKind::boMessage:
        varnholt::toolkit::ShowMessage(QString::fromStdString(outcome.MessageText));
        break;
    case varnholt::calc::TBarSpacingKind::boResult:
        SetFontColour(ui_->Label11, ToQColor(outcome.ResultColour));
        // Spoken also when it reads as before: the person asked for it.
        ui_->Label11->Say(QString::fromUtf8(outcome.ResultLine.data(),
                                            static_cast<qsizetype>(outcome.ResultLine.size())));
        SetMarkOutResult(
            varnholt::calc::MarkOutDimensions{outcome.S, outcome.A, outcome.G, outcome.BarCount});
        break;
    case varnholt::calc::TBarSpacingKind::boFailure:
        throw varnholt::toolkit::Failure(outcome.FailureKind, outcome.MessageText);
    }
}

void TForm1::ToggleBox2Change(QObject*) {
    ui_->Edit1->setText(QString());
    ui_->Edit2->setText(QStringLiteral("120"));
    ui_->Edit3->setText(QString());
}

void TForm1::SetMarkOutResult(const varnholt::calc::MarkOutDimensions& result) {
    markOutResult_ = result;
    ui_->MenuItem19->setEnabled(true);
}

void TForm1::MenuItem19Click(QObject*) {
    // A job opened in the sheet brings its own result: the sheet opens again with it.
    while (markOutResult_) {
        MarkOutDialog dialog(*markOutResult_,
                             QString::fromStdString(
                                 varnholt::toolkit::Application::Instance()->Separators().decimal),
                             markOutSettings_, this);
        dialog.exec();
        if (!markOutSettings_.file.toOpen) {
            return;
        }
        ShowJob(*std::exchange(markOutSettings_.file.toOpen, std::nullopt));
    }
}

void TForm1::ShowJob(const Job& job) {
    ui_->Edit1->setText(QString::number(job.s));
    ui_->Edit2->setText(QString::number(job.a));
    ui_->Edit3->setText(QString::number(job.g));
    ToggleBox1Change(this);
}

void TForm1::OpenJobAtStart(const QString& path) {
    QTimer::singleShot(0, this, [this, path] {
        varnholt::toolkit::RunHandler([&] {
            const std::optional<LoadedJob> loaded = LoadJob(path, this);
            if (!loaded) {
                return;
            }
            TakeLoadedJob(markOutSettings_, *loaded);
            ShowJob(loaded->job);
            MenuItem19Click(this);
        });
    });
}

void TForm1::MenuItem4Click(QObject*) {
    Close();
}

void TForm1::OpenPagesWith(PageOpener openPage) {
    openPage_ = std::move(openPage);
}

void TForm1::OpenCataloguePage(QObject* menuEntry) {
    if (!openPage_) {
        throw std::logic_error("no window for the pages");
    }
    openPage_(menuEntry->objectName().toStdString());
}

// clang-format off
void TForm1::MenuItem8Click(QObject* sender) { OpenCataloguePage(sender); }
void TForm1::MenuItem9Click(QObject* sender) { OpenCataloguePage(sender); }
void TForm1::MenuItem17Click(QObject* sender) { OpenCataloguePage(sender); }
void TForm1::MenuItem18Click(QObject* sender) { OpenCataloguePage(sender); }
void TForm1::MenuItem10Click(QObject* sender) { OpenCataloguePage(sender); }
void TForm1::MenuItem11Click(QObject* sender) { OpenCataloguePage(sender); }
void TForm1::MenuItem12Click(QObject* sender) { OpenCataloguePage(sender); }
void TForm1::MenuItem13Click(QObject* sender) { OpenCataloguePage(sender); }
void TForm1::MenuItem14Click(QObject* sender) { OpenCataloguePage(sender); }
void TForm1::MenuItem15Click(QObject* sender) { OpenCataloguePage(sender); }
void TForm1::MenuItem16Click(QObject* sender) { OpenCataloguePage(sender); }
void TForm1::MenuItem2Click(QObject* sender) { OpenCataloguePage(sender); }
// clang-format on

// Bound by the layout to the submenus; choosing a submenu only opens it.
void TForm1::MenuItem1Click(QObject*) {}
void TForm1::MenuItem6Click(QObject*) {}
void TForm1::MenuItem7Click(QObject*) {}

} // namespace varnholt::ui
