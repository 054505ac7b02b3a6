// A Qt Test main that runs the tests under the program's own application object.
#pragma once

#include "toolkit/application/application.h"

#include <QTest>

#define VARNHOLT_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char** argv) {                                                              \
        varnholt::toolkit::Application::SetTitle(QStringLiteral("Varnholt"));                      \
        varnholt::toolkit::Application application(argc, argv);                                    \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
