// Finds a window's widgets, actions and timers by their Designer object names, as the tests
// speak of them.
#pragma once

#include <QAction>
#include <QObject>
#include <QString>
#include <QTest>
#include <QtGlobal>

namespace varnholt::testsupport {

// A child that is missing ends the test run: every later step would fail on it.
template <class T> T* Find(const QObject* window, const char* name) {
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
        qFatal("no %s in the window", name);
    }
    return child;
}

} // namespace varnholt::testsupport

// Triggers the window's action of that object name, as a click on its menu entry does; a window
// without it fails the test function this stands in.
#define VARNHOLT_TRIGGER(window, name)                                                             \
    do {                                                                                           \
        QAction* const action_ = (window)->findChild<QAction*>(name);                              \
        QVERIFY2(action_ != nullptr, qPrintable(QStringLiteral("no action %1").arg(name)));        \
        action_->trigger();                                                                        \
    } while (false)
