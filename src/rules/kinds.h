// The item kinds and classes the rules rely on, and who may wield what.
#pragma once
#include <cstdint>

struct UnitRecord;

// Item kinds fall into ranges: weapons (the tomes at their end), staves, then single items.
constexpr uint8_t kFirstWeaponKind = 1, kLastWeaponKind = 57;
constexpr uint8_t kFirstTomeKind = 40;
constexpr uint8_t kFirstStaffKind = 58, kLastStaffKind = 69;
constexpr uint8_t kVulnerary = 70;  // 傷薬: heals 20 HP
constexpr uint8_t kElixir = 71;     // 高級傷薬: heals fully
constexpr uint8_t kDoorKey = 72;    // 扉のかぎ: opens a closed door
constexpr uint8_t kCritGuard = 74;  // 聖なる守り: its holder never receives a critical hit

inline bool IsWeaponKind(int kind) { return kind >= kFirstWeaponKind && kind <= kLastWeaponKind; }
inline bool IsTomeKind(int kind) { return kind >= kFirstTomeKind && kind <= kLastWeaponKind; }
inline bool IsStaffKind(int kind) { return kind >= kFirstStaffKind && kind <= kLastStaffKind; }

// Classes: the player's 0..9 and the enemy's 100..109; one class of each side flies.
constexpr uint8_t kLastPlayerClass = 9;
constexpr uint8_t kFirstEnemyClass = 100, kLastEnemyClass = 109;
constexpr uint8_t kPlayerFlierClass = 5, kEnemyFlierClass = 104;

inline bool IsEnemyClass(int classId) { return classId >= kFirstEnemyClass; }
inline bool IsFlyingClass(int classId) {
  return classId == kPlayerFlierClass || classId == kEnemyFlierClass;
}

// A weapon or staff the unit can use: ItemType 1..8 and its weapon level meets the requirement.
bool CanWield(const UnitRecord& u, uint8_t kind);
// A weapon the unit can wield (ItemType 1..7): only these go into slot 0 as equipped.
bool CanEquip(const UnitRecord& u, uint8_t kind);
