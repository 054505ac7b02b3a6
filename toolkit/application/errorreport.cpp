#include "toolkit/application/errorreport.h"

#include "toolkit/application/application.h"
#include "toolkit/application/boxtext.h"
#include "toolkit/base/texts.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace varnholt::toolkit {

QString FailureReportText(const Failure& failure) {
    QString message = ShortenedInTheMiddle(QString::fromStdString(failure.message()));
    if (!message.endsWith(u'.')) {
        message += u'.';
    }
    return message + QString::fromUtf8(texts::kErrorBoxButtonsExplained);
}

void ReportFailure(const Failure& failure) {
    QMessageBox box(QMessageBox::Critical, Application::Title(), QString());
    SetUpBox(box, FailureReportText(failure));
    // Buttons of our own rather than the standard ones: plain captions, no icons, and the
    // order stays OK, Abort on every desktop.
    QPushButton* ok = box.addButton(QString::fromUtf8(texts::kOkCaption), QMessageBox::AcceptRole);
    QPushButton* abort =
        box.addButton(QString::fromUtf8(texts::kAbortCaption), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    if (box.clickedButton() == abort) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
}

namespace {

// Queued failures waiting for their box. They are shown one after another: opened each from
// the box before it, a page naming thousands of missing pictures would nest as many boxes and
// their event loops on the stack until it overflowed.
struct PendingReports {
    std::deque<Failure> failures;
    bool showing = false; // a box of the queue is open
};

PendingReports& Pending() {
    static PendingReports pending;
    return pending;
}

void ShowPendingReports() {
    PendingReports& pending = Pending();
    if (pending.showing)
        return; // the box open now shows the rest after it
    pending.showing = true;
    struct EndOfShowing {
        ~EndOfShowing() { Pending().showing = false; }
    } endOfShowing;
    while (!pending.failures.empty()) {
        // Taken off first: should the box itself fail, that failure is reported in turn and
        // the queue goes on behind it.
        const Failure failure = std::move(pending.failures.front());
        pending.failures.pop_front();
        ReportFailure(failure); // reports queued meanwhile wait behind it
    }
}

} // namespace

void QueueFailureReport(Failure failure) {
    PendingReports& pending = Pending();
    pending.failures.push_back(std::move(failure));
    // Every report asks for a showing of its own, rather than only the first of a queue
    // that was empty: one showing that never ran would otherwise silence every later report.
    // A showing that finds the queue empty, or a box of it open, does nothing.
    if (!pending.showing) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &ShowPendingReports,
                                  Qt::QueuedConnection);
    }
}

} // namespace varnholt::toolkit
