// Showing a page: in a window on screen, the time from handing over the page until it is painted
// with its pictures, through the information window's panel (decoding, picture requests answered
// from the files) against a plain QTextBrowser given the same text in its character set decoded,
// which loads the same pictures itself from the addresses the page gives; and the decoder alone, on
// 1 MB and 10 MB, to show it is linear. The pictures the page names exist: they are written to a
// folder of the benchmark's own, its working folder.
#include "toolkit/base/pagedecoder.h"
#include "toolkit/widgets/htmlpanel.h"

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A workshop page in ISO-8859-1 with headings, paragraphs, lists, links and pictures.
std::string MakePage(size_t bytes, const std::string& head) {
    std::string page = "<html><head>" + head + "<title>Seite</title></head><body>";
    const std::string block =
        "<h2>Rohre und Gr\xF6\xDF"
        "en</h2><p>Die <b>Zollma\xDF"
        "e</b> der Rohre folgen "
        "einer alten Z\xE4hlung; f\xFCr <a href=\"infos/2.html\">Gewinde</a> gilt das "
        "ebenso.</p><ul><li>\xBD Zoll</li><li>\xBE Zoll</li></ul>"
        "<p><img src=\"infos/bild.png\" width=40 height=30> Stahl &amp; Eisen.</p>\n";
    while (page.size() + block.size() < bytes)
        page += block;
    return page + "</body></html>";
}

const std::string& Page1MB() {
    static const std::string page = MakePage(1 << 20, "");
    return page;
}

// Sizes a view as the information window does, shows it and waits until it is on screen.
void Show(QTextBrowser& view) {
    view.resize(760, 560);
    view.show();
    while (view.windowHandle() == nullptr || !view.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

// Counts the paints of a view's page, so that an iteration ends only once the page is painted.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* viewport) { viewport->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// Lets the view lay out and paint what the page changed, as the event loop would.
void PaintNow(QTextBrowser& view, PaintCounter& counter) {
    const int before = counter.paints;
    QCoreApplication::processEvents();
    view.viewport()->repaint();
    if (counter.paints == before)
        throw std::runtime_error("the page was not painted");
}

void BM_ShowPage(benchmark::State& state) {
    varnholt::toolkit::HtmlPanel panel;
    varnholt::toolkit::HtmlDataProvider provider;
    int requests = 0;
    provider.SetOnGetImage([&](QObject*, const QString& url, std::unique_ptr<QImage>& picture) {
        ++requests;
        picture = std::make_unique<QImage>(panel.Pictures().Load(url.toStdString()));
    });
    panel.SetDataProvider(&provider);
    Show(panel);
    PaintCounter counter(panel.viewport());
    for (auto _ : state) {
        QBuffer stream;
        stream.setData(Page1MB().data(), static_cast<qsizetype>(Page1MB().size()));
        stream.open(QIODevice::ReadOnly);
        panel.SetHtmlFromStream(stream);
        PaintNow(panel, counter);
    }
    if (requests == 0)
        state.SkipWithError("no picture was asked for");
}
BENCHMARK(BM_ShowPage)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->UseRealTime();

// A plain view that counts the pictures it loads for the page, as they come.
class PlainView : public QTextBrowser {
public:
    QVariant loadResource(int type, const QUrl& name) override {
        QVariant loaded = QTextBrowser::loadResource(type, name);
        if (type == QTextDocument::ImageResource && loaded.isValid() &&
            name == QUrl(QStringLiteral("infos/bild.png")))
            ++picturesLoaded;
        return loaded;
    }
    int picturesLoaded = 0;
};

void BM_ShowPageInPlainView(benchmark::State& state) {
    const auto decoded = varnholt::toolkit::DecodePageBytes(Page1MB(), "UTF-8");
    const QString text = QString::fromUtf8(decoded.text);
    PlainView view;
    view.setSearchPaths({QDir::currentPath()});
    Show(view);
    PaintCounter counter(view.viewport());
    for (auto _ : state) {
        const int before = view.picturesLoaded;
        view.setHtml(text);
        PaintNow(view, counter);
        if (view.picturesLoaded == before) {
            state.SkipWithError("the plain view did not load the page's picture");
            break;
        }
    }
}
BENCHMARK(BM_ShowPageInPlainView)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->UseRealTime();

// state.range(0): megabytes; state.range(1): 0 undeclared (ISO-8859-1), 1 cp1252 through
// iconv, 2 UTF-8.
void BM_DecodePage(benchmark::State& state) {
    static const char* heads[] = {"", "<meta content=\"text/html; charset=cp1252\">",
                                  "<meta content=\"text/html; charset=utf-8\">"};
    const std::string page =
        MakePage(static_cast<size_t>(state.range(0)) << 20, heads[state.range(1)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(varnholt::toolkit::DecodePage(page, "UTF-8"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_DecodePage)
    ->ArgsProduct({{1, 10}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// Collects the fastest repetition of every benchmark, the figure least disturbed by the other
// work on a shared machine, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            if (run.error_occurred) {
                failed = true;
                continue;
            }
            const double time =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty())
                key += "/" + run.run_name.args;
            const auto [it, inserted] = seconds.try_emplace(key, time);
            if (!inserted && time < it->second)
                it->second = time;
        }
    }
    std::map<std::string, double> seconds; // by benchmark and arguments, without repetitions
    bool failed = false;                   // a run stopped with an error
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The picture the page names, in a working folder of the benchmark's own.
    QTemporaryDir folder;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(90, 110, 140));
    if (!folder.isValid() || !QDir(folder.path()).mkdir(QStringLiteral("infos")) ||
        !picture.save(folder.filePath(QStringLiteral("infos/bild.png")), "PNG") ||
        !QDir::setCurrent(folder.path())) {
        std::fprintf(stderr, "bench_pages: cannot write the page's picture\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& s = reporter.seconds;
    // Every figure below needs both of its runs.
    std::vector<std::string> missing;
    const auto time = [&](const std::string& name) {
        const auto found = s.find(name);
        if (found == s.end() || found->second <= 0) {
            missing.push_back(name);
            return 0.0;
        }
        return found->second;
    };
    for (const char* kind : {"0", "1", "2"}) {
        const double one = time(std::string("BM_DecodePage/1/") + kind);
        const double ten = time(std::string("BM_DecodePage/10/") + kind);
        if (one > 0 && ten > 0)
            std::printf("decoding 10 MB (kind %s): %.3f s (goal under 0.5 s), 10 MB / 1 MB: %.1f\n",
                        kind, ten, ten / one);
    }
    const double program = time("BM_ShowPage");
    const double plain = time("BM_ShowPageInPlainView");
    if (program > 0 && plain > 0)
        std::printf("showing a 1 MB page with its pictures until painted / plain QTextBrowser: "
                    "%.2f (goal at most 1.1)\n",
                    program / plain);
    if (reporter.failed || !missing.empty()) {
        std::fprintf(stderr, "bench_pages: not measured (a filter leaves them out, or they "
                             "failed):");
        for (const std::string& name : missing)
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "%s\n", reporter.failed ? " and a run stopped with an error" : "");
        return 1;
    }
    return 0;
}
