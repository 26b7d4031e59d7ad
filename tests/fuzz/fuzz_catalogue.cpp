// Fuzz target, parse only: the translation catalogue (locale/en.mo), from whatever bytes the
// file holds. A catalogue read is read alike a second time, and every entry it gave is the
// text the game then shows for that id; a refused one leaves the game in Japanese.
#include "fuzz/fuzz_input.h"
#include "platform/catalogue.h"
#include "platform/headless/headless.h"

int FuzzOne(const uint8_t* data, size_t size) {
  platform::Catalogue first, second;
  const bool read = platform::ParseCatalogue(data, size, first);
  if (read != platform::ParseCatalogue(data, size, second) || first != second)
    fuzz::Fail("the same bytes read two ways");
  if (!read && !first.empty()) fuzz::Fail("a refused catalogue left entries behind");
  headless::Reset();
  headless::PutFile(platform::CatalogueFile(platform::Language::English), fuzz::Bytes(data, data + size));
  const bool shown = platform::UseLanguage(platform::Language::English);
  if (shown != (read && !first.empty())) fuzz::Fail("English shown from a catalogue that was refused, or not shown from one read");
  if (!shown && platform::CurrentLanguage() != platform::Language::Japanese) fuzz::Fail("no catalogue, yet not Japanese");
  for (const auto& [id, text] : first)
    if (id.find('\x04') == std::string::npos && text != platform::Translate(id.c_str()))
      fuzz::Fail("an entry read is not the text shown");
  headless::Reset();
  return 0;
}

std::vector<fuzz::Bytes> ShippedInputs() { return {fuzz::ShippedFile("locale/en.mo")}; }
