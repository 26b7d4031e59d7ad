// Weak stand-ins for the real platform until it is written.
#include "platform/platform.h"

namespace platform {
__attribute__((weak)) void DrawText(Surf, int, int, const std::string&, Face, float, bool, bool, uint32_t) {}
__attribute__((weak)) int TextWidth(const std::string&, Face, float, bool, bool) { return 0; }
__attribute__((weak)) void Refresh(Surf) {}
__attribute__((weak)) void ShowControl(Ctl, bool) {}
__attribute__((weak)) bool IsControlVisible(Ctl) { return false; }
__attribute__((weak)) void MoveControl(Ctl, int, int, int, int) {}
__attribute__((weak)) void SetCaption(Ctl, const std::string&) {}
__attribute__((weak)) std::string Caption(Ctl) { return {}; }
__attribute__((weak)) void SetScrollValue(Ctl, int) {}
__attribute__((weak)) int ScrollValue(Ctl) { return 0; }
__attribute__((weak)) void SetShapeColor(uint32_t) {}
__attribute__((weak)) uint32_t WindowBackgroundColor() { return 0; }
__attribute__((weak)) void SetWindowCaption(const std::string&) {}
__attribute__((weak)) std::string WindowCaption() { return {}; }
__attribute__((weak)) void ShowMainWindow(bool) {}
__attribute__((weak)) int ScreenWidth() { return 0; }
__attribute__((weak)) void WindowPosition(int&, int&) {}
__attribute__((weak)) void SetPointerPosition(int, int) {}
__attribute__((weak)) void EnableMenu(Menu, bool) {}
__attribute__((weak)) bool IsMenuEnabled(Menu) { return false; }
__attribute__((weak)) void CheckMenu(Menu, bool) {}
__attribute__((weak)) bool IsMenuChecked(Menu) { return false; }
__attribute__((weak)) void PopupGameMenu() {}
__attribute__((weak)) void MessageBox(const std::string&) {}
__attribute__((weak)) int32_t NowMs() { return 0; }
__attribute__((weak)) void SleepMs(int32_t) {}
__attribute__((weak)) void ProcessEvents() {}
__attribute__((weak)) void KeyboardSnapshot(uint8_t*) {}
__attribute__((weak)) bool ReadFile(const std::string&, uint8_t*, size_t) { return false; }
__attribute__((weak)) bool WriteFile(const std::string&, const uint8_t*, size_t) { return false; }
__attribute__((weak)) bool PatchFile(const std::string&, size_t, const uint8_t*, size_t) { return false; }
__attribute__((weak)) bool FileExists(const std::string&) { return false; }
__attribute__((weak)) std::string FileModifiedText(const std::string&) { return {}; }
__attribute__((weak)) bool MusicOpen(const std::string&) { return false; }
__attribute__((weak)) std::string MusicStatus() { return {}; }
__attribute__((weak)) void MusicSeekStart() {}
__attribute__((weak)) void MusicPlay() {}
__attribute__((weak)) void MusicClose() {}
__attribute__((weak)) void PlayEffect(const std::string&) {}
__attribute__((weak)) void OpenDocument(const std::string&) {}
__attribute__((weak)) [[noreturn]] void EndProgram() { __builtin_trap(); }
__attribute__((weak)) bool AnotherInstanceRunning() { return false; }
}  // namespace platform
