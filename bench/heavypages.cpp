// Pages that once froze the information window, through the window's own view and picture
// handler: how long until the page is on screen, how long until its layout is done, and the
// longest time the event loop did not answer. Two sets:
//  - heavy pages up to about 1 MB against an ordinary 1 MB page (goal: each on screen and laid
//    out within 2 s, the loop never still for longer);
//  - a 1 MB page with some 4,000 pictures of one file against a plain QTextBrowser showing the
//    same page (goal: on screen within 1.2 times its time, no pass of the loop over 250 ms).
// Each page is loaded three times; the fastest run counts, the least disturbed on a shared
// machine. The machine's load is printed before and after.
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
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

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
    // A page parsed aside comes in a document of its own.
    const QMetaObject::Connection newChanges = QObject::connect(
        view.document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
        [&] { lastChange = clock.elapsed(); });
    view.viewport()->repaint();
    Figures figures;
    figures.screenMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    lastChange = std::max(lastChange, clock.elapsed());
    while (clock.elapsed() - lastChange < kSettledMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(changes);
    QObject::disconnect(newChanges);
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

    Figures Open(const QByteArray& page) {
        return Fastest(
            panel_,
            [this, &page] {
                QBuffer stream;
                stream.setData(page);
                stream.open(QIODevice::ReadOnly);
                bool shown = false;
                const QMetaObject::Connection connection = QObject::connect(
                    &panel_, &HtmlPanel::PageShown, [&shown] { shown = true; });
                panel_.SetHtmlFromStream(stream);
                // A long page is parsed aside; the window answers meanwhile.
                while (!shown)
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                QObject::disconnect(connection);
            },
            [this] { panel_.clear(); });
    }

private:
    HtmlDataProvider provider_;
    HtmlPanel panel_;
};

QByteArray Repeated(const QByteArray& piece, qsizetype times) {
    QByteArray repeated;
    repeated.reserve(piece.size() * times);
    for (qsizetype i = 0; i < times; ++i)
        repeated += piece;
    return repeated;
}

QByteArray Page(const QByteArray& body) {
    return "<html><body>" + body + "<p>Ende</p></body></html>";
}

// Repeats piece to about a megabyte.
QByteArray Megabyte(const QByteArray& piece) {
    return Page(Repeated(piece, (1 << 20) / piece.size()));
}

QByteArray Nested(const QByteArray& open, const QByteArray& close, int depth) {
    return Repeated(open, depth) + "innen" + Repeated(close, depth);
}

// A workshop page in ISO-8859-1 with headings, paragraphs, lists, links and one picture per
// block.
QByteArray WorkshopPage(const QByteArray& picture) {
    return Megabyte("<h2>Rohre und Gr\xF6\xDF"
                    "en</h2><p>Die <b>Zollma\xDF"
                    "e</b> der Rohre folgen einer alten Z\xE4hlung; f\xFCr "
                    "<a href=\"infos/2.html\">Gewinde</a> gilt das ebenso.</p><ul><li>\xBD "
                    "Zoll</li><li>\xBE Zoll</li></ul><p><img src=\"" +
                    picture + "\" width=40 height=30> Stahl &amp; Eisen.</p>\n");
}

void WritePicture(const QString& path) {
    QImage picture(200, 150, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor(230, 230, 220));
    for (int x = 0; x < 200; x += 10)
        painter.fillRect(x, 0, 5, 150, QColor(60, 60 + x / 2, 90));
    painter.end();
    picture.save(path);
}

std::string Load() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return "unknown";
    return file.readLine().trimmed().toStdString();
}

void PrintRow(const char* name, qsizetype bytes, const Figures& f, double baselineMs) {
    std::printf("%-48s %8.0f KB %8.0f %8.0f %8.0f %7.2f\n", name, bytes / 1024.0, f.screenMs,
                f.doneMs, f.stillMs, baselineMs > 0 ? f.doneMs / baselineMs : 0.0);
}

void HeavyPages() {
    struct Row {
        const char* name;
        QByteArray page;
    };
    const std::vector<Row> rows = {
        {"tables nested 18 deep", Page(Nested("<table><tr><td>", "</td></tr></table>", 18))},
        {"tables nested 22 deep", Page(Nested("<table><tr><td>", "</td></tr></table>", 22))},
        {"100,000 nested div", Page(Nested("<div>", "</div>", 100000))},
        {"100,000 nested b", Page(Nested("<b>", "</b>", 100000))},
        {"100,000 nested input", Page(Nested("<input>", "</input>", 100000))},
        {"50,000 img in one paragraph", Page("<p>" + Repeated("<img src=\"bild.png\">", 50000))},
        {"1 MB of bold and italic in one paragraph", Megabyte("<b>x</b><i>y</i> ")},
        {"1 MB of words in one paragraph", Page("<p>" + Repeated("Stahl und Eisen ", 65000))},
        {"1 MB table of 2 columns",
         Page("<table>" + Repeated("<tr><td>a</td><td>b</td></tr>", 37000) + "</table>")},
        {"1 MB of rows and cells outside a table", Megabyte("<tr><td>a</td><td>b</td></tr>")},
        // Just within the limits of the structure the view is given.
        {"1 MB of div nests 199 deep", Megabyte(Nested("<div>", "</div>", 199))},
        {"1 MB of b nests 199 deep", Megabyte(Nested("<b>", "</b>", 199))},
        {"1 MB of tables nested 6 deep",
         Megabyte(Nested("<table><tr><td>", "</td></tr></table>", 6))},
        {"1 MB of empty div", Megabyte("<div></div>")},
    };
    ProgramView view;
    const QByteArray ordinary = WorkshopPage("bild.png");
    const Figures baseline = view.Open(ordinary);
    std::printf("\nHeavy pages in the information window's view (ms; goal: done within 2000, "
                "never still for longer)\n");
    std::printf("%-48s %11s %8s %8s %8s %7s\n", "page", "size", "screen", "done", "still",
                "/ordin.");
    PrintRow("ordinary 1 MB workshop page (baseline)", ordinary.size(), baseline, baseline.doneMs);
    double worst = 0;
    for (const Row& row : rows) {
        const Figures figures = view.Open(row.page);
        PrintRow(row.name, row.page.size(), figures, baseline.doneMs);
        worst = std::max({worst, figures.doneMs, figures.stillMs});
    }
    std::printf("slowest heavy page: %.0f ms, %.2f of the 2000 ms goal\n", worst, worst / 2000);
}

void SharedPictures() {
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
    // The plain view lays out only what it shows and leaves the rest for when it is scrolled to;
    // the program's view, given a page parsed aside, lays out the whole page in short steps.
    // "done" is therefore not the same work for both; "screen" is.
    std::printf("view / plain QTextBrowser: on screen %.2f (goal at most 1.2), done %.2f; longest "
                "still: %.0f ms (goal at most 250)\n",
                program.screenMs / baseline.screenMs, program.doneMs / baseline.doneMs,
                program.stillMs);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 1;
    WritePicture(QStringLiteral("bild.png"));

    std::printf("load average before: %s (%u cores)\n", Load().c_str(),
                std::thread::hardware_concurrency());
    SharedPictures();
    HeavyPages();
    std::printf("\nload average after: %s\n", Load().c_str());
    return 0;
}
