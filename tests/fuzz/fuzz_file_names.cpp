// Fuzz target, parse only: the file-name rules of the real file layer. Header byte: bit 0 an
// installed game (program and player folders apart) instead of a portable folder. The rest is
// a name as the game might give it. Whatever the name, the path it maps to lies inside one of
// the game's folders.
#include <QDir>
#include <QString>

#include "fuzz/fuzz_input.h"
#include "platform/qt/qt_internal.h"

namespace {
const QString kProgram = QStringLiteral("/fuzz/program"), kPlayer = QStringLiteral("/fuzz/player");

bool Inside(const QString& path, const QString& folder) {
  const QString clean = QDir::cleanPath(path);
  return clean.startsWith(folder + QLatin1Char('/')) && clean.size() > folder.size() + 1;
}
}  // namespace

int FuzzOne(const uint8_t* data, size_t size) {
  const bool installed = size > 0 && (data[0] & 1) != 0;
  platform::qt::SetGameFolders({kProgram, installed ? kPlayer : kProgram, !installed});
  const std::string name = size > 0 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : std::string();
  QString path;
  if (!platform::qt::ProgramPath(name, path)) return 0;
  if (!Inside(path, kProgram) && !(installed && Inside(path, kPlayer)))
    fuzz::Fail("the name \"" + name + "\" maps outside the game's folders: " + path.toStdString());
  if (path.contains(QChar(0))) fuzz::Fail("a mapped path holds a NUL");
  return 0;
}

std::vector<fuzz::Bytes> ShippedInputs() {
  std::vector<fuzz::Bytes> inputs;
  for (const char* name : {"data/item.ite", "data/save1.sav", "data/settings.ini", "tarvane.lock", "wav/決定.wav",
                           "BGM1.mid", "Help.html", "../x", "data\\..\\..\\x", "/etc/passwd", "data//./save0.sav"})
    for (uint8_t installed = 0; installed <= 1; ++installed) {
      fuzz::Bytes in{installed};
      in.insert(in.end(), name, name + std::char_traits<char>::length(name));
      inputs.push_back(in);
    }
  return inputs;
}
