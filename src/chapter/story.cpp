// The narration between chapters: one line per print, a paragraph starts with an ideographic
// space, no line is longer than 25 characters.
#include "chapter/chapter.h"

#include <iterator>

#include "core/state.h"
#include "platform/surface.h"

using platform::Surf;

namespace {

// The story of chapters 2 to 5, by the chapter about to start.
constexpr const char* kStory2[] = {
    "　反乱軍の砦を落とした一行は、",
    "逃げた敵将を追って北へ向かった。",
    "行く手にはラスター山脈がそびえる。",
    "　険しい山道には山賊がひそみ、",
    "旅人を襲っているという。",
};
constexpr const char* kStory3[] = {
    "　山脈を越えた先に、敵の守るスティア砦が",
    "見えてきた。砦を落とせば平原への道が開ける。",
    "　城門の奥で、敵の騎士団が待ち構えている。",
};
constexpr const char* kStory4[] = {
    "　砦を奪われた帝国軍は、ラストリア平原に",
    "全軍を集めて決戦を挑んできた。",
    "　この戦いに勝てば、ラルタ島の解放は",
    "もう目の前だ。",
};
constexpr const char* kStory5[] = {
    "　平原の戦いに敗れた敵は、島の奥の城へ",
    "逃げ込んだ。残るは総大将ただ一人。",
    "　長かった戦いに、いま終わりの時が来る。",
    "ラルタ島に自由を取り戻すのだ。",
};

struct Story {
  const char* const* lines;
  int count;
};

constexpr Story kStories[4] = {
    {kStory2, int(std::size(kStory2))},
    {kStory3, int(std::size(kStory3))},
    {kStory4, int(std::size(kStory4))},
    {kStory5, int(std::size(kStory5))},
};

}  // namespace

int StoryLineCount(int chapter) {
  return chapter >= 2 && chapter <= 5 ? kStories[chapter - 2].count : 0;
}

const char* StoryLine(int chapter, int line) {
  if (line < 0 || line >= StoryLineCount(chapter)) return "";
  return kStories[chapter - 2].lines[line];
}

void ShowStory() {
  platform::Clear(Surf::Picture1);
  platform::SetFontSize(Surf::Picture1, 18);
  const int count = StoryLineCount(Chapter);
  if (count > 0) {
    platform::Print(Surf::Picture1, "");
    for (int i = 0; i < count; ++i) {
      platform::Print(Surf::Picture1, StoryLine(Chapter, i));
      platform::Refresh(Surf::Picture1);
      platform::SleepMs(i + 1 < count ? 800 : 3000);
    }
  }
  platform::SetFontSize(Surf::Picture1, 36);
  platform::Clear(Surf::Picture1);
}
