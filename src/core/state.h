// The whole game state: fixed global tables and scalars shared by every part of the game.
// Records that are file images (UnitRecord, ItemRecord, MapLayers) are byte-exact and are
// read and written as bytes; every index taken from a file is checked where it is used.
#pragma once
#include <cstdint>

#pragma pack(push, 1)

// One item slot of a unit: the item kind (0 = empty, else 1..101) and its uses left.
struct ItemSlot {
  uint8_t ItemKind;
  uint8_t ItemUses;
};

// One unit, player or enemy; the byte image of a roster record and of a save-file record.
struct UnitRecord {
  uint8_t NameId;   // name: string 100 + NameId
  uint8_t ClassId;  // class: string 300 + ClassId; player 0..9, enemy 100..109
  uint8_t Side;     // 1 player, 2 enemy, 0 no unit
  uint8_t Level;
  uint8_t Exp;
  uint8_t Move;
  uint8_t MaxHp;
  union {
    uint8_t HpGrowth;  // player units: HP growth rate
    uint8_t AiMode;    // enemy units: behaviour class of the enemy phase
  };
  uint8_t Hp;  // a defeated unit keeps its last value; X/Y 255 mark the defeat
  uint8_t Str, StrGrowth;
  uint8_t Mag, MagGrowth;
  uint8_t Skl, SklGrowth;
  uint8_t Spd, SpdGrowth;
  uint8_t Lck, LckGrowth;
  uint8_t Def, DefGrowth;
  uint8_t Res, ResGrowth;
  ItemSlot Items[7];        // slot 0 holds the equipped weapon
  uint8_t WeaponLevel[8];   // by ItemType - 1: 0 cannot use, 1 C, 2 B, 3 A
  uint8_t Acted;            // 1 = has acted this turn
  uint8_t X;                // 0..47, 255 = not on the map
  uint8_t Y;
  uint8_t Reserved[10];     // kept in the files, never read
};
static_assert(sizeof(UnitRecord) == 58, "UnitRecord is a 58-byte file record");

// One item kind; the byte image of an item.ite record.
struct ItemRecord {
  uint8_t ItemType;  // 1 sword .. 7 ice, 8 staff, other: not a weapon
  uint8_t ReqLevel;  // weapon level needed to wield it
  uint8_t Unused2;
  uint8_t Unused3;
  uint8_t Weight;
  uint8_t Might;
  uint8_t Hit;
  uint8_t Range;     // 1 adjacent, 2 distance 2, 12 both
  uint8_t MaxUses;   // 0 = unlimited
  uint8_t Crit;
  uint8_t AntiFlier; // 1 = attack doubled against fliers
  uint8_t Unused11;
};
static_assert(sizeof(ItemRecord) == 12, "ItemRecord is a 12-byte file record");

#pragma pack(pop)

// One cell of the derived map grid.
struct MapCell {
  uint8_t Terrain;   // tile number, copy of map layer 0
  uint8_t MoveCost;  // 1, 2, 3, 6, 7, 200 (fliers only) or 255 (nobody)
  int16_t StepDx;    // after a flood: step back toward the start; 0 on start and unreached cells
  int16_t StepDy;
  int16_t MoveLeft;  // movement points left on arrival by the cheapest path
};
static_assert(sizeof(MapCell) == 8, "MapCell is 8 bytes");

constexpr int kMapSize = 48;
constexpr int kUnitCount = 101;   // units 1..101; index 0 means none
constexpr int kItemCount = 101;   // item kinds 1..101; 0 means an empty slot
constexpr int kPlaceholderUnit = 20;  // stands for an empty neighbour cell, never on the map
constexpr uint8_t kOffMap = 255;

// Map layers: element (layer, x, y) is byte layer + 2x + 96y, the byte image of a map file.
// Indexed here as MapLayers[y][x][layer].
extern uint8_t MapLayers[kMapSize][kMapSize][2];
static_assert(sizeof(MapLayers) == 4608, "MapLayers is the 4608-byte map image");

extern UnitRecord UnitTable[kUnitCount + 1];  // units 1..101; [0] unused
extern ItemRecord ItemTable[kItemCount + 1];  // kinds 1..101; [0] unused
extern MapCell MapGrid[kMapSize][kMapSize];   // indexed [x][y]
extern uint8_t KeyBindings[8];                // Left, Up, Right, Down, Confirm, Cancel, Accelerate, Next
extern int16_t DirDx[12];                     // x offsets of the 12 cells around a cell, in search order
extern int16_t DirDy[12];                     // y offsets of the same cells
// Fills DirDx/DirDy: the neighbours left, up, right, down, then the eight cells at distance 2
// clockwise from two cells left. Every neighbour search uses this order.
void FillDirectionOffsets();

// Saved scalars.
extern uint8_t Chapter;             // current chapter 1..5
extern int16_t Turn;                // turn number within the chapter, from 1
extern int16_t PastTurns;           // turns of the chapters already cleared, added up
extern uint8_t EasyMode;            // 1 EASY (roster unit2.uni), 0 NORMAL (unit.uni)
extern uint8_t PenaltyCount1;       // player units defeated by enemy strikes, up to 255
extern uint8_t PenaltyCount2;       // enemies 40..89 defeated by player strikes, up to 255
extern uint8_t OptSound;            // 1 = sound effects on
extern uint8_t OptMusic;            // 1 = music on
extern uint8_t OptAutoCursor;       // 1 = the cursor jumps to unit 1 at each player phase and load
extern uint8_t OptMouse;            // 1 = the mouse plays the map
extern uint8_t OptSmoothMap;        // 1 = smooth scrolling
extern uint8_t OptStory;            // 1 = the story between chapters
extern uint8_t OptQuickEnemy;       // 1 = the quick display of the enemy phase
extern uint8_t OptMosaic;           // 1 = mosaic screen transitions
extern uint8_t RangeMarkStyle;      // 0..4, the style of the movement-range marks
extern uint8_t ColorScheme;         // the windows' colour scheme
extern uint8_t ReservedBytes[12];   // kept in the saves, never read
extern uint8_t EventFlags[51];      // map events already done (houses, chests, doors, ...)

// Unsaved scalars.
extern uint8_t SaveSlot;      // 1..4; 0 while save0.sav is written or read
extern uint8_t NewGameMode;   // 1 NORMAL / 2 EASY from "最初から" until the first title is shown
extern int16_t CursorPx, CursorPy;  // the cursor in the map view, pixels, multiples of 32
extern int16_t ScrollPx, ScrollPy;  // the camera on the map, pixels: 0..960, 0..1024
extern int16_t DrawnScrollPx, DrawnScrollPy;  // the camera at which the view was last composed
extern uint8_t FramePeriod;   // main-loop period in ms: 100, 25 while accelerate is held
extern uint8_t MoveStepMs;    // ms per cell of a walk
extern int16_t SelectedUnit;  // the player-side unit of the action (acting, or attacked)
extern int16_t TargetUnit;    // the other unit: attacked enemy or partner; the acting enemy
extern int16_t ShowRange;     // -1 while range marks are shown
// The player-phase states, by their place in UiFlags; each entry is -1 while its state is open.
enum UiState : uint8_t {
  UiMapMenu = 0,       // the map menu, opened on an empty cell
  UiCommandMenu = 1,   // the acting unit's command menu, after its walk
  // 2 is never used
  UiWeaponList = 3,    // the weapon list of the attack command
  UiTargetChoice = 4,  // choosing the enemy to attack, with the combat forecast
  UiItemList = 5,      // the unit's item list
  UiTradePartner = 6,  // choosing the unit to trade with
  UiTradeWindow = 7,   // the trade window
  UiStaffList = 8,     // the staff list
  UiStaffTarget = 9,   // choosing the unit a staff is used on
};
extern int16_t UiFlags[10];   // -1 = open, by UiState
// True while a state from `first` on is open: from UiMapMenu, any menu, list or target
// choice; from UiCommandMenu, one of the acting unit's own windows, while the unit stands at
// the end of its walk outside the unit layer.
bool AnyUiOpen(UiState first = UiMapMenu);
extern uint8_t MenuCursor;    // row of the hand in the open menu or list
extern uint8_t PanelDrawn;    // stops the unit panel from drawing again until cleared
extern uint8_t NextUnitStart; // unit index where the next-unit search starts
extern int16_t StayFlag;      // -1 while the unit's own cell was chosen as its destination
extern int16_t RangeStick;    // refused cursor steps off the movement range in a row
extern int16_t PathX[101];    // columns of the cells of the last walk, [0] the destination
extern int16_t PathY[101];    // and their rows
extern int16_t PathStep;      // index into PathX/PathY of the walking unit's cell
extern uint8_t SearchRadius;  // allowance of the enemy phase's last flood, for its walk
extern int16_t EnemyPhase;    // -1 while the enemy phase runs
extern int16_t CombatOver;    // -1 once a strike has defeated a unit in the current fight
extern uint8_t GameOver;      // 1 once unit 1 has been defeated
extern int32_t FpsFrames, FpsNextTick;  // passes counted, and when the caption shows them
extern uint8_t KeyState[256];  // the keyboard snapshot of this pass, by virtual-key code
extern int32_t TextRect[4];   // left, top, right, bottom of the right-aligned number printer

// Safe lookups for values that come from files: anything out of range is "none".
inline bool OnMap(int x, int y) { return x >= 0 && x < kMapSize && y >= 0 && y < kMapSize; }
inline bool ValidUnit(int u) { return u >= 1 && u <= kUnitCount; }
inline bool ValidItem(int k) { return k >= 1 && k <= kItemCount; }
// Unit standing on a cell (0 when none, off the map, or the byte names no valid unit).
inline int UnitAt(int x, int y) {
  if (!OnMap(x, y)) return 0;
  int u = MapLayers[y][x][1];
  return ValidUnit(u) ? u : 0;
}
inline uint8_t TerrainAt(int x, int y) { return OnMap(x, y) ? MapLayers[y][x][0] : 0; }
// The item record of a kind; kind 0 or out of range gives an all-zero record.
const ItemRecord& ItemOf(int kind);
// Unit on the map: both coordinates inside the map.
inline bool UnitOnMap(int u) { return ValidUnit(u) && OnMap(UnitTable[u].X, UnitTable[u].Y); }

// Puts every table and scalar of this file back to its start-up value (zero, direction tables
// filled, FramePeriod 100, MoveStepMs 30). ResetGameState calls it with every folder's reset.
void ResetCoreState();
