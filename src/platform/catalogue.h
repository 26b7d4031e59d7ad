// The translation catalogue behind platform::Translate: a compiled GNU gettext catalogue (.mo,
// as msgfmt writes it from po/en.po at build time) read into a table from message id to text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/platform.h"

namespace platform {

using Catalogue = std::unordered_map<std::string, std::string>;

// Reads the bytes of a .mo file (either byte order). Every entry but the header (the empty id)
// lands in `out`; an entry with an empty text is left out, so its id shows instead. False, and
// `out` empty, when the bytes are no catalogue or any table or text reaches past their end.
bool ParseCatalogue(const uint8_t* bytes, size_t size, Catalogue& out);

// Where the catalogue of a language lies among the game's files ("" for Japanese, which is the
// source and has none).
const char* CatalogueFile(Language l);

// Drops the catalogues read so far, so that the next UseLanguage reads its file again (the
// headless platform's reset: a test may change the files). Japanese is shown meanwhile.
void ForgetCatalogues();

}  // namespace platform
