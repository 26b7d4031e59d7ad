// Weak stand-ins for what this folder does not build yet, so that the other folders link
// and test meanwhile. Each one goes away when the real procedure is written.
#include "core/camera.h"
#include "core/events.h"
#include "core/mainloop.h"
#include "core/random.h"

__attribute__((weak)) void CentreOnUnit(uint8_t) {}
__attribute__((weak)) void HScroll1_Change(int) {}
__attribute__((weak)) void VScroll1_Change(int) {}
__attribute__((weak)) void DispatchEvent(const platform::Event&) {}
__attribute__((weak)) void Main() {}
__attribute__((weak)) void Form_Load() {}
__attribute__((weak)) void MainLoopPass() {}
__attribute__((weak)) void ShowFps() {}
__attribute__((weak)) void Form_Unload() {}
__attribute__((weak)) void WaitMs(int32_t) {}
__attribute__((weak)) double Rnd() { return 0.0; }
__attribute__((weak)) void Reseed() {}
__attribute__((weak)) void SeedRandom(uint64_t) {}
__attribute__((weak)) bool Roll(int) { return false; }
