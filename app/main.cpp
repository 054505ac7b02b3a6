// Start-up and end of the program.
#include "app/carriedicon.h"
#include "toolkit/application/application.h"
#include "ui/info/form2.h"
#include "ui/info/pagecatalogue.h"
#include "ui/main/form1.h"
#include "ui/texts.h"

#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <QtGlobal>
#include <string_view>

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
    using varnholt::ui::CataloguePagePath;
    using varnholt::ui::Form1;
    using varnholt::ui::Form2;
    using varnholt::ui::OpenPage;

    Application::SetTitle(varnholt::ui::texts::kApplicationTitle);
    // Every window is built from its layout: Application::CreateForm takes only classes
    // derived from Form, whose one constructor builds the layout.
    Application application(argc, argv);
    application.setWindowIcon(QIcon(QPixmap::fromImage(varnholt::app::CarriedApplicationIcon())));

    application.CreateForm(Form1);
    application.CreateForm(Form2); // stays hidden until a page is chosen
    Form1->OpenPagesWith(
        [](std::string_view menuEntry) { OpenPage(*Form2, CataloguePagePath(menuEntry)); });
    if (const QString job = JobOnCommandLine(application.arguments()); !job.isEmpty()) {
        Form1->OpenJobAtStart(job);
    }

    application.Run();
    // The application object destroys the windows on leaving; no close handler runs then.
    return 0;
}
