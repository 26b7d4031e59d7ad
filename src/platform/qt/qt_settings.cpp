// The player's own settings: one small INI file of the game's own (data/settings.ini, beside
// the saves), read once at start and written whenever the player changes a choice. Every value
// is checked here, so a damaged value gives its default and keeps the others.
#include <QFile>
#include <QHash>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/qt/qt_internal.h"

namespace platform::qt {
namespace {

using Values = QHash<QByteArray, QByteArray>;  // "section/key" -> value, as the file spells them

PlayerSettings gSettings;
void (*gTellSettingsFailure)(const std::string&) = nullptr;
bool gToldSettingsFailure = false;  // the player hears of it once a run

// A value read as text: anything but the exact words "true" / "false" is not a choice.
bool ReadBool(const Values& ini, const char* key, bool fallback) {
  const QByteArray v = ini.value(key);
  if (v == "true") return true;
  if (v == "false") return false;
  return fallback;
}

// A volume: one of the percentages offered (0, 10, ... 100), else the full volume.
int ReadVolume(const Values& ini, const char* key) {
  const QByteArray v = ini.value(key);
  for (int percent = 0; percent <= 100; percent += kVolumeStep)
    if (v == QByteArray::number(percent)) return percent;
  return 100;
}

int ReadScale(const Values& ini) {
  const QByteArray v = ini.value(kSettingsScaleKey);
  for (int percent : {0, 100, 150, 200, 300})
    if (v == QByteArray::number(percent)) return percent;
  return 0;
}

// The language chosen: "ja" 1, "en" 2; anything else is no choice (0).
int ReadLanguage(const Values& ini) {
  const QByteArray v = ini.value(kSettingsLanguageKey);
  return v == "ja" ? 1 : v == "en" ? 2 : 0;
}

// The file's lines: "[section]" opens a section, "key = value" gives a value in it; anything
// else (comments, damage) is passed over. The file is read here and not through QSettings,
// whose cache of parsed files can hand back the old contents of a file rewritten within the
// same few milliseconds at the same size (language=ja and language=en).
Values ReadValues(const QByteArray& text) {
  Values values;
  QByteArray section;
  for (const QByteArray& raw : text.split('\n')) {
    const QByteArray line = raw.trimmed();
    if (line.startsWith('[') && line.endsWith(']')) {
      section = line.mid(1, line.size() - 2).trimmed();
    } else if (const qsizetype eq = line.indexOf('='); eq > 0) {
      values.insert(section + '/' + line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
  }
  return values;
}

}  // namespace

PlayerSettings ReadSettingsFile(const QString& path) {
  PlayerSettings s;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return s;
  // Ours is a few hundred bytes: a file far larger is not a settings file of ours.
  constexpr qint64 kMostBytes = 1 << 20;
  const QByteArray text = file.read(kMostBytes + 1);
  if (text.size() > kMostBytes) return s;
  const Values ini = ReadValues(text);
  s.scalePercent = ReadScale(ini);
  s.fullScreen = ReadBool(ini, kSettingsFullScreenKey, false);
  s.threatView = ReadBool(ini, kSettingsThreatViewKey, false);
  s.padSwapButtons = ReadBool(ini, kSettingsPadSwapKey, false);
  s.musicVolume = ReadVolume(ini, kSettingsMusicVolumeKey);
  s.effectsVolume = ReadVolume(ini, kSettingsEffectsVolumeKey);
  s.fastEnemyPhase = ReadBool(ini, kSettingsFastEnemyPhaseKey, false);
  s.colourVisionMarks = ReadBool(ini, kSettingsColourVisionKey, false);
  s.language = ReadLanguage(ini);
  return s;
}

QByteArray FormatSettings(const PlayerSettings& s) {
  // Formatted here, in memory, the way QSettings writes its INI files (a section per group), so
  // that a write needs no scratch file; the caller writes the bytes through the game's own
  // checked writer, so a full disk can never leave a half-written settings file.
  const auto onOff = [](bool on) { return QByteArray(on ? "true" : "false"); };
  std::vector<std::pair<const char*, QByteArray>> values = {{kSettingsFullScreenKey, onOff(s.fullScreen)}};
  // No choice yet leaves the key out, so the desktop's language still holds.
  if (s.language == 1 || s.language == 2) values.emplace_back(kSettingsLanguageKey, s.language == 1 ? "ja" : "en");
  values.emplace_back(kSettingsScaleKey, QByteArray::number(s.scalePercent));
  values.emplace_back(kSettingsThreatViewKey, onOff(s.threatView));
  values.emplace_back(kSettingsColourVisionKey, onOff(s.colourVisionMarks));
  values.emplace_back(kSettingsPadSwapKey, onOff(s.padSwapButtons));
  values.emplace_back(kSettingsFastEnemyPhaseKey, onOff(s.fastEnemyPhase));
  values.emplace_back(kSettingsEffectsVolumeKey, QByteArray::number(s.effectsVolume));
  values.emplace_back(kSettingsMusicVolumeKey, QByteArray::number(s.musicVolume));
  QByteArray text, section;
  for (const auto& [key, value] : values) {
    const QByteArray k(key);
    const qsizetype slash = k.indexOf('/');
    if (k.left(slash) != section) {
      section = k.left(slash);
      text += (text.isEmpty() ? "[" : "\n[") + section + "]\n";
    }
    text += k.mid(slash + 1) + '=' + value + '\n';
  }
  return text;
}

void SetSettingsFailureNotice(void (*tell)(const std::string& text)) { gTellSettingsFailure = tell; }

// The choice holds for this run all the same: the game goes on with it.
void SettingsNotWritten() {
  QString path;
  ProgramPath(kSettingsFile, path);
  std::fprintf(stderr, "tarvane: the settings could not be written to %s; they hold until the game ends\n",
               QFile::encodeName(path).constData());
  if (gToldSettingsFailure || gTellSettingsFailure == nullptr) return;
  gToldSettingsFailure = true;
  gTellSettingsFailure(N_("設定をファイルに書き込めませんでした。\n変えた設定はゲームを終えるまで使われます。"));
}

void LoadSettings() {
  QString path;
  gSettings = ProgramPath(kSettingsFile, path) ? ReadSettingsFile(path) : PlayerSettings{};
  ApplyVolumes(gSettings);
}

}  // namespace platform::qt

namespace platform {

const PlayerSettings& Settings() { return qt::gSettings; }

bool SetSettings(const PlayerSettings& s) {
  qt::gSettings = s;
  qt::ApplyVolumes(s);
  const QByteArray bytes = qt::FormatSettings(s);
  if (WriteFile(qt::kSettingsFile, reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())))
    return true;
  qt::SettingsNotWritten();
  return false;
}

}  // namespace platform
