// The central error report: a failure that leaves an event handler is shown in the error box.
//
// Tests answer the box as a person would: a QTimer finds QApplication::activeModalWidget(),
// a QMessageBox titled with the application title, and clicks its "OK" or "Abort" button
// (or presses Esc). tests/support/modalbox.h does this.
#pragma once

#include "toolkit/base/failure.h"

#include <QObject>
#include <QString>
#include <exception>
#include <utility>

namespace varnholt::toolkit {

// The error box's text: the message (a long one shortened in the middle, ShortenedInTheMiddle)
// with a full stop appended when it lacks one, an empty line, then the two lines that explain
// the buttons.
QString FailureReportText(const Failure& failure);

// Shows the error box now and waits for the answer while events go on being dispatched.
// "OK" (also the default and Esc) returns; "Abort" ends the program at once with exit code 0,
// without any close handler or farewell.
void ReportFailure(const Failure& failure);

// For failures met where a modal box must not open (while painting or laying out): the box
// opens from the event loop soon after. Queued failures get one box at a time, in the order
// they were queued.
void QueueFailureReport(Failure failure);

// Runs an event handler. A failure that leaves it is reported here and goes no further, so no
// exception crosses the toolkit's frames. Every entry from Qt into our handlers goes
// through this.
template <class Handler> void RunHandler(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const Failure& failure) {
        ReportFailure(failure);
    } catch (const std::exception& error) {
        ReportFailure(Failure(varnholt::toolkit::TFailureKind::Exception, error.what()));
    }
}

// Connects signal to a handler method taking the sending component, run through RunHandler.
// The signal's own arguments are not passed on.
template <class Sender, class Signal, class Receiver>
void ConnectHandler(Sender* sender, Signal signal, Receiver* receiver,
                    void (Receiver::*handler)(QObject*)) {
    QObject::connect(sender, signal, receiver, [sender, receiver, handler] {
        RunHandler([&] { (receiver->*handler)(sender); });
    });
}

} // namespace varnholt::toolkit
