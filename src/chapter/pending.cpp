// Weak stand-ins for what this folder does not build yet, so that the other folders link
// and test meanwhile. Each one goes away when the real procedure is written.
#include "chapter/chapter.h"
#include "core/state.h"

__attribute__((weak)) void ClearChapter() {}
__attribute__((weak)) void ShowStory() {}
__attribute__((weak)) void ResetChapterState() {}
