// The four save slots, the quick-save file save0.sav and the penalty record. A save file is
// 10555 bytes with no header: the map layers, the two penalty counters, the unit table, then
// the scalars and options. Files are written whole and atomically, so a crash in the middle
// of a save leaves the previous file as it was.
#include "data/saves.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/state.h"
#include "core/text.h"
#include "data/save_check.h"
#include "platform/platform.h"

namespace {

constexpr size_t kPenaltyAt = 4608;

std::string SaveFileName(int slot) { return "data/save" + std::to_string(slot) + ".sav"; }

// Walks the fields of the file in order, copying either into the buffer (save) or out of it
// (load), so that the two directions can never disagree about the layout.
struct FieldCursor {
  uint8_t* buf;
  bool toFile;
  size_t at;
};

void Field(FieldCursor& c, void* value, size_t size) {
  if (c.toFile) std::memcpy(c.buf + c.at, value, size);
  else std::memcpy(value, c.buf + c.at, size);
  c.at += size;
}

// int16 values are stored little-endian whatever the machine.
void Field16(FieldCursor& c, int16_t& value) {
  if (c.toFile) {
    c.buf[c.at] = uint8_t(uint16_t(value) & 255);
    c.buf[c.at + 1] = uint8_t(uint16_t(value) >> 8);
  } else {
    value = int16_t(uint16_t(c.buf[c.at] | (c.buf[c.at + 1] << 8)));
  }
  c.at += 2;
}

void TransferState(uint8_t* buf, bool toFile) {
  FieldCursor f{buf, toFile, 0};
  Field(f, MapLayers, sizeof MapLayers);
  Field(f, &PenaltyCount1, 1);
  Field(f, &PenaltyCount2, 1);
  Field(f, &UnitTable[1], sizeof(UnitRecord) * kUnitCount);
  Field(f, &Chapter, 1);
  Field16(f, Turn);
  Field(f, KeyBindings, sizeof KeyBindings);
  Field(f, &OptSound, 1);
  Field(f, &OptMusic, 1);
  Field(f, &OptAutoCursor, 1);
  Field(f, &OptMouse, 1);
  Field(f, &OptSmoothMap, 1);
  Field(f, &RangeMarkStyle, 1);
  Field(f, &ColorScheme, 1);
  Field16(f, PastTurns);
  Field(f, &EasyMode, 1);
  Field(f, &OptStory, 1);
  Field(f, &OptQuickEnemy, 1);
  Field(f, &OptMosaic, 1);
  Field(f, ReservedBytes, sizeof ReservedBytes);
  Field(f, EventFlags, sizeof EventFlags);
}

}  // namespace

namespace {

bool gChapterChanging;  // from a chapter's clear until the next map is in the player's hands

// A state the game cannot go on from: the leader has fallen (or the game-over screen stands),
// or the chapter is changing (the old map under the next chapter's number, the ending).
bool StateCanBeSaved() {
  return GameOver == 0 && !gChapterChanging && UnitTable[1].Side == 1 && UnitOnMap(1);
}
}  // namespace

void SetChapterChanging(bool changing) { gChapterChanging = changing; }
bool ChapterChanging() { return gChapterChanging; }

SaveResult WriteSaveFile() {
  if (!StateCanBeSaved()) return SaveResult::Refused;
  uint8_t buf[kSaveSize];
  TransferState(buf, true);
  StandUnitsOnTheirCells(buf);
  // The writer holds itself to the rules the load holds a file to: an image that breaks one
  // is a fault of ours, and writing it would replace a good file with one that cannot be read.
  const std::string fault = SaveFileFault(buf, kSaveSize);
  if (!fault.empty()) {
    std::fprintf(stderr, "tarvane: %s not written, the image breaks a rule of the saves: %s\n",
                 SaveFileName(SaveSlot).c_str(), fault.c_str());
    return SaveResult::Broken;
  }
  return platform::WriteFile(SaveFileName(SaveSlot), buf, kSaveSize) ? SaveResult::Written : SaveResult::Failed;
}

std::string SlotName(int slot) {
  static const char* const kNames[5] = {N_("少し前の記録"), N_("データ１"), N_("データ２"),
                                         N_("データ３"), N_("データ４")};
  return slot >= 0 && slot <= 4 ? Tr(kNames[slot]) : "";
}

SlotSummary ReadSlotSummary(int slot) {
  constexpr size_t kChapterAt = 10468, kTurnAt = 10469, kEasyModeAt = 10488;
  uint8_t buf[kSaveSize];
  size_t length = 0;
  SlotSummary s;
  platform::ReadFile(SaveFileName(slot), buf, kSaveSize, &length);
  s.fault = SaveFileFault(buf, length);
  if (!s.fault.empty()) return s;
  s.chapter = buf[kChapterAt];
  s.turn = int16_t(uint16_t(buf[kTurnAt] | (buf[kTurnAt + 1] << 8)));
  s.easy = buf[kEasyModeAt];
  return s;
}

bool ReadSaveFile(std::string* fault) {
  uint8_t buf[kSaveSize];
  size_t length = 0;
  if (!platform::ReadFile(SaveFileName(SaveSlot), buf, kSaveSize, &length)) return false;
  // Only a file that holds every rule of the saves replaces the state, and then wholly.
  const std::string broken = SaveFileFault(buf, length);
  if (!broken.empty()) {
    if (fault) *fault = broken;
    return false;
  }
  StandUnitsOnTheirCells(buf);
  TransferState(buf, false);
  UnitTable[kPlaceholderUnit].Side = 0;  // the empty-cell placeholder must never count as a unit
  return true;
}

uint32_t GamesLoaded;

// The counters go straight into the slot file and the quick-save, so that stepping back or
// reloading never undoes a counted defeat. A file that does not exist yet is left uncreated.
void RecordPenalty(uint8_t kind) {
  if (kind == 1 && PenaltyCount1 < 255) ++PenaltyCount1;
  if (kind == 2 && PenaltyCount2 < 255) ++PenaltyCount2;
  const uint8_t counts[2] = {PenaltyCount1, PenaltyCount2};
  platform::PatchFile(SaveFileName(SaveSlot), kPenaltyAt, counts, 2);
  platform::PatchFile(SaveFileName(0), kPenaltyAt, counts, 2);
}

void ResetDataState() { gChapterChanging = false; }
