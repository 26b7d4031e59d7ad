// Fuzz target, parse only: the bytes of a save file as they are, through the check of the saves
// and the reading steps of the load. The two must agree (a file is loaded exactly when the
// check finds nothing, and refused with the check's reason), and a loaded file saves again as
// the same bytes but for the placeholder's side and a unit missing from its cell, which the
// load stands on it again. No drawing and no play.
#include <cstddef>

#include "chapter/saving.h"
#include "core/state.h"
#include "data/save_check.h"
#include "data/saves.h"
#include "fuzz/fuzz_input.h"
#include "platform/headless/headless.h"

namespace {
constexpr size_t kPlaceholderSideAt = 4610 + sizeof(UnitRecord) * (kPlaceholderUnit - 1) + offsetof(UnitRecord, Side);
}

int FuzzOne(const uint8_t* data, size_t size) {
  const fuzz::Bytes file(data, data + size);
  const std::string fault = SaveFileFault(data, size);
  headless::PutFile("data/save1.sav", file);
  SaveSlot = 1;
  std::string why;
  const bool loaded = ReadSaveFile(&why);
  if (loaded != fault.empty() || why != fault) fuzz::Fail("the load and the check of the saves disagree");
  if (!loaded) return 0;
  QuickSave();
  const fuzz::Bytes again = headless::GetFile("data/save0.sav");
  fuzz::Bytes stood = file;  // a unit missing from its cell stands on it again
  StandUnitsOnTheirCells(stood.data());
  for (size_t i = 0; i < size; ++i)
    if (again[i] != stood[i] && i != kPlaceholderSideAt)
      fuzz::Fail("a loaded save saves differently at byte " + std::to_string(i));
  return 0;
}

std::vector<fuzz::Bytes> ShippedInputs() { return fuzz::ChapterStartSaves(); }
