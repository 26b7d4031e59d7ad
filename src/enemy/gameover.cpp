// The defeat screen: the words GAME OVER fly together from random places, then ripple until
// the player presses F3 (step back) or F4 (load); the main loop then runs that command.
#include "enemy/gameover.h"

#include <cmath>

#include "audio/audio.h"
#include "core/clock.h"
#include "core/presses.h"
#include "core/random.h"
#include "core/state.h"
#include "core/text.h"
#include "display/layout.h"
#include "platform/surface.h"

using platform::Rop;
using platform::Surf;

namespace {

constexpr int kF3 = 114, kF4 = 115;

int RoundEven(double v) { return int(std::nearbyint(v)); }

// Waits for the rest of a 20 ms frame (processing events), then shows the frame.
void EndFrame(int32_t deadline) {
  const int32_t now = platform::NowMs();
  if (now < deadline) WaitMs(deadline - now);
  platform::Refresh(Surf::Picture1);
}

}  // namespace

void ShowGameOver() {
  // Whatever led here (the leader's fall, the turn limit, the debug menu), the map stays out
  // of the player's hands until a game is loaded again.
  GameOver = 1;
  CloseMusic();
  SetMapControls(0, 0);
  platform::SetBackColor(Surf::Picture1, 0);
  platform::Clear(Surf::Picture1);

  // The generator is not reseeded: two defeats in one run start from different places.
  int startX[18][4], startY[18][4];
  for (int i = 0; i < 18; ++i)
    for (int j = 0; j < 4; ++j) {
      startX[i][j] = int(std::floor(Rnd() * 576 - 10));
      startY[i][j] = int(std::floor(Rnd() * 512 - 10));
    }

  // 72 pieces of 10 x 10, doubled, fly in on straight lines over 41 frames.
  for (int k = 0; k <= 40; ++k) {
    const int32_t deadline = platform::NowMs() + 20;
    platform::Clear(Surf::Picture1);
    for (int i = 0; i < 18; ++i)
      for (int j = 0; j < 4; ++j) {
        const int fx = 100 + 20 * i, fy = 200 + 20 * j;
        const int x = RoundEven(double(startX[i][j] - fx) * (40 - k) / 20 + fx);
        const int y = RoundEven(double(startY[i][j] - fy) * (40 - k) / 20 + fy);
        platform::StretchBlit(Surf::Picture1, x, y, 20, 20, Surf::Picture7, 10 * i, 10 * j, 10, 10);
      }
    EndFrame(deadline);
  }
  platform::SleepMs(500);

  // The shadow ten pixels down and right, the coloured words ORed over it.
  platform::StretchBlit(Surf::Picture1, 110, 210, 360, 80, Surf::Picture7, 0, 40, 180, 40);
  platform::StretchBlit(Surf::Picture1, 100, 200, 360, 80, Surf::Picture7, 0, 0, 180, 40, Rop::Or);
  platform::Refresh(Surf::Picture1);
  platform::SleepMs(1000);

  platform::SetFontSize(Surf::Picture1, 24);
  platform::PrintAt(Surf::Picture1, 45, 460, Tr("F3=前のターン"));
  platform::PrintAt(Surf::Picture1, 300, 460, Tr("F4=セーブから"));
  platform::SetFontSize(Surf::Picture1, 36);

  // The finished picture is the source of the wave.
  platform::Blit(Surf::PictureS, 100, 200, 371, 91, Surf::Picture1, 100, 200);

  float a = 0;
  for (int32_t n = 0;;) {
    const int32_t deadline = platform::NowMs() + 20;
    platform::KeyboardSnapshot(KeyState);
    for (const int key : {kF3, kF4})
      if (KeyState[key] & 0x80) {
        // The main loop runs the command, and may look at the keys afresh before it does
        // (when this screen was opened from the menu bar): a tap already over counts there.
        KeepPressForNextPass(key);
        return;
      }
    platform::BoxFill(Surf::Picture1, 50, 200, 549, 299, 0);
    n = n + 1;
    if (a < 2) a = a + 0.01f;
    for (int y = 200; y <= 290; ++y) {
      const int x = RoundEven(a * std::sin((n + y) / 10.0) + 100);
      platform::Blit(Surf::Picture1, x, y, 370, 1, Surf::PictureS, 100, y);
    }
    EndFrame(deadline);
    if (n >= 1000) platform::EndProgram();  // nothing is saved
  }
}
