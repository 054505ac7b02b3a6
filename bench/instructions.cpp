// Instructions, counted by callgrind, that the program spends to start up and to open "Hilfe" →
// "Info", each against bare Qt doing the same work in the same run (bench/barewindows.h):
// - start-up: from the process's start until the main window is painted (the bare program
//   names the same faces at the same sizes); goal: at most 1.05 × the bare program's;
// - page open: from choosing the entry until the information window has painted its page,
//   against a plain QTextBrowser showing the same info.html; goal: at most 1.05 ×.
// The counts are deterministic, unlike times, so one run of each says it; the load of the
// machine does not change them. Both run on the offscreen platform in the folder of the
// shipped pages.
//
// Usage: bench_instructions [--pages=DIR]
// Runs itself under valgrind once for the program and once for the bare windows; exits
// non-zero when a count could not be taken.
#include "app/carriedicon.h"
#include "app/windows.h"
#include "bench/barewindows.h"
#include "toolkit/application/application.h"
#include "ui/info/form2.h"
#include "ui/main/form1.h"
#include "ui/texts.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

namespace {

// Notes the first paint of a widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint)
            painted_ = true;
        return false;
    }

private:
    QWidget* widget_;
    bool painted_ = false;
};

// Runs the event loop until the widget has painted and the paint has been flushed.
void UntilPainted(QWidget* widget) {
    const PaintWatch watch(widget);
    while (!watch.painted())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

// The two measured stretches of one program: start-up, then the page. Each ends in a dump of
// its own; the child ends at once after, leaving out what the end of a program costs.
template <class Start, class OpenPage> int Measure(Start start, OpenPage openPage, QWidget* page) {
    start();
    CALLGRIND_DUMP_STATS_AT("start-up");
    openPage();
    UntilPainted(page);
    CALLGRIND_DUMP_STATS_AT("page");
    std::fflush(nullptr);
    std::_Exit(0);
}

int RunProgram(int argc, char** argv) {
    using varnholt::toolkit::Application;
    using varnholt::ui::Form1;
    using varnholt::ui::Form2;
    // As app/main.cpp starts the program.
    Application::SetTitle(varnholt::ui::texts::kApplicationTitle);
    Application application(argc, argv);
    application.setWindowIcon(QIcon(QPixmap::fromImage(varnholt::app::CarriedApplicationIcon())));
    varnholt::app::CreateWindows(application);
    QAction* info = Form1->findChild<QAction*>(QStringLiteral("MenuItem2"));
    auto* view = Form2->findChild<QAbstractScrollArea*>(QStringLiteral("IpHtmlPanel1"));
    if (info == nullptr || view == nullptr)
        return 3;
    return Measure(
        [] {
            Form1->show();
            UntilPainted(Form1);
        },
        [info] { info->trigger(); }, view->viewport());
}

int RunBare(int argc, char** argv) {
    QApplication application(argc, argv);
    bare::Windows windows;
    return Measure(
        [&windows] {
            windows.window.show();
            UntilPainted(&windows.window);
        },
        [&windows] { windows.info->trigger(); }, windows.browser->viewport());
}

// The total of a callgrind output file: its "summary:" or "totals:" line.
long long Total(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    long long total = -1;
    while (std::getline(file, line)) {
        for (const std::string_view key : {"summary: ", "totals: "}) {
            if (line.starts_with(key))
                total = std::stoll(line.substr(key.size()));
        }
    }
    return total;
}

struct Counts {
    long long startup = -1;
    long long page = -1;
};

Counts Count(const std::string& mode, const std::string& pages) {
    const std::string out = (std::filesystem::temp_directory_path() /
                             ("varnholt-instr-" + std::to_string(getpid()) + "-" + mode))
                                .string();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(pages.c_str()) != 0)
            _exit(126);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        const std::string outFile = "--callgrind-out-file=" + out;
        execlp("valgrind", "valgrind", "--tool=callgrind", "--quiet", outFile.c_str(), self.c_str(),
               mode.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Counts counts;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        counts.startup = Total(out + ".1");
        counts.page = Total(out + ".2");
    }
    for (const char* part : {"", ".1", ".2"})
        std::filesystem::remove(out + part);
    return counts;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--run-program")
        return RunProgram(argc, argv);
    if (argc == 2 && std::string_view(argv[1]) == "--run-bare")
        return RunBare(argc, argv);
    std::string pages = VARNHOLT_PAGES_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--pages="))
            pages = std::string(argument.substr(8));
        else {
            std::fprintf(stderr, "usage: %s [--pages=DIR]\n", argv[0]);
            return 2;
        }
    }
    const Counts program = Count("--run-program", pages);
    const Counts bare = Count("--run-bare", pages);
    if (program.startup <= 0 || program.page <= 0 || bare.startup <= 0 || bare.page <= 0) {
        std::fprintf(stderr, "could not count the instructions (valgrind missing or a run "
                             "failed)\n");
        return 1;
    }
    const double startup = static_cast<double>(program.startup) / bare.startup;
    const double page = static_cast<double>(program.page) / bare.page;
    std::printf("start-up:  %lld instructions, bare %lld: %.3f x (goal <= 1.05: %s)\n",
                program.startup, bare.startup, startup, startup <= 1.05 ? "met" : "missed");
    std::printf("page open: %lld instructions, plain view %lld: %.3f x (goal <= 1.05: %s)\n",
                program.page, bare.page, page, page <= 1.05 ? "met" : "missed");
    return 0;
}
