// One copy of the game per player: an exclusive lock on a file beside the player's saves. The
// kernel drops the lock when the process ends, however it ends, so no lock is ever stale.
// Where that file cannot be made or locked (a read-only folder, a folder in the way, a file
// system without locks), the lock moves to the player's runtime folder, or to a file of the
// player's own in /tmp, named after the saves folder: a second copy is refused either way. That
// file is removed when the game ends.
#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/qt/qt_internal.h"

namespace platform::qt {
namespace {

enum class Lock { Held, HeldByAnother, Unusable };

// The fallback lock file this copy made: it goes when the copy ends, so that none is left in
// the runtime folder or /tmp (a copy that opened it meanwhile finds it gone and locks afresh).
char gFallback[4096];

void RemoveFallbackLock() { ::unlink(gFallback); }

// Locks the file; it stays open, and so locked, until the process ends. A file that is not
// the player's own plain file (planted in /tmp by someone else, a link) is not used. A file
// removed by a copy ending just then is locked afresh: a lock on a name nobody finds any more
// would keep no second copy out.
Lock TryLock(const QByteArray& path) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Lock::Unusable;
    struct stat st {}, named {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
      ::close(fd);
      return Lock::Unusable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      return error == EWOULDBLOCK ? Lock::HeldByAnother : Lock::Unusable;
    }
    if (::lstat(path.constData(), &named) == 0 && named.st_ino == st.st_ino && named.st_dev == st.st_dev)
      return Lock::Held;
    ::close(fd);
  }
  return Lock::Unusable;
}

// The lock of the same saves folder in a place every player has to themselves.
QByteArray FallbackLockPath(const QByteArray& lock) {
  const QByteArray id = QCryptographicHash::hash(lock, QCryptographicHash::Sha1).toHex().left(16);
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty()) return runtime + "/tarvane-" + id + ".lock";
  return "/tmp/tarvane-" + QByteArray::number(::geteuid()) + "-" + id + ".lock";
}

}  // namespace

bool TakeInstanceLock(const QString& file) {
  const QByteArray lock = QFile::encodeName(file);
  Lock got = TryLock(lock);
  if (got == Lock::Unusable) {
    const QByteArray fallback = FallbackLockPath(lock);
    got = TryLock(fallback);
    if (got == Lock::Held && size_t(fallback.size()) < sizeof gFallback) {
      std::memcpy(gFallback, fallback.constData(), size_t(fallback.size()) + 1);
      std::atexit(RemoveFallbackLock);
    }
  }
  if (got == Lock::Unusable) {
    // Nowhere to lock: the game runs, but says that a second copy could run beside it.
    std::fprintf(stderr, "tarvane: no lock file could be made (%s); a second copy would not be noticed\n",
                 lock.constData());
  }
  return got != Lock::HeldByAnother;
}

}  // namespace platform::qt
