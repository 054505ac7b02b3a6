// Start-up and end of the program.
#include "app/carriedicon.h"
#include "app/windows.h"
#include "toolkit/application/application.h"
#include "ui/texts.h"

#include <QIcon>
#include <QPixmap>

int main(int argc, char* argv[]) {
    using varnholt::toolkit::Application;

    Application::SetTitle(varnholt::ui::texts::kApplicationTitle);
    Application application(argc, argv);
    application.setWindowIcon(QIcon(QPixmap::fromImage(varnholt::app::CarriedApplicationIcon())));
    varnholt::app::CreateWindows(application);

    application.Run();
    // The application object destroys the windows on leaving; no close handler runs then.
    return 0;
}
