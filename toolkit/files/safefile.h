// Reading and saving the user's own files without ever losing one: a file is read only when it
// is a regular file no larger than stated, saved through a temporary file that replaces the old
// one only once it is written completely, and compared before an overwrite with what was read.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace varnholt::toolkit {

// Which file a path led to, and in which state: a file replaced by another program, or
// written to since, differs in at least one of them.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct FileReading {
    QByteArray bytes;
    FileIdentity identity;
    QString problem; // in German; empty when the file was read
};

// Reads the whole file at path when it is a regular file (a link to one is followed) of at
// most largest bytes. A FIFO, a device or a folder is refused without waiting for it.
FileReading ReadRegularFile(const QString& path, std::int64_t largest);

// What is at path now, compared with what was read or saved there.
enum class FileState {
    Same,     // the very file, unchanged
    Missing,  // nothing there (moved away or deleted): saving makes it anew
    Link,     // a symbolic link: saving would write wherever it points
    Changed,  // another file, or the same one written to since
    Unusable, // a folder, a FIFO or the like, or it cannot be looked at
};
FileState StateAt(const QString& path, const std::optional<FileIdentity>& known);

struct FileSaving {
    FileIdentity identity; // of the file saved
    QString problem;       // the system's reason in German; empty when saved
};

// Writes bytes as the whole new content of path: into a temporary file beside it, synced to
// the disk, then renamed over the old one. Whenever anything fails the old file stays as it
// was. A symbolic link at path is followed (StateAt tells beforehand).
FileSaving SaveFileWhole(const QString& path, const QByteArray& bytes);

} // namespace varnholt::toolkit
