// Every text the windows show from code. The texts of their controls and menus are in their
// layouts (ui/main/form1.ui, ui/info/form2.ui, ui/main/markoutdialog.ui), the calculation's in
// calc/texts.h and the toolkit's failure messages in toolkit/base/texts.h.
#pragma once

#include <QString>
#include <QStringList>

namespace varnholt::texts {

inline const QString kApplicationTitle = QStringLiteral("Varnholt");
// The banner: its greeting at start and its farewell while the main window closes.
inline const QString kGreeting = QStringLiteral("Katzenkopf ?");
inline const QString kFarewell = QStringLiteral("Sück davon !");

// The mark-out list of "Datei" → "Anrissmaße…", in its dialog, on the clipboard and printed.
inline const QString kMarkOutHeading = QStringLiteral("Anrissmaße");
inline const QString kMarkOutThickness = QStringLiteral("Stabstärke S (mm)");
inline const QString kMarkOutLargestGap = QStringLiteral("Größter Abstand A (mm)");
inline const QString kMarkOutWidth = QStringLiteral("Innenmaß Rahmen G (mm)");
inline const QString kMarkOutBarCount = QStringLiteral("Stäbe");
inline const QString kMarkOutGap = QStringLiteral("Abstand (mm)");
inline const QString kMarkOutPitch = QStringLiteral("Teilung, Abstand + S (mm)");
inline const QString kMarkOutTableCaption =
    QStringLiteral("Maße in mm vom Innenrand des linken Pfostens");
inline const QStringList kMarkOutColumns = {QStringLiteral("Stab"), QStringLiteral("Linke Kante"),
                                            QStringLiteral("Mitte"),
                                            QStringLiteral("Rechte Kante")};
// In place of the table; %1 is the most bars the table lists.
inline const QString kMarkOutTooManyBars = QStringLiteral(
    "Bei mehr als %1 Stäben entfällt die Tabelle: so viele Stäbe reißt niemand einzeln an.");
inline const QString kMarkOutNoBars =
    QStringLiteral("Bei weniger als einem Stab gibt es nichts anzureißen.");
inline const QString kPrintDialogTitle = QStringLiteral("Drucken");

} // namespace varnholt::texts
