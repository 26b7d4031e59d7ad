// Files of the game: every name is relative to the game's folders (qt_folders.cpp), whatever the
// current directory is, and no name may reach outside them.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <vector>

#include "platform/qt/qt_internal.h"

namespace platform::qt {

bool ProgramPath(const std::string& name, QString& path) {
  // Names are written with "/" in the game; a "\" is taken as a separator too.
  QString n = QString::fromUtf8(name.data(), qsizetype(name.size()));
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(n)) return false;
  if (n.contains(QChar(0))) return false;
  QStringList parts = n.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  // "." names the folder it stands in: "data/./save1.sav" is data/save1.sav, and "." alone
  // names no file.
  parts.removeAll(QStringLiteral("."));
  if (parts.isEmpty()) return false;
  for (const QString& p : parts)
    if (p == QLatin1String("..")) return false;
  return PlaceName(parts, path);
}

}  // namespace platform::qt

namespace platform {
using qt::ProgramPath;

namespace {

bool ReadWhole(const QString& path, std::vector<uint8_t>& out) {
  QFile f(path);
  if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

// Writes every byte, going on after a short write or an interrupted call.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // ENOSPC, EFBIG, EIO, ...
    data += n;
    size -= size_t(n);
  }
  return true;
}

qt::SyncCall gSync = ::fsync;  // the seam of the tests (SetSyncCall)

int CloseChecked(int fd) {
  // Linux closes the descriptor even when close reports EINTR: it must not be closed again.
  const int rc = ::close(fd);
  return rc == 0 || errno == EINTR ? 0 : -1;
}

// A fresh temporary file beside the target ("save1.sav.Ab3xYz"), created exclusively so that it
// can never be someone else's file.
int CreateTemporary(const QByteArray& target, QByteArray& temp) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 random(std::random_device{}() ^ unsigned(::getpid()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = target + '.';
    for (int i = 0; i < 6; ++i) temp += kLetters[random() % (sizeof kLetters - 1)];
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Puts the folder's entries on the disk. A file system that cannot sync a folder says EINVAL;
// its entries are then as durable as that file system makes them.
bool SyncFolder(const QByteArray& target) {
  const int slash = target.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = gSync(fd) == 0 || errno == EINVAL;
  return CloseChecked(fd) == 0 && synced;
}

// A save is written whole into a temporary file beside it, synced, and only then renamed over
// the old one: until every byte is on the disk the old file stays as it was, byte for byte.
// Any failure (a full disk, a size limit, a read-only folder, a folder in the way, a disk that
// cannot sync the file or its folder) removes the temporary file and reports false, so the
// player is never told that a save worked when it did not. The folder is synced before the
// rename too: a folder that cannot be synced then fails the write with the old file in place
// (after the rename, a failing sync still reports the save as failed).
bool WriteWhole(const QString& path, const uint8_t* data, size_t size) {
  const QByteArray target = QFile::encodeName(path);
  QByteArray temp;
  const int fd = CreateTemporary(target, temp);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, data, size) && gSync(fd) == 0;
  const bool closed = CloseChecked(fd) == 0;
  if (!written || !closed || !SyncFolder(target) || ::rename(temp.constData(), target.constData()) != 0) {
    ::unlink(temp.constData());
    return false;
  }
  return SyncFolder(target);
}

}  // namespace

bool ReadFile(const std::string& name, uint8_t* buf, size_t size, size_t* length) {
  std::memset(buf, 0, size);
  if (length) *length = 0;
  QString path;
  if (!ProgramPath(name, path)) return false;
  // Only the bytes the caller wants are read: a huge file costs no more than a right one.
  QFile f(path);
  if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) return false;
  const qint64 whole = f.size();
  const qint64 read = f.read(reinterpret_cast<char*>(buf), qint64(std::min<qint64>(qint64(size), whole)));
  if (read < 0 || f.error() != QFileDevice::NoError) {
    std::memset(buf, 0, size);
    return false;
  }
  if (length) *length = size_t(whole);
  return true;
}

bool WriteFile(const std::string& name, const uint8_t* data, size_t size) {
  QString path;
  return ProgramPath(name, path) && WriteWhole(path, data, size);
}

bool PatchFile(const std::string& name, size_t offset, const uint8_t* data, size_t size) {
  QString path;
  std::vector<uint8_t> bytes;
  if (!ProgramPath(name, path) || !ReadWhole(path, bytes)) return false;
  if (offset > bytes.max_size() - size) return false;
  if (bytes.size() < offset + size) bytes.resize(offset + size, 0);
  if (size > 0) std::memcpy(bytes.data() + offset, data, size);
  return WriteWhole(path, bytes.data(), bytes.size());
}

bool FileExists(const std::string& name) {
  QString path;
  return ProgramPath(name, path) && QFileInfo(path).isFile();
}

std::string FileModifiedText(const std::string& name) {
  QString path;
  if (!ProgramPath(name, path)) return "";
  const QFileInfo info(path);
  if (!info.isFile()) return "";
  // The Japanese form, whatever the machine's locale: 2026/12/18 20:18.
  return info.lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm")).toStdString();
}

}  // namespace platform

namespace platform::qt {

void SetSyncCall(SyncCall call) { gSync = call != nullptr ? call : ::fsync; }

void RemoveStaleTemporaryFiles() {
  // The temporary files of a write that a crash or a kill cut short: the save slots', the
  // quick-save's and the settings file's, each named after its file and six random letters.
  const char* const written[] = {"data/save0.sav", "data/save1.sav", "data/save2.sav",
                                 "data/save3.sav", "data/save4.sav", kSettingsFile};
  for (const char* name : written) {
    QString path;
    if (!ProgramPath(name, path)) continue;
    const QFileInfo target(path);
    QDir folder = target.dir();
    const QString pattern = target.fileName() + QStringLiteral(".??????");
    for (const QString& temp : folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
      folder.remove(temp);
  }
}

}  // namespace platform::qt
