// The check for a test's cleanup() that a case left no window behind.
#pragma once

#include <QApplication>
#include <QString>
#include <QTest>

// For a test's cleanup(): every window of the case has gone, the boxes included.
#define VARNHOLT_VERIFY_NO_WINDOW_LEFT()                                                           \
    QTRY_VERIFY2(QApplication::topLevelWidgets().isEmpty(),                                        \
                 qPrintable(QStringLiteral("%1 top-level widgets left")                            \
                                .arg(QApplication::topLevelWidgets().size())))
