// The player-side policy. Fights are scored with the game's own formulas (attack, hit,
// avoid, speed, critical, weapon triangle, leader bonus, anti-flier) by enumerating the blows;
// the danger of a cell is the chance of falling and the expected HP lost if every enemy that
// can reach the cell next enemy phase attacks there. Moves are scored by the progress toward
// the unit's target (the goal, a house while the keep is locked, the door for the key holder).
#include "policy.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <queue>
#include <vector>

#include "combat/forecast.h"
#include "core/state.h"
#include "core/terrain.h"
#include "data/gamedata.h"
#include "rules/fight.h"
#include "rules/kinds.h"

namespace autoplay {
namespace {

constexpr int N = kMapSize;
constexpr int kInf = 1 << 20;
constexpr uint8_t kHouse = 28, kChest = 37, kDoor = 47, kThrone = 49, kGate = 19;
// How much longer (in movement points) the way round a closed door must be before the army
// fetches a key and goes through it.
constexpr int kDoorDetour = 8;

using Field = std::array<std::array<int, N>, N>;  // [x][y], cost of the cheapest walk to a source

int Manhattan(int x0, int y0, int x1, int y1) { return std::abs(x0 - x1) + std::abs(y0 - y1); }
bool IsWeaponKind(uint8_t k) { return k >= 1 && k <= 57; }
bool IsMagic(const ItemRecord& r) { return r.ItemType >= 5 && r.ItemType <= 7; }
bool IsPhysical(const ItemRecord& r) { return r.ItemType >= 1 && r.ItemType <= 4; }
bool IsFlier(const UnitRecord& u) { return IsFlyingClass(u.ClassId); }
bool UsableStaff(const UnitRecord& u, uint8_t k) {
  if (k < 58 || k > 69) return false;
  const ItemRecord& r = ItemOf(k);
  return r.ItemType >= 1 && r.ItemType <= 8 && u.WeaponLevel[r.ItemType - 1] >= r.ReqLevel;
}
bool RangeCovers(uint8_t range, int d) { return (d == 1 && (range == 1 || range == 12)) || (d == 2 && (range == 2 || range == 12)); }
int Clamp100(int p) { return std::clamp(p, 0, 100); }
bool Holds(const UnitRecord& u, uint8_t kind) {
  for (const ItemSlot& s : u.Items)
    if (s.ItemKind == kind && (kind < kVulnerary || s.ItemUses >= 1)) return true;
  return false;
}
int ItemCount(const UnitRecord& u) {
  int n = 0;
  for (const ItemSlot& s : u.Items) n += s.ItemKind != 0;
  return n;
}
bool HasWeapon(const UnitRecord& u) {
  for (const ItemSlot& s : u.Items)
    if (CanEquip(u, s.ItemKind)) return true;
  return false;
}
bool HasStaff(const UnitRecord& u) {
  for (const ItemSlot& s : u.Items)
    if (UsableStaff(u, s.ItemKind)) return true;
  return false;
}
bool IsBoss(int u) { return (u >= 21 && u <= 25) || u >= 95; }

// ---- fields ----------------------------------------------------------------------------------

// Cost of entering a cell on foot (or flying), kInf where the walker cannot go.
int EnterCost(int x, int y, bool flier, bool doorsOpen) {
  uint8_t t = TerrainAt(x, y);
  if (t == kDoor) return doorsOpen ? 1 : kInf;
  if (IsClosedTerrain(t)) return kInf;
  int mc = MapGrid[x][y].MoveCost;
  if (mc == 255) return kInf;
  if (flier) return 1;
  if (mc >= 200) return kInf;
  return mc;
}

Field Distances(const std::vector<std::pair<int, int>>& sources, bool flier, bool doorsOpen) {
  Field f;
  for (auto& col : f) col.fill(kInf);
  using Node = std::pair<int, int>;  // distance, x * N + y
  std::priority_queue<Node, std::vector<Node>, std::greater<Node>> q;
  for (auto [x, y] : sources)
    if (OnMap(x, y)) {
      f[x][y] = 0;
      q.push({0, x * N + y});
    }
  while (!q.empty()) {
    auto [d, xy] = q.top();
    q.pop();
    int bx = xy / N, by = xy % N;
    if (d != f[bx][by]) continue;
    int cb = EnterCost(bx, by, flier, doorsOpen);
    if (cb >= kInf) cb = 1;  // a source the walker cannot enter (a throne under its boss) still pulls
    for (int k = 0; k < 4; ++k) {
      int ax = bx + DirDx[k], ay = by + DirDy[k];
      if (!OnMap(ax, ay) || EnterCost(ax, ay, flier, doorsOpen) >= kInf) continue;
      int nd = d + cb;
      if (nd < f[ax][ay]) {
        f[ax][ay] = nd;
        q.push({nd, ax * N + ay});
      }
    }
  }
  return f;
}

// ---- step facts -------------------------------------------------------------------------------

struct Threat {
  int enemy;
  bool holds;                // behaviour class 1: never moves
  std::vector<uint8_t> hit;  // N * N: 1 where it can strike next enemy phase
};

Style gStyle = Style::Careful;
std::vector<Threat> gThreats;
Field gGoalFoot, gGoalFly, gHouseFoot, gHouseFly, gDoorFoot, gDoorFly, gEnemyFoot, gEnemyFly;
bool gDoorsNeeded = false, gHaveKey = false;
int gDoorX = -1, gDoorY = -1, gHouseRunner = 0, gTurn = 1;
// The enemies' HP left at the last step and the last turn on which it went down.
int gEnemyHp = -1, gLastWound = 1;

// The cells an enemy can strike next enemy phase: its walk within its Move (through its own
// side, not through player units, never into a cell dearer than its Move), then its weapon.
Threat ThreatOf(int e) {
  const UnitRecord& r = UnitTable[e];
  Threat t{e, r.AiMode == 1, std::vector<uint8_t>(N * N, 0)};
  uint8_t range = ItemOf(r.Items[0].ItemKind).Range;
  if (range != 1 && range != 2 && range != 12) range = 1;
  std::vector<int> left(N * N, -1);
  std::vector<std::pair<int, int>> stands;
  left[r.X * N + r.Y] = r.Move;
  if (!t.holds) {
    // Largest movement left first (a small Dijkstra on the points left).
    std::priority_queue<std::pair<int, int>> q;
    q.push({r.Move, r.X * N + r.Y});
    const bool flier = r.ClassId == kEnemyFlierClass;
    while (!q.empty()) {
      auto [m, xy] = q.top();
      q.pop();
      int x = xy / N, y = xy % N;
      if (m != left[xy]) continue;
      for (int k = 0; k < 4; ++k) {
        int nx = x + DirDx[k], ny = y + DirDy[k];
        if (!OnMap(nx, ny) || IsClosedTerrain(TerrainAt(nx, ny))) continue;
        int u = UnitAt(nx, ny);
        if (u != 0 && UnitTable[u].Side == 1) continue;
        int mc = MapGrid[nx][ny].MoveCost;
        if (mc == 255) continue;
        if (flier) mc = 1;
        if (mc > r.Move || mc > m) continue;
        if (m - mc > left[nx * N + ny]) {
          left[nx * N + ny] = m - mc;
          q.push({m - mc, nx * N + ny});
        }
      }
    }
  }
  for (int x = 0; x < N; ++x)
    for (int y = 0; y < N; ++y)
      if (left[x * N + y] >= 0) stands.push_back({x, y});
  for (auto [sx, sy] : stands)
    for (int i = 0; i < 12; ++i) {
      int d = i < 4 ? 1 : 2;
      if (!RangeCovers(range, d)) continue;
      int cx = sx + DirDx[i], cy = sy + DirDy[i];
      if (OnMap(cx, cy)) t.hit[cx * N + cy] = 1;
    }
  return t;
}

// ---- fights -------------------------------------------------------------------------------------

struct Stats {
  int atk = 0, spd = 0, avoid = 0, hit = 0, crit = 0;
  const ItemRecord* w = nullptr;
  bool weapon = false;
};

Stats StatsOf(const UnitRecord& u, uint8_t kind, uint8_t terrain) {
  Stats s;
  s.w = &ItemOf(kind);
  s.weapon = IsWeaponKind(kind);
  s.atk = s.weapon ? s.w->Might + (IsMagic(*s.w) ? u.Mag : u.Str) : 0;
  s.spd = u.Spd >= s.w->Weight ? u.Spd - s.w->Weight : 0;
  s.avoid = TerrainAvoid(terrain) + 2 * s.spd + u.Lck;
  s.hit = 2 * u.Skl + u.Lck + s.w->Hit;
  s.crit = s.w->Crit + u.Skl;
  return s;
}


struct Duel {
  int lHp, rHp;
  int lDmg, lDmg2, rDmg, rDmg2;
  bool lSpecial, rSpecial;
  int lHit, rHit, lCrit, rCrit;
  bool rNoCrit;
  bool lStrikes, rStrikes, lDouble, rDouble;
  bool enemyPhase;
};

struct Leaf {
  int lHp, rHp;
  double p;
};

void Strike(const Duel& d, const char* seq, int lHp, int rHp, double p, std::vector<Leaf>& out) {
  if (*seq == 0 || lHp <= 0 || rHp <= 0 || p < 1e-9) {
    out.push_back({std::max(lHp, 0), std::max(rHp, 0), p});
    return;
  }
  const bool left = *seq == 'L' || *seq == 'l';
  const bool second = *seq == 'l' || *seq == 'r';
  if ((left && (!d.lStrikes || (second && !d.lDouble))) || (!left && (!d.rStrikes || (second && !d.rDouble)))) {
    Strike(d, seq + 1, lHp, rHp, p, out);
    return;
  }
  double hit, crit;
  int plain, doubled;
  if (left) {
    hit = Clamp100(d.lHit) / 100.0;
    crit = Clamp100(d.lCrit + (lHp < 10 ? 20 : 0)) / 100.0;
    plain = d.lSpecial ? d.lDmg2 : d.lDmg;
    doubled = d.lDmg2;
  } else {
    int h = d.rHit;
    if (lHp < 15 && h > 20) h -= 10;
    hit = Clamp100(h) / 100.0;
    crit = d.rNoCrit ? 0 : Clamp100(d.rCrit / (lHp < 20 ? 4 : 3)) / 100.0;
    plain = d.rSpecial ? d.rDmg2 : d.rDmg;
    doubled = d.rDmg2;
  }
  Strike(d, seq + 1, lHp, rHp, p * (1 - hit), out);
  if (left) {
    Strike(d, seq + 1, lHp, rHp - doubled, p * hit * crit, out);
    Strike(d, seq + 1, lHp, rHp - plain, p * hit * (1 - crit), out);
  } else {
    Strike(d, seq + 1, lHp - doubled, rHp, p * hit * crit, out);
    Strike(d, seq + 1, lHp - plain, rHp, p * hit * (1 - crit), out);
  }
}

// Leader bonus for a left unit standing at (x, y): the first offset holding unit 1.
int LeaderBonus(int self, int x, int y) {
  if (self == 1 || !UnitOnMap(1)) return 0;
  for (int i = 0; i < 12; ++i)
    if (x + DirDx[i] == UnitTable[1].X && y + DirDy[i] == UnitTable[1].Y) return i < 4 ? 20 : 10;
  return 0;
}

// A fight between player unit p (at px, py with hp, weapon kind pk) and enemy e (at ex, ey,
// its slot-0 weapon), at distance dist; enemyPhase says who starts.
Duel MakeDuel(int p, int px, int py, int hp, uint8_t pk, int e, int ex, int ey, int dist, bool enemyPhase) {
  const UnitRecord& pu = UnitTable[p];
  const UnitRecord& eu = UnitTable[e];
  uint8_t ek = eu.Items[0].ItemKind;
  Stats ls = StatsOf(pu, pk, TerrainAt(px, py));
  Stats rs = StatsOf(eu, ek, TerrainAt(ex, ey));
  Duel d{};
  d.enemyPhase = enemyPhase;
  d.lHp = hp;
  d.rHp = eu.Hp;
  int rDef = IsPhysical(*ls.w) ? eu.Def : eu.Res;
  int lDef = IsPhysical(*rs.w) ? pu.Def : pu.Res;
  d.lDmg = std::max(0, ls.atk - rDef);
  d.lDmg2 = std::max(0, 2 * ls.atk - rDef);
  d.rDmg = std::max(0, rs.atk - lDef);
  d.rDmg2 = std::max(0, 2 * rs.atk - lDef);
  d.lSpecial = ls.w->AntiFlier == 1 && IsFlyingClass(eu.ClassId);
  d.rSpecial = rs.w->AntiFlier == 1 && IsFlyingClass(pu.ClassId);
  auto blocked = [&](const Stats& s, bool emptyBlocks, uint8_t kind) {
    if (kind == 0) return emptyBlocks;
    if (!IsWeaponKind(kind)) return false;
    return (s.w->Range == 2 && dist == 1) || (s.w->Range == 1 && dist == 2);
  };
  d.lStrikes = !(enemyPhase && blocked(ls, true, pk));
  d.rStrikes = enemyPhase || !blocked(rs, false, ek);
  if (!ls.weapon) d.lDmg = d.lDmg2 = 0;  // a staff in slot 0 strikes back with nothing
  int tri = d.lStrikes && d.rStrikes && dist == 1;
  d.lHit = Clamp100(ls.hit - rs.avoid + (tri ? TriangleBonus(ls.w->ItemType, rs.w->ItemType) : 0));
  d.rHit = Clamp100(rs.hit - ls.avoid + (tri ? TriangleBonus(rs.w->ItemType, ls.w->ItemType) : 0));
  int bonus = LeaderBonus(p, px, py);
  d.lHit += bonus;
  d.rHit -= bonus;
  d.lCrit = ls.crit;
  d.rCrit = rs.crit;
  d.rNoCrit = Holds(pu, kCritGuard);
  d.lDouble = ls.spd - rs.spd >= 4;
  d.rDouble = rs.spd - ls.spd >= 4;
  return d;
}

std::vector<Leaf> Fight(const Duel& d) {
  std::vector<Leaf> out;
  Strike(d, d.enemyPhase ? "RLrl" : "LRrl", d.lHp, d.rHp, 1.0, out);
  return out;
}

// ---- danger -----------------------------------------------------------------------------------

struct Danger {
  double death = 0, loss = 0;
  int threats = 0;
};

Danger DangerAt(int u, int x, int y, int hp, uint8_t kind, int exclude) {
  Danger dg;
  std::vector<double> dist(hp + 1, 0.0);
  dist[hp] = 1.0;
  for (const Threat& t : gThreats) {
    if (t.enemy == exclude || !t.hit[x * N + y]) continue;
    const UnitRecord& e = UnitTable[t.enemy];
    int md = Manhattan(x, y, e.X, e.Y);
    uint8_t range = ItemOf(e.Items[0].ItemKind).Range;
    int d = t.holds ? std::min(md, 2) : (range == 2 ? 2 : 1);
    ++dg.threats;
    std::vector<double> next(hp + 1, 0.0);
    next[0] = dist[0];
    for (int h = 1; h <= hp; ++h) {
      if (dist[h] < 1e-9) continue;
      Duel duel = MakeDuel(u, x, y, h, kind, t.enemy, e.X, e.Y, d, true);
      for (const Leaf& l : Fight(duel)) next[std::clamp(l.lHp, 0, hp)] += dist[h] * l.p;
    }
    dist.swap(next);
  }
  dg.death = dist[0];
  double left = 0;
  for (int h = 0; h <= hp; ++h) left += h * dist[h];
  dg.loss = hp - left;
  return dg;
}

// ---- scoring ----------------------------------------------------------------------------------

enum class Role { Leader, Healer, Fighter };

Role RoleOf(int u) {
  if (u == 1) return Role::Leader;
  const UnitRecord& r = UnitTable[u];
  return !HasWeapon(r) && HasStaff(r) ? Role::Healer : Role::Fighter;
}

// An army before its goal that has wounded no enemy for four turns is stuck (the enemies left
// hold out of the others' reach, or only the leader can still hurt them): its leader presses
// on, at some risk.
bool Stalled() {
  return gTurn - gLastWound >= 4 && UnitOnMap(1) && gGoalFoot[UnitTable[1].X][UnitTable[1].Y] <= 12;
}

double LifeValue(Role r) { return r == Role::Leader ? (Stalled() ? 2000 : 100000) : r == Role::Healer ? 450 : 300; }
double HpWeight(Role r) { return r == Role::Leader ? 6 : r == Role::Healer ? 1 : 0.5; }

double DangerCost(int u, Role role, const Danger& d) {
  double c = LifeValue(role) * d.death + HpWeight(role) * d.loss;
  if (role == Role::Leader && d.threats >= 2) c += 400;
  if (role != Role::Leader) c *= std::max(0.4, 1.0 - 0.04 * (gTurn - 1));  // grow bolder as turns pass
  (void)u;
  return c;
}

const Field& TargetField(int u, Role role) {
  const UnitRecord& r = UnitTable[u];
  const bool fly = IsFlier(r);
  if (gDoorsNeeded && gDoorX >= 0 && Holds(r, kDoorKey)) return fly ? gDoorFly : gDoorFoot;
  if (u == gHouseRunner) return fly ? gHouseFly : gHouseFoot;
  // The careless fighter goes for the nearest enemy it can walk to.
  if (gStyle == Style::Careless && role == Role::Fighter && (fly ? gEnemyFly : gEnemyFoot)[r.X][r.Y] < kInf)
    return fly ? gEnemyFly : gEnemyFoot;
  return fly ? gGoalFly : gGoalFoot;
}

double Progress(int u, Role role, int x, int y) {
  const Field& f = TargetField(u, role);
  const UnitRecord& r = UnitTable[u];
  int a = std::min(f[r.X][r.Y], 400), b = std::min(f[x][y], 400);
  if (role != Role::Leader && (&f == &gGoalFoot || &f == &gGoalFly)) {
    // The army gathers around the goal; the goal itself is the leader's.
    a = std::max(a, 3);
    b = std::max(b, 3);
  }
  if (role == Role::Leader && gStyle == Style::Careless) {
    // Even the careless leader lets the army go first: no nearer the goal than its front.
    int front = kInf;
    for (int v = 2; v <= kUnitCount; ++v)
      if (UnitOnMap(v) && UnitTable[v].Side == 1) front = std::min(front, f[UnitTable[v].X][UnitTable[v].Y]);
    if (front < kInf) {
      a = std::max(a, std::min(front, 400));
      b = std::max(b, std::min(front, 400));
    }
  }
  double w = role == Role::Healer ? 3 : role == Role::Leader ? 3 : 4;
  return w * (a - b);
}

double Cohesion(int u, Role role, int x, int y) {
  if (role == Role::Leader) return 0;
  int best = 99;
  for (int v = 1; v <= kUnitCount; ++v)
    if (v != u && UnitOnMap(v) && UnitTable[v].Side == 1)
      best = std::min(best, Manhattan(x, y, UnitTable[v].X, UnitTable[v].Y));
  return best > 3 && best < 99 ? -2.0 * (best - 3) : 0;
}

// The unit that would stand on a cell once the acting unit has left its own.
int Other(int self, int x, int y) {
  int v = UnitAt(x, y);
  return v == self ? 0 : v;
}

bool NextToDoor(int x, int y, int& dx, int& dy) {
  if (x < 1 || x > 46 || y < 1 || y > 46) return false;
  for (int k = 0; k < 4; ++k)
    if (TerrainAt(x + DirDx[k], y + DirDy[k]) == kDoor) {
      dx = x + DirDx[k];
      dy = y + DirDy[k];
      return true;
    }
  return false;
}

}  // namespace

void SetStyle(Style style) { gStyle = style; }

void PrepareStep(int turn) {
  int enemyHp = 0;
  for (int e = 1; e <= kUnitCount; ++e)
    if (UnitOnMap(e) && UnitTable[e].Side == 2) enemyHp += UnitTable[e].Hp;
  if (turn < gTurn || enemyHp < gEnemyHp) gLastWound = turn;  // a new chapter, or a wound
  gEnemyHp = enemyHp;
  gTurn = turn;
  gThreats.clear();
  std::vector<std::pair<int, int>> enemies;
  for (int e = 1; e <= kUnitCount; ++e)
    if (UnitOnMap(e) && UnitTable[e].Side == 2) {
      enemies.push_back({UnitTable[e].X, UnitTable[e].Y});
      if (gStyle == Style::Careful) gThreats.push_back(ThreatOf(e));  // the careless see no threats
    }

  std::vector<std::pair<int, int>> goals, houses;
  for (int x = 0; x < N; ++x)
    for (int y = 0; y < N; ++y) {
      uint8_t t = TerrainAt(x, y);
      if (t == kThrone || t == kGate) goals.push_back({x, y});
      if (t == kHouse) houses.push_back({x, y});
    }
  gHaveKey = false;
  for (int u = 1; u <= kUnitCount; ++u)
    if (UnitOnMap(u) && UnitTable[u].Side == 1 && Holds(UnitTable[u], kDoorKey)) gHaveKey = true;

  // The doors are the army's way only while it holds a key or a house may still give one, and
  // only when the way round is much longer; an army that lost its key takes the long way.
  const Field open = Distances(goals, false, true);
  const Field closed = Distances(goals, false, false);
  bool useDoors = false;
  if (UnitOnMap(1) && (gHaveKey || !houses.empty())) {
    const int x = UnitTable[1].X, y = UnitTable[1].Y;
    useDoors = open[x][y] < kInf && closed[x][y] >= open[x][y] + kDoorDetour;
  }
  gGoalFoot = useDoors ? open : closed;
  gGoalFly = Distances(goals, true, useDoors);
  if (gStyle == Style::Careless) {
    gEnemyFoot = Distances(enemies, false, useDoors);
    gEnemyFly = Distances(enemies, true, useDoors);
  }
  gDoorsNeeded = false;
  gDoorX = gDoorY = -1;
  if (UnitOnMap(1)) {
    int x = UnitTable[1].X, y = UnitTable[1].Y;
    if (useDoors) {
      gDoorsNeeded = true;
      // The first door on the leader's way to the goal.
      for (int guard = 0; guard < 400 && gGoalFoot[x][y] > 0; ++guard) {
        int bx = -1, by = -1;
        for (int k = 0; k < 4; ++k) {
          int nx = x + DirDx[k], ny = y + DirDy[k];
          if (!OnMap(nx, ny) || gGoalFoot[nx][ny] >= gGoalFoot[x][y]) continue;
          if (bx < 0 || gGoalFoot[nx][ny] < gGoalFoot[bx][by]) bx = nx, by = ny;
        }
        if (bx < 0) break;
        x = bx, y = by;
        if (TerrainAt(x, y) == kDoor) {
          gDoorX = x, gDoorY = y;
          break;
        }
      }
    }
  }
  std::vector<std::pair<int, int>> doorSides;
  if (gDoorX >= 0)
    for (int k = 0; k < 4; ++k) doorSides.push_back({gDoorX + DirDx[k], gDoorY + DirDy[k]});
  gDoorFoot = Distances(doorSides, false, false);
  gDoorFly = Distances(doorSides, true, false);
  gHouseFoot = Distances(houses, false, false);
  gHouseFly = Distances(houses, true, false);
  gHouseRunner = 0;
  if (gDoorsNeeded && !gHaveKey && !houses.empty()) {
    int best = kInf;
    for (int u = 2; u <= kUnitCount; ++u) {
      if (!UnitOnMap(u) || UnitTable[u].Side != 1 || ItemCount(UnitTable[u]) >= 7) continue;
      const Field& f = IsFlier(UnitTable[u]) ? gHouseFly : gHouseFoot;
      if (f[UnitTable[u].X][UnitTable[u].Y] < best) {
        best = f[UnitTable[u].X][UnitTable[u].Y];
        gHouseRunner = u;
      }
    }
  }
}

int MoveOrder(int u) {
  Role r = RoleOf(u);
  return r == Role::Fighter ? 1 : r == Role::Healer ? 2 : 3;
}

Plan BestPlan(int u, const Reach& reach) {
  const UnitRecord& me = UnitTable[u];
  const Role role = RoleOf(u);
  const bool careless = gStyle == Style::Careless;
  Plan best;
  best.unit = u;
  auto consider = [&](const Plan& p) {
    if (p.score > best.score) best = p;
  };
  const uint8_t kind0 = me.Items[0].ItemKind;
  // The careless player attacks only the enemy nearest to the unit among those it can reach.
  int nearest = 0;
  if (careless)
    for (int x = 0; x < N; ++x)
      for (int y = 0; y < N; ++y) {
        if (!reach.cell[x][y]) continue;
        for (int i = 0; i < 12; ++i) {
          int e = Other(u, x + DirDx[i], y + DirDy[i]);
          if (e == 0 || UnitTable[e].Side != 2) continue;
          if (nearest == 0 || Manhattan(me.X, me.Y, UnitTable[e].X, UnitTable[e].Y) <
                                  Manhattan(me.X, me.Y, UnitTable[nearest].X, UnitTable[nearest].Y))
            nearest = e;
        }
      }
  for (int x = 0; x < N; ++x)
    for (int y = 0; y < N; ++y) {
      if (!reach.cell[x][y]) continue;
      const uint8_t terrain = TerrainAt(x, y);
      const bool onGoal = terrain == kThrone || terrain == kGate;
      // Nobody but the leader stands on the goal, and nobody but a key holder in front of the
      // door that has to be opened.
      const bool doorSide = gDoorX >= 0 && Manhattan(x, y, gDoorX, gDoorY) == 1 && !Holds(me, kDoorKey);
      const double base = Progress(u, role, x, y) + Cohesion(u, role, x, y) - (u != 1 && onGoal ? 500 : 0) -
                          (doorSide ? 300 : 0);
      const Danger stay = DangerAt(u, x, y, me.Hp, kind0, 0);
      const double stayCost = DangerCost(u, role, stay);

      // Seize: the chapter ends at once, no enemy phase follows.
      if (u == 1 && onGoal) consider({u, x, y, Act::Seize, 0, -1, 1e9});

      // Wait, with what the cell itself offers.
      double cellBonus = 0;
      Act cellAct = Act::Wait;
      if (terrain == kHouse && ItemCount(me) < 7) {
        cellBonus = 60 + (gDoorsNeeded && !gHaveKey ? 400 : 0);
        cellAct = Act::Visit;
      } else if (terrain == kChest && ItemCount(me) < 7) {
        cellBonus = 25;
        cellAct = Act::Chest;
      }
      int doorX, doorY;
      if (cellAct == Act::Wait && Holds(me, kDoorKey) && NextToDoor(x, y, doorX, doorY)) {
        cellBonus = (doorX == gDoorX && doorY == gDoorY) ? 500 : 15;
        cellAct = Act::Door;
      }
      double healerPull = 0;
      if (role == Role::Healer)
        for (int v = 1; v <= kUnitCount; ++v)
          if (v != u && UnitOnMap(v) && UnitTable[v].Side == 1 && Manhattan(x, y, UnitTable[v].X, UnitTable[v].Y) <= 3)
            healerPull += 0.5 * (UnitTable[v].MaxHp - UnitTable[v].Hp);
      consider({u, x, y, cellAct, 0, -1, base + cellBonus + healerPull - stayCost});

      // Healing item on oneself when low (for the careless, when nearly down).
      if (careless ? me.Hp * 4 < me.MaxHp : me.Hp * 10 < me.MaxHp * 6)
        for (int s = 0; s < 7; ++s) {
          uint8_t k = me.Items[s].ItemKind;
          if ((k != kVulnerary && k != kElixir) || me.Items[s].ItemUses < 1) continue;
          int healed = k == kElixir ? me.MaxHp - me.Hp : std::min(20, me.MaxHp - me.Hp);
          Danger dg = DangerAt(u, x, y, me.Hp + healed, kind0, 0);
          consider({u, x, y, Act::Vulnerary, 0, s, base + 2.5 * healed * (role == Role::Leader ? 3 : 1) - DangerCost(u, role, dg)});
          break;
        }

      // Staff on a wounded ally next to the cell.
      for (int s = 0; s < 7; ++s) {
        if (!UsableStaff(me, me.Items[s].ItemKind)) continue;
        int heal = me.Mag + ItemOf(me.Items[s].ItemKind).Might;
        for (int k = 0; k < 4; ++k) {
          int a = Other(u, x + DirDx[k], y + DirDy[k]);
          if (a == 0 || UnitTable[a].Side != 1 || UnitTable[a].Hp >= UnitTable[a].MaxHp) continue;
          if (careless && UnitTable[a].Hp * 3 >= UnitTable[a].MaxHp) continue;
          int got = std::min(heal, UnitTable[a].MaxHp - UnitTable[a].Hp);
          double v = 4.0 * got * (a == 1 ? 2 : 1) + (UnitTable[a].Hp * 2 < UnitTable[a].MaxHp ? 25 : 0);
          consider({u, x, y, Act::Staff, a, s, base + v - stayCost});
        }
        break;
      }

      // Attacks from this cell, every usable weapon against every enemy in its reach.
      for (int i = 0; i < 12; ++i) {
        int e = Other(u, x + DirDx[i], y + DirDy[i]);
        if (e == 0 || UnitTable[e].Side != 2 || (careless && e != nearest)) continue;
        const int dist = i < 4 ? 1 : 2;
        const UnitRecord& eu = UnitTable[e];
        for (int s = 0; s < 7; ++s) {
          uint8_t k = me.Items[s].ItemKind;
          if (!CanEquip(me, k) || !RangeCovers(ItemOf(k).Range, dist)) continue;
          if (careless) {  // the first weapon that reaches, and no thought of the blows back
            Duel d = MakeDuel(u, x, y, me.Hp, k, e, eu.X, eu.Y, dist, false);
            double kill = 0, dealt = 0;
            for (const Leaf& l : Fight(d)) {
              if (l.rHp <= 0) kill += l.p;
              dealt += l.p * (eu.Hp - l.rHp);
            }
            consider({u, x, y, Act::Attack, e, s, base + 100 + 50 * kill + 2 * dealt});
            break;
          }
          Duel d = MakeDuel(u, x, y, me.Hp, k, e, eu.X, eu.Y, dist, false);
          double kill = 0, die = 0, dealt = 0, taken = 0, hpLeft = 0, alive = 0;
          for (const Leaf& l : Fight(d)) {
            if (l.rHp <= 0) kill += l.p;
            if (l.lHp <= 0) die += l.p;
            dealt += l.p * (eu.Hp - l.rHp);
            taken += l.p * (me.Hp - l.lHp);
            if (l.lHp > 0) {
              hpLeft += l.p * l.lHp;
              alive += l.p;
            }
          }
          int hpAfter = alive > 0 ? std::max(1, int(hpLeft / alive + 0.5)) : 1;
          double killValue = 50 + 4 * eu.Level + (IsBoss(e) ? 120 : 0) +
                             ((TerrainAt(eu.X, eu.Y) == kThrone || TerrainAt(eu.X, eu.Y) == kGate) ? 150 : 0);
          Danger after = DangerAt(u, x, y, hpAfter, k, e);
          Danger afterAlive = DangerAt(u, x, y, hpAfter, k, 0);
          double post = kill * DangerCost(u, role, after) + (1 - kill) * DangerCost(u, role, afterAlive);
          double v = killValue * kill + 2 * dealt + 40 * dealt / std::max<int>(1, eu.Hp) - LifeValue(role) * die - HpWeight(role) * taken - post * alive;
          consider({u, x, y, Act::Attack, e, s, base + v});
        }
      }
    }
  return best;
}

std::string Describe(const Plan& p) {
  static const char* kNames[] = {"wait", "attack", "staff", "vulnerary", "visit", "chest", "door", "seize"};
  char buf[160];
  std::snprintf(buf, sizeof buf, "unit %d -> (%d,%d) %s", p.unit, p.x, p.y, kNames[int(p.act)]);
  std::string s = buf;
  if (p.target != 0) s += " " + std::to_string(p.target);
  if (p.slot >= 0) s += std::string(" with ") + ItemName(UnitTable[p.unit].Items[p.slot].ItemKind);
  std::snprintf(buf, sizeof buf, " (score %.1f)", p.score);
  return s + buf;
}

}  // namespace autoplay
