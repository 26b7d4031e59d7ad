// The built-in string table: unit names (100 + NameId), class names (300 + ClassId) and
// item names (500 + item kind). Numbers without an entry give an empty text. The table holds
// the Japanese names (the rosters name units by them); the names a player reads come from
// UnitName, ClassName and ItemName in the language shown.
#include "data/gamedata.h"

#include <iterator>

#include "core/state.h"
#include "core/text.h"
#include "rules/kinds.h"

namespace {

// 101..130: the named units, free slots, the placeholder 120 and the chapter bosses.
const char* const kUnitNames[] = {
    N_("カイン"), N_("リーファ"), N_("エバンス"), N_("スコット"), N_("セリシア"), N_("レア"), N_("ワイズ"), N_("ルドルフ"),
    N_("未定"), N_("未定"), N_("未定"), N_("未定"), N_("未定"), N_("未定"), N_("未定"), N_("未定"), N_("未定"),
    N_("未定"), N_("未定"), N_("ダミー"), N_("1章ボス"), N_("2章ボス"), N_("3章ボス"), N_("4章ボス"), N_("5章ボス"),
    N_("6章ボス"), N_("7章ボス"), N_("8章ボス"), N_("9章ボス"), N_("10章ボス"),
};

// 131..201: the enemy troops, one letter per soldier.
const char* const kTroopNames[] = {
    N_("山賊A"), N_("山賊B"), N_("山賊C"), N_("山賊D"), N_("山賊E"), N_("山賊F"), N_("山賊G"), N_("山賊H"),
    N_("山賊I"), N_("槍兵士A"), N_("槍兵士B"), N_("槍兵士C"), N_("槍兵士D"), N_("槍兵士E"), N_("槍兵士F"), N_("槍兵士G"),
    N_("槍兵士H"), N_("槍兵士I"), N_("槍兵士J"), N_("アーマーA"), N_("アーマーB"), N_("アーマーC"), N_("アーマーD"),
    N_("アーマーE"), N_("アーマーF"), N_("アーマーG"), N_("アーマーH"), N_("アーマーI"), N_("アーマーJ"), N_("弓兵士A"),
    N_("弓兵士B"), N_("弓兵士C"), N_("弓兵士D"), N_("弓兵士E"), N_("弓兵士F"), N_("弓兵士G"), N_("弓兵士H"), N_("弓兵士I"),
    N_("弓兵士J"), N_("天馬騎士A"), N_("天馬騎士B"), N_("天馬騎士C"), N_("天馬騎士D"), N_("天馬騎士E"), N_("天馬騎士F"),
    N_("天馬騎士G"), N_("天馬騎士H"), N_("天馬騎士I"), N_("天馬騎士J"), N_("魔法兵士A"), N_("魔法兵士B"), N_("魔法兵士C"),
    N_("魔法兵士D"), N_("魔法兵士E"), N_("魔法兵士F"), N_("魔法兵士G"), N_("魔法兵士H"), N_("魔法兵士I"), N_("魔法兵士J"),
    N_("親衛隊A"), N_("親衛隊B"), N_("親衛隊C"), N_("親衛隊D"), N_("親衛隊E"), N_("敵将軍A"), N_("敵将軍B"), N_("敵将軍C"),
    N_("敵将軍D"), N_("敵将軍E"), N_("敵将軍F"), N_("敵将軍G"),
};

// 300..309: player classes.
const char* const kPlayerClasses[] = {
    N_("無職"), N_("ロ－ド"), N_("傭兵(女)"), N_("傭兵(男）"), N_("アーチャー"), N_("ペガサスナイト"), N_("ウイザード"),
    N_("セイレーン"), N_("プリースト"), N_("未定"),
};

// 400..409: enemy classes.
const char* const kEnemyClasses[] = {
    N_("山賊"), N_("ソルジャー"), N_("ソードアーマー"), N_("アーチャー"), N_("ペガサスナイト"), N_("ウイザード"), N_("セイレーン"),
    N_("ジェネラル"), N_("バロン"), N_("皇帝"),
};

// 500..575: item kinds 0..75; kind 0 is the empty slot.
const char* const kItemNames[] = {
    N_("__________"), N_("鉄の剣"), N_("鋼の剣"), N_("銀の剣"), N_("細身の剣"), N_("キルソード"), N_("アーマーキラー"),
    N_("マスターソード"), N_("ミスリルソード"), N_("エクスカリバー"), N_("ラグナロク"), N_("鉄の槍"), N_("鋼の槍"), N_("銀の槍"),
    N_("手槍"), N_("キラーランス"), N_("ホーリーランス"), N_("ゲイボルク"), N_("グングニル"), N_("方天画戟"), N_("マスターランス"),
    N_("鉄の斧"), N_("鋼の斧"), N_("銀の斧"), N_("手斧"), N_("プージ"), N_("キラーアクス"), N_("ハンマー"), N_("マスターアクス"),
    N_("ルーンアクス"), N_("巨人の斧"), N_("鉄の弓"), N_("鋼の弓"), N_("銀の弓"), N_("勇者の弓"), N_("マスターボウ"),
    N_("キラーボウ"), N_("アルテミス"), N_("弓"), N_("弓"), N_("ファイアの書"), N_("ファイラの書"), N_("ファイガの書"), N_("メテオ"),
    N_("ファラフレイム"), N_("ドラグスレイブ"), N_("サンダーの書"), N_("サンダラの書"), N_("サンダガの書"), N_("トロンの書"),
    N_("ダイナストブラス"), N_("トールハンマー"), N_("ブリザドの書"), N_("ブリザラの書"), N_("ブリザガの書"), N_("ブリザード"),
    N_("ダイナストブレス"), N_("氷系魔法"), N_("ライブ"), N_("リライブ"), N_("リカバー"), N_("リブロー"), N_("リザーブ"), N_("未定"),
    N_("未定"), N_("未定"), N_("未定"), N_("未定"), N_("未定"), N_("未定"), N_("傷薬"), N_("高級傷薬"), N_("扉のかぎ"),
    N_("宝のかぎ"), N_("聖なる守り"), N_("ナイトプルフ"),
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
  return Tr(GameString(100 + UnitTable[u].NameId));
}

// Only the player classes 0..9 and the enemy classes 100..109 have names; a larger class
// byte would otherwise reach into the item names.
const char* ClassName(int u) {
  if (!ValidUnit(u) || UnitTable[u].ClassId > kLastEnemyClass) return "";
  return Tr(GameString(300 + UnitTable[u].ClassId));
}

const char* ItemName(int kind) {
  if (kind != 0 && !ValidItem(kind)) return "";
  return Tr(GameString(500 + kind));
}
