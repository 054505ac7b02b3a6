// The safe-file layer against the faults of a real system: a FIFO and other files that are no
// files, a folder without write permission, a full and a read-only file system (tmpfs in a
// mount namespace of a child process, where it can be made), a symbolic link and a file
// replaced by another program. The old file must stay byte for byte as it was.
#include "toolkit/files/safefile.h"
#include "toolkit/files/systemreason.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnholt::toolkit {
namespace {

const QByteArray kOldJob = "{\"format\": \"varnholt-job\", \"job\": \"alt\"}\n";
const QByteArray kNewJob =
    QByteArray("{\"format\": \"varnholt-job\", \"job\": \"") + QByteArray(300, 'n') + "\"}\n";

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// Runs body in a child process (which may drop its rights or mount file systems of its own)
// and gives what it returned.
std::string InChild(const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return "pipe failed";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string said = body();
        const ssize_t written = ::write(pipeEnds[1], said.data(), said.size());
        ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string said;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        said.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return said;
}

// The save of kNewJob over kOldJob at path, in the child: what it said, and whether the old
// file stayed.
std::string SaveOverOld(const QString& path) {
    const FileSaving saving = SaveFileWhole(path, kNewJob);
    const bool old = Contents(path) == kOldJob;
    return Utf8(saving.problem) + (old ? " | old file unchanged" : " | OLD FILE CHANGED");
}

class SafeFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    QString Path(const char* name) const { return folder_.filePath(QLatin1String(name)); }
    QTemporaryDir folder_;
};

TEST_F(SafeFile, SavesWholeAndReadsBackTheSameFile) {
    const QString path = Path("tor.varnholt");
    Write(path, kOldJob);
    const FileSaving saving = SaveFileWhole(path, kNewJob);
    ASSERT_EQ(Utf8(saving.problem), "");
    const FileReading reading = ReadRegularFile(path, 1024);
    ASSERT_EQ(Utf8(reading.problem), "");
    EXPECT_EQ(reading.bytes, kNewJob);
    EXPECT_EQ(reading.identity, saving.identity);
    EXPECT_EQ(StateAt(path, saving.identity), FileState::Same);
    // Nothing is left beside it: the temporary file became the job.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"tor.varnholt"});
}

TEST_F(SafeFile, ReadsOnlyRegularFilesOfTheStatedSize) {
    const QString fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = Path("large");
    Write(large, QByteArray(1025, 'x'));
    const QString fits = Path("fits");
    Write(fits, QByteArray(1024, 'x'));
    const struct {
        QString path;
        std::string problem;
    } rows[] = {
        // Opening a FIFO with no writer would wait for one for ever.
        {fifo, "Das ist keine gewöhnliche Datei (sondern etwa eine Pipe oder ein Gerät)."},
        {QStringLiteral("/dev/zero"),
         "Das ist keine gewöhnliche Datei (sondern etwa eine Pipe oder ein Gerät)."},
        {folder_.path(), "Das ist ein Ordner, keine Datei."},
        {Path("missing"), "Die Datei oder der Ordner existiert nicht."},
        {large, "Die Datei ist größer als 1 KB; so groß ist kein Auftrag."},
        {fits, ""},
    };
    for (const auto& row : rows) {
        const FileReading reading = ReadRegularFile(row.path, 1024);
        EXPECT_EQ(Utf8(reading.problem), row.problem) << Utf8(row.path);
        EXPECT_EQ(reading.bytes.isEmpty(), !row.problem.empty());
    }
}

TEST_F(SafeFile, TellsALinkAReplacedAndAChangedFileFromTheOneRead) {
    const QString path = Path("tor.varnholt");
    Write(path, kOldJob);
    const FileIdentity read = ReadRegularFile(path, 1024).identity;
    EXPECT_EQ(StateAt(path, read), FileState::Same);
    EXPECT_EQ(StateAt(path, std::nullopt), FileState::Changed);

    // Another program saves its own way: a new file of the same size renamed over it.
    const QString other = Path("other");
    Write(other, QByteArray(kOldJob).replace("alt", "neu"));
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()),
              0);
    EXPECT_EQ(StateAt(path, read), FileState::Changed);

    const QString link = Path("link.varnholt");
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_EQ(StateAt(link, ReadRegularFile(link, 1024).identity), FileState::Link);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(StateAt(path, read), FileState::Missing);
    EXPECT_EQ(StateAt(folder_.path(), read), FileState::Unusable);
}

TEST_F(SafeFile, AFolderWithoutWritePermissionKeepsTheOldFile) {
    const QString path = Path("tor.varnholt");
    Write(path, kOldJob);
    const std::string said = InChild([&] {
        // root may write anywhere: the save runs as nobody, in a folder nobody may not write.
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (nobody == nullptr ||
                ::chmod(QFile::encodeName(folder_.path()).constData(), 0755) != 0 ||
                ::chmod(QFile::encodeName(path).constData(), 0644) != 0 ||
                ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) {
                return std::string("could not become nobody");
            }
        } else if (::chmod(QFile::encodeName(folder_.path()).constData(), 0555) != 0) {
            return std::string("chmod failed");
        }
        return SaveOverOld(path);
    });
    ::chmod(QFile::encodeName(folder_.path()).constData(), 0700);
    EXPECT_EQ(said, "Zugriff verweigert: keine Berechtigung. | old file unchanged");
    EXPECT_EQ(Contents(path), kOldJob);
}

// Mounts a tmpfs of the options at folder in a mount namespace of the child's own; the
// message when it cannot.
std::string MountTmpfs(const QString& folder, const char* options) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options) != 0) {
        return "SKIP: no tmpfs can be mounted here (" + std::string(std::strerror(errno)) +
               "); run the test as root to cover a full file system";
    }
    return {};
}

TEST_F(SafeFile, AFullFileSystemKeepsTheOldFileAndSaysWhy) {
    const QString mountPoint = Path("stick");
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const std::string said = InChild([&] {
        std::string problem = MountTmpfs(mountPoint, "size=64k");
        if (!problem.empty()) {
            return problem;
        }
        const QString path = mountPoint + QStringLiteral("/tor.varnholt");
        Write(path, kOldJob);
        // Fill every block that is left.
        QFile filler(mountPoint + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return std::string("filler not opened");
        }
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write(block.constData(), 1) == 1) {
        }
        filler.close();
        return SaveOverOld(path);
    });
    if (said.rfind("SKIP", 0) == 0) {
        GTEST_SKIP() << said;
    }
    EXPECT_EQ(said, "Auf dem Datenträger ist kein Platz mehr frei. | old file unchanged");
}

TEST_F(SafeFile, AReadOnlyFileSystemKeepsTheOldFileAndSaysWhy) {
    const QString mountPoint = Path("cd");
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const std::string said = InChild([&] {
        std::string problem = MountTmpfs(mountPoint, "size=64k");
        if (!problem.empty()) {
            return problem;
        }
        const QString path = mountPoint + QStringLiteral("/tor.varnholt");
        Write(path, kOldJob);
        if (::mount("none", QFile::encodeName(mountPoint).constData(), nullptr,
                    MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            return "SKIP: cannot remount read-only: " + std::string(std::strerror(errno));
        }
        return SaveOverOld(path);
    });
    if (said.rfind("SKIP", 0) == 0) {
        GTEST_SKIP() << said;
    }
    EXPECT_EQ(said, "Der Datenträger ist nur lesbar eingehängt. | old file unchanged");
}

TEST(SystemReason, SaysEveryReasonInGermanAndAnUnknownOneByNumber) {
    EXPECT_EQ(Utf8(SystemReason(ENOSPC)), "Auf dem Datenträger ist kein Platz mehr frei.");
    EXPECT_EQ(Utf8(SystemReason(EIO)),
              "Ein- oder Ausgabefehler des Datenträgers (entfernt oder beschädigt?).");
    EXPECT_EQ(Utf8(SystemReason(9999)), "Fehler 9999 des Systems.");
}

} // namespace
} // namespace varnholt::toolkit
