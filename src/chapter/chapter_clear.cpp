// Clearing a chapter: the clear text, a wipe of the map view, the turns booked, the music
// switched, the story, then the next map revealed with its title and written to the
// quick-save. After the fifth chapter the ending follows instead of a map.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "audio/audio.h"
#include "chapter/chapter.h"
#include "chapter/saving.h"
#include "core/random.h"
#include "core/state.h"
#include "core/text.h"
#include "data/gamedata.h"
#include "data/saves.h"
#include "display/camera.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "platform/surface.h"

using platform::Surf;

namespace {

constexpr int kViewW = 576;
constexpr int kTile = 60;  // the checkerboard's square

// The title shown when a chapter's map is revealed (chapter 1's belongs to the new game).
struct ChapterTitle {
  const char* text;
  int x;
};
constexpr ChapterTitle kTitles[6] = {
    {"", 0},
    {"", 0},
    {N_("２ 章 ラスター山脈"), 100},
    {N_("３ 章 スティア砦"), 140},
    {N_("４ 章 ラストリア平原"), 90},
    {N_("５ 章 ラルタ島解放"), 60},
};

// Enemies that search farther in a later chapter than their roster says.
struct BehaviourOverride {
  uint8_t chapter, first, last, aiMode;
};
constexpr BehaviourOverride kOverrides[] = {
    {3, 31, 39, 5},  // search radius 50
    {3, 40, 49, 4},  // search radius 25
    {4, 80, 89, 6},  // search radius 100
    {5, 40, 59, 6},  // search radius 100
};

// One draw after a fresh seed: the first of two variants when the whole part of 2r is 1.
bool FirstVariant() {
  Reseed();
  return int(Rnd() * 2) == 1;
}

void FillBlack(int x, int y, int size) {
  if (size > 0) platform::BoxFill(Surf::Picture1, x, y, x + size - 1, y + size - 1, 0);
}

void CopyFromMap(int x, int y, int size) {
  if (size > 0) platform::Blit(Surf::Picture1, x, y, size, size, Surf::PictureS, ScrollPx + x, ScrollPy + y);
}

// Black lines close in from the top and the bottom.
void WipeWithLines() {
  platform::SetPenWidth(Surf::Picture1, 2);
  for (int i = 0; i <= 512; i += 4) {
    platform::Line(Surf::Picture1, 0, i, kViewW, i, 0);
    platform::Line(Surf::Picture1, 0, 510 - i, kViewW, 510 - i, 0);
    platform::Refresh(Surf::Picture1);
    platform::SleepMs(5);
  }
  platform::SetPenWidth(Surf::Picture1, 1);
}

// Black squares grow from alternate corners of a 60-pixel checkerboard.
void WipeWithSquares() {
  for (int k = 0; k <= 30; ++k) {
    platform::Clear(Surf::Picture1);
    for (int x = 0; x <= 600; x += kTile)
      for (int y = 0; y <= 540; y += kTile) {
        if ((x / kTile + y / kTile) % 2 == 0) {
          CopyFromMap(x, y, kTile - k);
          FillBlack(x, y, k);
        } else {
          CopyFromMap(x + k, y + k, kTile - k);
          FillBlack(x + kTile - k, y + kTile - k, k);
        }
      }
    platform::Refresh(Surf::Picture1);
    platform::SleepMs(5);
  }
}

// Two-pixel strips of the new map from the top and from the bottom.
void RevealWithStrips() {
  for (int i = 0; i <= 512; i += 4) {
    platform::Blit(Surf::Picture1, 0, i, kViewW, 2, Surf::PictureS, ScrollPx, ScrollPy + i);
    platform::Blit(Surf::Picture1, 0, 574 - i, kViewW, 2, Surf::PictureS, ScrollPx, ScrollPy + 574 - i);
    platform::Refresh(Surf::Picture1);
    platform::SleepMs(5);
  }
}

// The new map grows out of alternate corners of the checkerboard.
void RevealWithSquares() {
  for (int k = 0; k <= 30; ++k) {
    platform::Blit(Surf::Picture1, 0, 0, kViewW, 512, Surf::PictureS, ScrollPx, ScrollPy);
    for (int x = 0; x <= 600; x += kTile)
      for (int y = 0; y <= 540; y += kTile) {
        if ((x / kTile + y / kTile) % 2 == 0) {
          FillBlack(x, y, kTile - k);
          CopyFromMap(x, y, k);
        } else {
          FillBlack(x + k, y + k, kTile - k);
          CopyFromMap(x + kTile - k, y + kTile - k, k);
        }
      }
    platform::Refresh(Surf::Picture1);
    platform::SleepMs(5);
  }
}

void ApplyBehaviourOverrides() {
  for (const BehaviourOverride& o : kOverrides) {
    if (o.chapter != Chapter) continue;
    for (int u = o.first; u <= o.last; ++u) UnitTable[u].AiMode = o.aiMode;
  }
}

void StartNextMap() {
  // Everyone is healed and taken off the map, the defeated too: the new map decides who
  // takes part in the chapter.
  for (int u = 1; u <= kUnitCount; ++u) {
    UnitRecord& r = UnitTable[u];
    r.Hp = r.MaxHp;
    r.Acted = 0;
    r.X = kOffMap;
    r.Y = kOffMap;
  }
  if (!LoadMap(Chapter)) EndForContentFault();  // the chapter cannot be played without its map
  BuildMapGrid();
  if (OptAutoCursor == 1) CentreOnUnit(1);
  DrawnScrollPx = ScrollPx;
  DrawnScrollPy = ScrollPy;
  BuildMapImage();
  ApplyBehaviourOverrides();
  if (FirstVariant()) RevealWithStrips();
  else RevealWithSquares();
  RedrawMap();
  if (Chapter < std::size(kTitles)) PrintOnMapView(kTitles[Chapter].x, 150, Tr(kTitles[Chapter].text));
  platform::Refresh(Surf::Picture1);
  platform::SleepMs(1000);
  SetMapControls(0, -1);
  SetChapterChanging(false);
  QuickSave();  // stepping back can no longer return into the chapter just cleared
}

}  // namespace

void ClearChapter() {
  // Until the next map stands, the state is no game to go on from (the old map under the next
  // chapter's number; the ending): the debug menu's save is refused meanwhile.
  SetChapterChanging(true);
  SetMapControls(0, 0);
  PrintOnMapView(180, 200, TrFormat("%d章　クリア", {std::to_string(Chapter)}));
  platform::Refresh(Surf::Picture1);
  platform::SleepMs(500);
  if (FirstVariant()) WipeWithLines();
  else WipeWithSquares();

  PastTurns = int16_t(std::min(PastTurns + Turn, int(INT16_MAX)));  // the count stops at its largest
  Turn = 1;
  Chapter = uint8_t(Chapter + 1);
  StartChapterMusic(Chapter);
  if (OptStory == 1) ShowStory();
  if (Chapter >= 6) PlayEnding();
  StartNextMap();
}
