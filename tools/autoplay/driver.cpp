// The autoplayer's hands: it starts a game as the title window would, and plays it only by
// holding a game button for one pass of the main loop (which hands it to ProcessButton),
// releasing confirm afterwards as the keyboard would. What it looks at is what the screen
// shows a player: units, items, terrain, the reached cells of the selected unit, the menus.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "autoplayer.h"
#include "chapter/chapter.h"
#include "chapter/saving.h"
#include "combat/fight_log.h"
#include "core/random.h"
#include "core/state.h"
#include "data/gamedata.h"
#include "data/saves.h"
#include "display/artwork.h"
#include "display/camera.h"
#include "display/layout.h"
#include "display/renderer.h"
#include "game/mainloop.h"
#include "game/reset.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "player/attack.h"
#include "player/commands.h"
#include "player/controller.h"
#include "player/menus.h"
#include "policy.h"

namespace autoplay {
namespace {

enum Button { kLeft, kUp, kRight, kDown, kConfirm, kCancel, kAccel, kNext };

std::map<std::string, std::vector<uint8_t>> gContent;
FILE* gLog = nullptr;
std::vector<std::string>* gFaults = nullptr;
bool gSkip[kUnitCount + 1];

void Log(const std::string& line) {
  if (gLog == nullptr) return;
  std::fprintf(gLog, "%s\n", line.c_str());
  std::fflush(gLog);
}

void Fault(const std::string& what) {
  std::string line = "chapter " + std::to_string(Chapter) + " turn " + std::to_string(Turn) + ": " + what;
  Log("FAULT " + line);
  if (gFaults != nullptr) gFaults->push_back(line);
}

void Fresh() {
  headless::Reset();
  ResetGameState();
  for (const auto& [name, bytes] : gContent) headless::PutFile(name, bytes);
}

// What Main does before the title window: the window's controls and pictures.
void WindowUp() {
  MoveStepMs = 30;
  FramePeriod = 100;
  LoadArtwork();
  LayoutMainWindow();
}

// ---- buttons -----------------------------------------------------------------------------------

// One press: the button is held for one pass of the main loop, then let go.
void Press(Button b) {
  const int vk = KeyBindings[b];
  headless::SetKeyDown(vk, true);
  MainLoopPass();
  headless::SetKeyDown(vk, false);
  if (b == kConfirm) Picture1_KeyUp(int16_t(vk));
}

int CursorX() { return (CursorPx + ScrollPx) / 32; }
int CursorY() { return (CursorPy + ScrollPy) / 32; }

bool AnyState() {
  for (int16_t f : UiFlags)
    if (f != 0) return true;
  return false;
}

// Cursor onto a cell with the direction buttons, one cell per press.
bool CursorTo(int x, int y) {
  for (int guard = 0; guard < 200 && (CursorX() != x || CursorY() != y); ++guard) {
    int cx = CursorX(), cy = CursorY();
    Press(cx > x ? kLeft : cx < x ? kRight : cy > y ? kUp : kDown);
    if (CursorX() == cx && CursorY() == cy) return false;
  }
  return CursorX() == x && CursorY() == y;
}

// Cursor onto a ready unit with the next-unit button, as a player cycles through the army.
bool CursorToUnit(int u) {
  const int x = UnitTable[u].X, y = UnitTable[u].Y;
  for (int guard = 0; guard <= kUnitCount && (CursorX() != x || CursorY() != y); ++guard) {
    Press(kNext);
    if (UiFlags[UiMapMenu] == -1) {  // nobody left to act: the map menu opened instead
      Press(kCancel);
      break;
    }
  }
  return (CursorX() == x && CursorY() == y) || CursorTo(x, y);
}

bool Select(int u) {
  if (!CursorToUnit(u)) return false;
  Press(kConfirm);
  return ShowRange == -1 && SelectedUnit == u;
}

// The cells the selected unit may stop on, as its flood left them.
Reach ReadReach(int u) {
  Reach r;
  std::memset(r.cell, 0, sizeof r.cell);
  for (int x = 0; x < kMapSize; ++x)
    for (int y = 0; y < kMapSize; ++y)
      r.cell[x][y] = (MapGrid[x][y].StepDx != 0 || MapGrid[x][y].StepDy != 0) && UnitAt(x, y) == 0;
  r.cell[UnitTable[u].X][UnitTable[u].Y] = true;
  return r;
}

// Back to the plain map state from wherever the controller is.
void Unwind() {
  for (int i = 0; i < 8 && (AnyState() || ShowRange != 0); ++i) Press(kCancel);
}

bool ChooseCommand(const char* text) {
  int idx = -1;
  for (int i = 0; i < MenuCount; ++i)
    if (MenuItems[i] != nullptr && std::strcmp(MenuItems[i], text) == 0) idx = i;
  if (idx < 0 || UiFlags[UiCommandMenu] != -1) return false;
  for (int guard = 0; guard < 12 && MenuCursor != idx; ++guard) Press(kDown);
  Press(kConfirm);
  return true;
}

std::string MenuText() {
  std::string s;
  for (int i = 0; i < MenuCount; ++i) s += std::string(i ? " " : "") + (MenuItems[i] ? MenuItems[i] : "");
  return s;
}

// Walks the selected unit to (x, y) by moving the cursor along its path, then confirms.
bool WalkTo(int u, int x, int y) {
  std::vector<std::pair<int, int>> path;
  int cx = x, cy = y;
  for (int guard = 0; guard < 120 && (cx != UnitTable[u].X || cy != UnitTable[u].Y); ++guard) {
    path.push_back({cx, cy});
    int sx = MapGrid[cx][cy].StepDx, sy = MapGrid[cx][cy].StepDy;
    if (sx == 0 && sy == 0) return false;
    cx += sx;
    cy += sy;
  }
  std::reverse(path.begin(), path.end());
  for (auto [px, py] : path) {
    int dx = px - CursorX(), dy = py - CursorY();
    Press(dx < 0 ? kLeft : dx > 0 ? kRight : dy < 0 ? kUp : kDown);
    if (CursorX() != px || CursorY() != py) return false;
  }
  Press(kConfirm);
  return UiFlags[UiCommandMenu] == -1;
}

// Cycles the target cursor with "right" until it stands on (x, y).
bool TargetTo(int x, int y) {
  for (int guard = 0; guard < 13 && (CursorX() != x || CursorY() != y); ++guard) Press(kRight);
  return CursorX() == x && CursorY() == y;
}

bool PickRow(int slot) {
  for (int guard = 0; guard < 9 && ListSlots[MenuCursor] != slot; ++guard) Press(kDown);
  if (ListSlots[MenuCursor] != slot) return false;
  Press(kConfirm);
  return true;
}

void EndTurnByMenu() {
  Unwind();
  Press(kNext);
  if (!(UiFlags[UiMapMenu] == -1 && MenuCursor == MapMenuRow(MapCommand::EndTurn))) {
    // Someone is still ready (a unit the autoplayer gave up on): open the map menu on an empty
    // cell and go up from the first entry to the last, "ターン終了".
    if (UiFlags[UiMapMenu] != -1) {
      Unwind();
      for (int d = 1; d < 48 && UnitAt(CursorX(), CursorY()) != 0; ++d)
        if (!CursorTo(std::min(47, CursorX() + 1), CursorY())) CursorTo(CursorX(), std::min(47, CursorY() + 1));
      Press(kConfirm);
    }
    for (int guard = 0; guard < 8 && std::strcmp(MenuItems[MenuCursor], "ターン終了") != 0; ++guard) Press(kUp);
  }
  Press(kConfirm);
}

// ---- the chapter ---------------------------------------------------------------------------

// What the chapter clear does to the state when the game's own clear is still missing: the
// turns are booked, every unit healed and taken off, the next map placed.
void StandInChapterClear() {
  PastTurns = int16_t(PastTurns + Turn);
  Turn = 1;
  Chapter = uint8_t(Chapter + 1);
  if (Chapter > 5) return;
  for (int u = 1; u <= kUnitCount; ++u) {
    UnitTable[u].Hp = UnitTable[u].MaxHp;
    UnitTable[u].Acted = 0;
    UnitTable[u].X = UnitTable[u].Y = kOffMap;
  }
  LoadMap(Chapter);
  BuildMapGrid();
  if (OptAutoCursor == 1) CentreOnUnit(1);
  DrawnScrollPx = ScrollPx;
  DrawnScrollPy = ScrollPy;
  BuildMapImage();
  struct Override {
    int chapter, from, to;
    uint8_t mode;
  };
  static const Override kOverrides[] = {{3, 31, 39, 5}, {3, 40, 49, 4}, {4, 80, 89, 6}, {5, 40, 59, 6}};
  for (const Override& o : kOverrides)
    if (o.chapter == Chapter)
      for (int u = o.from; u <= o.to; ++u) UnitTable[u].AiMode = o.mode;
  RedrawMap();
  SetMapControls(0, -1);
  QuickSave();
}

struct Tally {
  bool placed[kUnitCount + 1] = {};
  bool seenEnemy[kUnitCount + 1] = {};
  void See() {
    for (int u = 1; u <= kUnitCount; ++u)
      if (UnitOnMap(u) && UnitTable[u].Side == 2) seenEnemy[u] = true;
  }
  int Losses() const {
    int n = 0;
    for (int u = 1; u <= kUnitCount; ++u) n += placed[u] && !UnitOnMap(u);
    return n;
  }
  void Kills(int& all, int& counted) const {
    all = counted = 0;
    for (int u = 1; u <= kUnitCount; ++u)
      if (seenEnemy[u] && !UnitOnMap(u)) {
        ++all;
        counted += u >= 40 && u <= 89;
      }
  }
};

std::string HpText(int u) {
  if (!UnitOnMap(u)) return "fell";
  return "hp " + std::to_string(UnitTable[u].Hp) + "/" + std::to_string(UnitTable[u].MaxHp);
}

// Carries out a plan with button presses; false when the game did not follow.
bool Execute(const Plan& p, ChapterResult& res, Tally& tally) {
  const int u = p.unit;
  if (!Select(u)) {
    Fault("unit " + std::to_string(u) + " could not be selected");
    return false;
  }
  if (p.x == UnitTable[u].X && p.y == UnitTable[u].Y) {
    Press(kConfirm);  // its own cell: it acts where it stands
    if (UiFlags[UiCommandMenu] != -1) return false;
  } else if (!WalkTo(u, p.x, p.y)) {
    Fault("unit " + std::to_string(u) + " could not walk to (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")");
    return false;
  }
  auto expect = [&](const char* cmd) {
    if (ChooseCommand(cmd)) return true;
    Fault(std::string("the command menu of unit ") + std::to_string(u) + " at (" + std::to_string(p.x) + "," +
          std::to_string(p.y) + ") lacks " + cmd + ": " + MenuText());
    return false;
  };
  switch (p.act) {
    case Act::Seize: {
      const int before = Chapter;
      res.turns = Turn;
      res.losses = tally.Losses();
      tally.Kills(res.enemyKills, res.countedKills);
      if (!expect("制圧")) return false;
      res.won = true;
      res.outcome = "win";
      res.realClear = Chapter > before;
      if (!res.realClear) StandInChapterClear();
      return true;
    }
    case Act::Visit:
      return expect("訪ねる");
    case Act::Chest:
      if (!expect("宝箱")) return false;
      if (UiFlags[UiCommandMenu] == -1) return ChooseCommand("待機");  // refused: the unit just waits
      return true;
    case Act::Door:
      return expect("扉");
    case Act::Wait:
      return expect("待機");
    case Act::Vulnerary:
      if (!expect("持ち物")) return false;
      for (int guard = 0; guard < 8 && MenuCursor != p.slot; ++guard) Press(kDown);
      Press(kConfirm);
      return true;
    case Act::Staff: {
      if (!expect("杖")) return false;
      if (!PickRow(p.slot)) return false;
      if (!TargetTo(UnitTable[p.target].X, UnitTable[p.target].Y)) return false;
      Press(kConfirm);
      return true;
    }
    case Act::Attack: {
      if (!expect("攻撃")) return false;
      const int tx = UnitTable[p.target].X, ty = UnitTable[p.target].Y;
      if (!PickRow(p.slot)) {
        Fault("weapon slot " + std::to_string(p.slot) + " of unit " + std::to_string(u) + " missing from the weapon list");
        return false;
      }
      if (UiFlags[UiTargetChoice] != -1 || !TargetTo(tx, ty)) {
        Fault("target " + std::to_string(p.target) + " of unit " + std::to_string(u) + " not offered");
        return false;
      }
      Press(kConfirm);
      return true;
    }
  }
  return false;
}

// The player phase: best plan first (seizing, then fights, heals, visits), then the moves.
bool PlayerPhase(ChapterResult& res, Tally& tally) {
  std::fill(std::begin(gSkip), std::end(gSkip), false);
  for (int step = 0; step < 64; ++step) {
    tally.See();
    if (GameOver == 1) return false;
    std::vector<int> ready;
    for (int u = 1; u <= kUnitCount; ++u)
      if (UnitOnMap(u) && UnitTable[u].Side == 1 && UnitTable[u].Acted == 0 && !gSkip[u]) ready.push_back(u);
    if (ready.empty()) return false;
    PrepareStep(Turn);
    std::vector<Plan> plans;
    for (int u : ready) {
      if (!Select(u)) {
        Fault("unit " + std::to_string(u) + " is ready but cannot be selected");
        Unwind();
        gSkip[u] = true;
        continue;
      }
      Reach r = ReadReach(u);
      Press(kCancel);
      plans.push_back(BestPlan(u, r));
    }
    if (plans.empty()) return false;
    const Plan* pick = nullptr;
    for (const Plan& p : plans)
      if (p.act != Act::Wait && (pick == nullptr || p.score > pick->score)) pick = &p;
    if (pick == nullptr)
      for (const Plan& p : plans)
        if (pick == nullptr || MoveOrder(p.unit) < MoveOrder(pick->unit)) pick = &p;
    const Plan plan = *pick;
    const int targetHpBefore = plan.target != 0 ? UnitTable[plan.target].Hp : 0;
    std::string line = "  " + Describe(plan);
    const bool done = Execute(plan, res, tally);
    if (res.won) {
      Log(line);
      return true;
    }
    if (plan.act == Act::Attack || plan.act == Act::Staff) {
      line += ": own " + HpText(plan.unit) + ", target " +
              (UnitOnMap(plan.target) ? std::to_string(targetHpBefore) + "->" + std::to_string(UnitTable[plan.target].Hp)
                                      : std::string("fell"));
    }
    Log(line);
    if (GameOver == 1) return false;
    if (!done || AnyState() || (UnitOnMap(plan.unit) && UnitTable[plan.unit].Acted == 0)) {
      if (done) Fault("after " + Describe(plan) + " the unit is still ready or a menu is open");
      Unwind();
      // Fall back to waiting where it stands; a unit that cannot even do that is left alone.
      if (UnitOnMap(plan.unit) && UnitTable[plan.unit].Acted == 0) {
        if (Select(plan.unit)) {
          Press(kConfirm);
          if (UiFlags[UiCommandMenu] == -1) ChooseCommand("待機");
        }
        Unwind();
        if (UnitTable[plan.unit].Acted == 0) gSkip[plan.unit] = true;
      }
    }
  }
  return false;
}

// Who was left when the turn limit ended the chapter, with the numbers that decide whether
// one side can still wound the other.
void LogStandoff() {
  for (int u = 1; u <= kUnitCount; ++u) {
    if (!UnitOnMap(u)) continue;
    const UnitRecord& r = UnitTable[u];
    char buf[200];
    std::snprintf(buf, sizeof buf, "  left: unit %d side %d at (%d,%d) %s str %d mag %d skl %d spd %d def %d res %d ai %d:", u,
                  r.Side, r.X, r.Y, HpText(u).c_str(), r.Str, r.Mag, r.Skl, r.Spd, r.Def, r.Res, r.Side == 2 ? r.AiMode : -1);
    std::string line = buf;
    for (const ItemSlot& s : r.Items)
      if (s.ItemKind != 0) line += std::string(" ") + ItemName(s.ItemKind);
    Log(line);
  }
}

// Who stood within two cells of the leader's cell when he fell in an enemy phase: what the
// content threw at him.
void LogLeaderFall(int x, int y) {
  std::string near;
  for (int u = 1; u <= kUnitCount; ++u)
    if (UnitOnMap(u) && UnitTable[u].Side == 2 && std::abs(UnitTable[u].X - x) + std::abs(UnitTable[u].Y - y) <= 2)
      near += " " + std::to_string(u);
  Log("  the leader fell at (" + std::to_string(x) + "," + std::to_string(y) + "), enemies by him:" + near);
}

// Who felled whom in the enemy phase of a turn, from the fight log: " 5 (by 72)" per fall.
std::string FellBy(int turn) {
  std::string fell;
  for (const LogEntry& e : FightLog())
    if (e.kind == LogKind::Blow && e.killed && e.enemyPhase && e.turn == turn && UnitTable[e.other].Side == 1)
      fell += " " + std::to_string(e.other) + " (by " + std::to_string(e.unit) + ")";
  return fell;
}

}  // namespace

bool LoadContent(const std::string& buildDir) {
  namespace fs = std::filesystem;
  gContent.clear();
  std::error_code ec;
  for (const char* folder : {"data", "locale"}) {
    for (const auto& e : fs::directory_iterator(fs::path(buildDir) / folder, ec)) {
      if (!e.is_regular_file() || e.path().extension() == ".sav") continue;
      std::ifstream in(e.path(), std::ios::binary);
      gContent[folder + ("/" + e.path().filename().string())] =
          std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
  }
  return gContent.count("data/item.ite") && gContent.count("data/unit.uni") && gContent.count("data/map1.map");
}

bool StartNewGame(bool easy) {
  Fresh();
  WindowUp();
  if (!LoadItemTable()) return false;
  LoadRoster(easy ? 1 : 0);
  OptAutoCursor = 1;
  Turn = 1;
  Chapter = 1;
  LoadMap(1);
  SaveSlot = 1;
  NewGameMode = easy ? 2 : 1;
  OpenMainWindow();
  NewGameMode = 0;  // the chapter title is a pause the autoplayer does not wait for
  return true;
}

bool StartFromSave(const std::vector<uint8_t>& save) {
  Fresh();
  WindowUp();
  if (!LoadItemTable()) return false;
  headless::PutFile("data/save1.sav", save);
  SaveSlot = 1;
  if (!ReadSaveFile()) return false;
  NewGameMode = 0;
  OpenMainWindow();
  NewGameMode = 0;  // the chapter title is a pause the autoplayer does not wait for
  return true;
}

std::vector<uint8_t> SaveImage() {
  QuickSave();
  return headless::GetFile("data/save0.sav");
}

void BoostPlayerUnits(int levels) {
  for (int u = 1; u <= kUnitCount; ++u) {
    UnitRecord& r = UnitTable[u];
    if (r.Side != 1 || levels <= 0) continue;
    auto grow = [&](uint8_t& v, uint8_t rate) { v = uint8_t(std::min(255, v + (rate * levels + 50) / 100)); };
    grow(r.MaxHp, r.HpGrowth);
    grow(r.Str, r.StrGrowth);
    grow(r.Mag, r.MagGrowth);
    grow(r.Skl, r.SklGrowth);
    grow(r.Spd, r.SpdGrowth);
    grow(r.Lck, r.LckGrowth);
    grow(r.Def, r.DefGrowth);
    grow(r.Res, r.ResGrowth);
    r.Level = uint8_t(std::min(20, r.Level + levels));
    r.Hp = r.MaxHp;
  }
}

void Seed(uint64_t seed) {
  SeedRandom(seed);
  headless::Advance(int32_t(1 + (seed * 7919) % 1000003));
}

ChapterResult PlayCampaign(int seed, int last, int retries, FILE* log, int maxTurns,
                           const std::function<void(int attempt, const ChapterResult&)>& report) {
  Seed(uint64_t(seed) * 1000 + 10);
  std::vector<uint8_t> start = SaveImage();
  int p1 = 0, p2 = 0;
  ChapterResult r;
  for (int chapter = 1; chapter <= last; ++chapter) {
    for (int attempt = 0; attempt <= retries; ++attempt) {
      if (chapter > 1 || attempt > 0) {
        StartFromSave(start);
        PenaltyCount1 = uint8_t(p1);
        PenaltyCount2 = uint8_t(p2);
        Seed(uint64_t(seed) * 1000 + uint64_t(chapter) * 10 + uint64_t(attempt));
      }
      r = PlayChapter(log, maxTurns);
      report(attempt, r);
      p1 = r.penalty1;
      p2 = r.penalty2;
      if (r.won) break;
    }
    if (!r.won || chapter == 5) break;
    start = SaveImage();
  }
  return r;
}

void JumpToChapter(int chapter) {
  while (Chapter < chapter && Chapter < 5) StandInChapterClear();
  PastTurns = 0;
}

std::vector<std::pair<int, int>> GoalCells() {
  std::vector<std::pair<int, int>> g;
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x)
      if (TerrainAt(x, y) == 49 || TerrainAt(x, y) == 19) g.push_back({x, y});
  return g;
}

ChapterResult PlayChapter(FILE* log, int maxTurns) {
  gLog = log;
  ChapterResult res;
  gFaults = &res.faults;
  res.chapter = Chapter;
  const int startChapter = Chapter;
  Tally tally;
  int levelAtStart[kUnitCount + 1] = {}, expAtStart[kUnitCount + 1] = {}, placed = 0;
  for (int u = 1; u <= kUnitCount; ++u) {
    tally.placed[u] = UnitOnMap(u) && UnitTable[u].Side == 1;
    levelAtStart[u] = UnitTable[u].Level;
    expAtStart[u] = UnitTable[u].Exp;
    if (tally.placed[u]) {
      res.startLevel += UnitTable[u].Level;
      ++placed;
    }
  }
  if (placed > 0) res.startLevel /= placed;
  int leaderX = -1, leaderY = -1;  // the leader's cell as the last enemy phase began
  // The HP of every unit as the last turn began (0 off the map), and the last turn on which a
  // unit of either side was wounded or fell: a chapter in which that has not happened for
  // kStallTurns turns is stuck (a lone leader before guards that never move, an army that
  // cannot reach what is left) and ends there as a loss instead of at the turn limit.
  constexpr int kStallTurns = 20;
  int hpSeen[kUnitCount + 1] = {}, lastWound = Turn;
  try {
    while (!res.won) {
      for (int u = 1; u <= kUnitCount; ++u) {
        const int hp = UnitOnMap(u) ? UnitTable[u].Hp : 0;
        if (hp < hpSeen[u]) lastWound = Turn;
        hpSeen[u] = hp;
      }
      if (Turn - lastWound >= kStallTurns) {
        res.outcome = "stall";
        LogStandoff();
        break;
      }
      if (Turn == 5 && res.earlyFighters < 0) {
        res.earlyFighters = res.earlyLevelled = 0;
        for (int u = 1; u <= kUnitCount; ++u) {
          if (!tally.placed[u] || !UnitOnMap(u)) continue;
          const bool levelled = UnitTable[u].Level > levelAtStart[u];
          res.earlyFighters += levelled || UnitTable[u].Exp != expAtStart[u];
          res.earlyLevelled += levelled;
        }
      }
      int alive = 0, enemies = 0;
      for (int u = 1; u <= kUnitCount; ++u)
        if (UnitOnMap(u)) (UnitTable[u].Side == 1 ? alive : enemies) += 1;
      Log("chapter " + std::to_string(Chapter) + " turn " + std::to_string(Turn) + ": " + std::to_string(alive) +
          " player units, " + std::to_string(enemies) + " enemies, leader " + HpText(1));
      if (PlayerPhase(res, tally)) break;
      if (GameOver == 1) break;
      if (maxTurns > 0 && Turn >= maxTurns) {
        res.outcome = "cut";
        break;
      }
      bool before[kUnitCount + 1];
      for (int u = 1; u <= kUnitCount; ++u) before[u] = UnitOnMap(u) && UnitTable[u].Side == 1;
      leaderX = UnitTable[1].X;
      leaderY = UnitTable[1].Y;
      const int turn = Turn;
      EndTurnByMenu();
      bool anyFell = false;
      for (int u = 1; u <= kUnitCount; ++u) anyFell |= before[u] && !UnitOnMap(u);
      if (anyFell) Log("  fell in the enemy phase:" + FellBy(turn));

      tally.See();
      if (GameOver == 1) break;
    }
  } catch (const headless::ProgramEnded&) {
    if (leaderX >= 0 && !UnitOnMap(1)) LogLeaderFall(leaderX, leaderY);
    // The game ended the program: the ending after chapter 5, or the game-over screen's time-out.
    if (Chapter == 6 && startChapter == 5 && !res.won) {
      res.won = true;
      res.outcome = "win";
      res.realClear = true;
    }
  }
  if (!res.won) {
    if (res.outcome.empty()) res.outcome = GameOver == 1 ? (Turn >= 100 ? "limit" : "loss") : "stopped";
    if (res.outcome == "limit") LogStandoff();
    res.turns = Turn;
    res.losses = tally.Losses();
    tally.Kills(res.enemyKills, res.countedKills);
  }
  res.penalty1 = PenaltyCount1;
  res.penalty2 = PenaltyCount2;
  res.pastTurns = PastTurns;
  gFaults = nullptr;
  gLog = nullptr;
  return res;
}

}  // namespace autoplay
