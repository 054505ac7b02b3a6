#include "toolkit/application/boxtext.h"

#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace varnholt::toolkit {

namespace {
// How far past a cut the grapheme search looks; clusters are far shorter in any real text.
constexpr qsizetype kCutMargin = 32;
} // namespace

QString ShortenedInTheMiddle(const QString& text) {
    if (text.size() <= 2 * kBoxTextKept + 1) {
        return text;
    }
    // Only the neighbourhood of each cut is looked at, so a text of megabytes costs no more
    // than a short one.
    const QString head = text.left(kBoxTextKept + kCutMargin);
    QTextBoundaryFinder headCut(QTextBoundaryFinder::Grapheme, head);
    headCut.setPosition(kBoxTextKept);
    if (!headCut.isAtBoundary()) {
        headCut.toPreviousBoundary();
    }
    const QString tail = text.right(kBoxTextKept + kCutMargin);
    QTextBoundaryFinder tailCut(QTextBoundaryFinder::Grapheme, tail);
    tailCut.setPosition(kCutMargin);
    if (!tailCut.isAtBoundary()) {
        tailCut.toNextBoundary();
    }
    return head.left(headCut.position()) + QChar(0x2026) + tail.mid(tailCut.position());
}

QString Wrappable(const QString& text, const QFontMetrics& metrics, int width) {
    QString wrappable;
    wrappable.reserve(text.size());
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    // Each run without a blank is copied once it has ended.
    qsizetype runStart = 0;
    std::vector<qsizetype> runBreaks; // character boundaries inside the current run
    const auto endRun = [&](qsizetype runEnd) {
        const QStringView run = QStringView(text).sliced(runStart, runEnd - runStart);
        if (metrics.horizontalAdvance(run.toString()) > width) {
            qsizetype from = runStart;
            for (const qsizetype at : runBreaks) {
                wrappable += QStringView(text).sliced(from, at - from);
                wrappable += QChar(0x200B);
                from = at;
            }
            wrappable += QStringView(text).sliced(from, runEnd - from);
        } else {
            wrappable += run;
        }
        runBreaks.clear();
    };
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype next = characters.toNextBoundary();
        if (text.at(position).isSpace()) {
            endRun(position);
            wrappable += QStringView(text).sliced(position, next - position);
            runStart = next;
        } else if (position > runStart) {
            runBreaks.push_back(position);
        }
        position = next;
    }
    endRun(text.size());
    return wrappable;
}

void SetUpBox(QMessageBox& box, const QString& text) {
    box.setTextFormat(Qt::PlainText);
    // A box is at most half the screen wide, beside its icon and margins, before it wraps.
    const QScreen* screen = box.screen();
    const int screenWidth = screen != nullptr ? screen->availableGeometry().width() : 800;
    const int width = std::max(100, std::min(screenWidth / 2, 500) - 120);
    box.setText(Wrappable(text, QFontMetrics(box.font()), width));
    // Modal for the whole program. The window flags come after the modality, which sets
    // flags of its own.
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
}

} // namespace varnholt::toolkit
