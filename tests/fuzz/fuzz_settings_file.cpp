// Fuzz target, parse only: the reader of the player's settings file. Whatever the file holds,
// every setting read is one of its allowed values.
#include <QFile>
#include <QTemporaryDir>

#include "fuzz/fuzz_input.h"
#include "platform/qt/qt_internal.h"

int FuzzOne(const uint8_t* data, size_t size) {
  static QTemporaryDir dir;
  static int n = 0;
  // QSettings keeps files it has read; each input gets a name of its own among a few.
  const QString path = dir.filePath(QStringLiteral("settings%1.ini").arg(n++ % 64));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fuzz::Fail("no scratch file");
    f.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  const platform::PlayerSettings s = platform::qt::ReadSettingsFile(path);
  const int scale = s.scalePercent;
  if (scale != 0 && scale != 100 && scale != 150 && scale != 200 && scale != 300) fuzz::Fail("a scale not offered");
  for (int volume : {s.musicVolume, s.effectsVolume})
    if (volume < 0 || volume > 100 || volume % platform::kVolumeStep != 0) fuzz::Fail("a volume not offered");
  return 0;
}

std::vector<fuzz::Bytes> ShippedInputs() {
  std::vector<fuzz::Bytes> inputs;
  for (const char* text : {"[display]\nscale=150\nfullscreen=true\nthreatview=false\n[gamepad]\nswapconfirmcancel=true\n",
                           "[display]\nscale=250\n",
                           "[sound]\nmusicvolume=70\neffectsvolume=5\n", ""})
    inputs.emplace_back(text, text + std::char_traits<char>::length(text));
  return inputs;
}
