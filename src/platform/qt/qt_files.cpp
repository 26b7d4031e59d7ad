// Files of the game: every name is relative to the folder of the executable, whatever the
// current directory is, and no name may reach outside that folder.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <cstring>
#include <vector>

#include "platform/qt/qt_internal.h"

namespace platform::qt {
namespace {
QString gFolder = ".";
}

void SetProgramFolder(const QString& dir) { gFolder = dir; }

bool ProgramPath(const std::string& name, QString& path) {
  // Names are written with "/" in the game; a "\" is taken as a separator too.
  QString n = QString::fromUtf8(name.data(), qsizetype(name.size()));
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(n)) return false;
  if (n.contains(QChar(0))) return false;
  const QStringList parts = n.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (parts.isEmpty()) return false;
  for (const QString& p : parts)
    if (p == QLatin1String("..")) return false;
  path = gFolder + QLatin1Char('/') + parts.join(QLatin1Char('/'));
  return true;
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

bool WriteWhole(const QString& path, const uint8_t* data, size_t size) {
  // QSaveFile writes a temporary file beside the target, syncs it and renames it over the
  // target, so a crash in the middle never leaves half a save behind.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (size > 0 && f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

}  // namespace

bool ReadFile(const std::string& name, uint8_t* buf, size_t size) {
  std::memset(buf, 0, size);
  QString path;
  std::vector<uint8_t> bytes;
  if (!ProgramPath(name, path) || !ReadWhole(path, bytes)) return false;
  std::memcpy(buf, bytes.data(), std::min(size, bytes.size()));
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
  return QLocale::system().toString(info.lastModified(), QLocale::ShortFormat).toStdString();
}

}  // namespace platform
