// The ending after the fifth chapter: five screens of zooming texts over the last map (the
// clear, difficulty and turns, the rank, the credit, THE END), then the program ends by itself.
#include "audio/audio.h"
#include "chapter/chapter.h"
#include "core/clock.h"
#include "core/state.h"
#include "core/text.h"
#include "platform/surface.h"

using platform::Ctl;
using platform::Surf;

namespace {

constexpr uint32_t kRed = platform::Rgb(255, 0, 0);

struct RankRow {
  int below;  // the row holds scores below this one
  const char* text;
};
constexpr RankRow kRanks[] = {
    {24, "SS"}, {28, "S"}, {32, "A"}, {36, "B"}, {42, "C"}, {48, "D"},
    {55, "E"}, {70, "F"}, {100, "G"}, {300, N_("ランク外")},
};

// One zooming screen: its texts for a size i, the red box, the pause and the jump.
struct ZoomScreen {
  void (*texts)(int i);
  int boxX1, boxY1, boxX2, boxY2;
  bool boxFromSizeOnly;  // the last screen keeps its box once it is drawn
  int pauseMs;
  int jump;
  int lastSize;
};

const char* gRank = "";

void ClearedTexts(int i) { platform::PrintAt(Surf::Picture1, 270 - 3 * i, 100 + 3 * i, Tr("ゲームクリア")); }

void TotalTexts(int) {
  platform::PrintAt(Surf::Picture1, 30, 180, Tr("難易度"));
  platform::PrintAt(Surf::Picture1, 250, 180, EasyMode == 1 ? "EASY" : "NORMAL");
  platform::PrintAt(Surf::Picture1, 30, 280, Tr("総ターン"));
  platform::SetTextPos(Surf::Picture1, 250, 280);
  platform::PrintNumber(Surf::Picture1, PastTurns);
}

void RankTexts(int i) {
  platform::PrintAt(Surf::Picture1, 40, 330 - 3 * i, Tr("成績"));
  platform::PrintAt(Surf::Picture1, 250, 330 - 3 * i, Tr(gRank));
}

void CreditTexts(int i) { platform::PrintAt(Surf::Picture1, 335 - 7 * i, 220, Tr("作成者　Orvelle")); }

void EndTexts(int i) { platform::PrintAt(Surf::Picture1, 400 - 6 * i, 370 - 4 * i, "THE END"); }

void PlayZoom(const ZoomScreen& z) {
  for (int i = 2; i <= z.lastSize;) {
    platform::SetFontSize(Surf::Picture1, float(i));
    platform::Clear(Surf::Picture1);
    if (i > 26 && (z.boxFromSizeOnly || i < 40)) platform::BoxFill(Surf::Picture1, z.boxX1, z.boxY1, z.boxX2, z.boxY2, kRed);
    z.texts(i);
    platform::Refresh(Surf::Picture1);
    if (i <= 36) {
      if (i == 36 && z.pauseMs > 0) platform::SleepMs(z.pauseMs);
      platform::SleepMs(100);
      i += 2;
    } else {
      i += z.jump + 2;
      platform::SleepMs(50);
    }
  }
}

}  // namespace

const char* RankText(int score) {
  for (const RankRow& r : kRanks)
    if (score < r.below) return r.text;
  return "Z";
}

const char* CurrentRank() {
  if (EasyMode == 1) return N_("EASYはランク外");
  const int turns = PastTurns > 40 ? PastTurns : 40;
  return RankText(turns - 40 + PenaltyCount1 + PenaltyCount2 / 4);
}

void PlayEnding() {
  CloseMusic();
  platform::MoveControl(Ctl::Picture1, 100, 10, 576, 512);
  platform::SetBackColor(Surf::Form, 0);
  platform::SetBackColor(Surf::Picture1, 0);
  // The last map stands around the view, as if the whole map lay at (-120, -700) behind it.
  platform::Clear(Surf::Form);
  platform::Blit(Surf::Form, 0, 0, 791, 543, Surf::PictureS, 120, 700);
  platform::Refresh(Surf::Form);
  WaitMs(5);

  PlayZoom({ClearedTexts, 220, 200, 350, 280, false, 300, 20, 180});
  PlayZoom({TotalTexts, 100, 100, 400, 400, false, 600, 40, 180});
  // The rank comes after the total has been shown; a NORMAL game counts at least 40 turns.
  gRank = CurrentRank();
  if (EasyMode != 1 && PastTurns < 40) PastTurns = 40;
  PlayZoom({RankTexts, 100, 100, 450, 400, false, 600, 40, 180});
  PlayZoom({CreditTexts, 150, 150, 400, 350, false, 300, 30, 180});
  PlayZoom({EndTexts, 220, 200, 370, 300, true, 0, 0, 36});
  platform::SleepMs(1500);
  platform::EndProgram();  // nothing is saved
}

void ResetChapterState() { gRank = ""; }
