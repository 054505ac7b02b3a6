// The baseline for the start-up benchmark: a bare Qt program with the program's widgets in plain
// Qt, nothing of ours. A main window of the same size at the same place with 13 labels (one of
// them a picture), 3 line edits, 2 checkable buttons and the same 5 menus, and a hidden second
// window with a text browser and a button. "Hilfe" → "Info" opens info.html of the working
// directory in the text browser and shows that window, as the program does with its page.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>

namespace {

struct Placed {
    const char* text;
    QRect box;
};

// The main window's labels, top to bottom as the layout has them.
const Placed kLabels[] = {
    {"Varnholt", {8, 16, 448, 48}},
    {"Stabstärke", {8, 272, 62, 18}},
    {"(S)", {80, 272, 22, 22}},
    {"mm", {224, 272, 24, 19}},
    {"Stababstand", {256, 271, 68, 18}},
    {"(A)", {328, 269, 24, 22}},
    {"mm", {432, 270, 24, 19}},
    {"Innenmaß Ramen", {8, 296, 92, 18}},
    {"(G)", {104, 293, 23, 22}},
    {"mm", {224, 296, 24, 19}},
    {"Testversion: Fehlerberichte an fehler@varnholt.invalid\nBerechnungen auf eigene Gefahr",
     {8, 328, 464, 40}},
    {"Katzenkopf ?", {8, 1, 464, 256}},
};

const Placed kFields[] = {
    {"120", {360, 270, 64, 21}},
    {"", {144, 296, 72, 21}},
    {"", {144, 269, 72, 21}},
};

const Placed kButtons[] = {
    {"Berechnen", {384, 400, 75, 25}},
    {"Felder löschen", {8, 400, 90, 25}},
};

QMenu* AddMenu(QMenuBar* bar, const char* title, const QStringList& entries) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(title));
    for (const QString& entry : entries) {
        menu->addAction(entry);
    }
    return menu;
}

QMenu* AddSubmenu(QMenu* parent, const char* title, const QStringList& entries) {
    QMenu* menu = parent->addMenu(QString::fromUtf8(title));
    for (const QString& entry : entries) {
        menu->addAction(entry);
    }
    return menu;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);

    QMainWindow pages;
    pages.setWindowTitle(QStringLiteral("Info"));
    auto* pagesArea = new QWidget;
    auto* browser = new QTextBrowser(pagesArea);
    browser->setGeometry(8, 8, 568, 410);
    auto* close = new QPushButton(QStringLiteral("Schließen"), pagesArea);
    close->setGeometry(120, 448, 306, 25);
    QObject::connect(close, &QPushButton::clicked, &pages, &QWidget::hide);
    pages.setCentralWidget(pagesArea);
    pages.move(398, 191);
    pages.resize(590, 498);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Varnholt"));
    auto* area = new QWidget;
    auto* picture = new QLabel(area);
    QPixmap drawing(376, 160);
    drawing.fill(Qt::white);
    picture->setPixmap(drawing);
    picture->setScaledContents(true);
    picture->setGeometry(8, 64, 450, 192);
    for (const Placed& label : kLabels) {
        (new QLabel(QString::fromUtf8(label.text), area))->setGeometry(label.box);
    }
    for (const Placed& field : kFields) {
        (new QLineEdit(QString::fromUtf8(field.text), area))->setGeometry(field.box);
    }
    for (const Placed& button : kButtons) {
        auto* pushButton = new QPushButton(QString::fromUtf8(button.text), area);
        pushButton->setCheckable(true);
        pushButton->setGeometry(button.box);
    }
    window.setCentralWidget(area);

    QMenuBar* bar = window.menuBar();
    AddMenu(bar, "Datei", {QStringLiteral("Anrissmaße…"), QStringLiteral("Programm beenden")});
    QMenu* infos = AddMenu(bar, "Infos", {});
    AddSubmenu(infos, "Werkstatt",
               {QStringLiteral("Zollrohre"), QStringLiteral("Wolfrahmelektroden"),
                QStringLiteral("Vermessingen"), QStringLiteral("Rost Oberfäche")});
    AddSubmenu(infos, "Sitten und Bräuche",
               {QStringLiteral("Katzenkopf"), QStringLiteral("Handwerksgruß"),
                QStringLiteral("Geheime Künste"), QStringLiteral("Feierarbend"),
                QStringLiteral("Walz"), QStringLiteral("Ohrring"),
                QStringLiteral("Stock in Eisen")});
    QMenu* help = AddMenu(bar, "Hilfe", {QStringLiteral("Info")});
    QObject::connect(help->actions().constFirst(), &QAction::triggered, &pages, [&] {
        browser->setSource(QUrl::fromLocalFile(QStringLiteral("info.html")));
        pages.show();
    });

    window.move(298, 136);
    window.resize(480, 436 + bar->sizeHint().height());
    window.show();
    return application.exec();
}
