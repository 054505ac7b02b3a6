// The program's windows and how they are wired together.
#include "app/windows.h"

#include "toolkit/application/application.h"
#include "ui/info/form2.h"
#include "ui/info/pagecatalogue.h"
#include "ui/main/form1.h"

#include <string_view>

namespace varnholt::app {

void CreateWindows(toolkit::Application& application) {
    using ui::Form1;
    using ui::Form2;
    // Every window is built from its layout: Application::CreateForm takes only classes
    // derived from Form, whose one constructor builds the layout.
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    Form1->OpenPagesWith(
        [](std::string_view menuEntry) { ui::OpenPage(*Form2, ui::CataloguePagePath(menuEntry)); });
}

} // namespace varnholt::app
