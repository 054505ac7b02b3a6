// Saves a file through the safe-file layer for tests/toolkit/files/interrupted_save.py, which
// runs it under strace to fail or kill each system call of the save.
// Usage: save_probe TARGET CONTENT_FILE; prints the problem, exits 1 when the save failed.
#include "toolkit/files/safefile.h"

#include <QFile>
#include <QString>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: save_probe TARGET CONTENT_FILE\n", stderr);
        return 2;
    }
    QFile content(QString::fromLocal8Bit(argv[2]));
    if (!content.open(QIODevice::ReadOnly)) {
        return 2;
    }
    const QByteArray bytes = content.readAll();
    // A call the trace can find: every call after it belongs to the save.
    (void)::access("/varnholt-save-begins", F_OK);
    const varnholt::toolkit::FileSaving saving =
        varnholt::toolkit::SaveFileWhole(QString::fromLocal8Bit(argv[1]), bytes);
    std::printf("%s\n", saving.problem.toUtf8().constData());
    return saving.problem.isEmpty() ? 0 : 1;
}
