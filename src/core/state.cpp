/*
 * Holds the storage of the shared game tables and scalars, which other code reads and writes
 * directly, with a few functions over them. ResetCoreState restores the start-up values and calls
 * the key-press, pace and neighbour resets, whose variables live elsewhere. Until it has run,
 * FramePeriod and MoveStepMs are zero, not 100 and 30. A new global needs its own line there, or
 * it keeps its old value through a reset.
 */
#include "core/state.h"

#include <cstring>

#include "core/neighbours.h"
#include "core/pace.h"
#include "core/presses.h"

uint8_t MapLayers[kMapSize][kMapSize][2];
UnitRecord UnitTable[kUnitCount + 1];
ItemRecord ItemTable[kItemCount + 1];
MapCell MapGrid[kMapSize][kMapSize];
uint8_t KeyBindings[8];
int16_t DirDx[12];
int16_t DirDy[12];

uint8_t Chapter;
int16_t Turn;
int16_t PastTurns;
uint8_t EasyMode;
uint8_t PenaltyCount1;
uint8_t PenaltyCount2;
uint8_t OptSound;
uint8_t OptMusic;
uint8_t OptAutoCursor;
uint8_t OptMouse;
uint8_t OptSmoothMap;
uint8_t OptStory;
uint8_t OptQuickEnemy;
uint8_t OptMosaic;
uint8_t RangeMarkStyle;
uint8_t ColorScheme;
uint8_t ReservedBytes[12];
uint8_t EventFlags[51];

uint8_t SaveSlot;
uint8_t NewGameMode;
int16_t CursorPx, CursorPy;
int16_t ScrollPx, ScrollPy;
int16_t DrawnScrollPx, DrawnScrollPy;
uint8_t FramePeriod;
uint8_t MoveStepMs;
int16_t SelectedUnit;
int16_t TargetUnit;
int16_t ShowRange;
int16_t UiFlags[10];
uint8_t MenuCursor;
uint8_t PanelDrawn;
uint8_t NextUnitStart;
int16_t StayFlag;
int16_t RangeStick;
int16_t PathX[101];
int16_t PathY[101];
int16_t PathStep;
uint8_t SearchRadius;
int16_t EnemyPhase;
int16_t CombatOver;
uint8_t GameOver;
int32_t FpsFrames, FpsNextTick;
uint8_t KeyState[256];
int32_t TextRect[4];

void FillDirectionOffsets() {
  // The two arrays pair by index: entry 5 is (-1, -1), one cell left and one up. The adjacent
  // cells must stay in the first four places, because ScanNeighbours recognises them by i < 4.
  static const int16_t kDx[12] = {-1, 0, 1, 0, -2, -1, 0, 1, 2, 1, 0, -1};
  static const int16_t kDy[12] = {0, -1, 0, 1, 0, -1, -2, -1, 0, 1, 2, 1};
  std::memcpy(DirDx, kDx, sizeof DirDx);
  std::memcpy(DirDy, kDy, sizeof DirDy);
}

// A valid kind gives a reference into ItemTable itself, so later changes to the table show through
// it; 0 or 102 gives the shared zero record.
const ItemRecord& ItemOf(int kind) {
  static const ItemRecord kNone{};
  return ValidItem(kind) ? ItemTable[kind] : kNone;
}

void ResetCoreState() {
  std::memset(MapLayers, 0, sizeof MapLayers);
  std::memset(UnitTable, 0, sizeof UnitTable);
  std::memset(ItemTable, 0, sizeof ItemTable);
  std::memset(MapGrid, 0, sizeof MapGrid);
  std::memset(KeyBindings, 0, sizeof KeyBindings);
  FillDirectionOffsets();

  Chapter = 0; Turn = 0; PastTurns = 0; EasyMode = 0;
  PenaltyCount1 = 0; PenaltyCount2 = 0;
  OptSound = OptMusic = OptAutoCursor = OptMouse = OptSmoothMap = 0;
  OptStory = OptQuickEnemy = OptMosaic = 0;
  RangeMarkStyle = 0; ColorScheme = 0;
  std::memset(ReservedBytes, 0, sizeof ReservedBytes);
  std::memset(EventFlags, 0, sizeof EventFlags);

  SaveSlot = 0; NewGameMode = 0;
  CursorPx = CursorPy = ScrollPx = ScrollPy = DrawnScrollPx = DrawnScrollPy = 0;
  FramePeriod = 100;
  MoveStepMs = 30;
  SelectedUnit = TargetUnit = 0;
  ShowRange = 0;
  std::memset(UiFlags, 0, sizeof UiFlags);
  MenuCursor = 0; PanelDrawn = 0; NextUnitStart = 0; StayFlag = 0; RangeStick = 0;
  std::memset(PathX, 0, sizeof PathX);
  std::memset(PathY, 0, sizeof PathY);
  PathStep = 0;
  SearchRadius = 0;
  EnemyPhase = 0; CombatOver = 0; GameOver = 0;
  FpsFrames = FpsNextTick = 0;
  std::memset(KeyState, 0, sizeof KeyState);
  // Zeroing KeyState alone would leave a key recorded as held, and its next press could pass for
  // the old one.
  ForgetKeyPresses();
  ResetPace();
  ResetNeighbours();
  std::memset(TextRect, 0, sizeof TextRect);
}

// Starting at UiCommandMenu (1) leaves out an open map menu at index 0. Only -1 counts as open,
// not any nonzero value.
bool AnyUiOpen(UiState first) {
  for (int i = first; i < 10; ++i)
    if (UiFlags[i] == -1) return true;
  return false;
}
