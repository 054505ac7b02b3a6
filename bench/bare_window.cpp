// The baseline for the start-up benchmark: a bare Qt program with one window, a label and a
// menu bar, of the main window's size.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.menuBar()->addMenu(QStringLiteral("Datei"))->addAction(QStringLiteral("Beenden"));
    window.setCentralWidget(new QLabel(QStringLiteral("Bare window")));
    window.move(298, 136);
    window.resize(480, 436 + window.menuBar()->sizeHint().height());
    window.show();
    return application.exec();
}
