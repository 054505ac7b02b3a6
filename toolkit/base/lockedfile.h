// Files opened for reading under an advisory lock (flock), which stands in for the share modes
// the pages and pictures were opened with on the system they were written for: a shared lock
// lets other readers in, an exclusive one lets nobody in. Locks of other processes that do not
// take one themselves are not stopped.
#pragma once

#include <optional>
#include <string>

namespace varnholt::toolkit {

enum class FileSharing {
    DenyWrite, // shared lock: fails while another holds an exclusive lock
    DenyAll,   // exclusive lock: fails while another holds any lock
};

class LockedFile {
public:
    // Opens path read-only and takes the lock without waiting. Empty when the file does not
    // exist, cannot be read, is no regular file or the lock is held elsewhere.
    static std::optional<LockedFile> Open(const std::string& path, FileSharing sharing);

    LockedFile(LockedFile&& other) noexcept;
    LockedFile& operator=(LockedFile&& other) noexcept;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    ~LockedFile(); // closing releases the lock

    int Descriptor() const { return descriptor_; }

private:
    explicit LockedFile(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

// A relative or absolute file name as the pages write it, with this system's separator.
std::string WithSlashes(std::string path);

} // namespace varnholt::toolkit
