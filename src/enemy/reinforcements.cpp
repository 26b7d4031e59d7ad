// The units that arrive at the start of an enemy phase, by chapter and turn.
#include "enemy/reinforcements.h"

namespace {
// Chapters 1 to 3 have none. Units 78, 79 and 84..89 come in chapter 4 and again in chapter 5:
// a chapter clear takes every unit off the map, so they simply arrive again.
constexpr ReinforcementRow kRows[] = {
    {4, 3, 75, {{74, 47, 44}, {75, 46, 45}, {76, 45, 46}, {77, 44, 47}}},
    {4, 5, 88, {{87, 47, 33}, {88, 46, 34}, {89, 45, 35}}},
    {4, 9, 78, {{78, 34, 47}, {79, 35, 47}}},
    {5, 4, 86, {{84, 47, 27}, {85, 47, 28}, {86, 47, 29}, {87, 47, 30}, {88, 47, 31}, {89, 47, 32}}},
    {5, 6, 78, {{78, 34, 47}, {79, 35, 47}}},
    {5, 7, 42, {{42, 8, 2}, {43, 12, 2}}},
    {5, 8, 97, {{44, 8, 2}, {52, 9, 2}, {97, 10, 2}, {53, 11, 2}, {45, 12, 2}}},
    {5, 9, 98, {{54, 9, 2}, {98, 10, 2}, {55, 11, 2}}},
    {5, 10, 99, {{56, 8, 1}, {46, 9, 1}, {99, 10, 1}, {47, 11, 1}, {57, 12, 1}}},
    {5, 11, 100, {{58, 9, 1}, {100, 10, 1}, {59, 11, 1}}},
    {5, 12, 101, {{48, 9, 0}, {101, 10, 0}, {49, 11, 0}}},
};
}  // namespace

const ReinforcementRow* FindReinforcements(int chapter, int turn) {
  for (const ReinforcementRow& r : kRows)
    if (r.chapter == chapter && r.turn == turn) return &r;
  return nullptr;
}

const ReinforcementRow* AllReinforcements(int& count) {
  count = int(sizeof kRows / sizeof kRows[0]);
  return kRows;
}
