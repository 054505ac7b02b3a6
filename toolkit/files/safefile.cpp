// The regular-file reader, the state check and the whole-file save over the C library and
// QSaveFile.
#include "toolkit/files/safefile.h"

#include "toolkit/files/systemreason.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnholt::toolkit {

namespace {

FileIdentity IdentityOf(const struct stat& status) {
    return FileIdentity{
        static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
        static_cast<std::int64_t>(status.st_size), static_cast<std::int64_t>(status.st_mtim.tv_sec),
        static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

QString KindProblem(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("Das ist ein Ordner, keine Datei.");
    }
    return QStringLiteral("Das ist keine gewöhnliche Datei (sondern etwa eine Pipe oder ein "
                          "Gerät).");
}

QString SizeProblem(std::int64_t largest) {
    return QStringLiteral("Die Datei ist größer als %1 KB; so groß ist kein Auftrag.")
        .arg(largest / 1024);
}

// The reason of a call that failed: errno when the call set it, else what Qt knew.
QString ReasonOf(int error, const QFileDevice& file) {
    if (error != 0) {
        return SystemReason(error);
    }
    if (file.error() == QFileDevice::PermissionsError) {
        return SystemReason(EACCES);
    }
    return QStringLiteral("Die Datei ließ sich nicht schreiben.");
}

} // namespace

FileReading ReadRegularFile(const QString& path, std::int64_t largest) {
    FileReading reading;
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        reading.problem = SystemReason(errno);
        return reading;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        reading.problem = SystemReason(errno);
    } else if (!S_ISREG(status.st_mode)) {
        reading.problem = KindProblem(status.st_mode);
    } else if (status.st_size > largest) {
        reading.problem = SizeProblem(largest);
    } else {
        reading.identity = IdentityOf(status);
        // Read through Qt on the descriptor checked: the file may grow meanwhile, so never
        // more than largest + 1 bytes.
        QFile file;
        errno = 0;
        if (!file.open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered,
                       QFileDevice::DontCloseHandle)) {
            reading.problem = ReasonOf(errno, file);
        } else {
            errno = 0;
            reading.bytes = file.read(largest + 1);
            if (file.error() != QFileDevice::NoError) {
                reading.problem = ReasonOf(errno, file);
            } else if (reading.bytes.size() > largest) {
                reading.problem = SizeProblem(largest);
            }
        }
    }
    ::close(descriptor);
    if (!reading.problem.isEmpty()) {
        reading.bytes.clear();
    }
    return reading;
}

FileState StateAt(const QString& path, const std::optional<FileIdentity>& known) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return errno == ENOENT ? FileState::Missing : FileState::Unusable;
    }
    if (S_ISLNK(status.st_mode)) {
        return FileState::Link;
    }
    if (!S_ISREG(status.st_mode)) {
        return FileState::Unusable;
    }
    return known && IdentityOf(status) == *known ? FileState::Same : FileState::Changed;
}

FileSaving SaveFileWhole(const QString& path, const QByteArray& bytes) {
    FileSaving saving;
    QSaveFile file(path);
    // Unbuffered: every write reaches the system at once, so that a full disk fails the call
    // that wrote, not a flush inside commit() whose failure QSaveFile would not report.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        saving.problem = ReasonOf(errno, file);
        return saving;
    }
    qsizetype written = 0;
    while (written < bytes.size()) {
        errno = 0;
        const qint64 got = file.write(bytes.constData() + written, bytes.size() - written);
        if (got <= 0) {
            saving.problem = ReasonOf(errno, file);
            file.cancelWriting();
            return saving;
        }
        written += got;
    }
    // QSaveFile syncs before it renames but ignores a failed sync; on a removed stick or a
    // network folder that is where the data is found missing.
    errno = 0;
    if (::fsync(file.handle()) != 0) {
        saving.problem = ReasonOf(errno, file);
        file.cancelWriting();
        return saving;
    }
    errno = 0;
    if (!file.commit()) {
        saving.problem = ReasonOf(errno, file);
        return saving;
    }
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        saving.identity = IdentityOf(status);
    }
    return saving;
}

} // namespace varnholt::toolkit
