// What the user typed and chose on the railing run's page, kept by the main window with the
// sheet's other entries while the program runs.
#pragma once

#include "calc/jobplan.h"

#include <QHash>
#include <QString>
#include <map>
#include <string>

namespace varnholt::ui {

struct RunSettings {
    QHash<QString, QString> texts;                   // the page's fields, by their object names
    QHash<QString, int> choices;                     // its drop-down lists
    QHash<QString, bool> ticks;                      // its boxes and groups to tick
    std::map<std::string, calc::StockEntries> stock; // by the profile's name
};

} // namespace varnholt::ui
