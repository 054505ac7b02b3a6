// Pages that once froze the information window, through the window's own view and picture
// handler, each against a plain QTextBrowser showing the same page: how long until the page is
// on screen, how long until its layout is done, and the longest time the event loop did not
// answer. Two sets:
//  - a 1 MB page with some 4,000 pictures of one file (goal: open within 1.1 times the plain
//    view's time), loaded three times in each view, the fastest run counting, the least
//    disturbed on a shared machine;
//  - heavy pages up to about 1 MB, each in each view in a process of its own, so that peak
//    memory is the page's own (goals: shown or refused and laid out within 2 s, the loop never
//    still for longer; peak memory at most 1.2 times the plain view's; after an ordinary page
//    came next, memory within 1.1 times what it was before the heavy page).
// The machine's load is printed before and after.
#include "bench/loadaverage.h"
#include "toolkit/base/failure.h"
#include "toolkit/widgets/htmlpanel.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

using varnholt::toolkit::HtmlDataProvider;
using varnholt::toolkit::HtmlPanel;

struct Figures {
    double screenMs = 0; // until the first paint of the page is done
    double doneMs = 0;   // until its layout stopped changing
    double stillMs = 0;  // the longest time between two ticks of a 5 ms timer
};

// The layout counts as done once it has not changed for this long.
constexpr int kSettledMs = 300;

Figures Measure(QTextEdit& view, const std::function<void()>& load) {
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    qint64 lastChange = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    const QMetaObject::Connection changes = QObject::connect(
        view.document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
        [&] { lastChange = clock.elapsed(); });
    clock.start();
    ticker.start();
    load();
    view.viewport()->repaint();
    Figures figures;
    figures.screenMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    lastChange = std::max(lastChange, clock.elapsed());
    while (clock.elapsed() - lastChange < kSettledMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(changes);
    figures.doneMs = std::max(figures.screenMs, static_cast<double>(lastChange));
    figures.stillMs = static_cast<double>(std::max(longestGap, clock.elapsed() - lastTick));
    return figures;
}

Figures Fastest(QTextEdit& view, const std::function<void()>& load,
                const std::function<void()>& clear) {
    Figures best;
    for (int run = 0; run < 3; ++run) {
        clear();
        const Figures figures = Measure(view, load);
        if (run == 0 || figures.doneMs < best.doneMs)
            best = figures;
    }
    return best;
}

// The information window's view, wired to load pictures as the window does.
class ProgramView {
public:
    ProgramView() {
        provider_.SetOnGetImage(
            [this](QObject*, const QString& url, std::unique_ptr<QImage>& picture) {
                picture = std::make_unique<QImage>();
                *picture = panel_.Pictures().Load(url.toStdString());
            });
        panel_.SetDataProvider(&provider_);
        panel_.SetFixedTypeface(QStringLiteral("Courier New"));
        panel_.resize(568, 410);
        panel_.show();
    }

    void Show(const QByteArray& page) {
        QBuffer stream;
        stream.setData(page);
        stream.open(QIODevice::ReadOnly);
        panel_.SetHtmlFromStream(stream);
        panel_.viewport()->repaint();
        QCoreApplication::processEvents();
    }

    // The time to set page, or times pages alternating other and page, the last being page.
    Figures Measured(const QByteArray& page, const QByteArray& other, int times) {
        return Measure(panel_, [&] {
            for (int i = times; i-- > 0;) {
                QBuffer stream;
                stream.setData(i % 2 == 0 ? page : other);
                stream.open(QIODevice::ReadOnly);
                try {
                    panel_.SetHtmlFromStream(stream);
                } catch (const varnholt::toolkit::Failure&) {
                    // refused: that is an answer too
                }
            }
        });
    }

    Figures Open(const QByteArray& page) {
        return Fastest(
            panel_,
            [this, &page] {
                QBuffer stream;
                stream.setData(page);
                stream.open(QIODevice::ReadOnly);
                panel_.SetHtmlFromStream(stream);
            },
            [this] { panel_.clear(); });
    }

private:
    HtmlDataProvider provider_;
    HtmlPanel panel_;
};

QByteArray Page(const QByteArray& body) {
    return "<html><body>" + body + "<p>Ende</p></body></html>";
}

// Repeats piece to about a megabyte.
QByteArray Megabyte(const QByteArray& piece, qsizetype megabytes = 1) {
    return Page(piece.repeated((megabytes << 20) / piece.size()));
}

// A style sheet of rules that each look at all ancestors, over nested div and many span.
QByteArray StyleRules(int rules) {
    QByteArray sheet = "<style>";
    for (int i = 0; i < rules; ++i)
        sheet += ".q" + QByteArray::number(i) + " * {color:red}\n";
    sheet += "</style>";
    return "<html><head>" + sheet + "</head><body>" + "<div class=q1>"_ba.repeated(150) +
           "<span>Stahl</span> "_ba.repeated(1000) + "</div>"_ba.repeated(150) + "</body></html>";
}

QByteArray Nested(const QByteArray& open, const QByteArray& close, int depth) {
    return open.repeated(depth) + "innen" + close.repeated(depth);
}

// A workshop page in ISO-8859-1 with headings, paragraphs, lists, links and one picture per
// block.
QByteArray WorkshopPage(const QByteArray& picture, qsizetype megabytes = 1) {
    return Megabyte("<h2>Rohre und Gr\xF6\xDF"
                    "en</h2><p>Die <b>Zollma\xDF"
                    "e</b> der Rohre folgen einer alten Z\xE4hlung; f\xFCr "
                    "<a href=\"infos/2.html\">Gewinde</a> gilt das ebenso.</p><ul><li>\xBD "
                    "Zoll</li><li>\xBE Zoll</li></ul><p><img src=\"" +
                        picture + "\" width=40 height=30> Stahl &amp; Eisen.</p>\n",
                    megabytes);
}

bool WritePicture(const QString& path) {
    QImage picture(200, 150, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor(230, 230, 220));
    for (int x = 0; x < 200; x += 10)
        painter.fillRect(x, 0, 5, 150, QColor(60, 60 + x / 2, 90));
    painter.end();
    return picture.save(path);
}

void PrintRow(const char* name, qsizetype bytes, const Figures& f, double baselineMs) {
    std::printf("%-48s %8.0f KB %8.0f %8.0f %8.0f %7.2f\n", name, bytes / 1024.0, f.screenMs,
                f.doneMs, f.stillMs, baselineMs > 0 ? f.doneMs / baselineMs : 0.0);
}

// Whether it measured both views.
bool SharedPictures() {
    const QByteArray page = WorkshopPage("bild.png");
    const qsizetype pictures = page.count("<img");

    QTextBrowser plain;
    plain.setSearchPaths({QDir::currentPath()});
    plain.resize(568, 410);
    plain.show();
    const QString text = QString::fromLatin1(page);
    const Figures baseline = Fastest(
        plain, [&] { plain.setHtml(text); }, [&] { plain.clear(); });

    ProgramView view;
    const Figures program = view.Open(page);

    std::printf("\nA 1 MB page with %lld pictures of one file (ms)\n",
                static_cast<long long>(pictures));
    std::printf("%-48s %11s %8s %8s %8s %7s\n", "view", "size", "screen", "done", "still",
                "/plain");
    PrintRow("plain QTextBrowser (baseline)", page.size(), baseline, baseline.doneMs);
    PrintRow("information window's view", page.size(), program, baseline.doneMs);
    if (pictures == 0 || baseline.screenMs <= 0 || baseline.doneMs <= 0) {
        std::fprintf(stderr, "bench_heavy_pages: the page of shared pictures was not measured\n");
        return false;
    }
    std::printf("view / plain QTextBrowser: on screen %.2f (goal at most 1.1), done %.2f\n",
                program.screenMs / baseline.screenMs, program.doneMs / baseline.doneMs);
    return true;
}

// The heavy pages, each about a megabyte at most, and how they are built.
struct HeavyPage {
    const char* name;
    std::function<QByteArray()> make;
    int times = 1; // pages set one after another, alternating this one and a copy of it
};

// Left as written: the formatter would spread every entry over four lines.
// clang-format off
const std::vector<HeavyPage>& HeavyPages() {
    static const std::vector<HeavyPage> pages = {
        {"ordinary 1 MB workshop page", [] { return WorkshopPage("bild.png"); }},
        {"tables nested 18 deep",
         [] { return Page(Nested("<table><tr><td>", "</td></tr></table>", 18)); }},
        {"tables nested 22 deep",
         [] { return Page(Nested("<table><tr><td>", "</td></tr></table>", 22)); }},
        {"100,000 nested div", [] { return Page(Nested("<div>", "</div>", 100000)); }},
        {"100,000 nested b", [] { return Page(Nested("<b>", "</b>", 100000)); }},
        {"100,000 nested input", [] { return Page(Nested("<input>", "</input>", 100000)); }},
        {"50,000 img in one paragraph",
         [] { return Page("<p>" + "<img src=\"bild.png\">"_ba.repeated(50000)); }},
        {"1 MB of bold and italic in one paragraph", [] { return Megabyte("<b>x</b><i>y</i> "); }},
        {"1 MB of words in one paragraph",
         [] { return Page("<p>" + "Stahl und Eisen "_ba.repeated(65000)); }},
        {"1 MB table of 2 columns",
         [] {
             return Page("<table>" + "<tr><td>a</td><td>b</td></tr>"_ba.repeated(37000) +
                         "</table>");
         }},
        {"1 MB of rows and cells outside a table",
         [] { return Megabyte("<tr><td>a</td><td>b</td></tr>"); }},
        {"one row of 50,000 cells",
         [] { return Page("<table><tr>" + "<td>x</td>"_ba.repeated(50000) + "</tr></table>"); }},
        {"1 MB of one word", [] { return Page("x"_ba.repeated(1 << 20)); }},
        {"120 K characters of one word", [] { return Page("x"_ba.repeated(120 * 1024)); }},
        {"300 style rules over 150 div and 1,000 span", [] { return StyleRules(300); }},
        {"3,000 style rules over 150 div and 1,000 span", [] { return StyleRules(3000); }},
        {"1 MB of div nests 199 deep", [] { return Megabyte(Nested("<div>", "</div>", 199)); }},
        {"1 MB of b nests 199 deep", [] { return Megabyte(Nested("<b>", "</b>", 199)); }},
        {"1 MB of tables nested 6 deep",
         [] { return Megabyte(Nested("<table><tr><td>", "</td></tr></table>", 6)); }},
        {"1 MB of empty div", [] { return Megabyte("<div></div>"); }},
        {"1 MB of paragraphs", [] { return Megabyte("<p>Stahl</p>"); }},
        {"15 pages in a row, two of 3 MB alternating", [] { return WorkshopPage("bild.png", 3); },
         15},
        {"1 MB of cells in tables of 200 rows",
         [] {
             return Megabyte("<table>" + "<tr><td>a</td><td>b</td></tr>"_ba.repeated(200) +
                             "</table>");
         }},
    };
    return pages;
}
// clang-format on

// A figure of this process's memory, from /proc/self/status: "VmRSS" now, "VmHWM" its peak.
long MemoryKilobytes(const char* field) {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = QByteArray(field) + ":";
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Sets page in view and lets it lay out and paint.
void ShowIn(QTextBrowser& view, const QByteArray& page) {
    view.setHtml(QString::fromLatin1(page));
    view.viewport()->repaint();
    QCoreApplication::processEvents();
}

// One page in one view, in a process of its own, so that its peak memory is its own. Prints
// the figures, the memory before the page, and the memory once an ordinary page came next.
int RunOne(size_t index, bool plain) {
    const QByteArray page = HeavyPages().at(index).make();
    const int times = HeavyPages().at(index).times;
    const QByteArray other = page + "<p>die andere</p>";
    const QByteArray ordinary = Page("<h2>Rohre</h2><p>Die <b>Zollma\xDF"
                                     "e</b> der Rohre.</p><p><img src=\"bild.png\"></p>");
    Figures f;
    long before = 0;
    long after = 0;
    if (plain) {
        QTextBrowser view;
        view.setSearchPaths({QDir::currentPath()});
        view.resize(568, 410);
        view.show();
        ShowIn(view, ordinary);
        before = MemoryKilobytes("VmRSS");
        const QString text = QString::fromLatin1(page);
        const QString otherText = QString::fromLatin1(other);
        f = Measure(view, [&] {
            for (int i = times; i-- > 0;)
                view.setHtml(i % 2 == 0 ? text : otherText);
        });
        ShowIn(view, ordinary);
        after = MemoryKilobytes("VmRSS");
    } else {
        ProgramView view;
        view.Show(ordinary);
        before = MemoryKilobytes("VmRSS");
        f = view.Measured(page, other, times);
        view.Show(ordinary);
        after = MemoryKilobytes("VmRSS");
    }
    std::printf("%.1f %.1f %.1f %ld %ld %ld\n", f.screenMs, f.doneMs, f.stillMs, before, after,
                MemoryKilobytes("VmHWM"));
    return 0;
}

// How a child run ended: with its figures, stopped for taking too long, or without figures
// (it could not start, crashed, or printed none).
enum class ChildEnd { Measured, Stopped, Failed };

struct ChildFigures {
    ChildEnd end = ChildEnd::Failed;
    Figures figures;
    long startKb = 0;
    long afterKb = 0;
    long peakKb = 0;

    bool Measured() const { return end == ChildEnd::Measured; }
};

// Runs this program (self, an absolute path) on one page in one view; stops it after limitMs.
ChildFigures RunChild(const std::string& self, size_t index, bool plain, int limitMs) {
    ChildFigures result;
    int out[2];
    if (pipe(out) != 0)
        return result;
    const std::string row = std::to_string(index);
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        close(out[0]);
        execl(self.c_str(), self.c_str(), "--page", row.c_str(), plain ? "plain" : "program",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    if (child < 0) {
        close(out[0]);
        return result;
    }
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (clock.elapsed() > limitMs) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            close(out[0]);
            result.end = ChildEnd::Stopped;
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    char buffer[256] = {};
    const ssize_t got = read(out[0], buffer, sizeof buffer - 1);
    close(out[0]);
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return result;
    const bool parsed = std::sscanf(buffer, "%lf %lf %lf %ld %ld %ld", &result.figures.screenMs,
                                    &result.figures.doneMs, &result.figures.stillMs,
                                    &result.startKb, &result.afterKb, &result.peakKb) == 6;
    if (parsed && result.startKb > 0 && result.afterKb > 0 && result.peakKb > 0)
        result.end = ChildEnd::Measured;
    return result;
}

// A figure of a child run: "-" when it was stopped, "failed" when it gave none.
std::string Cell(const ChildFigures& f, double value, int decimals) {
    if (f.end == ChildEnd::Stopped)
        return "-";
    if (f.end == ChildEnd::Failed)
        return "failed";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A plain QTextBrowser is given this long for a page; some take minutes.
constexpr int kPlainLimitMs = 20000;
// The information window's view is given this long; a page beyond it is not measured.
constexpr int kProgramLimitMs = 60000;

// Whether every figure the comparison reports was measured.
bool CompareHeavyPages(const std::string& self) {
    std::printf("\nHeavy pages: the information window's view against a plain QTextBrowser on "
                "the same page, each in a process of its own.\n"
                "Goal: every page shown (or refused) and laid out within 2000 ms, the loop "
                "never still for longer; peak memory at most 1.2 x the plain view's; memory "
                "after an ordinary page within 1.1 x the figure before the heavy page (\"after\", "
                "and the same for the plain view).\n"
                "A plain view still busy after %d ms is stopped (\"-\").\n\n",
                kPlainLimitMs);
    std::printf("%-46s %5s %6s %6s %6s %8s %8s %6s %6s %6s\n", "page", "KB", "done", "still",
                "plain", "peak MB", "plain MB", "peak/", "after", "plain");
    double worst = 0;
    double worstPeak = 0;
    double worstAfter = 0;
    int plainFinished = 0;
    std::vector<std::string> unmeasured;
    for (size_t i = 0; i < HeavyPages().size(); ++i) {
        const ChildFigures program = RunChild(self, i, false, kProgramLimitMs);
        const ChildFigures plain = RunChild(self, i, true, kPlainLimitMs);
        const bool both = program.Measured() && plain.Measured();
        const double peakRatio = both ? static_cast<double>(program.peakKb) / plain.peakKb : 0;
        const double afterRatio =
            program.Measured() ? static_cast<double>(program.afterKb) / program.startKb : 0;
        const double plainAfterRatio =
            plain.Measured() ? static_cast<double>(plain.afterKb) / plain.startKb : 0;
        std::printf("%-46s %5lld %6s %6s %6s %8s %8s %6s %6s %6s\n", HeavyPages()[i].name,
                    static_cast<long long>(HeavyPages()[i].make().size() / 1024),
                    Cell(program, program.figures.doneMs, 0).c_str(),
                    Cell(program, program.figures.stillMs, 0).c_str(),
                    Cell(plain, plain.figures.doneMs, 0).c_str(),
                    Cell(program, program.peakKb / 1024.0, 0).c_str(),
                    Cell(plain, plain.peakKb / 1024.0, 0).c_str(),
                    Cell(program.Measured() ? plain : program, peakRatio, 2).c_str(),
                    Cell(program, afterRatio, 2).c_str(), Cell(plain, plainAfterRatio, 2).c_str());
        // A stopped plain view is expected on some pages; everything else must give figures.
        if (!program.Measured() || plain.end == ChildEnd::Failed)
            unmeasured.emplace_back(HeavyPages()[i].name);
        if (!program.Measured())
            continue;
        // The 2 s goal is for one page of up to 1 MB; a row of several pages counts for memory.
        if (HeavyPages()[i].times == 1)
            worst = std::max({worst, program.figures.doneMs, program.figures.stillMs});
        worstAfter = std::max(worstAfter, afterRatio);
        if (both) {
            worstPeak = std::max(worstPeak, peakRatio);
            ++plainFinished;
        }
    }
    if (!unmeasured.empty() || plainFinished == 0) {
        std::fprintf(stderr, "bench_heavy_pages: not measured:");
        for (const std::string& name : unmeasured)
            std::fprintf(stderr, " \"%s\"", name.c_str());
        if (plainFinished == 0)
            std::fprintf(stderr, " the peak memory of any page against the plain view");
        std::fprintf(stderr, " (a view stopped after %d ms, or a run that failed)\n",
                     kProgramLimitMs);
        return false;
    }
    std::printf(
        "slowest single page: %.0f ms, %.2f of the 2000 ms goal; highest peak memory: %.2f x "
        "the plain view's, over the %d pages it finished (goal at most 1.2); highest "
        "memory after an ordinary page: %.2f x before (goal at most 1.1)\n",
        worst, worst / 2000, worstPeak, plainFinished, worstAfter);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const bool child = argc == 4 && std::string_view(argv[1]) == "--page";
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()) ||
        !WritePicture(QStringLiteral("bild.png"))) {
        std::fprintf(stderr, "bench_heavy_pages: cannot write the pages' picture\n");
        return 1;
    }

    if (child)
        return RunOne(std::stoul(argv[2]), std::string_view(argv[3]) == "plain");
    std::printf("load average before: %s (%u cores)\n", LoadAverage().c_str(),
                std::thread::hardware_concurrency());
    // The children run this program again, from the temporary folder: argv[0] may be relative.
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const bool shared = SharedPictures();
    const bool heavy = CompareHeavyPages(self);
    std::printf("\nload average after: %s\n", LoadAverage().c_str());
    return shared && heavy ? 0 : 1;
}
