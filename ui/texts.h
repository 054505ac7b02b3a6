// Every text the windows show from code. The texts of their controls and menus are in their
// layouts (ui/main/form1.ui, ui/info/form2.ui, ui/main/markoutdialog.ui), the calculation's in
// calc/texts.h and the toolkit's failure messages in toolkit/base/texts.h.
#pragma once

#include <QString>
#include <QStringList>

namespace varnholt::ui::texts {

inline const QString kApplicationTitle = QStringLiteral("Varnholt");
// The banner: its greeting at start and its farewell while the main window closes.
inline const QString kGreeting = QStringLiteral("Katzenkopf ?");
inline const QString kFarewell = QStringLiteral("Sück davon !");

// The workshop sheet of "Datei" → "Anrissmaße…", in its dialog, on the clipboard and printed.
inline const QString kMarkOutHeading = QStringLiteral("Anrissmaße");
inline const QString kMarkOutThickness = QStringLiteral("Stabstärke S (mm)");
inline const QString kMarkOutLargestGap = QStringLiteral("Größter Abstand A (mm)");
inline const QString kMarkOutWidth = QStringLiteral("Innenmaß Rahmen G (mm)");
inline const QString kMarkOutBarCount = QStringLiteral("Anzahl Stäbe");
inline const QString kMarkOutGap = QStringLiteral("Lichter Abstand (mm)");
inline const QString kMarkOutPitch = QStringLiteral("Teilung (Achsabstand) in mm");
// The table's caption: "Maße in mm", the reference, and along a stair kMarkOutAlongRail.
inline const QString kMarkOutDimensionsIn = QStringLiteral("Maße in mm ");
inline const QString kMarkOutFromLeftInner =
    QStringLiteral("von der Innenkante des linken Pfostens");
inline const QString kMarkOutFromLeftCentre = QStringLiteral("von der linken Pfostenachse");
inline const QString kMarkOutFromLeftOuter =
    QStringLiteral("von der Außenkante des linken Pfostens");
inline const QString kMarkOutFromRightInner =
    QStringLiteral("von der Innenkante des rechten Pfostens");
inline const QString kMarkOutFromRightCentre = QStringLiteral("von der rechten Pfostenachse");
inline const QString kMarkOutFromRightOuter =
    QStringLiteral("von der Außenkante des rechten Pfostens");
inline const QString kMarkOutFromMiddle = QStringLiteral("von der Feldmitte");
inline const QString kMarkOutAlongRail = QStringLiteral(", entlang des schrägen Gurts");
inline const QStringList kMarkOutColumns = {QStringLiteral("Stab"), QStringLiteral("Linke Kante"),
                                            QStringLiteral("Mitte"),
                                            QStringLiteral("Rechte Kante")};
// The printed table's last column, with a box to tick in every row.
inline const QString kMarkOutTickColumn = QStringLiteral("✓");
inline const QString kMarkOutTickBox = QStringLiteral("☐");
// From the middle, the side of a distance; %1 is its length.
inline const QString kMarkOutLeftOfMiddle = QStringLiteral("%1 links");
inline const QString kMarkOutRightOfMiddle = QStringLiteral("%1 rechts");
inline const QString kMarkOutRounding =
    QStringLiteral("Jeder Wert ist einzeln aus den genauen Maßen auf 0,1 mm gerundet.");
// The sketch told in words for a screen reader: the field, its bars (%1), on a stair the rise
// and going (%1, %2), then the table's caption and the first two marks, each with its bar (%1)
// and its distance as the table shows it (%2).
inline const QString kSketchField =
    QStringLiteral("Skizze des Felds zwischen linkem und rechtem Pfosten, Stäbe: %1");
inline const QString kSketchStair =
    QStringLiteral(", Gurte schräg mit Steigung %1 mm und Auftritt %2 mm");
inline const QString kSketchMarkLeft = QStringLiteral("linke Kante von Stab %1 bei %2");
inline const QString kSketchMarkCentre = QStringLiteral("Mitte von Stab %1 bei %2");
inline const QString kSketchMarkRight = QStringLiteral("rechte Kante von Stab %1 bei %2");
// %1 the field, %2 the caption, %3 the marks.
inline const QString kSketchDescription = QStringLiteral("%1. %2: %3.");
inline const QString kSketchEmpty =
    QStringLiteral("Skizze: leer, solange keine Maße angezeigt werden.");
inline const QString kMarkOutJob = QStringLiteral("Auftrag");
inline const QString kMarkOutDate = QStringLiteral("Datum");
// In place of the table; %1 is the most bars the table lists.
inline const QString kMarkOutTooManyBars = QStringLiteral(
    "Bei mehr als %1 Stäben entfällt die Tabelle: So viele Stäbe reißt niemand einzeln an.");
inline const QString kMarkOutNoBars =
    QStringLiteral("Bei weniger als einem Stab gibt es nichts anzureißen.");
inline const QString kMarkOutFixEntries = QStringLiteral(
    "Bitte die Eingaben mit Hinweis berichtigen. Bis dahin werden keine Maße angezeigt.");
// Why a stair and a cut list are not offered; %1 the most bars, %2 the largest length in mm.
inline const QString kMarkOutNoExtras = QStringLiteral(
    "Neigung und Zuschnitt gibt es für bis zu %1 Stäbe, Stabstärke und Innenmaß bis %2 mm.");

// Along a stair's rail. On a stair, in the dialog and on the sheet taken away, what the largest
// gap is measured by.
inline const QString kMarkOutHorizontalRule = QStringLiteral(
    "G ist das waagrechte Innenmaß: Der größte Abstand A gilt waagrecht zwischen den senkrechten "
    "Stäben. Maßgebend ist der lichte Abstand waagrecht, nicht der entlang des Gurts.");
inline const QString kMarkOutHorizontalGap = QStringLiteral("Lichter Abstand waagrecht (mm)");
inline const QString kMarkOutSlope = QStringLiteral("Steigung / Auftritt (mm)");
inline const QString kMarkOutAngle = QStringLiteral("Neigungswinkel");
inline const QString kMarkOutDegrees = QStringLiteral("%1°");
inline const QString kMarkOutRailWidth = QStringLiteral("Innenmaß entlang des Gurts (mm)");
inline const QString kMarkOutRailFootprint = QStringLiteral("Stabbreite entlang des Gurts (mm)");
inline const QString kMarkOutRailGap = QStringLiteral("Lichter Abstand entlang des Gurts (mm)");
inline const QString kMarkOutRailPitch = QStringLiteral("Teilung entlang des Gurts (mm)");

// The cut list.
inline const QString kCutHeight = QStringLiteral("Lichte Höhe H (mm)");
inline const QString kCutProfile = QStringLiteral("Profil");
// %1 S, %2 T.
inline const QString kCutSquare = QStringLiteral("Vierkant %1×%1");
inline const QString kCutRound = QStringLiteral("Rund ⌀%1");
inline const QString kCutFlat = QStringLiteral("Flach %1×%2");
// On a level railing the one length; on a stair the edge, over the points and the saw's angle.
inline const QString kCutLength = QStringLiteral("Stablänge (mm)");
inline const QString kCutEdgeLength = QStringLiteral("Stablänge an der Kante (mm)");
inline const QString kCutOverPoints = QStringLiteral("Länge über die Spitzen (mm)");
inline const QString kCutSawAngle = QStringLiteral("Sägewinkel, beide Enden parallel");
inline const QString kCutFields = QStringLiteral("Anzahl Felder");
inline const QString kCutBarsInAllFields = QStringLiteral("Stäbe in allen Feldern");
inline const QString kCutTotalLength = QStringLiteral("Gesamtlänge der Stäbe (mm)");
inline const QString kCutStock = QStringLiteral("Handelslänge / Schnittbreite (mm)");
inline const QString kCutPiecesPerStock = QStringLiteral("Stäbe je Handelslänge");
inline const QString kCutStockBars = QStringLiteral("Handelslängen zu bestellen");
inline const QString kCutOffcutFull = QStringLiteral("Rest je volle Handelslänge (mm)");
inline const QString kCutOffcutLast = QStringLiteral("Rest der letzten Handelslänge (mm)");
inline const QString kCutDensity = QStringLiteral("Dichte (Stahl)");
inline const QString kCutDensityValue = QStringLiteral("7,85 kg/dm³");
inline const QString kCutBarsWeight = QStringLiteral("Gewicht der Stäbe (kg)");
inline const QString kCutStockWeight = QStringLiteral("Gewicht der Handelslängen (kg)");

// Beside an entry that cannot be used; %1 in kEntryTooLarge is the largest value.
inline const QString kEntryEmpty = QStringLiteral("Bitte eine Zahl eingeben.");
inline const QString kEntryNotWhole =
    QStringLiteral("Nur ganze Millimeter, ohne Komma oder Einheit.");
inline const QString kEntryNotWholeCount = QStringLiteral("Nur ganze Zahlen.");
inline const QString kEntryNegative = QStringLiteral("Darf nicht negativ sein.");
inline const QString kEntryTooLarge = QStringLiteral("Zu groß: höchstens %1.");
inline const QString kEntryZero = QStringLiteral("Muss größer als 0 sein.");
inline const QString kEntryTooSteep =
    QStringLiteral("Steiler als 60°: Bitte Steigung und Auftritt prüfen.");
inline const QString kEntryPostWiderThanG = QStringLiteral("Breiter als das Innenmaß G.");
// %1: the bar's length over its points.
inline const QString kEntryLongerThanStock =
    QStringLiteral("Zu kurz: Es passt kein Stab (%1 mm) hinein.");
inline const QString kPrintDialogTitle = QStringLiteral("Drucken");

// The job file. %1 is where in the file (a key path such as „sheet.rise“ or a line number).
inline const QString kJobUntitled = QStringLiteral("Unbenannt");
inline const QString kJobFilter = QStringLiteral("Aufträge (*.varnholt)");
inline const QString kJobOpenTitle = QStringLiteral("Auftrag öffnen");
inline const QString kJobSaveTitle = QStringLiteral("Auftrag speichern unter");
// %1 the file's name.
inline const QString kJobSaveQuestion = QStringLiteral("Änderungen am Auftrag „%1“ speichern?");
inline const QString kJobSaveButton = QStringLiteral("&Speichern");
inline const QString kJobDiscardButton = QStringLiteral("&Verwerfen");
inline const QString kJobCancelButton = QStringLiteral("Abbrechen");
inline const QString kJobNotSaved =
    QStringLiteral("Der Auftrag konnte nicht gespeichert werden: %1");
// %1 the file's name, %2 the reason.
inline const QString kJobNotOpened = QStringLiteral("Der Auftrag „%1“ lässt sich nicht öffnen: %2");
inline const QString kJobLinkQuestion = QStringLiteral(
    "„%1“ ist eine Verknüpfung auf „%2“. Den Auftrag dort speichern und die Datei, auf die sie "
    "zeigt, ersetzen?");
inline const QString kJobChangedQuestion = QStringLiteral(
    "Die Datei „%1“ wurde seit dem Öffnen oder Speichern geändert oder durch eine andere "
    "ersetzt, wohl von einem anderen Programm. Trotzdem mit diesem Auftrag überschreiben?");
inline const QString kJobOverwriteButton = QStringLiteral("Ü&berschreiben");
inline const QString kJobUnusableTarget =
    QStringLiteral("Unter diesem Namen liegt ein Ordner oder etwas anderes als eine Datei.");
inline const QString kJobNoResult =
    QStringLiteral("S, A und G des Auftrags ergeben keine Stabaufteilung: %1");
inline const QString kJobNotJson = QStringLiteral("Das ist kein gültiges JSON (Zeile %1: %2).");
inline const QString kJobNotObject =
    QStringLiteral("Das ist keine Auftragsdatei: Sie enthält kein JSON-Objekt.");
inline const QString kJobControlInString = QStringLiteral(
    "Zeile %1: In einer Zeichenkette steht ein ungeschütztes Steuerzeichen (Code %2).");
inline const QString kJobDuplicateKey =
    QStringLiteral("Zeile %1: Der Schlüssel „%2“ steht zweimal im selben Objekt.");
inline const QString kJobTooDeep = QStringLiteral("Zeile %1: zu tief verschachtelt.");
inline const QString kJobWrongFormat =
    QStringLiteral("Das ist keine Auftragsdatei von Varnholt: „format“ ist nicht „varnholt-job“.");
inline const QString kJobNewerVersion = QStringLiteral(
    "Der Auftrag stammt aus einer neueren Version von Varnholt (Format-Version %1); diese "
    "Version liest Aufträge bis Format-Version %2.");
inline const QString kJobMissing = QStringLiteral("„%1“ fehlt.");
inline const QString kJobNotAnObject = QStringLiteral("„%1“ ist kein Objekt { … }.");
inline const QString kJobNotAText = QStringLiteral("„%1“ ist kein Text in Anführungszeichen.");
inline const QString kJobNotAYesNo = QStringLiteral("„%1“ ist weder true noch false.");
inline const QString kJobNotANumber = QStringLiteral("„%1“ ist keine Zahl.");
// %2 the number as read.
inline const QString kJobNotWhole = QStringLiteral("„%1“ ist keine ganze Zahl, sondern %2.");
// %2 the number, %3 and %4 the bounds.
inline const QString kJobOutOfRange = QStringLiteral("„%1“ ist %2, erlaubt sind %3 bis %4.");
// %2 the length, %3 the limit.
inline const QString kJobTooLong =
    QStringLiteral("„%1“ ist %2 Zeichen lang, erlaubt sind höchstens %3.");
inline const QString kJobTooMany =
    QStringLiteral("„%1“ hat %2 Einträge, erlaubt sind höchstens %3.");
inline const QString kJobBadProfileName = QStringLiteral(
    "In „%1“ enthält ein Profilname ein Nullzeichen oder ein einzelnes Ersatzzeichen.");
inline const QString kJobNulInText = QStringLiteral("„%1“ enthält ein Nullzeichen.");
inline const QString kJobBadUtf16 =
    QStringLiteral("„%1“ enthält ein einzelnes Ersatzzeichen (\\ud800–\\udfff).");
// %2 the value read, %3 the values allowed.
inline const QString kJobNotAChoice = QStringLiteral("„%1“ ist „%2“, erlaubt sind %3.");
// The railing run („Geländerzug“) of the workshop sheet.
inline const QString kRunPageField = QStringLiteral("Feld");
inline const QString kRunPageRun = QStringLiteral("Geländerzug");
inline const QString kRunHeading = QStringLiteral("Geländerzug");
inline const QString kRunFields = QStringLiteral("Felder");
inline const QString kRunPosts = QStringLiteral("Pfosten");
inline const QString kRunBars = QStringLiteral("Stäbe im ganzen Zug");
inline const QString kRunLength = QStringLiteral("Länge über die Endpfosten in mm");
inline const QString kRunPostAxes = QStringLiteral("Pfostenachsen ab Anfang des Zugs in mm");
inline const QString kRunSlope = QStringLiteral("Steigung / Auftritt in mm");
inline const QString kRunAngle = QStringLiteral("Neigungswinkel");
inline const QString kRunMaterial = QStringLiteral("Werkstoff");
inline const QString kRunLevel = QStringLiteral("waagrecht");
inline const QStringList kRunFieldColumns = {
    QStringLiteral("Feld"),  QStringLiteral("Innenmaß G"),      QStringLiteral("Achsabstand"),
    QStringLiteral("Stäbe"), QStringLiteral("Lichter Abstand"), QStringLiteral("Teilung")};
inline const QString kRunFieldsCaption = QStringLiteral("Die Felder, Maße in mm, waagrecht");
// %1 the field's number.
inline const QString kRunFieldHeading = QStringLiteral("Feld %1");
inline const QString kRunMarksFromStart =
    QStringLiteral("vom Anfang des Zugs (Außenkante des ersten Pfostens)");
inline const QString kRunNoBarsInField = QStringLiteral("Feld %1: kein Stab nötig.");
inline const QStringList kRunSawColumns = {QStringLiteral("Profil"),
                                           QStringLiteral("Teil"),
                                           QStringLiteral("Anzahl"),
                                           QStringLiteral("Länge an der Kante"),
                                           QStringLiteral("Länge über die Spitzen"),
                                           QStringLiteral("Sägewinkel"),
                                           QStringLiteral("Gewicht in kg")};
inline const QString kRunSawHeading = QStringLiteral("Sägeliste, Längen in mm");
inline const QString kRunSawParallel = QStringLiteral("%1°, beide Enden parallel");
inline const QString kRunSawSquare = QStringLiteral("0° (rechtwinklig)");
// %1 the profile, %2 its kg per metre, %3 its pieces, %4 their kg.
inline const QString kRunSawGroup = QStringLiteral("%1: %2 kg/m, %3 Stück, %4 kg");
inline const QString kRunSawTotal = QStringLiteral("Gewicht insgesamt: %1 kg (%2)");
inline const QString kRunTubeCorners =
    QStringLiteral("Rohre mit scharfen Ecken gerechnet: a² − (a − 2t)².");
inline const QStringList kRunPartNames = {QStringLiteral("Stab"), QStringLiteral("Pfosten"),
                                          QStringLiteral("Obergurt"), QStringLiteral("Untergurt"),
                                          QStringLiteral("Handlauf")};
inline const QString kRunPlanHeading = QStringLiteral("Schnittplan");
// %1 the profile, %2 the stock length, %3 the kerf, %4 „optimal“ or the bound.
inline const QString kRunPlanProfile =
    QStringLiteral("%1: Handelslänge %2 mm, Schnittbreite %3 mm, %4 Stangen, %5");
inline const QStringList kRunPlanColumns = {QStringLiteral("Stange"),
                                            QStringLiteral("Stücke in Schnittfolge (mm)"),
                                            QStringLiteral("Rest in mm")};
// Stock bars %1 to %2, cut alike.
inline const QString kRunPlanBars = QStringLiteral("%1–%2");
// %1 how many, %2 the part, %3 its length at the edge.
inline const QString kRunPlanPieces = QStringLiteral("%1 × %2 %3");
inline const QString kRunHoles =
    QStringLiteral("%1 gelocht: Loch %2 mm, entlang des Gurts %3 mm; Lochmitten ab Gurtende in mm");
inline const QString kRunStockRow = QStringLiteral("%1:");
inline const QString kRunStockLength = QStringLiteral("Handelslänge in mm für %1");
inline const QString kRunKerf = QStringLiteral("Schnittbreite in mm für %1");
inline const QString kRunWidthProblem = QStringLiteral("Feld %1: %2");
inline const QString kRunSketchBars = QStringLiteral("%1 Stäbe");
inline const QString kRunMarksFieldName = QStringLiteral("Feld %1");

} // namespace varnholt::ui::texts
