#include "toolkit/errorreport.h"

#include "toolkit/application.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace varnholt::toolkit {

QString FailureReportText(const Failure& failure) {
    QString message = QString::fromStdString(failure.message());
    if (!message.endsWith(u'.')) {
        message += u'.';
    }
    return message + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\n"
                                    "Press Abort to kill the program.");
}

void ReportFailure(const Failure& failure) {
    QMessageBox box(QMessageBox::Critical, Application::Title(), FailureReportText(failure));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // Buttons of our own rather than the standard ones: plain captions, no icons, and the
    // order stays OK, Abort on every desktop.
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* abort = box.addButton(QStringLiteral("Abort"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    if (box.clickedButton() == abort) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
}

namespace {

// Queued failures wait here and are shown one after another by a single pass from the event
// loop. A queued call per failure would open each box inside the one before, and a page with
// thousands of failing pictures would nest that many event loops and run out of stack.
std::deque<Failure> pendingReports;
bool reportPassScheduled = false;

void ShowPendingReports() {
    struct PassEnd {
        ~PassEnd() { reportPassScheduled = false; }
    } passEnd;
    while (!pendingReports.empty()) {
        const Failure next = std::move(pendingReports.front());
        pendingReports.pop_front();
        ReportFailure(next);
    }
}

} // namespace

void QueueFailureReport(Failure failure) {
    pendingReports.push_back(std::move(failure));
    if (reportPassScheduled)
        return;
    reportPassScheduled = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), ShowPendingReports,
                              Qt::QueuedConnection);
}

} // namespace varnholt::toolkit
