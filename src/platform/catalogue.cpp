// The language shown and its catalogue. Shared by both platforms: the catalogue is a file of
// the game's like any other, read through ReadFile.
#include "platform/platform.h"
#include "platform/catalogue.h"

#include <vector>

namespace platform {
namespace {

constexpr uint32_t kMagic = 0x950412DE;
constexpr size_t kMaxCatalogueBytes = 4u << 20;  // ours is well under 100 KiB

Language gLanguage = Language::Japanese;
// The English catalogue, read once: switching back and forth keeps every translated text alive,
// so a pointer Translate gave stays valid.
Catalogue gEnglish;
bool gEnglishRead = false;

uint32_t Word(const uint8_t* p, bool swapped) {
  const uint32_t le = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  const uint32_t be = uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 24;
  return swapped ? be : le;
}

}  // namespace

bool ParseCatalogue(const uint8_t* bytes, size_t size, Catalogue& out) {
  out.clear();
  if (size < 28) return false;
  const bool swapped = Word(bytes, false) != kMagic;
  if (Word(bytes, swapped) != kMagic) return false;
  const uint64_t count = Word(bytes + 8, swapped);
  const uint64_t ids = Word(bytes + 12, swapped), texts = Word(bytes + 16, swapped);
  if (ids + count * 8 > size || texts + count * 8 > size) return false;
  // A string of the file: its length and offset from a table, its NUL inside the file.
  auto text = [&](uint64_t table, uint64_t i, std::string& s) {
    const uint64_t length = Word(bytes + table + 8 * i, swapped);
    const uint64_t at = Word(bytes + table + 8 * i + 4, swapped);
    if (at + length >= size || bytes[at + length] != 0) return false;
    s.assign(reinterpret_cast<const char*>(bytes + at), size_t(length));
    return true;
  };
  for (uint64_t i = 0; i < count; ++i) {
    std::string id, translated;
    if (!text(ids, i, id) || !text(texts, i, translated)) {
      out.clear();
      return false;
    }
    if (!id.empty() && !translated.empty()) out.emplace(std::move(id), std::move(translated));
  }
  return true;
}

const char* CatalogueFile(Language l) { return l == Language::English ? "locale/en.mo" : ""; }

void ForgetCatalogues() {
  gLanguage = Language::Japanese;
  gEnglish.clear();
  gEnglishRead = false;
}

Language CurrentLanguage() { return gLanguage; }

bool UseLanguage(Language l) {
  if (l == Language::English && !gEnglishRead) {
    size_t length = 0;
    uint8_t probe[1];
    if (ReadFile(CatalogueFile(l), probe, 1, &length) && length > 0 && length <= kMaxCatalogueBytes) {
      std::vector<uint8_t> bytes(length);
      gEnglishRead = ReadFile(CatalogueFile(l), bytes.data(), bytes.size()) &&
                     ParseCatalogue(bytes.data(), bytes.size(), gEnglish) && !gEnglish.empty();
    }
  }
  gLanguage = l == Language::English && gEnglishRead ? l : Language::Japanese;
  return gLanguage == l;
}

const char* Translate(const char* japanese, const char* context) {
  if (gLanguage == Language::Japanese || !japanese) return japanese;
  // A .mo file keys an entry with a context as the context, EOT, the id.
  const auto it = gEnglish.find(context ? std::string(context) + '\x04' + japanese : std::string(japanese));
  return it == gEnglish.end() ? japanese : it->second.c_str();
}

}  // namespace platform
