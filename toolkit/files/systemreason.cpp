// German texts for the errno values that reading and saving a file can meet.
#include "toolkit/files/systemreason.h"

#include <cerrno>

namespace varnholt::toolkit {

// Turns an errno value into a German sentence for the user by a plain switch, with no state of its
// own. ReadRegularFile and SaveFileWhole put the result into their problem field, where an empty
// string means success, so each branch must return some text.
QString SystemReason(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
    case EDQUOT:
        return QStringLiteral("Der zugeteilte Speicherplatz (Quota) ist erschöpft.");
    case EFBIG:
        return QStringLiteral("Die Datei wäre zu groß für diesen Datenträger.");
    // ReasonOf also passes EACCES when errno stayed 0 but Qt reports a permissions error.
    case EACCES:
    case EPERM:
        return QStringLiteral("Zugriff verweigert: keine Berechtigung.");
    case EROFS:
        return QStringLiteral("Der Datenträger ist nur lesbar eingehängt.");
    case EIO:
        return QStringLiteral("Ein- oder Ausgabefehler des Datenträgers (entfernt oder "
                              "beschädigt?).");
    case ENOENT:
        return QStringLiteral("Die Datei oder der Ordner existiert nicht.");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfades ist kein Ordner.");
    // Opening a folder read-only succeeds on Linux, so ReadRegularFile reports one through
    // KindProblem instead.
    case EISDIR:
        return QStringLiteral("Das ist ein Ordner.");
    case ELOOP:
        return QStringLiteral("Zu viele Verknüpfungen hintereinander im Pfad.");
    case ENAMETOOLONG:
        return QStringLiteral("Der Dateiname ist zu lang.");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("Das Gerät ist nicht vorhanden.");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Die Datei ist gerade in Benutzung.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Es sind zu viele Dateien geöffnet.");
    case ENOMEM:
        return QStringLiteral("Nicht genug Arbeitsspeicher.");
    case EINTR:
        return QStringLiteral("Der Vorgang wurde unterbrochen.");
    // EWOULDBLOCK has the same value on Linux; a case of its own would be a duplicate label.
    case EAGAIN:
        return QStringLiteral("Die Datei ist vorübergehend nicht verfügbar.");
    case EXDEV:
        return QStringLiteral("Die Datei liegt auf einem anderen Datenträger.");
    case ESTALE:
        return QStringLiteral("Die Netzwerkdatei ist nicht mehr gültig.");
    case ETIMEDOUT:
        return QStringLiteral("Zeitüberschreitung beim Zugriff auf den Datenträger.");
    // Keeps the text non-empty for values without a case: 22 gives "Fehler 22 des Systems."
    default:
        return QStringLiteral("Fehler %1 des Systems.").arg(error);
    }
}

} // namespace varnholt::toolkit
