/*
 * Finds the number separators in two steps, first a locale name from the environment, then Qt's
 * data for that name.
 */
#include "toolkit/application/regional.h"

#include <QLocale>
#include <QString>
#include <cstdlib>

namespace varnholt::toolkit {

std::string NumericLocaleName(const std::function<const char*(const char*)>& lookup) {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = lookup(variable);
        // With LC_ALL set but empty and LC_NUMERIC=de_DE, the loop passes over LC_ALL and returns
        // de_DE; LANG is not read.
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

NumberSeparators SeparatorsOfLocale(const std::string& localeName) {
    const QLocale locale(QString::fromStdString(localeName));
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

NumberSeparators ReadNumberSeparators() {
    return SeparatorsOfLocale(
        NumericLocaleName([](const char* name) { return std::getenv(name); }));
}

} // namespace varnholt::toolkit
