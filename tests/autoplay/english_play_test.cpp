// The game in English plays a whole chapter through the autoplayer exactly as in Japanese: a
// language changes no rule, no draw of the random numbers and no byte of a save, and every text
// it shows on the way is English (none is left without its entry in the catalogue).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplayer.h"
#include "core/state.h"
#include "platform/catalogue.h"
#include "platform/headless/headless.h"

namespace {

struct Played {
  autoplay::ChapterResult result;
  std::vector<uint8_t> save;
  size_t texts = 0;
  std::vector<std::string> japaneseLeft;  // texts shown in English that still hold Japanese
};

bool HasJapanese(const std::string& text) {
  // UTF-8 of U+3000..U+9FFF (kana, kanji, ideographic space) and U+FF00..U+FFEF (full width).
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    const auto b0 = uint8_t(text[i]), b1 = uint8_t(text[i + 1]);
    if ((b0 >= 0xE3 && b0 <= 0xE9) || (b0 == 0xEF && b1 >= 0xBC && b1 <= 0xBF)) return true;
  }
  return false;
}

Played PlayChapterOne(bool english) {
  Played p;
  EXPECT_TRUE(autoplay::LoadContent(TARVANE_OUT_DIR));
  EXPECT_TRUE(autoplay::StartNewGame(false));
  if (english) {
    EXPECT_TRUE(platform::UseLanguage(platform::Language::English));
  }
  headless::ClearLogs();  // the new game's save was told before the language was chosen
  autoplay::Seed(11);
  p.result = autoplay::PlayChapter(nullptr);
  p.save = autoplay::SaveImage();
  p.texts = headless::Texts().size();
  if (english) {
    std::vector<std::string> shown;
    for (const headless::TextEntry& t : headless::Texts()) shown.push_back(t.text);
    for (const std::string& c : headless::Captions()) shown.push_back(c);
    for (const std::string& m : headless::MessageBoxes()) shown.push_back(m);
    for (const std::string& s : shown)
      if (HasJapanese(s) && std::find(p.japaneseLeft.begin(), p.japaneseLeft.end(), s) == p.japaneseLeft.end())
        p.japaneseLeft.push_back(s);
  }
  return p;
}

TEST(EnglishPlay, AWholeChapterPlaysAsInJapanese) {
  const Played ja = PlayChapterOne(false);
  const Played en = PlayChapterOne(true);
  ASSERT_EQ(ja.result.outcome, "win");  // the whole chapter, to its seize
  EXPECT_EQ(en.result.outcome, ja.result.outcome);
  EXPECT_EQ(en.result.turns, ja.result.turns);
  EXPECT_EQ(en.result.losses, ja.result.losses);
  EXPECT_EQ(en.result.enemyKills, ja.result.enemyKills);
  EXPECT_EQ(en.result.penalty1, ja.result.penalty1);
  EXPECT_EQ(en.result.penalty2, ja.result.penalty2);
  EXPECT_TRUE(en.result.faults.empty()) << en.result.faults.front();
  EXPECT_TRUE(en.save == ja.save) << "the save of the English game differs from the Japanese one";
  EXPECT_EQ(en.texts, ja.texts);  // the same texts drawn, one for one
  EXPECT_GT(en.texts, 1000u);
  std::string left;
  for (const std::string& s : en.japaneseLeft) left += "\n  " + s;
  EXPECT_TRUE(en.japaneseLeft.empty()) << "shown in Japanese in the English game:" << left;
}

}  // namespace
