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
std::deque<Failure>& PendingReports() {
    static std::deque<Failure> pending;
    return pending;
}

void ShowPendingReports() {
    std::deque<Failure>& pending = PendingReports();
    while (!pending.empty()) {
        const Failure failure = pending.front();
        ReportFailure(failure); // reports queued meanwhile wait behind it
        pending.pop_front();
    }
}

} // namespace

void QueueFailureReport(Failure failure) {
    std::deque<Failure>& pending = PendingReports();
    pending.push_back(std::move(failure));
    if (pending.size() == 1) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &ShowPendingReports,
                                  Qt::QueuedConnection);
    }
}

} // namespace varnholt::toolkit
