// The game's side of music and effects, on the headless platform's command log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio.h"
#include "support/game_fixture.h"

namespace {

using Commands = std::vector<std::string>;

class AudioTest : public GameTest {
 protected:
  // The switches are set after the fixture's own setup, so each test begins with music and sound
  // on whatever that setup leaves; tests of the off case clear one themselves.
  void SetUp() override {
    GameTest::SetUp();
    OptMusic = 1;
    OptSound = 1;
  }
  // Entries pile up until headless::ClearLogs, so an expectation lists the commands since the last
  // clear, not just those of the latest call.
  static const Commands& Music() { return headless::MusicCommands(); }
  static const std::vector<std::string>& Effects() { return headless::Effects(); }
};

// Starting a chapter only closes and opens. Playback comes from PollMusic, which asks for the
// status and, finding an open piece that is not playing, sends seek and play.
TEST_F(AudioTest, ChapterStartOpensAndTheNextPollStartsFromTheBeginning) {
  Chapter = 1;
  StartChapterMusic(Chapter);
  EXPECT_EQ(Music(), (Commands{"close", "open BGM1.mid"}));
  PollMusic();
  EXPECT_EQ(Music(), (Commands{"close", "open BGM1.mid", "status", "seek", "play"}));
  // While the piece plays the poll only asks.
  PollMusic();
  EXPECT_EQ(Music().back(), "status");
  // Five commands from the start and the first poll plus one status; a larger count would mean the
  // poll had disturbed the playing piece.
  EXPECT_EQ(Music().size(), 6u);
}

TEST_F(AudioTest, EveryChapterOpensItsOwnFile) {
  for (uint8_t ch = 1; ch <= 5; ++ch) {
    headless::ClearLogs();
    StartChapterMusic(ch);
    EXPECT_EQ(Music(), (Commands{"close", "open BGM" + std::to_string(ch) + ".mid"})) << int(ch);
  }
}

TEST_F(AudioTest, LoadingAChapterThreeGameSwitchesToItsMusic) {
  StartChapterMusic(1);
  PollMusic();
  headless::ClearLogs();
  Chapter = 3;  // what a loaded save brings
  StartChapterMusic(Chapter);
  PollMusic();
  EXPECT_EQ(Music(), (Commands{"close", "open BGM3.mid", "status", "seek", "play"}));
}

TEST_F(AudioTest, ClearingAChapterSwitchesToTheNextPiece) {
  StartChapterMusic(2);
  PollMusic();
  headless::ClearLogs();
  StartChapterMusic(3);
  EXPECT_EQ(Music(), (Commands{"close", "open BGM3.mid"}));
}

// Chapter 6 has no piece, so the old one is closed and nothing is opened. With music on, the poll
// still asks for the status but must not send seek or play.
TEST_F(AudioTest, AfterTheLastChapterOnlyTheCloseIsSentAndNothingRestarts) {
  StartChapterMusic(5);
  PollMusic();
  headless::ClearLogs();
  StartChapterMusic(6);
  EXPECT_EQ(Music(), (Commands{"close"}));
  PollMusic();
  EXPECT_EQ(Music(), (Commands{"close", "status"}));  // nothing open: no seek, no play
}

TEST_F(AudioTest, OtherChapterNumbersOpenNothing) {
  for (uint8_t ch : {0, 6, 7, 255}) {
    headless::ClearLogs();
    StartChapterMusic(ch);
    EXPECT_EQ(Music(), (Commands{"close"})) << int(ch);
  }
}

// The close is sent whatever OptMusic says, while the open and the poll's status query depend on
// it.
TEST_F(AudioTest, WithMusicOffNothingIsOpenedOrPolled) {
  OptMusic = 0;
  StartChapterMusic(2);
  PollMusic();
  EXPECT_EQ(Music(), (Commands{"close"}));
}

// The settings dialog: switching off closes the device at once; switching on again opens the
// current chapter's file, which the next poll plays from its start.
TEST_F(AudioTest, SwitchingMusicOffAndOnAgainRestartsTheChapterPiece) {
  Chapter = 4;
  StartChapterMusic(Chapter);
  PollMusic();
  headless::ClearLogs();

  // The device is closed while OptMusic is still 1. The poll after the switch adds nothing, so the
  // log holds this one close.
  CloseMusic();
  OptMusic = 0;
  PollMusic();
  EXPECT_EQ(Music(), (Commands{"close"}));

  headless::ClearLogs();
  OptMusic = 1;
  StartChapterMusic(Chapter);
  PollMusic();
  EXPECT_EQ(Music(), (Commands{"close", "open BGM4.mid", "status", "seek", "play"}));
}

TEST_F(AudioTest, AFinishedPieceRestartsWithinOnePassFromItsStart) {
  headless::SetMusicLength(60000);
  StartChapterMusic(1);
  PollMusic();  // starts at virtual time 0
  // At 59900 of 60000 the poll still finds the piece playing. The further 100 below reach the full
  // length, so the next poll follows its status with seek and play.
  headless::Advance(59900);
  headless::ClearLogs();
  PollMusic();
  EXPECT_EQ(Music(), (Commands{"status"}));  // still playing
  headless::Advance(100);                  // one pass later the piece has ended
  PollMusic();
  EXPECT_EQ(Music(), (Commands{"status", "status", "seek", "play"}));
  headless::Advance(100);
  PollMusic();
  EXPECT_EQ(Music().back(), "status");  // playing again
}

// The open is sent although the file is gone. Two polls show that neither tries to play it or to
// open it again.
TEST_F(AudioTest, AMissingMusicFileLeavesTheDeviceSilent) {
  headless::RemoveFile("BGM2.mid");
  StartChapterMusic(2);
  PollMusic();
  PollMusic();
  EXPECT_EQ(Music(), (Commands{"close", "open BGM2.mid", "status", "status"}));
}

TEST_F(AudioTest, EveryNumberPlaysItsFile) {
  const struct {
    uint8_t number;
    Sfx name;
    const char* file;
  } table[] = {
      {0, Sfx::Confirm, "wav/決定.wav"},   {1, Sfx::Cancel, "wav/キャンセル.wav"}, {2, Sfx::Select, "wav/選択.wav"},
      {3, Sfx::Confirm2, "wav/決定2.wav"}, {4, Sfx::Move, "wav/移動.wav"},       {5, Sfx::Move2, "wav/移動2.wav"},
      {7, Sfx::Door, "wav/扉.wav"},        {8, Sfx::Item, "wav/アイテム.wav"},     {10, Sfx::Attack, "wav/攻撃.wav"},
      {11, Sfx::Special, "wav/必殺.wav"},  {12, Sfx::Miss, "wav/ミス.wav"},       {15, Sfx::Death, "wav/死.wav"},
      {20, Sfx::LevelUp, "wav/LVUP.wav"},  {21, Sfx::Heal, "wav/回復.wav"},
  };
  for (const auto& e : table) {
    EXPECT_EQ(uint8_t(e.name), e.number) << e.file;
    headless::ClearLogs();
    PlaySoundEffect(Sfx(e.number));
    EXPECT_EQ(Effects(), (std::vector<std::string>{e.file})) << int(e.number);
    EXPECT_TRUE(headless::HasFile(e.file)) << "the build has no " << e.file;
  }
}

TEST_F(AudioTest, NumbersWithoutAFilePlayNothing) {
  // The counter is an int because a uint8_t wraps from 255 to 0 and would never reach 256. The log
  // is not cleared between numbers, so one check after the loop covers all the gaps.
  for (int n = 0; n < 256; ++n) {
    bool hasFile = n <= 5 || n == 7 || n == 8 || (n >= 10 && n <= 12) || n == 15 || n == 20 || n == 21;
    if (hasFile) continue;
    PlaySoundEffect(Sfx(n));
  }
  EXPECT_TRUE(Effects().empty());
  PlaySoundEffect(Sfx(6));
  PlaySoundEffect(Sfx(9));
  EXPECT_TRUE(Effects().empty());
}

TEST_F(AudioTest, WithSoundOffNoNumberPlays) {
  OptSound = 0;
  for (int n = 0; n < 256; ++n) PlaySoundEffect(Sfx(n));
  EXPECT_TRUE(Effects().empty());
}

TEST_F(AudioTest, TwoEffectsInARowAreBothStartedInOrder) {
  PlaySoundEffect(Sfx::Attack);
  PlaySoundEffect(Sfx::Death);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"wav/攻撃.wav", "wav/死.wav"}));
}

TEST_F(AudioTest, AnEffectNeverTouchesTheMusic) {
  StartChapterMusic(1);
  PollMusic();
  // Cleared once the piece is playing, so even a status query sent by an effect would show up.
  headless::ClearLogs();
  for (Sfx e : {Sfx::Confirm, Sfx::Attack, Sfx::Special, Sfx::Death, Sfx::LevelUp}) PlaySoundEffect(e);
  EXPECT_TRUE(Music().empty());
}

}  // namespace
