// The built-in string table: unit names (100 + NameId), class names (300 + ClassId) and
// item names (500 + item kind). Numbers without an entry give an empty text.
#include "data/gamedata.h"

#include <iterator>

#include "core/state.h"
#include "rules/kinds.h"

namespace {

// 101..130: the named units, free slots, the placeholder 120 and the chapter bosses.
const char* const kUnitNames[] = {
    "カイン", "リーファ", "エバンス", "スコット", "セリシア", "レア", "ワイズ", "ルドルフ", "未定", "未定",
    "未定", "未定", "未定", "未定", "未定", "未定", "未定", "未定", "未定", "ダミー",
    "1章ボス", "2章ボス", "3章ボス", "4章ボス", "5章ボス", "6章ボス", "7章ボス", "8章ボス", "9章ボス", "10章ボス",
};

// 131..201: the enemy troops, one letter per soldier.
const char* const kTroopNames[] = {
    "山賊A", "山賊B", "山賊C", "山賊D", "山賊E", "山賊F", "山賊G", "山賊H", "山賊I", "槍兵士A",
    "槍兵士B", "槍兵士C", "槍兵士D", "槍兵士E", "槍兵士F", "槍兵士G", "槍兵士H", "槍兵士I", "槍兵士J", "アーマーA",
    "アーマーB", "アーマーC", "アーマーD", "アーマーE", "アーマーF", "アーマーG", "アーマーH", "アーマーI", "アーマーJ", "弓兵士A",
    "弓兵士B", "弓兵士C", "弓兵士D", "弓兵士E", "弓兵士F", "弓兵士G", "弓兵士H", "弓兵士I", "弓兵士J", "天馬騎士A",
    "天馬騎士B", "天馬騎士C", "天馬騎士D", "天馬騎士E", "天馬騎士F", "天馬騎士G", "天馬騎士H", "天馬騎士I", "天馬騎士J", "魔法兵士A",
    "魔法兵士B", "魔法兵士C", "魔法兵士D", "魔法兵士E", "魔法兵士F", "魔法兵士G", "魔法兵士H", "魔法兵士I", "魔法兵士J", "親衛隊A",
    "親衛隊B", "親衛隊C", "親衛隊D", "親衛隊E", "敵将軍A", "敵将軍B", "敵将軍C", "敵将軍D", "敵将軍E", "敵将軍F",
    "敵将軍G",
};

// 300..309: player classes.
const char* const kPlayerClasses[] = {
    "無職", "ロ－ド", "傭兵(女)", "傭兵(男）", "アーチャー",
    "ペガサスナイト", "ウイザード", "セイレーン", "プリースト", "未定",
};

// 400..409: enemy classes.
const char* const kEnemyClasses[] = {
    "山賊", "ソルジャー", "ソードアーマー", "アーチャー", "ペガサスナイト",
    "ウイザード", "セイレーン", "ジェネラル", "バロン", "皇帝",
};

// 500..575: item kinds 0..75; kind 0 is the empty slot.
const char* const kItemNames[] = {
    "__________", "鉄の剣", "鋼の剣", "銀の剣", "細身の剣", "キルソード",
    "アーマーキラー", "マスターソード", "ミスリルソード", "エクスカリバー", "ラグナロク", "鉄の槍",
    "鋼の槍", "銀の槍", "手槍", "キラーランス", "ホーリーランス", "ゲイボルク",
    "グングニル", "方天画戟", "マスターランス", "鉄の斧", "鋼の斧", "銀の斧",
    "手斧", "プージ", "キラーアクス", "ハンマー", "マスターアクス", "ルーンアクス",
    "巨人の斧", "鉄の弓", "鋼の弓", "銀の弓", "勇者の弓", "マスターボウ",
    "キラーボウ", "アルテミス", "弓", "弓", "ファイアの書", "ファイラの書",
    "ファイガの書", "メテオ", "ファラフレイム", "ドラグスレイブ", "サンダーの書", "サンダラの書",
    "サンダガの書", "トロンの書", "ダイナストブラス", "トールハンマー", "ブリザドの書", "ブリザラの書",
    "ブリザガの書", "ブリザード", "ダイナストブレス", "氷系魔法", "ライブ", "リライブ",
    "リカバー", "リブロー", "リザーブ", "未定", "未定", "未定",
    "未定", "未定", "未定", "未定", "傷薬", "高級傷薬",
    "扉のかぎ", "宝のかぎ", "聖なる守り", "ナイトプルフ",
};

struct Block {
  int first;
  const char* const* names;
  int count;
};

constexpr Block kBlocks[] = {
    {101, kUnitNames, int(std::size(kUnitNames))},
    {131, kTroopNames, int(std::size(kTroopNames))},
    {300, kPlayerClasses, int(std::size(kPlayerClasses))},
    {400, kEnemyClasses, int(std::size(kEnemyClasses))},
    {500, kItemNames, int(std::size(kItemNames))},
};

}  // namespace

const char* GameString(int n) {
  for (const Block& b : kBlocks)
    if (n >= b.first && n < b.first + b.count) return b.names[n - b.first];
  return "";
}

// A name byte beyond the last unit name would otherwise reach into the class names.
const char* UnitName(int u) {
  if (!ValidUnit(u) || UnitTable[u].NameId > 101) return "";
  return GameString(100 + UnitTable[u].NameId);
}

// Only the player classes 0..9 and the enemy classes 100..109 have names; a larger class
// byte would otherwise reach into the item names.
const char* ClassName(int u) {
  if (!ValidUnit(u) || UnitTable[u].ClassId > kLastEnemyClass) return "";
  return GameString(300 + UnitTable[u].ClassId);
}

const char* ItemName(int kind) {
  if (kind != 0 && !ValidItem(kind)) return "";
  return GameString(500 + kind);
}
