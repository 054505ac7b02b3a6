// Every text the two windows show from code. The texts of their controls and menus are in
// their layouts (ui/main/form1.ui, ui/info/form2.ui), the calculation's in calc/texts.h and the
// toolkit's failure messages in toolkit/base/texts.h.
#pragma once

#include <QString>

namespace varnholt::texts {

inline const QString kApplicationTitle = QStringLiteral("Varnholt");
// The banner: its greeting at start and its farewell while the main window closes.
inline const QString kGreeting = QStringLiteral("Katzenkopf ?");
inline const QString kFarewell = QStringLiteral("Sück davon !");

} // namespace varnholt::texts
