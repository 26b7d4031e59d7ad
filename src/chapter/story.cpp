// The narration between chapters: one line per print; in Japanese a paragraph starts with an
// ideographic space and no line is longer than 25 characters.
#include "chapter/chapter.h"

#include <map>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "platform/surface.h"

using platform::Surf;

namespace {

// The story of chapters 2 to 5, by the chapter about to start: one text each, a line per
// print. A translation breaks its own lines, so the whole story is one entry of the catalogue.
// The rebels (反乱軍) who raid the island in chapter 1 are the usurper's army; from chapter 3
// on he calls himself emperor and his army the empire's (帝国軍). Chapter 4 opens on the
// castle's defenders alone, with their reinforcements still on the way.
constexpr const char* kStories[4] = {
    N_("　村を襲った反乱軍の古い砦を落とした一行は、\n"
       "逃げた敵将を追って北へ向かった。\n"
       "敵将は山脈の峠の砦に逃げ込んだという。\n"
       "　険しい山道には反乱軍の手下がひそみ、\n"
       "旅人を襲っているという。"),
    N_("　山脈を越えた先に、反乱軍のスティア砦が見えた。\n"
       "島を奪った首領は皇帝を名乗り、軍は帝国軍と称す。\n"
       "　城門の奥で、帝国の騎士団が待ち構えている。"),
    N_("　砦を奪われた帝国軍は、ラストリア平原の城に\n"
       "立てこもり、各地から援軍を呼び寄せている。\n"
       "　援軍がそろう前に城門を落とせば、\n"
       "ラルタ島の解放はもう目の前だ。"),
    N_("　平原の戦いに敗れた帝国軍は、島の奥の城へ\n"
       "逃げ込んだ。残るは皇帝を名乗る首領ただ一人。\n"
       "　長かった戦いに、いま終わりの時が来る。\n"
       "ラルタ島に自由を取り戻すのだ。"),
};

// The lines of a chapter's story in the language shown, split once per language.
const std::vector<std::string>& Lines(int chapter) {
  static const std::vector<std::string> kNone;
  static std::map<const char*, std::vector<std::string>> split;
  if (chapter < 2 || chapter > 5) return kNone;
  const char* text = Tr(kStories[chapter - 2]);
  auto [it, added] = split.try_emplace(text);
  if (added) {
    std::string line;
    for (const char* c = text;; ++c) {
      if (*c == '\n' || *c == 0) {
        it->second.push_back(line);
        line.clear();
        if (*c == 0) break;
      } else {
        line += *c;
      }
    }
  }
  return it->second;
}

}  // namespace

int StoryLineCount(int chapter) { return int(Lines(chapter).size()); }

const char* StoryLine(int chapter, int line) {
  if (line < 0 || line >= StoryLineCount(chapter)) return "";
  return Lines(chapter)[size_t(line)].c_str();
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
