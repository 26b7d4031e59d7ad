// Key to changed picture: real key events (XTest) to a window of the game, each followed by
// polling the window's picture until it differs from the one before the press. Arrows right
// and left by turns, so the cursor stays where it is; each press at a random moment of the
// game's 100 ms pass, after the picture of the one before has settled.
// A measurement, run by hand through e2e.sh key_latency on the optimised game (see there).
// Usage: e2e_key_latency WINDOW-ID PRESSES VIEW-WIDTH
// Two first presses find where a step changes the picture left of VIEW-WIDTH (the map view:
// the cursor frame); the others look only there, so that a look takes well under a millisecond.
// Prints one line: presses, median, 95th percentile and largest time in ms, and the time one
// look at the picture takes.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

struct Picture {
  std::vector<char> bytes;
};

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

Picture Look(Display* d, Window w, Box b) {
  XImage* im = XGetImage(d, w, b.x, b.y, unsigned(b.w), unsigned(b.h), AllPlanes, ZPixmap);
  Picture p;
  if (im) {
    p.bytes.assign(im->data, im->data + size_t(im->bytes_per_line) * size_t(b.h));
    XDestroyImage(im);
  }
  return p;
}

// The pixels that differ between two looks at the whole window (32 bits a pixel), left of
// `left`, grown into `box`.
void Grow(const Picture& a, const Picture& b, int width, int height, int left, Box& box, bool& any) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < std::min(width, left); ++x) {
      const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
      if (std::memcmp(&a.bytes[i], &b.bytes[i], 4) == 0) continue;
      if (!any) box = {x, y, 1, 1};
      const int x1 = std::max(box.x + box.w, x + 1), y1 = std::max(box.y + box.h, y + 1);
      box.x = std::min(box.x, x);
      box.y = std::min(box.y, y);
      box.w = x1 - box.x;
      box.h = y1 - box.y;
      any = true;
    }
}

void Key(Display* d, KeyCode code, bool down) {
  XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime);
  XFlush(d);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s WINDOW-ID PRESSES VIEW-WIDTH\n", argv[0]);
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  const Window w = Window(std::strtoul(argv[1], nullptr, 0));
  const int presses = std::atoi(argv[2]), viewWidth = std::atoi(argv[3]);
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, w, &a)) return 1;
  const KeyCode keys[] = {XKeysymToKeycode(d, XK_Right), XKeysymToKeycode(d, XK_Left)};
  std::mt19937 rng(7);
  std::vector<double> ms;
  double lookMs = 0;
  int looks = 0;
  const Box window{0, 0, a.width, a.height};
  Box where;
  bool found = false;
  for (int i = 0; i < 2 + presses; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250 + rng() % 100));  // settled, at a random phase
    const Box box = i < 2 ? window : where;
    const Picture before = Look(d, w, box);
    const KeyCode key = keys[i % 2];
    const auto t0 = Clock::now();
    Key(d, key, true);
    bool down = true, changed = false;
    while (MsSince(t0) < 1000) {
      const auto l0 = Clock::now();
      const Picture now = Look(d, w, box);
      if (i >= 2) {
        lookMs += MsSince(l0);
        ++looks;
      }
      if (now.bytes != before.bytes) {
        changed = true;
        break;
      }
      if (down && MsSince(t0) > 40) {  // a quick tap, as a cursor step is
        Key(d, key, false);
        down = false;
      }
    }
    const double took = MsSince(t0);
    if (down) Key(d, key, false);
    if (!changed) {
      std::fprintf(stderr, "press %d changed nothing on the screen within a second\n", i + 1);
      return 1;
    }
    if (i < 2) {  // where the step shows, once its picture is complete
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      Grow(before, Look(d, w, window), a.width, a.height, viewWidth, where, found);
      if (i == 1 && !found) {
        std::fprintf(stderr, "a step changed nothing left of %d pixels\n", viewWidth);
        return 1;
      }
      continue;
    }
    ms.push_back(took);
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
  std::printf("%zu presses: median %.1f ms, 95th percentile %.1f ms, largest %.1f ms (one look at %d x %d pixels %.2f ms)\n",
              ms.size(), at(0.5), at(0.95), ms.back(), where.w, where.h, lookMs / std::max(looks, 1));
  XCloseDisplay(d);
  return 0;
}
