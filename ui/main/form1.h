// The main window: the three fields, the drawing, the result line, the two buttons, the menu
// and the banner.
#pragma once

#include "calc/markout.h"
#include "toolkit/application/form.h"
#include "ui/main/jobfile.h"
#include "ui/main/markoutsheet.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class QEvent;
class QTimer;

namespace varnholt::toolkit {
class RestartableDelay;
}

namespace Ui {
class TForm1;
}

namespace varnholt::ui {

class TForm1 : public varnholt::toolkit::Form {
    Q_OBJECT

public:
    TForm1();
    ~TForm1() override;

    // What the page entries do: open the page of the entry with this object name. It is
    // handed over where the windows are created, as this window does not know the other.
    using PageOpener = std::function<void(std::string_view menuEntry)>;
    void OpenPagesWith(PageOpener openPage);
    // Once the window shows: the job in the file at path with its result, in the sheet.
    void OpenJobAtStart(const QString& path);

    // Handlers; each takes the sending component.
    void FormCreate(QObject* sender);
    void FormClose(QObject* sender, varnholt::toolkit::CloseAction& action);
    void Timer1Timer(QObject* sender);
    void ToggleBox1Change(QObject* sender);
    void ToggleBox2Change(QObject* sender);
    void MenuItem1Click(QObject* sender);
    void MenuItem4Click(QObject* sender);
    void MenuItem6Click(QObject* sender);
    void MenuItem7Click(QObject* sender);
    // "Anrissmaße…": the mark-out list of the last result, in a modal dialog.
    void MenuItem19Click(QObject* sender);

    // The page entries: each opens its page through the PageOpener.
    void MenuItem8Click(QObject* sender);
    void MenuItem9Click(QObject* sender);
    void MenuItem17Click(QObject* sender);
    void MenuItem18Click(QObject* sender);
    void MenuItem10Click(QObject* sender);
    void MenuItem11Click(QObject* sender);
    void MenuItem12Click(QObject* sender);
    void MenuItem13Click(QObject* sender);
    void MenuItem14Click(QObject* sender);
    void MenuItem15Click(QObject* sender);
    void MenuItem16Click(QObject* sender);
    void MenuItem2Click(QObject* sender);

protected:
    void CloseHandler(varnholt::toolkit::CloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectHandlers();
    void OpenCataloguePage(QObject* menuEntry);
    // What "Anrissmaße…" shows from now on: the result the line shows.
    void SetMarkOutResult(const varnholt::calc::MarkOutDimensions& result);
    // The job's S, A and G in the fields and its result on the line, its entries for the sheet.
    void ShowJob(const Job& job);

    const std::unique_ptr<Ui::TForm1> ui_;
    QTimer* Timer1;
    PageOpener openPage_;
    std::optional<varnholt::calc::MarkOutDimensions> markOutResult_;
    // The sheet's entries, kept from one opening of the dialog to the next.
    SheetSettings markOutSettings_;
    // Farewells on the stack, and the wait of the one running inside another (FormClose).
    int farewellsUnderWay_ = 0;
    varnholt::toolkit::RestartableDelay* innerFarewell_ = nullptr;
};

// The main window, set once it is built.
extern TForm1* Form1;

// The greeting's tick counter, one for the whole program.
extern std::int32_t Zaehler;

} // namespace varnholt::ui
