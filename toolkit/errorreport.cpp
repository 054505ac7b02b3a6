#include "toolkit/errorreport.h"

#include "toolkit/application.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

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

void QueueFailureReport(Failure failure) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [failure = std::move(failure)] { ReportFailure(failure); },
        Qt::QueuedConnection);
}

} // namespace varnholt::toolkit
