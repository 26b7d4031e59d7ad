// The player's own settings: one small INI file of the game's own (data/settings.ini, beside
// the saves), read once at start and written whenever the player changes a choice. QSettings
// reads and formats it; every value is checked here, so a damaged file gives the defaults.
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/qt/qt_internal.h"

namespace platform::qt {
namespace {

PlayerSettings gSettings;

// A value read as text: anything but the exact words "true" / "false" is not a choice.
bool ReadBool(const QSettings& ini, const char* key, bool fallback) {
  const QString v = ini.value(QLatin1String(key)).toString();
  if (v == QLatin1String("true")) return true;
  if (v == QLatin1String("false")) return false;
  return fallback;
}

int ReadScale(const QSettings& ini) {
  const QString v = ini.value(QLatin1String(kSettingsScaleKey)).toString();
  for (int percent : {0, 100, 150, 200, 300})
    if (v == QString::number(percent)) return percent;
  return 0;
}

}  // namespace

PlayerSettings ReadSettingsFile(const QString& path) {
  PlayerSettings s;
  if (!QFile::exists(path)) return s;
  const QSettings ini(path, QSettings::IniFormat);
  if (ini.status() != QSettings::NoError) return s;
  s.scalePercent = ReadScale(ini);
  s.fullScreen = ReadBool(ini, kSettingsFullScreenKey, false);
  s.threatView = ReadBool(ini, kSettingsThreatViewKey, false);
  s.padSwapButtons = ReadBool(ini, kSettingsPadSwapKey, false);
  return s;
}

QByteArray FormatSettings(const PlayerSettings& s) {
  // QSettings formats into a scratch file; the caller writes the bytes through the game's own
  // checked writer, so a full disk can never leave a half-written settings file.
  const QTemporaryDir dir;
  if (!dir.isValid()) return {};
  const QString scratch = dir.filePath(QStringLiteral("settings.ini"));
  {
    QSettings ini(scratch, QSettings::IniFormat);
    ini.setValue(QLatin1String(kSettingsScaleKey), QString::number(s.scalePercent));
    ini.setValue(QLatin1String(kSettingsFullScreenKey), s.fullScreen ? "true" : "false");
    ini.setValue(QLatin1String(kSettingsThreatViewKey), s.threatView ? "true" : "false");
    ini.setValue(QLatin1String(kSettingsPadSwapKey), s.padSwapButtons ? "true" : "false");
    ini.sync();
    if (ini.status() != QSettings::NoError) return {};
  }
  QFile f(scratch);
  QByteArray bytes;
  if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
  return bytes;
}

void LoadSettings() {
  QString path;
  gSettings = ProgramPath(kSettingsFile, path) ? ReadSettingsFile(path) : PlayerSettings{};
}

}  // namespace platform::qt

namespace platform {

const PlayerSettings& Settings() { return qt::gSettings; }

bool SetSettings(const PlayerSettings& s) {
  qt::gSettings = s;
  const QByteArray bytes = qt::FormatSettings(s);
  return !bytes.isEmpty() &&
         WriteFile(qt::kSettingsFile, reinterpret_cast<const uint8_t*>(bytes.constData()),
                   size_t(bytes.size()));
}

}  // namespace platform
