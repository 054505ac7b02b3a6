// The program's windows for one test case, created as the program creates them and destroyed
// with the case, so that no case sees what another left behind.
#pragma once

#include "app/windows.h"
#include "tests/support/nowindowleft.h"
#include "toolkit/application/application.h"
#include "ui/info/form2.h"
#include "ui/main/form1.h"

#include <QApplication>
#include <QTest>

namespace varnholt::testsupport {

using ui::Form1;
using ui::Form2;
using ui::Zaehler;

class ProgramWindows {
public:
    // The main window, and the information window its page entries open their pages in, created
    // and wired by the program's own start-up code; withInfoWindow false creates the main window
    // alone, without a window for its pages.
    explicit ProgramWindows(bool withInfoWindow = true) {
        Zaehler = 0; // the greeting's count belongs to the program run
        auto* application = toolkit::Application::Instance();
        if (withInfoWindow) {
            app::CreateWindows(*application);
        } else {
            application->CreateForm(Form1);
        }
    }
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;
    ~ProgramWindows() {
        toolkit::Application::Instance()->DestroyForms();
        Form1 = nullptr;
        Form2 = nullptr;
    }

    // Shows the main window as the program's start does.
    static bool ShowMainWindow() {
        Form1->show();
        return QTest::qWaitForWindowExposed(Form1);
    }
};

} // namespace varnholt::testsupport
