// Item slots, the item list and trading.
#include "data/gamedata.h"
#include "player/items.h"
#include "player_fixture.h"

namespace player_test {
namespace {

using ItemsTest = PlayerTest;

std::vector<int> Kinds(int u) {
  std::vector<int> k;
  for (const ItemSlot& s : UnitTable[u].Items) k.push_back(s.ItemKind);
  return k;
}

TEST_F(ItemsTest, TidyClosesGapsAndEquipsTheFirstWieldableWeapon) {
  Unit(1, 5, 5);
  Give(1, 1, kVulnerary, 2);
  Give(1, 3, kSilverSword);  // cannot wield
  Give(1, 5, kBow);
  Give(1, 6, kIronSword);
  TidyItems(1);
  EXPECT_EQ(Kinds(1), (std::vector<int>{kBow, kSilverSword, kVulnerary, kIronSword, 0, 0, 0}));
  EXPECT_EQ(UnitTable[1].Items[2].ItemUses, 2);  // uses travel with their item
}

TEST_F(ItemsTest, TheItemListEquipsWieldableWeaponsOnly) {
  Unit(1, 5, 5);
  Give(1, 0, kIronSword);
  Give(1, 1, kSilverSword);
  Give(1, 2, kBow);
  Stay(1);
  Choose("持ち物");
  ASSERT_EQ(UiFlags[UiItemList], -1);
  EXPECT_TRUE(platform::IsControlVisible(platform::Ctl::Picture6));
  const headless::TextEntry* e = FindText("Ｅ");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->x, 162);
  EXPECT_EQ(e->y, 5);
  const headless::TextEntry* bow = FindText(ItemName(kBow));
  ASSERT_NE(bow, nullptr);
  EXPECT_EQ(bow->x, 35);
  EXPECT_EQ(bow->y, 2 * 25 + 5);
  EXPECT_NE(FindText("∞"), nullptr);  // unlimited weapons
  Press(kDown);
  Confirm();  // the silver sword: cannot wield, said so
  EXPECT_EQ(Kinds(1)[0], kIronSword);
  EXPECT_EQ(UiFlags[UiItemList], -1);
  Press(kDown);
  Confirm();  // the bow goes to slot 0
  EXPECT_EQ(Kinds(1), (std::vector<int>{kBow, kSilverSword, kIronSword, 0, 0, 0, 0}));
  EXPECT_EQ(UiFlags[UiItemList], -1);
  EXPECT_EQ(UnitTable[1].Acted, 0);
  Press(kCancel);
  EXPECT_EQ(UiFlags[UiItemList], 0);
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);
  EXPECT_EQ(MenuCursor, 0);
  EXPECT_FALSE(platform::IsControlVisible(platform::Ctl::Picture6));
}

TEST_F(ItemsTest, HealingItemsHealAndSpendTheAction) {
  struct Case { uint8_t kind; uint8_t hp, maxHp; uint8_t expect; bool used; };
  const Case cases[] = {{kVulnerary, 30, 35, 35, true}, {kVulnerary, 5, 35, 25, true},
                        {kElixir, 1, 40, 40, true},     {kVulnerary, 35, 35, 35, false},
                        {kElixir, 35, 35, 35, false}};
  for (const Case& c : cases) {
    SetUp();
    UnitRecord& u = Unit(1, 5, 5);
    u.Hp = c.hp;
    u.MaxHp = c.maxHp;
    Give(1, 0, c.kind, 2);
    Stay(1);
    Choose("持ち物");
    Confirm();
    EXPECT_EQ(u.Hp, c.expect) << int(c.kind) << " " << int(c.hp);
    EXPECT_EQ(u.Acted, c.used ? 1 : 0);
    EXPECT_EQ(UiFlags[UiItemList], c.used ? 0 : -1);
    EXPECT_EQ(u.Items[0].ItemUses, c.used ? 1 : 2);
  }
}

// A choice in the item list that does nothing says why, with the cancel sound; the list is
// drawn again and the action goes on.
TEST_F(ItemsTest, EveryRefusedItemSaysWhy) {
  struct Case { uint8_t kind; uint8_t hp; const char* says; };
  const Case cases[] = {{kVulnerary, 20, "ダメージをくらっていません。"},
                        {kElixir, 20, "ダメージをくらっていません。"},
                        {kSilverSword, 20, "装備できません。"},
                        {kDoorKey, 10, "ここでは使えません。"},
                        {kLive, 10, "ここでは使えません。"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    SetUp();
    OptSound = 1;
    UnitRecord& u = Unit(1, 5, 5);
    u.Hp = c.hp;
    Give(1, 0, c.kind, 2);
    Stay(1);
    Choose("持ち物");
    headless::ClearLogs();
    const int32_t before = headless::Now();
    Confirm();
    const headless::TextEntry* e = FindText(c.says);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->surf, platform::Surf::Picture5);
    EXPECT_EQ(headless::Effects(), std::vector<std::string>{"wav/キャンセル.wav"});
    EXPECT_GE(headless::Now() - before, 1000) << "long enough to be read";
    EXPECT_EQ(UiFlags[UiItemList], -1);
    EXPECT_EQ(u.Acted, 0);
    EXPECT_EQ(u.Items[0].ItemUses, 2);
    EXPECT_NE(FindText(ItemName(c.kind)), nullptr) << "the list is drawn again";
    EXPECT_GT(FindText(ItemName(c.kind)), e);
  }
}

TEST_F(ItemsTest, TheLastVulneraryEmptiesItsSlot) {
  UnitRecord& u = Unit(1, 5, 5);
  u.Hp = 10;
  Give(1, 0, kVulnerary, 1);
  Give(1, 1, kDoorKey, 3);
  Stay(1);
  Choose("持ち物");
  Confirm();
  EXPECT_EQ(u.Hp, 20);
  EXPECT_EQ(Kinds(1), (std::vector<int>{kDoorKey, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(u.Acted, 1);
}

TEST_F(ItemsTest, NoItemsGoesBackToTheCommandMenu) {
  Unit(1, 5, 5);
  Stay(1);
  Choose("持ち物");
  EXPECT_TRUE(headless::Printed("アイテムがありません"));
  EXPECT_EQ(UiFlags[UiItemList], 0);
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);
  EXPECT_FALSE(platform::IsControlVisible(platform::Ctl::Picture6));
}

// Unit 1 walks next to unit 2 and opens the trade window with it.
class TradeTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Unit(1, 5, 5);
    Unit(2, 7, 5);
  }
  void OpenTrade() {
    WalkTo(1, 6, 5);
    ASSERT_TRUE(Offers("物交換"));
    Choose("物交換");
    ASSERT_EQ(UiFlags[UiTradePartner], -1);
    EXPECT_EQ(CursorX(), 7);  // on the partner
    Confirm();
  }
};

TEST_F(TradeTest, GivingTheOnlyWeaponEquipsTheNextAndCancelEndsTheAction) {
  Give(1, 0, kIronSword);
  Give(1, 1, kVulnerary, 3);
  Give(1, 2, kBow);
  Give(2, 0, kVulnerary, 1);
  OpenTrade();
  ASSERT_EQ(UiFlags[UiTradeWindow], -1);
  EXPECT_EQ(platform::GetSurface(platform::Surf::Picture5).w, 239);
  EXPECT_EQ(platform::GetSurface(platform::Surf::Picture5).h, 219);
  EXPECT_EQ(TradeCountOwn, 3);
  EXPECT_EQ(TradeCountOther, 1);
  Confirm();  // pick the sword
  EXPECT_EQ(TradePick, 1);
  EXPECT_EQ(MenuCursor, 11);  // the free row under the partner's items
  Confirm();  // give it there
  EXPECT_EQ(Kinds(1), (std::vector<int>{kBow, kVulnerary, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Kinds(2), (std::vector<int>{kIronSword, kVulnerary, 0, 0, 0, 0, 0}));
  EXPECT_EQ(TradeMade, 1);
  EXPECT_EQ(MenuCursor, 0);
  EXPECT_EQ(TradePick, 0);

  Press(kCancel);  // the window closes, straight back to the rebuilt command menu
  EXPECT_EQ(UiFlags[UiTradeWindow], 0);
  EXPECT_EQ(UiFlags[UiTradePartner], 0);
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);
  EXPECT_EQ(platform::GetSurface(platform::Surf::Picture5).w, 179);
  EXPECT_EQ(platform::GetSurface(platform::Surf::Picture5).h, 189);
  EXPECT_EQ(CursorX(), 6);
  Press(kCancel);  // cannot undo a trade: the action ends where the unit stands
  EXPECT_EQ(UnitTable[1].X, 6);
  EXPECT_EQ(MapLayers[5][6][1], 1);
  EXPECT_EQ(MapLayers[5][5][1], 0);
  EXPECT_EQ(UnitTable[1].Acted, 1);
}

TEST_F(TradeTest, SwappingWithinOneUnitReorders) {
  Give(1, 0, kVulnerary, 2);
  Give(1, 1, kDoorKey, 3);
  Give(2, 0, kBow);
  OpenTrade();
  Confirm();          // pick row 0 (vulnerary); the cursor jumps right
  EXPECT_EQ(MenuCursor, 11);
  Press(kLeft);       // back to the left list, same row where it fits
  EXPECT_EQ(MenuCursor, 1);
  Confirm();          // swap rows 0 and 1 of the same unit
  EXPECT_EQ(Kinds(1), (std::vector<int>{kDoorKey, kVulnerary, 0, 0, 0, 0, 0}));
  EXPECT_EQ(UnitTable[1].Items[1].ItemUses, 2);
  EXPECT_EQ(MenuCursor, 0);
}

TEST_F(TradeTest, CursorWrapsAndSwitchesLists) {
  Give(1, 0, kIronSword);
  Give(1, 1, kVulnerary, 1);
  Give(1, 2, kDoorKey, 1);
  Give(2, 0, kBow);
  OpenTrade();
  Press(kUp);
  EXPECT_EQ(MenuCursor, 2);
  Press(kDown);
  EXPECT_EQ(MenuCursor, 0);
  Press(kDown);
  Press(kDown);
  Press(kRight);
  EXPECT_EQ(MenuCursor, 10);  // the partner's list is one row long
  Press(kDown);
  EXPECT_EQ(MenuCursor, 10);
  Press(kRight);
  EXPECT_EQ(MenuCursor, 0);
}

TEST_F(TradeTest, AFullPartnerSwapsInsteadOfTaking) {
  Give(1, 0, kIronSword);
  for (int s = 0; s < 7; ++s) Give(2, s, kVulnerary, 1);
  OpenTrade();
  Confirm();
  EXPECT_EQ(MenuCursor, 16);
  Confirm();
  EXPECT_EQ(Kinds(1)[0], kVulnerary);
  EXPECT_EQ(Kinds(2)[0], kIronSword);  // equipped at once
  EXPECT_EQ(Kinds(2)[6], kVulnerary);
}

TEST_F(TradeTest, TwoEmptyHandedUnitsHaveNothingToTrade) {
  OpenTrade();
  EXPECT_TRUE(headless::Printed("交換するアイテムがありません"));
  EXPECT_EQ(UiFlags[UiTradeWindow], 0);
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);
  EXPECT_EQ(CursorX(), 6);
  EXPECT_EQ(TradeMade, 0);
}

TEST_F(TradeTest, CancellingWithoutASwapKeepsTheWalkUndoable) {
  Give(1, 0, kIronSword);
  OpenTrade();
  Press(kCancel);
  EXPECT_EQ(UiFlags[UiCommandMenu], -1);
  Press(kCancel);
  EXPECT_EQ(MapLayers[5][5][1], 1);  // back on its old cell
  EXPECT_EQ(UnitTable[1].Acted, 0);
}

TEST_F(TradeTest, TheWindowShowsBothUnitsAndTheirItems) {
  Give(1, 0, kIronSword, 4);
  Give(2, 0, kVulnerary, 2);
  OpenTrade();
  const headless::TextEntry* own = FindText(ItemName(kIronSword));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->x, 15);
  EXPECT_EQ(own->y, 60);
  EXPECT_EQ(own->points, 11);
  const headless::TextEntry* theirs = FindText(ItemName(kVulnerary));
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(theirs->x, 130);
  const headless::TextEntry* uses = FindText(" 2");
  ASSERT_NE(uses, nullptr);
  EXPECT_EQ(uses->x, 219);
  const headless::TextEntry* equipped = FindText("E 4");  // the equipped weapon and its uses
  ASSERT_NE(equipped, nullptr);
  EXPECT_EQ(equipped->x, 102);
  EXPECT_EQ(equipped->y, 60);
  EXPECT_NE(FindText("行動中のユニット"), nullptr);
  EXPECT_NE(FindText("物交換相手"), nullptr);
}

TEST_F(TradeTest, TheStaffAppearsAfterATradeBringsOne) {
  Give(2, 0, kLive);
  Unit(3, 6, 6).Hp = 5;  // a wounded ally below the meeting cell
  WalkTo(1, 6, 5);
  EXPECT_FALSE(Offers("杖"));
  Choose("物交換");
  EXPECT_EQ(CursorX(), 7);  // the first ally in the order left, up, right, down
  Confirm();
  EXPECT_EQ(MenuCursor, 10);  // nothing on the left: the cursor starts on the partner's list
  Confirm();
  Confirm();  // into the free row on the left
  EXPECT_EQ(Kinds(1)[0], kLive);
  Press(kCancel);
  EXPECT_TRUE(Offers("杖"));
}

}  // namespace
}  // namespace player_test
