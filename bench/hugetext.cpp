#include "toolkit/digitedit.h"
#include "toolkit/errorreport.h"
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <cstdio>
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int mb = atoi(argv[1]);
    varnholt::toolkit::DigitEdit edit; edit.show(); (void)QTest::qWaitForWindowExposed(&edit);
    QString text(mb * 1000000, u'7');
    QGuiApplication::clipboard()->setText(text);
    QElapsedTimer t; t.start();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    fprintf(stderr, "paste %lld ms\n", t.elapsed()); t.restart();
    QCoreApplication::processEvents();
    fprintf(stderr, "paint %lld ms\n", t.elapsed()); t.restart();
    QTest::keyClick(&edit, Qt::Key_Home);
    QCoreApplication::processEvents();
    fprintf(stderr, "home %lld ms\n", t.elapsed()); t.restart();
    QTest::keyClick(&edit, Qt::Key_5);
    QCoreApplication::processEvents();
    fprintf(stderr, "type %lld ms\n", t.elapsed()); t.restart();
    QString s = edit.text();
    fprintf(stderr, "text %lld ms\n", t.elapsed()); t.restart();
    QString msg = varnholt::toolkit::FailureReportText(varnholt::toolkit::Failure("EConvertError", "\"" + s.toStdString() + "\" is an invalid integer"));
    fprintf(stderr, "reporttext %lld ms (%lld)\n", t.elapsed(), (long long)msg.size()); t.restart();
    return 0;
}
