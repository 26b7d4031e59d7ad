// Fuzz target, parse only: the title's summary of a slot, from whatever bytes the slot's file
// holds. A file the load would refuse is summarised as unreadable with the same reason; every
// other summary is one a game can have (no "255章" or "-1ターン目").
#include "data/save_check.h"
#include "data/saves.h"
#include "fuzz/fuzz_input.h"
#include "platform/headless/headless.h"

int FuzzOne(const uint8_t* data, size_t size) {
  headless::PutFile("data/save2.sav", fuzz::Bytes(data, data + size));
  const SlotSummary s = ReadSlotSummary(2);
  if (s.fault != SaveFileFault(data, size)) fuzz::Fail("the summary and the check of the saves disagree");
  if (s.fault.empty() && (s.chapter < 1 || s.chapter > 5 || s.turn < 1 || s.easy > 1))
    fuzz::Fail("a summary no game can have: chapter " + std::to_string(s.chapter) + " turn " + std::to_string(s.turn));
  return 0;
}

std::vector<fuzz::Bytes> ShippedInputs() { return fuzz::ChapterStartSaves(); }
