// Chapter clear, the story between chapters, the next map, the ending and the rank.
#pragma once
#include <cstdint>

// Called on "制圧" and by the debug commands: books the turns and leads into the next chapter,
// or after the fifth into the ending, which ends the program.
void ClearChapter();
// Prints the story of the chapter about to start (Chapter 2..5; nothing else for other values).
void ShowStory();
// The zooming screens after the fifth chapter; ends the program.
[[noreturn]] void PlayEnding();

// The story table: how many lines chapter c (2..5) has, and line i (0-based) of it.
int StoryLineCount(int chapter);
const char* StoryLine(int chapter, int line);

// The rank of a NORMAL game for a score s = (max(PastTurns, 40) - 40) + losses.
const char* RankText(int score);
// The rank shown in the ending for the current state (EASY games get no rank).
const char* CurrentRank();
// The state of this folder back to its start (called by ResetGameState).
void ResetChapterState();
