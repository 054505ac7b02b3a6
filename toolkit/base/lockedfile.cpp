/*
 * Opens a regular file for reading and ties its descriptor and lock to one object. Open hands that
 * object over only after its checks have passed; a move leaves -1 behind, so one owner closes the
 * descriptor.
 */
#include "toolkit/base/lockedfile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace varnholt::toolkit {

std::optional<LockedFile> LockedFile::Open(const std::string& path, FileSharing sharing) {
    // c_str() would end at the NUL: "a\0b" would open "a".
    if (path.find('\0') != std::string::npos) // no file has such a name
        return std::nullopt;
    // Non-blocking, so that a FIFO given as a name cannot hang the window; only regular files
    // are read.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        return std::nullopt;
    // From here the object owns the descriptor, and the early returns below close it.
    LockedFile file(descriptor);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const int operation = sharing == FileSharing::DenyAll ? LOCK_EX : LOCK_SH;
    int locked = 0;
    // An interrupting signal repeats the call; a lock held elsewhere ends the loop with another
    // errno.
    do {
        locked = ::flock(descriptor, operation | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0)
        return std::nullopt;
    return file;
}

LockedFile::LockedFile(LockedFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
    if (this != &other) {
        // Without this the replaced file would stay open and locked.
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

LockedFile::~LockedFile() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::string WithSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace varnholt::toolkit
