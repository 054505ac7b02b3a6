// Start-up and end of the program.
#include "app/carriedicon.h"
#include "app/windows.h"
#include "toolkit/application/application.h"
#include "ui/main/form1.h"
#include "ui/texts.h"

#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <QtGlobal>

namespace {

// The job named on the command line, as an absolute path. The installed command changes into
// the pages folder before it starts the program and says in VARNHOLT_START_FOLDER where it was
// called from: a relative path means that folder.
QString JobOnCommandLine(const QStringList& arguments) {
    if (arguments.size() < 2 || arguments.at(1).isEmpty()) {
        return {};
    }
    const QString startFolder = qEnvironmentVariable("VARNHOLT_START_FOLDER");
    const QDir folder(startFolder.isEmpty() ? QDir::currentPath() : startFolder);
    return QDir::cleanPath(folder.absoluteFilePath(arguments.at(1)));
}

} // namespace

int main(int argc, char* argv[]) {
    using varnholt::toolkit::Application;

    Application::SetTitle(varnholt::ui::texts::kApplicationTitle);
    Application application(argc, argv);
    application.setWindowIcon(QIcon(QPixmap::fromImage(varnholt::app::CarriedApplicationIcon())));
    varnholt::app::CreateWindows(application);
    if (const QString job = JobOnCommandLine(application.arguments()); !job.isEmpty()) {
        varnholt::ui::Form1->OpenJobAtStart(job);
    }

    application.Run();
    // The application object destroys the windows on leaving; no close handler runs then.
    return 0;
}
