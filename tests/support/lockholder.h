// Holds an flock on a file from another process, as a second program keeping the file open
// would, until the object goes away.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace varnholt::testsupport {

enum class Lock { Shared, Exclusive };

class LockHolder {
public:
    // Waits until the lock is taken.
    LockHolder(const QString& path, Lock lock) {
        const QString mode = lock == Lock::Shared ? QStringLiteral("-s") : QStringLiteral("-x");
        // The shell keeps the locked descriptor and becomes the sleeping process, so that
        // killing it releases the lock.
        process_.start(
            "sh",
            {"-c", "exec 9<\"$0\" && flock " + mode + " 9 && echo locked && exec sleep 60", path});
        locked_ = process_.waitForReadyRead(10000) && process_.readAll().startsWith("locked");
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder() {
        process_.kill();
        process_.waitForFinished(10000);
    }

    bool Locked() const { return locked_; }

private:
    QProcess process_;
    bool locked_ = false;
};

} // namespace varnholt::testsupport
