// Start-up time, peak memory and the farewell's processor use of the program; start-up and memory
// against a bare Qt program with the same widgets (bench/bare_window.cpp) measured in the same run.
//
// Method, all from outside the programs, which are not changed for it:
// - The benchmark starts its own Xvfb (black root, no window manager) and watches the root window
//   for the child's top-level window to be mapped. From then on it reads the window's pixels about
//   every millisecond. The first paint is the first read that shows the window painted: more than
//   half of its pixels differ from the black root and it holds at least three colours (a clear by
//   the server would give one). Time runs from just before fork() to that read.
// - Peak memory and processor time are the child's ru_maxrss and ru_utime + ru_stime from wait4();
//   a busy machine stretches the time to first paint, hardly the processor time. Each child is
//   killed 300 ms after its first paint, at the same point for both programs. Further runs of
//   both open "Hilfe" → "Info" the way a user does (xdotool: a click on "Datei", Left, Down,
//   Return), in the folder of the shipped pages, and are killed 300 ms after the second window has
//   painted.
// - The load average is read before and after; the report warns when the machine was busy.
// - Farewell: once the greeting is over (4 s after the start) the benchmark sends the window the
//   close request a window manager sends for its close box (WM_DELETE_WINDOW). The child's
//   processor time before the request (/proc/PID/schedstat) is taken from its total after exit
//   (wait4()); divided by the time from request to exit, that is its share of one core. The bare
//   program has no farewell, so this one is held to its goal alone.
// Goals: start-up and peak memory, also with a page, at most 1.15 × the bare program's; the
// farewell under 2 % of one core.
//
// Usage: startup_benchmark [--runs=N] [--program=PATH] [--baseline=PATH] [--pages=DIR]
//                          [benchmark flags]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kPaintTimeout = 20s;
constexpr auto kSettleAfterPaint = 300ms;
constexpr auto kGreetingOver = 4s;

struct Options {
    int runs = 10;
    std::string program = VARNHOLT_PROGRAM;
    std::string baseline = VARNHOLT_BARE_PROGRAM;
    std::string pages = VARNHOLT_PAGES_DIR;
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The X server of this run; it lives as long as the benchmark.
class XServer {
public:
    XServer() {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ == 0) {
            close(pipeFds[0]);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            const std::string fd = std::to_string(pipeFds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                  "-nolisten", "tcp", "-br", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        std::string number;
        char c = 0;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeFds[0]);
        if (number.empty())
            throw std::runtime_error("Xvfb did not start");
        name_ = ":" + number;
        display_ = XOpenDisplay(name_.c_str());
        if (display_ == nullptr)
            throw std::runtime_error("cannot open display " + name_);
        XSetErrorHandler(IgnoreErrors);
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
    }
    ~XServer() {
        XCloseDisplay(display_);
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    Display* display() const { return display_; }
    const std::string& name() const { return name_; }

private:
    // A window can vanish between an event and a read of its pixels.
    static int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

    pid_t pid_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

XServer* server = nullptr;

struct Child {
    pid_t pid = -1;
    Clock::time_point started;
};

// The children's home folder, removed again when the benchmark ends.
const std::string& ChildHome() {
    static const std::string home =
        (std::filesystem::temp_directory_path() / ("varnholt-bench-" + std::to_string(getpid())))
            .string();
    return home;
}

Child Launch(const std::string& program, const std::string& workingDirectory = {}) {
    // Forget what earlier children left in the queue, so their windows are not taken for this one.
    XSync(server->display(), True);
    const std::string& home = ChildHome();
    std::filesystem::create_directories(home);
    std::filesystem::permissions(home, std::filesystem::perms::owner_all);

    const std::vector<std::string> environment{"DISPLAY=" + server->name(),
                                               "HOME=" + home,
                                               "PATH=/usr/bin:/bin",
                                               "LANG=C.UTF-8",
                                               "LC_ALL=C.UTF-8",
                                               "XDG_RUNTIME_DIR=" + home,
                                               "QT_QPA_PLATFORM=xcb"};
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    Child child;
    child.started = Clock::now();
    child.pid = fork();
    if (child.pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        if (chdir(workingDirectory.empty() ? home.c_str() : workingDirectory.c_str()) != 0)
            _exit(126);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        execve(program.c_str(), argv, envp.data());
        _exit(127);
    }
    if (child.pid < 0)
        throw std::runtime_error("fork failed");
    return child;
}

bool Painted(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    // Every fourth pixel both ways is plenty to tell a painted window, and keeps the polling light.
    constexpr int kStep = 4;
    long coloured = 0, looked = 0;
    std::vector<unsigned long> colours;
    for (int y = 0; y < image->height; y += kStep)
        for (int x = 0; x < image->width; x += kStep) {
            const unsigned long pixel = XGetPixel(image, x, y) & 0xFFFFFFul;
            ++looked;
            if (pixel != 0)
                ++coloured;
            if (colours.size() < 3 &&
                std::find(colours.begin(), colours.end(), pixel) == colours.end())
                colours.push_back(pixel);
        }
    XDestroyImage(image);
    return coloured * 2 > looked && colours.size() >= 3;
}

// Waits for the child's first top-level window and its first paint; returns the window.
Window WaitForFirstPaint(const Child& child, Clock::time_point& painted) {
    Display* display = server->display();
    Window window = 0;
    const auto deadline = child.started + kPaintTimeout;
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect && window == 0)
                window = event.xmap.window;
        }
        if (window != 0 && Painted(display, window)) {
            painted = Clock::now();
            return window;
        }
        if (waitpid(child.pid, nullptr, WNOHANG) == child.pid)
            throw std::runtime_error("the program ended before it painted its window");
        std::this_thread::sleep_for(1ms);
    }
    throw std::runtime_error("no painted window within 20 s");
}

// Waits for the next window of the child's to be mapped: a menu (override_redirect) or a
// top-level window, other than the ones given.
Window WaitForMap(const Child& child, bool menu, Window other = 0) {
    Display* display = server->display();
    const auto deadline = Clock::now() + kPaintTimeout;
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && (event.xmap.override_redirect != 0) == menu &&
                event.xmap.window != other)
                return event.xmap.window;
        }
        if (waitpid(child.pid, nullptr, WNOHANG) == child.pid)
            throw std::runtime_error("the program ended while a page was being opened");
        std::this_thread::sleep_for(1ms);
    }
    throw std::runtime_error(menu ? "no menu opened within 20 s" : "no window opened within 20 s");
}

// xdotool on the benchmark's display, as a user's mouse and keys.
void Xdotool(const std::vector<std::string>& arguments) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        setenv("DISPLAY", server->name().c_str(), 1);
        std::vector<char*> argv{const_cast<char*>("xdotool")};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv("/usr/bin/xdotool", argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        throw std::runtime_error("xdotool failed");
}

// Each event of the server read from now on is new.
void ForgetEvents() {
    XSync(server->display(), True);
}

struct Usage {
    double cpuSeconds = 0.0;
    double peakMiB = 0.0;
    int status = 0;
};

Usage Reap(pid_t pid) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        throw std::runtime_error("wait4 failed");
    const auto seconds = [](const timeval& t) {
        return t.tv_sec + t.tv_usec / 1e6;
    };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss / 1024.0, status};
}

double CpuSecondsSoFar(pid_t pid) {
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double nanoseconds = 0.0;
    schedstat >> nanoseconds;
    return nanoseconds / 1e9;
}

void SendClose(Window window) {
    Display* display = server->display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

struct Samples {
    std::vector<double> startSeconds;
    std::vector<double> cpuSeconds;
    std::vector<double> peakMiB;
};
std::map<std::string, Samples> samples;
// Each iteration's start-up time of the program over the bare one's: the two ran back to back, so
// a change of load on the machine falls on both, which the ratio of the medians does not see.
std::vector<double> pairedRatios;
std::vector<double> pairedCpuRatios;

struct Farewell {
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
};
std::vector<Farewell> farewells;

struct StartUpResult {
    double seconds = 0.0;
    double cpuSeconds = 0.0; // until the kill: other work on the machine hardly changes it
    double peakMiB = 0.0;
};

StartUpResult MeasureStartUp(const std::string& program) {
    const Child child = Launch(program);
    Clock::time_point painted;
    WaitForFirstPaint(child, painted);
    std::this_thread::sleep_for(kSettleAfterPaint);
    kill(child.pid, SIGKILL);
    const Usage usage = Reap(child.pid);
    return {Seconds(painted - child.started), usage.cpuSeconds, usage.peakMiB};
}

// The 1-, 5- and 15-minute load averages.
std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    double one = 0, five = 0, fifteen = 0;
    file >> one >> five >> fifteen;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
    return text;
}

double LoadAverageOneMinute() {
    std::ifstream file("/proc/loadavg");
    double one = 0;
    file >> one;
    return one;
}

// Above this the other work on the machine takes a share of the time measured.
constexpr double kQuietLoad = 1.5;

std::string loadBefore;
double worstLoad = 0.0;

// The program started in the pages' folder, "Hilfe" → "Info" opened: "Hilfe" is the last menu,
// reached from the first with Left. Peak memory in MiB.
double MeasurePageRun(const std::string& program, const std::string& pages) {
    const Child child = Launch(program, pages);
    Clock::time_point painted;
    const Window main = WaitForFirstPaint(child, painted);
    XWindowAttributes attributes;
    XGetWindowAttributes(server->display(), main, &attributes);
    ForgetEvents();
    Xdotool({"mousemove", std::to_string(attributes.x + 20), std::to_string(attributes.y + 10),
             "click", "1"});
    const Window datei = WaitForMap(child, true);
    ForgetEvents();
    Xdotool({"key", "Left"});
    WaitForMap(child, true, datei);
    ForgetEvents();
    Xdotool({"key", "Down", "Return"});
    const Window info = WaitForMap(child, false, main);
    const auto deadline = Clock::now() + kPaintTimeout;
    while (!Painted(server->display(), info)) {
        if (Clock::now() > deadline)
            throw std::runtime_error("the information window did not paint within 20 s");
        std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(kSettleAfterPaint);
    kill(child.pid, SIGKILL);
    return Reap(child.pid).peakMiB;
}

std::vector<double> barePagePeakMiB;
std::vector<double> pagePeakMiB;

// Why a benchmark stopped before it had measured all its runs; the benchmark then fails.
std::vector<std::string> unmeasured;

void Unmeasured(benchmark::State& state, const std::exception& failure) {
    state.SkipWithError(failure.what());
    unmeasured.push_back(failure.what());
}

// Both programs open the page in each iteration, taking turns at going first as StartUp does.
void PageRun(benchmark::State& state, const Options& options) {
    bool bareFirst = true;
    for (auto _ : state) {
        try {
            const auto started = Clock::now();
            double bare = 0.0, program = 0.0;
            if (bareFirst) {
                bare = MeasurePageRun(options.baseline, options.pages);
                program = MeasurePageRun(options.program, options.pages);
            } else {
                program = MeasurePageRun(options.program, options.pages);
                bare = MeasurePageRun(options.baseline, options.pages);
            }
            bareFirst = !bareFirst;
            worstLoad = std::max(worstLoad, LoadAverageOneMinute());
            barePagePeakMiB.push_back(bare);
            pagePeakMiB.push_back(program);
            state.SetIterationTime(Seconds(Clock::now() - started));
        } catch (const std::exception& failure) {
            Unmeasured(state, failure);
            break;
        }
    }
    state.counters["bare_MiB"] = Median(barePagePeakMiB);
    state.counters["varnholt_MiB"] = Median(pagePeakMiB);
}

// Each iteration starts both programs, taking turns at going first, so that load from elsewhere
// on the machine falls on both alike. The iteration time is the program's.
void StartUp(benchmark::State& state, const Options& options) {
    Samples& bare = samples["bare"];
    Samples& program = samples["varnholt"];
    bool bareFirst = true;
    for (auto _ : state) {
        try {
            StartUpResult bareResult, programResult;
            if (bareFirst) {
                bareResult = MeasureStartUp(options.baseline);
                programResult = MeasureStartUp(options.program);
            } else {
                programResult = MeasureStartUp(options.program);
                bareResult = MeasureStartUp(options.baseline);
            }
            bareFirst = !bareFirst;
            worstLoad = std::max(worstLoad, LoadAverageOneMinute());
            state.SetIterationTime(programResult.seconds);
            bare.startSeconds.push_back(bareResult.seconds);
            bare.peakMiB.push_back(bareResult.peakMiB);
            program.startSeconds.push_back(programResult.seconds);
            program.peakMiB.push_back(programResult.peakMiB);
            bare.cpuSeconds.push_back(bareResult.cpuSeconds);
            program.cpuSeconds.push_back(programResult.cpuSeconds);
            pairedRatios.push_back(programResult.seconds / bareResult.seconds);
            pairedCpuRatios.push_back(programResult.cpuSeconds / bareResult.cpuSeconds);
        } catch (const std::exception& failure) {
            Unmeasured(state, failure);
            break;
        }
    }
    state.counters["bare_ms"] = Median(bare.startSeconds) * 1e3;
    state.counters["varnholt_ms"] = Median(program.startSeconds) * 1e3;
    state.counters["bare_MiB"] = Median(bare.peakMiB);
    state.counters["varnholt_MiB"] = Median(program.peakMiB);
}

void FarewellCpu(benchmark::State& state, const std::string& program) {
    for (auto _ : state) {
        try {
            const Child child = Launch(program);
            Clock::time_point painted;
            const Window window = WaitForFirstPaint(child, painted);
            std::this_thread::sleep_until(child.started + kGreetingOver);
            const double cpuBefore = CpuSecondsSoFar(child.pid);
            const auto closed = Clock::now();
            SendClose(window);
            const Usage usage = Reap(child.pid);
            const double wall = Seconds(Clock::now() - closed);
            if (!WIFEXITED(usage.status) || WEXITSTATUS(usage.status) != 0)
                throw std::runtime_error("the program did not end with exit code 0");
            state.SetIterationTime(wall);
            farewells.push_back({wall, usage.cpuSeconds - cpuBefore});
        } catch (const std::exception& failure) {
            Unmeasured(state, failure);
            break;
        }
    }
    double cpu = 0.0, wall = 0.0;
    for (const Farewell& f : farewells) {
        cpu += f.cpuSeconds;
        wall += f.wallSeconds;
    }
    state.counters["cpu_percent"] = wall > 0.0 ? 100.0 * cpu / wall : 0.0;
}

Options ParseOwnOptions(int& argc, char** argv) {
    Options options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with("--runs="))
            options.runs = std::max(1, std::atoi(argument.c_str() + 7));
        else if (argument.starts_with("--program="))
            options.program = argument.substr(10);
        else if (argument.starts_with("--baseline="))
            options.baseline = argument.substr(11);
        else if (argument.starts_with("--pages="))
            options.pages = argument.substr(8);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return options;
}

// Whether there was anything to report.
bool Report(const Options& options) {
    const Samples& bare = samples["bare"];
    const Samples& program = samples["varnholt"];
    if (bare.startSeconds.empty() || program.startSeconds.empty())
        return false;
    const double bareTime = Median(bare.startSeconds), programTime = Median(program.startSeconds);
    const double bareMemory = Median(bare.peakMiB), programMemory = Median(program.peakMiB);
    const double pageMemory = Median(pagePeakMiB), barePageMemory = Median(barePagePeakMiB);
    std::printf("\nMedians of %d runs each, same X server, same run:\n", options.runs);
    std::printf("load average before %s, after %s (1, 5, 15 minutes; %u processors)\n",
                loadBefore.c_str(), LoadAverage().c_str(), std::thread::hardware_concurrency());
    if (worstLoad > kQuietLoad)
        std::printf("WARNING: the machine was busy (load up to %.2f, quiet is below %.1f): other "
                    "work shared the time measured, so the ratios are not those of a quiet "
                    "machine\n",
                    worstLoad, kQuietLoad);
    else
        std::printf("the machine was quiet (load at most %.2f)\n", worstLoad);
    double cpu = 0.0, wall = 0.0;
    for (const Farewell& f : farewells) {
        cpu += f.cpuSeconds;
        wall += f.wallSeconds;
    }
    if (wall > 0.0)
        std::printf("farewell:                %.0f ms from close to exit, %.1f ms processor time, "
                    "%.1f %% of one core (goal < 2 %%)\n",
                    wall * 1e3 / static_cast<double>(farewells.size()),
                    cpu * 1e3 / static_cast<double>(farewells.size()), 100.0 * cpu / wall);
    std::printf("peak memory at start:    varnholt %.1f MiB, bare %.1f MiB, ratio %.2f (goal <= "
                "1.15)\n",
                programMemory, bareMemory, programMemory / bareMemory);
    if (pageMemory > 0.0 && barePageMemory > 0.0)
        std::printf("peak memory with a page: varnholt %.1f MiB, bare %.1f MiB, ratio %.2f (goal "
                    "<= 1.15)\n",
                    pageMemory, barePageMemory, pageMemory / barePageMemory);
    std::printf("processor time of a start: varnholt %.1f ms, bare %.1f ms, median of the paired "
                "ratios %.3f (the same work, seen without the load of the machine)\n",
                Median(program.cpuSeconds) * 1e3, Median(bare.cpuSeconds) * 1e3,
                Median(pairedCpuRatios));
    std::printf("start-up to first paint: varnholt %.1f ms, bare %.1f ms, ratio %.3f, median of "
                "the paired ratios %.3f (goal <= 1.15)\n",
                programTime * 1e3, bareTime * 1e3, programTime / bareTime, Median(pairedRatios));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    struct RemoveChildHome {
        ~RemoveChildHome() {
            std::error_code ignored;
            std::filesystem::remove_all(ChildHome(), ignored);
        }
    } removeChildHome;
    const Options options = ParseOwnOptions(argc, argv);
    try {
        loadBefore = LoadAverage();
        worstLoad = LoadAverageOneMinute();
        XServer xServer;
        server = &xServer;
        // One unmeasured start of each, so both find their libraries in the page cache.
        for (const std::string& program : {options.baseline, options.program}) {
            const Child child = Launch(program);
            Clock::time_point painted;
            WaitForFirstPaint(child, painted);
            kill(child.pid, SIGKILL);
            Reap(child.pid);
        }

        benchmark::RegisterBenchmark("StartUp", StartUp, options)
            ->UseManualTime()
            ->Iterations(options.runs)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("PageRun", PageRun, options)
            ->UseManualTime()
            ->Iterations(std::max(1, options.runs / 4))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Farewell/varnholt", FarewellCpu, options.program)
            ->UseManualTime()
            ->Iterations(std::max(1, options.runs / 4))
            ->Unit(benchmark::kMillisecond);

        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        worstLoad = std::max(worstLoad, LoadAverageOneMinute());
        const bool reported = Report(options);
        server = nullptr;
        if (!reported || !unmeasured.empty()) {
            std::fprintf(stderr, "startup_benchmark: not every run was measured");
            for (const std::string& why : unmeasured)
                std::fprintf(stderr, "; %s", why.c_str());
            std::fprintf(stderr, "\n");
            return 1;
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "startup_benchmark: %s\n", failure.what());
        return 1;
    }
    return 0;
}
