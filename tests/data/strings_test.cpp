/*
 * Checks the numbered string table and the lookups built on it. GameString is read directly by
 * number, first at block edges and in gaps, then through whole runs of troop names, then by exact
 * code point where similar characters could be confused. The name tests go one step further: they
 * write ids into the global UnitTable and expect UnitName and ClassName to turn them into strings,
 * while ItemName takes the item kind itself. Throughout, a number with no text must give an empty
 * string.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/gamedata.h"
#include "support/game_fixture.h"

namespace {

struct Entry {
  // May lie outside the table: 0, -1 and 1000 are looked up too.
  int n;
  const char* text;
};

// Spot checks across every block of the table, its edges and the numbers between blocks.
const Entry kEntries[] = {
    {100, ""},          {101, "カイン"},      {108, "ルドルフ"},    {109, "未定"},
    {119, "未定"},      {120, "ダミー"},      {121, "1章ボス"},     {130, "10章ボス"},
    {131, "山賊A"},     {139, "山賊I"},       {140, "槍兵士A"},     {149, "槍兵士J"},
    {150, "アーマーA"}, {159, "アーマーJ"},   {160, "弓兵士A"},     {169, "弓兵士J"},
    {170, "天馬騎士A"}, {179, "天馬騎士J"},   {180, "魔法兵士A"},   {189, "魔法兵士J"},
    {190, "親衛隊A"},   {194, "親衛隊E"},     {195, "敵将軍A"},     {201, "敵将軍G"},
    {202, ""},          {299, ""},
    {300, "無職"},      {301, "ロ－ド"},      {302, "傭兵(女)"},    {303, "傭兵(男）"},
    {304, "アーチャー"}, {305, "ペガサスナイト"}, {306, "ウイザード"}, {307, "セイレーン"},
    {308, "プリースト"}, {309, "未定"},       {310, ""},            {399, ""},
    {400, "山賊"},      {401, "ソルジャー"},  {402, "ソードアーマー"}, {403, "アーチャー"},
    {404, "ペガサスナイト"}, {405, "ウイザード"}, {406, "セイレーン"}, {407, "ジェネラル"},
    {408, "バロン"},    {409, "皇帝"},        {410, ""},            {499, ""},
    {500, "__________"}, {501, "鉄の剣"},     {510, "ラグナロク"},  {511, "鉄の槍"},
    {519, "方天画戟"},  {520, "マスターランス"}, {521, "鉄の斧"},   {525, "プージ"},
    {530, "巨人の斧"},  {531, "鉄の弓"},      {537, "アルテミス"},  {538, "弓"},
    {539, "弓"},        {540, "ファイアの書"}, {545, "ドラグスレイブ"}, {546, "サンダーの書"},
    {550, "ダイナストブラス"}, {551, "トールハンマー"}, {552, "ブリザドの書"},
    {556, "ダイナストブレス"}, {557, "氷系魔法"}, {558, "ライブ"},  {562, "リザーブ"},
    {563, "未定"},      {564, "未定"},        {565, "未定"},        {566, "未定"},
    {567, "未定"},      {568, "未定"},        {569, "未定"},        {570, "傷薬"},
    {571, "高級傷薬"},  {572, "扉のかぎ"},    {573, "宝のかぎ"},    {574, "聖なる守り"},
    {575, "ナイトプルフ"}, {576, ""},         {0, ""},              {-1, ""},
    {1000, ""},
};

TEST(StringTable, EntriesAsWritten) {
  // Compares characters, not pointers, and tells null from "", so a gap in the numbering must
  // return a real empty string.
  for (const Entry& e : kEntries) EXPECT_STREQ(GameString(e.n), e.text) << "string " << e.n;
}

TEST(StringTable, EveryTroopEndsInItsLatinLetter) {
  struct Troop {
    int first, count;
    std::string base;
  };
  // The runs join without a gap from 131 to 201: 131 + 9 = 140 starts the next one, and 195 + 7 =
  // 202 is already blank.
  const Troop troops[] = {{131, 9, "山賊"},      {140, 10, "槍兵士"},  {150, 10, "アーマー"},
                          {160, 10, "弓兵士"},   {170, 10, "天馬騎士"}, {180, 10, "魔法兵士"},
                          {190, 5, "親衛隊"},    {195, 7, "敵将軍"}};
  for (const Troop& t : troops)
    for (int i = 0; i < t.count; ++i)
      EXPECT_EQ(GameString(t.first + i), t.base + char('A' + i)) << t.first + i;
}

TEST(StringTable, FullWidthCharactersWhereWritten) {
  // "ロ－ド" carries U+FF0D FULLWIDTH HYPHEN-MINUS, "傭兵(男）" a full-width closing bracket
  // after an ASCII opening one.
  EXPECT_EQ(std::string(GameString(301)), "\u30ED\uFF0D\u30C9");
  EXPECT_EQ(std::string(GameString(302)), "\u50AD\u5175(\u5973)");
  EXPECT_EQ(std::string(GameString(303)), "\u50AD\u5175(\u7537\uFF09");
  EXPECT_EQ(std::string(GameString(500)), std::string(10, '_'));
}

class NameTest : public ::testing::Test {
 protected:
  // UnitTable is global, so each test starts from a reset instead of the ids the previous one
  // wrote.
  void SetUp() override { ResetAll(false); }
};

TEST_F(NameTest, UnitAndClassNamesGoThroughTheirRecords) {
  UnitTable[1].NameId = 1;
  UnitTable[1].ClassId = 1;
  // Names start from 100 and classes from 300: name 74 reads string 174, the fifth of the run at
  // 170 and hence E, and class 104 reads string 404.
  UnitTable[50].NameId = 74;
  UnitTable[50].ClassId = 104;
  EXPECT_STREQ(UnitName(1), "カイン");
  EXPECT_STREQ(ClassName(1), "ロ－ド");
  EXPECT_STREQ(UnitName(50), "天馬騎士E");
  EXPECT_STREQ(ClassName(50), "ペガサスナイト");
}

TEST_F(NameTest, OutOfRangeValuesHaveNoName) {
  // A name byte of 200 would be string 300 (a class name), a class byte of 200 string 500.
  UnitTable[3].NameId = 200;
  UnitTable[3].ClassId = 200;
  EXPECT_STREQ(UnitName(3), "");
  EXPECT_STREQ(ClassName(3), "");
  UnitTable[4].ClassId = 110;
  EXPECT_STREQ(ClassName(4), "");
  UnitTable[5].NameId = 0;
  EXPECT_STREQ(UnitName(5), "");
  EXPECT_STREQ(UnitName(0), "");
  // The unit records run from 1 to 101, so 102 is just past the last.
  EXPECT_STREQ(UnitName(102), "");
  EXPECT_STREQ(ClassName(-1), "");
  // Kind 0 has a visible text, the ten underscores of string 500, unlike name 0. Kind 75 reads
  // string 575, the last item name, and 76 falls on the blank 576.
  EXPECT_STREQ(ItemName(0), "__________");
  EXPECT_STREQ(ItemName(75), "ナイトプルフ");
  EXPECT_STREQ(ItemName(76), "");
  EXPECT_STREQ(ItemName(101), "");
  EXPECT_STREQ(ItemName(102), "");
  EXPECT_STREQ(ItemName(-1), "");
}

}  // namespace
