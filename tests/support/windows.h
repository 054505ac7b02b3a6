// The program's windows for one test case, created as the program creates them and destroyed
// with the case, so that no case sees what another left behind.
#pragma once

#include "tests/support/nowindowleft.h"
#include "toolkit/application/application.h"
#include "ui/info/form2.h"
#include "ui/info/pagecatalogue.h"
#include "ui/main/form1.h"

#include <QApplication>
#include <QTest>
#include <string_view>

namespace varnholt::testsupport {

using ui::CataloguePagePath;
using ui::Form1;
using ui::Form2;
using ui::OpenPage;
using ui::Zaehler;

class ProgramWindows {
public:
    // The main window, and the information window its page entries open their pages in, wired
    // as the program's start wires them; withInfoWindow false leaves the main window without one.
    explicit ProgramWindows(bool withInfoWindow = true) {
        Zaehler = 0; // the greeting's count belongs to the program run
        auto* application = toolkit::Application::Instance();
        application->CreateForm(Form1);
        if (withInfoWindow) {
            application->CreateForm(Form2);
            Form1->OpenPagesWith(
                [](std::string_view menuEntry) { OpenPage(*Form2, CataloguePagePath(menuEntry)); });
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
