#include "fuzz/fuzz_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "chapter/saving.h"
#include "combat/panels.h"
#include "core/state.h"
#include "data/gamedata.h"
#include "data/save_check.h"
#include "display/camera.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "display/wholemap.h"
#include "enemy/enemy_ai.h"
#include "game/reset.h"
#include "platform/headless/headless.h"
#include "player/controller.h"
#include "player/movement.h"

namespace fuzz {

namespace {

constexpr int kF3 = 114;
constexpr int kViewCellsX = 18, kViewCellsY = 16;

// Puts the camera and the cursor so that the cursor stands on cell (x, y) of the map, as
// scrolling would.
void PointAt(int x, int y) {
  auto place = [](int cell, int viewCells, int16_t& scroll, int16_t& cursor) {
    int first = std::clamp(cell - viewCells / 2, 0, kMapSize - viewCells);
    scroll = int16_t(32 * first);
    cursor = int16_t(32 * (cell - first));
  };
  place(x, kViewCellsX, ScrollPx, CursorPx);
  place(y, kViewCellsY, ScrollPy, CursorPy);
}

}  // namespace

const Bytes& ShippedFile(const std::string& name) {
  static std::map<std::string, Bytes> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  std::ifstream in(std::string(TARVANE_OUT_DIR "/") + name, std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return cache.emplace(name, std::move(bytes)).first->second;
}

void ApplyPatches(const uint8_t* data, size_t size, Bytes* files[], size_t n) {
  size_t at = 0;
  while (at < size) {
    const uint8_t selector = data[at++];
    Bytes& file = *files[(selector & 0x7f) % n];
    if (selector >= 0x80) {
      file.assign(data + at, data + size);
      return;
    }
    if (at + 3 > size) return;
    const size_t offset = size_t(data[at] | (data[at + 1] << 8));
    const size_t count = data[at + 2];
    at += 3;
    for (size_t i = 0; i < count && at < size && !file.empty(); ++i)
      file[(offset + i) % file.size()] = data[at++];
  }
}

void ResetForInput() {
  headless::Reset();
  ResetGameState();
  // The check of the saves holds a file to its chapter's map as shipped.
  for (int chapter = 1; chapter <= 5; ++chapter) {
    const std::string map = "data/map" + std::to_string(chapter) + ".map";
    headless::PutFile(map, ShippedFile(map));
  }
  const uint8_t keys[8] = {37, 38, 39, 40, 88, 90, 65, 83};
  std::copy(std::begin(keys), std::end(keys), KeyBindings);
  SaveSlot = 1;
}

const Bytes& ChapterStartSave(int chapter, bool easy) {
  static std::map<int, Bytes> cache;
  const int key = chapter * 2 + (easy ? 1 : 0);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  ResetForInput();
  for (const char* name : {"data/item.ite", "data/unit.uni", "data/unit2.uni"})
    headless::PutFile(name, ShippedFile(name));
  LoadItemTable();
  LoadRoster(easy ? 1 : 0);
  if (chapter > 1)
    for (int u = 1; u <= kUnitCount; ++u) UnitTable[u].X = UnitTable[u].Y = kOffMap;
  LoadMap(chapter);
  Chapter = uint8_t(chapter);
  Turn = 1;
  PastTurns = int16_t(chapter - 1);
  const uint8_t newGameKeys[8] = {37, 38, 39, 40, 88, 90, 65, 83};
  std::copy(std::begin(newGameKeys), std::end(newGameKeys), KeyBindings);
  BuildMapGrid();
  QuickSave();
  const Bytes base = headless::GetFile("data/save0.sav");
  const std::string fault = SaveFileFault(base.data(), base.size());
  if (!fault.empty()) Fail("the base save of chapter " + std::to_string(chapter) + " breaks a rule: " + fault);
  return cache.emplace(key, base).first->second;
}

std::vector<Bytes> ChapterStartSaves() {
  std::vector<Bytes> inputs;
  for (bool easy : {false, true})
    for (int chapter = 1; chapter <= 5; ++chapter) inputs.push_back(ChapterStartSave(chapter, easy));
  ResetForInput();
  return inputs;
}

void StartMainWindow() {
  BuildMapGrid();
  if (OptAutoCursor == 1) CentreOnUnit(1);
  ApplyColorScheme();
  BuildMapImage();
  RedrawMap();
}

void PlayLoadedState() {
  // The panels on the leader's cell, on the first unit in scan order and on the far corner.
  int cells[3][2] = {{UnitTable[1].X, UnitTable[1].Y}, {0, 0}, {kMapSize - 1, kMapSize - 1}};
  for (int i = 0; i < kMapSize * kMapSize; ++i)
    if (UnitAt(i % kMapSize, i / kMapSize) != 0) {
      cells[1][0] = i % kMapSize, cells[1][1] = i / kMapSize;
      break;
    }
  for (int i = 0; i < 3; ++i) {
    if (!OnMap(cells[i][0], cells[i][1])) continue;  // a leader off the map has no cell
    PointAt(cells[i][0], cells[i][1]);
    RedrawMap();
    PanelDrawn = 0;
    ShowTerrainInfo();
    ShowUnitStatus();
  }

  Mzen_Click();
  SetMapControls(2, -1);

  // The leader's range as the controller floods it on selection, a frame with its marks,
  // then the marks go again.
  const UnitRecord& leader = UnitTable[1];
  ShowMoveRange(leader);
  ShowRange = -1;
  RedrawMap();
  ShowRange = 0;
  RedrawMap();

  // One enemy phase on the virtual clock; F3 held makes a game-over screen return at once.
  OptQuickEnemy = 1;
  headless::SetKeyDown(kF3, true);
  EnemyPhase = -1;
  RunEnemyPhase();
  EnemyPhase = 0;
  headless::SetKeyDown(kF3, false);
}

}  // namespace fuzz
