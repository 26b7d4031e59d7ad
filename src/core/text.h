// The game's texts in the player's language. Every text a player reads is written here in
// Japanese, which is its message id in the catalogue (po/en.po): scripts/update-po.sh finds
// the texts by these markers. A Japanese game gets every text back byte for byte.
#pragma once
#include <initializer_list>
#include <string>

#include "platform/platform.h"

// A text shown as it stands.
inline const char* Tr(const char* japanese) { return platform::Translate(japanese); }
// The same for a text made at run time (a copy, since the text itself may be a temporary).
inline std::string Tr(const std::string& japanese) { return platform::Translate(japanese.c_str()); }
// A text whose Japanese means another thing elsewhere, told apart by its context.
inline const char* TrIn(const char* context, const char* japanese) { return platform::Translate(japanese, context); }

// A text the game composes: the catalogue's form of `japanese`, in which each %s or %d takes
// the next of `args` (or %1$s, %2$d ... the one numbered, so that a language may reorder
// them) and %% is a per cent sign. A directive without its argument is left out.
std::string TrFormat(const char* japanese, std::initializer_list<std::string> args);
