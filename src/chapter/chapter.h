// Chapter clear, the story between chapters, the next map, the ending and the rank.
#pragma once

void ClearChapter();
void ShowStory();
