// The page entries of the menu and the page file each one opens, written as the program names
// them in its messages, for the tests' data tables (columns "entry" and "path").
#pragma once

#include <QString>
#include <QTest>

namespace varnholt::testsupport {

inline void AddPageCatalogueRows() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("path");
    const struct {
        const char* row;
        const char* entry;
        const char* path;
    } rows[] = {
        {"Zollrohre", "MenuItem8", "infos\\zollrohre.html"},
        {"Wolfrahmelektroden: no name from the caption", "MenuItem9", "infos\\wolramelekt.html"},
        {"Vermessingen opens page 9", "MenuItem17", "infos\\9.html"},
        {"Rost Oberfäche opens page 8", "MenuItem18", "infos\\8.html"},
        {"Katzenkopf", "MenuItem10", "infos\\1.html"},
        {"Handwerksgruß opens page 3", "MenuItem11", "infos\\3.html"},
        {"Geheime Künste opens page 2", "MenuItem12", "infos\\2.html"},
        {"Feierarbend", "MenuItem13", "infos\\4.html"},
        {"Walz", "MenuItem14", "infos\\5.html"},
        {"Ohrring", "MenuItem15", "infos\\6.html"},
        {"Stock in Eisen", "MenuItem16", "infos\\7.html"},
        {"Hilfe, Info: from the working directory itself", "MenuItem2", "info.html"},
    };
    for (const auto& row : rows) {
        QTest::newRow(row.row) << QString::fromUtf8(row.entry) << QString::fromUtf8(row.path);
    }
}

} // namespace varnholt::testsupport
