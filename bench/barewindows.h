// The bare Qt windows of the start-up baselines: the program's widgets in plain Qt, nothing of
// ours, with the faces and sizes the program's layout names. A main window of the same size at
// the same place with 13 labels (one of them a picture), 3 line edits, 2 checkable buttons and
// the same 5 menus, and a hidden second window with a text browser and a button. "Hilfe" →
// "Info" opens info.html of the working directory in the text browser and shows that window,
// as the program does with its page.
#pragma once

#include <QApplication>
#include <QFont>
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

namespace bare {

struct Placed {
    const char* text;
    QRect box;
    const char* family = nullptr; // the window's font when none
    int pixelSize = 0;
    bool bold = false;
};

// The main window's labels, top to bottom as the layout has them, in the faces it names.
inline const Placed kLabels[] = {
    {"Varnholt", {8, 16, 448, 48}, "Balcony Angels", 48},
    {"Stabstärke", {8, 272, 62, 18}, "@Bangwool", 13},
    {"(S)", {80, 272, 22, 22}, "@Bangwool", 16, true},
    {"mm", {224, 272, 24, 19}, "@Noto Sans CJK JP DemiLight", 13},
    {"Stababstand", {256, 271, 68, 18}, "@Bangwool", 13},
    {"(A)", {328, 269, 24, 22}, "@Bangwool", 16, true},
    {"mm", {432, 270, 24, 19}, "@Noto Sans CJK JP DemiLight", 13},
    {"Innenmaß Ramen", {8, 296, 92, 18}, "@Bangwool", 13},
    {"(G)", {104, 293, 23, 22}, "@Bangwool", 16, true},
    {"mm", {224, 296, 24, 19}, "@Noto Sans CJK JP DemiLight", 13},
    {"Testversion: Fehlerberichte an fehler@varnholt.invalid\nBerechnungen auf eigene Gefahr",
     {8, 328, 464, 40}},
    {"Katzenkopf ?", {8, 1, 464, 256}, "@Noto Sans CJK JP Black", 27},
};

inline const Placed kFields[] = {
    {"120", {360, 270, 64, 21}},
    {"", {144, 296, 72, 21}},
    {"", {144, 269, 72, 21}},
};

inline const Placed kButtons[] = {
    {"Berechnen", {384, 400, 75, 25}},
    {"Felder löschen", {8, 400, 90, 25}},
};

inline QMenu* AddMenu(QMenuBar* bar, const char* title, const QStringList& entries) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(title));
    for (const QString& entry : entries) {
        menu->addAction(entry);
    }
    return menu;
}

inline QMenu* AddSubmenu(QMenu* parent, const char* title, const QStringList& entries) {
    QMenu* menu = parent->addMenu(QString::fromUtf8(title));
    for (const QString& entry : entries) {
        menu->addAction(entry);
    }
    return menu;
}

// The two windows; the main window is shown by the caller.
class Windows {
public:
    Windows() {
        pages.setWindowTitle(QStringLiteral("Info"));
        auto* pagesArea = new QWidget;
        browser = new QTextBrowser(pagesArea);
        browser->setGeometry(8, 8, 568, 410);
        // The information window's view shows its pages in the window's face at 12 points.
        QFont pageFont = QApplication::font();
        pageFont.setPointSize(12);
        browser->setFont(pageFont);
        auto* close = new QPushButton(QStringLiteral("Schließen"), pagesArea);
        close->setGeometry(120, 448, 306, 25);
        QObject::connect(close, &QPushButton::clicked, &pages, &QWidget::hide);
        pages.setCentralWidget(pagesArea);
        pages.move(398, 191);
        pages.resize(590, 498);

        window.setWindowTitle(QStringLiteral("Varnholt"));
        auto* area = new QWidget;
        auto* picture = new QLabel(area);
        QPixmap drawing(376, 160);
        drawing.fill(Qt::white);
        picture->setPixmap(drawing);
        picture->setScaledContents(true);
        picture->setGeometry(8, 64, 450, 192);
        for (const Placed& label : kLabels) {
            auto* shown = new QLabel(QString::fromUtf8(label.text), area);
            shown->setGeometry(label.box);
            if (label.family != nullptr) {
                QFont font(QString::fromUtf8(label.family));
                font.setPixelSize(label.pixelSize);
                font.setBold(label.bold);
                shown->setFont(font);
            }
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
        info = help->actions().constFirst();
        QObject::connect(info, &QAction::triggered, &pages, [this] { OpenInfo(); });

        window.move(298, 136);
        window.resize(480, 436 + bar->sizeHint().height());
    }

    void OpenInfo() {
        browser->setSource(QUrl::fromLocalFile(QStringLiteral("info.html")));
        pages.show();
    }

    QMainWindow pages;
    QTextBrowser* browser = nullptr;
    QMainWindow window;
    QAction* info = nullptr;
};

} // namespace bare
