// The baseline for the start-up benchmark: a bare Qt program with the program's widgets in plain
// Qt, nothing of ours (bench/barewindows.h).
#include "bench/barewindows.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    bare::Windows windows;
    windows.window.show();
    return application.exec();
}
