// Where the game's files are, decided once at start. A portable folder (the build folder, an
// unpacked copy) holds the program, its data and the player's saves together, as it always
// has. An installed game reads its data from the share folder of its prefix and keeps each
// player's own files in $XDG_DATA_HOME/tarvane, so it never writes into its prefix.
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/qt/qt_internal.h"

namespace platform::qt {
namespace {

GameFolders gFolders{QStringLiteral("."), QString(), true};

// The files a player writes: the saves, the settings and the lock of the running copy. In an
// installed game only these live in the player's folder, under their own file names.
bool IsPlayerFile(const QStringList& parts) {
  static const QStringList kPlayerFiles = {
      QStringLiteral("data/save0.sav"), QStringLiteral("data/save1.sav"),
      QStringLiteral("data/save2.sav"), QStringLiteral("data/save3.sav"),
      QStringLiteral("data/save4.sav"), QLatin1String(kSettingsFile),
      QLatin1String(kLockFile)};
  return kPlayerFiles.contains(parts.join(QLatin1Char('/')));
}

bool Writable(const QString& dir) { return ::access(QFile::encodeName(dir).constData(), W_OK) == 0; }

}  // namespace

GameFolders ChooseFolders(const QString& exeDir, const QString& dataHome, const QString& home) {
  // The data folder beside the executable makes a portable folder, as long as the player may
  // write there; a read-only copy still reads its own data.
  const bool dataBeside = QFileInfo(exeDir + QStringLiteral("/data")).isDir();
  if (dataBeside && Writable(exeDir) && Writable(exeDir + QStringLiteral("/data")))
    return {exeDir, exeDir, true};
  const QString program =
      dataBeside ? exeDir : QDir::cleanPath(exeDir + QLatin1Char('/') + QStringLiteral(TARVANE_SHARE_FROM_BIN));
  // A relative or empty XDG_DATA_HOME counts as unset; without a home there is no folder of the
  // player's, and the player's files are then refused rather than put somewhere else.
  QString player;
  if (QDir::isAbsolutePath(dataHome)) player = QDir::cleanPath(dataHome) + QStringLiteral("/tarvane");
  else if (QDir::isAbsolutePath(home)) player = QDir::cleanPath(home) + QStringLiteral("/.local/share/tarvane");
  return {program, player, false};
}

void SetGameFolders(const GameFolders& folders) { gFolders = folders; }

void SetProgramFolder(const QString& dir) { gFolders = {dir, dir, true}; }

const GameFolders& CurrentFolders() { return gFolders; }

bool MakePlayerFolder() {
  if (gFolders.portable || gFolders.player.isEmpty()) return true;
  // Every missing folder on the way is made 0700, as the XDG layout asks; folders that are
  // there already keep their modes.
  const QStringList parts = gFolders.player.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString path;
  for (const QString& p : parts) {
    path += QLatin1Char('/') + p;
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) return false;
  }
  return QFileInfo(gFolders.player).isDir();
}

bool PlaceName(const QStringList& parts, QString& path) {
  if (gFolders.portable || !IsPlayerFile(parts)) {
    path = gFolders.program + QLatin1Char('/') + parts.join(QLatin1Char('/'));
    return true;
  }
  if (gFolders.player.isEmpty()) return false;
  path = gFolders.player + QLatin1Char('/') + parts.last();
  return true;
}

}  // namespace platform::qt
