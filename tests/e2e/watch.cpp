// Watches what an X window shows, for the window checks' waits: one process that looks at the
// window every tenth of a second instead of a screenshot program and a comparison program
// started for every look (they were a quarter of the whole suite's processor time).
//   e2e_watch grab WINDOW FILE
//     keeps what the window shows now in FILE (its size and pixels; status 1 when it shows nothing)
//   e2e_watch change WINDOW FILE SECONDS PID
//     waits until the window shows something else than FILE; a window that is gone has changed
//   e2e_watch still WINDOW SECONDS PID
//     waits until two looks 0.2 s apart find the same picture, of more than one colour
//   e2e_watch white WINDOW X Y W H COUNT SECONDS PID
//     waits until the part X Y W H of the window holds COUNT white pixels or more (a text shown
//     for a moment: a look takes a millisecond, a screenshot program a second on a busy machine);
//     prints the most it saw
// The waits end early (status 3) once the process PID has ended. Status 0 when the wait is met,
// 1 when the seconds ran out first, 2 on bad input.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A look that finds the window gone (the game closed it) raises an X error: it ends the look,
// not this program.
bool gLookFailed = false;
int NoteError(Display*, XErrorEvent*) {
  gLookFailed = true;
  return 0;
}

// The window's size and the colours of its pixels, or nothing when it is gone or not mapped.
std::vector<uint32_t> Look(Display* d, Window w) {
  gLookFailed = false;
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, w, &a) || gLookFailed || a.map_state != IsViewable) return {};
  XImage* img = XGetImage(d, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
  XSync(d, False);
  if (!img || gLookFailed) return {};
  // Only the colour bits count: what the server keeps in the others is not part of the picture.
  const unsigned long colour = a.visual->red_mask | a.visual->green_mask | a.visual->blue_mask;
  std::vector<uint32_t> look = {uint32_t(a.width), uint32_t(a.height)};
  look.reserve(2 + size_t(a.width) * size_t(a.height));
  for (int y = 0; y < a.height; ++y) {
    const char* row = img->data + y * img->bytes_per_line;
    if (img->bits_per_pixel == 32) {  // the usual case, read directly
      for (int x = 0; x < a.width; ++x) {
        uint32_t p;
        std::memcpy(&p, row + 4 * x, sizeof p);
        look.push_back(uint32_t(p & colour));
      }
    } else {
      for (int x = 0; x < a.width; ++x) look.push_back(uint32_t(XGetPixel(img, x, y) & colour));
    }
  }
  XDestroyImage(img);
  return look;
}

// More than one colour: a window that has drawn something (a new one is a plain background).
bool Drawn(const std::vector<uint32_t>& look) {
  return look.size() > 3 && std::any_of(look.begin() + 3, look.end(), [&](uint32_t p) { return p != look[2]; });
}

void Keep(const std::vector<uint32_t>& look, const char* file) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(look.data()),
                                              std::streamsize(look.size() * sizeof(uint32_t)));
}

std::vector<uint32_t> Kept(const char* file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<uint32_t> look(bytes.size() / sizeof(uint32_t));
  std::memcpy(look.data(), bytes.data(), look.size() * sizeof(uint32_t));
  return look;
}

bool Alive(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

void Wait(double seconds) { usleep(useconds_t(seconds * 1e6)); }

// The white pixels of a part of a look (every colour bit set, whatever the screen's depth).
long WhiteIn(const std::vector<uint32_t>& look, uint32_t white, long x0, long y0, long w, long h) {
  if (look.size() < 2) return 0;
  const long width = look[0], height = look[1];
  long count = 0;
  for (long y = std::max(0L, y0); y < std::min(height, y0 + h); ++y)
    for (long x = std::max(0L, x0); x < std::min(width, x0 + w); ++x)
      count += look[2 + size_t(y * width + x)] == white;
  return count;
}

int WaitForWhite(Display* d, Window w, char** arg) {
  const long x = std::atol(arg[0]), y = std::atol(arg[1]), width = std::atol(arg[2]), height = std::atol(arg[3]);
  const long want = std::atol(arg[4]);
  const double seconds = std::atof(arg[5]);
  const pid_t pid = pid_t(std::atol(arg[6]));
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, w, &a)) return 2;
  const uint32_t white = uint32_t(a.visual->red_mask | a.visual->green_mask | a.visual->blue_mask);
  long most = 0;
  int status = 1;
  for (double waited = 0; waited < seconds; waited += 0.02) {
    most = std::max(most, WhiteIn(Look(d, w), white, x, y, width, height));
    if (most >= want) {
      status = 0;
      break;
    }
    if (!Alive(pid)) {
      status = 3;
      break;
    }
    Wait(0.02);
  }
  std::printf("%ld\n", most);
  return status;
}

int Run(Display* d, char** argv) {
  const std::string mode = argv[1];
  const Window w = Window(std::strtoul(argv[2], nullptr, 0));
  if (mode == "grab") {
    const std::vector<uint32_t> look = Look(d, w);
    Keep(look, argv[3]);
    return look.empty() ? 1 : 0;
  }
  if (mode == "white") return WaitForWhite(d, w, argv + 3);
  const double seconds = std::atof(argv[mode == "change" ? 4 : 3]);
  const pid_t pid = pid_t(std::atol(argv[mode == "change" ? 5 : 4]));
  if (mode == "change") {
    const std::vector<uint32_t> before = Kept(argv[3]);
    for (double waited = 0; waited < seconds; waited += 0.1) {
      const std::vector<uint32_t> now = Look(d, w);
      if (now.empty() || now != before) return 0;
      if (!Alive(pid)) return 3;
      Wait(0.1);
    }
    return 1;
  }
  std::vector<uint32_t> last = Look(d, w);
  for (double waited = 0; waited < seconds; waited += 0.2) {
    Wait(0.2);
    const std::vector<uint32_t> now = Look(d, w);
    if (!now.empty() && now == last && Drawn(now)) return 0;
    if (!Alive(pid)) return 3;
    last = now;
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const int want = mode == "grab" ? 4 : mode == "change" ? 6 : mode == "still" ? 5 : mode == "white" ? 10 : 0;
  if (argc != want) {
    std::fprintf(stderr,
                 "usage: %s grab WINDOW FILE | change WINDOW FILE SECONDS PID | still WINDOW SECONDS PID"
                 " | white WINDOW X Y W H COUNT SECONDS PID\n",
                 argv[0]);
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(NoteError);
  const int status = Run(d, argv);
  XCloseDisplay(d);
  return status;
}
