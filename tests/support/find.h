// Finds a window's widgets, actions and timers by their Designer object names, as the tests
// speak of them.
#pragma once

#include <QObject>
#include <QString>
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
