// autoplay: plays the campaign (or one chapter) headless with many seeds and prints a table
// of wins, turns and losses per chapter and difficulty. Every game runs in a child process of
// its own, so that a crash or a hang of the game is reported (with the chapter and turn where
// it happened) instead of ending the whole measurement.
//
//   autoplay [--data BUILD_DIR] [--seeds N] [--first S] [--difficulty easy|normal|both]
//            [--policy careful|careless|both] [--chapter N] [--last N] [--retries R]
//            [--boost L] [--jobs J] [--timeout SEC] [--max-turns T] [--logdir DIR]
//   autoplay --previews DIR     writes DIR/map1.png .. map5.png: each chapter's whole-map view
//
// Without --chapter the campaign is played in order, the units carried from chapter to
// chapter; a lost chapter is played again from its start with another seed (up to R times), as
// a player would reload, and each attempt counts as one run of that chapter. With --chapter N
// a new game is taken straight to chapter N, its player units raised by L levels for every
// chapter skipped. The table gives, per chapter, difficulty and policy (policy.h), the first
// attempts won (the curve a player meets), all runs won, and the medians of the turns, of
// the losses and of the army's mean level at the chapter's start, over the first attempts.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "autoplayer.h"
#include "policy.h"
#include "core/state.h"
#include "display/wholemap.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"
#ifdef AUTOPLAY_ZLIB
#include <zlib.h>
#endif

namespace {

struct Options {
  std::string data = TARVANE_OUT_DIR;
  int seeds = 10, first = 1, chapter = 0, last = 5, retries = 3, boost = 3, jobs = 8, timeout = 900, maxTurns = 0;
  bool easy = true, normal = true, careful = true, careless = false;
  std::string logdir = "/tmp/autoplay-logs";
  std::string previews;
};

struct Job {
  bool easy;
  autoplay::Style style;
  int seed;
  pid_t pid = 0;
  std::chrono::steady_clock::time_point start;
  std::string logPath;
  std::string status;  // "" while running or ended normally, else "crash (signal n)" / "hang"
};

const char* StyleName(autoplay::Style s) { return s == autoplay::Style::Careful ? "careful" : "careless"; }

void PrintResult(FILE* f, bool easy, autoplay::Style style, int attempt, int seed, const autoplay::ChapterResult& r) {
  std::fprintf(f,
               "RESULT %s chapter %d attempt %d seed %d %s turns %d losses %d kills %d counted %d p1 %d p2 %d past %d %s"
               " policy %s level %.2f early %d/%d\n",
               easy ? "EASY" : "NORMAL", r.chapter, attempt, seed, r.outcome.c_str(), r.turns, r.losses, r.enemyKills,
               r.countedKills, r.penalty1, r.penalty2, r.pastTurns,
               !r.won ? "-" : r.realClear ? "clear" : "stand-in-clear", StyleName(style), r.startLevel,
               r.earlyLevelled, r.earlyFighters);
  for (const std::string& f2 : r.faults) std::fprintf(f, "FAULTLINE %s\n", f2.c_str());
  std::fflush(f);
}

// The child: one campaign (or one chapter) of one seed and difficulty, written to `f`.
int RunChild(const Options& o, bool easy, autoplay::Style style, int seed, FILE* f) {
  autoplay::SetStyle(style);
  if (!autoplay::LoadContent(o.data)) {
    std::fprintf(f, "ERROR no content in %s/data\n", o.data.c_str());
    return 2;
  }
  if (!autoplay::StartNewGame(easy)) return 2;
  if (o.chapter > 0) {
    autoplay::JumpToChapter(o.chapter);
    autoplay::BoostPlayerUnits(o.boost * (o.chapter - 1));
    std::vector<uint8_t> start = autoplay::SaveImage();
    for (int attempt = 0; attempt <= o.retries; ++attempt) {
      autoplay::StartFromSave(start);
      autoplay::Seed(uint64_t(seed) * 1000 + uint64_t(o.chapter) * 10 + uint64_t(attempt));
      autoplay::ChapterResult r = autoplay::PlayChapter(f, o.maxTurns);
      PrintResult(f, easy, style, attempt, seed, r);
      if (r.won) break;
    }
    return 0;
  }
  const autoplay::ChapterResult r = autoplay::PlayCampaign(seed, o.last, o.retries, f, o.maxTurns,
                                                          [&](int attempt, const autoplay::ChapterResult& each) {
                                                            PrintResult(f, easy, style, attempt, seed, each);
                                                          });
  const char* d = easy ? "EASY" : "NORMAL";
  if (!r.won) {
    std::fprintf(f, "CAMPAIGN %s %s seed %d stopped chapter %d\n", d, StyleName(style), seed, r.chapter);
    return 0;
  }
  if (r.chapter == 5) {
    std::fprintf(f, "CAMPAIGN %s %s seed %d complete past %d p1 %d p2 %d\n", d, StyleName(style), seed, r.pastTurns,
                 r.penalty1, r.penalty2);
    return 0;
  }
  std::fprintf(f, "CAMPAIGN %s %s seed %d reached %d\n", easy ? "EASY" : "NORMAL", StyleName(style), seed, o.last);
  return 0;
}

const char kUsage[] =
    "Usage: autoplay [--data BUILD_DIR] [--seeds N] [--first S] [--difficulty easy|normal|both]\n"
    "                [--policy careful|careless|both] [--chapter N] [--last N] [--retries R]\n"
    "                [--boost L] [--jobs J] [--timeout SEC] [--max-turns T] [--logdir DIR]\n"
    "       autoplay --previews DIR\n"
    "Plays the campaign headless with seeds S .. S+N-1 and prints, per policy, difficulty and\n"
    "chapter, the first attempts won, all runs won and the medians of turns, losses and level.\n"
    "--previews writes DIR/map1.png .. map5.png, each chapter's whole-map view as it starts.\n";

// False with `help` set for --help or -h; false with a message for a bad argument.
bool ParseArgs(int argc, char** argv, Options& o, bool& help) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--help" || a == "-h") {
      help = true;
      return false;
    } else if (a == "--data") o.data = next();
    else if (a == "--seeds") o.seeds = std::atoi(next());
    else if (a == "--first") o.first = std::atoi(next());
    else if (a == "--chapter") o.chapter = std::atoi(next());
    else if (a == "--last") o.last = std::atoi(next());
    else if (a == "--retries") o.retries = std::atoi(next());
    else if (a == "--boost") o.boost = std::atoi(next());
    else if (a == "--jobs") o.jobs = std::max(1, std::atoi(next()));
    else if (a == "--timeout") o.timeout = std::atoi(next());
    else if (a == "--max-turns") o.maxTurns = std::atoi(next());
    else if (a == "--logdir") o.logdir = next();
    else if (a == "--previews") o.previews = next();
    else if (a == "--difficulty") {
      std::string d = next();
      o.easy = d == "easy" || d == "both";
      o.normal = d == "normal" || d == "both";
    } else if (a == "--policy") {
      std::string p = next();
      o.careful = p == "careful" || p == "both";
      o.careless = p == "careless" || p == "both";
    } else {
      std::fprintf(stderr, "autoplay: unknown argument %s\n%s", a.c_str(), kUsage);
      return false;
    }
  }
  o.last = std::clamp(o.last, 1, 5);
  return o.chapter >= 0 && o.chapter <= 5 && (o.easy || o.normal) && (o.careful || o.careless);
}

struct Row {
  int runs = 0, wins = 0, firstRuns = 0, firstWins = 0;
  std::vector<int> winTurns, firstLosses;
  std::vector<double> firstLevels;
  int earlyFighters = 0, earlyLevelled = 0, earlyRuns = 0, earlyMostly = 0;
};

template <typename T>
std::string Median(std::vector<T> v, const char* format) {
  if (v.empty()) return "-";
  std::sort(v.begin(), v.end());
  char buf[32];
  std::snprintf(buf, sizeof buf, format, v[v.size() / 2]);
  return buf;
}

std::string LastLine(const std::string& path, const char* prefix) {
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) last = line;
  return last;
}

}  // namespace

#ifdef AUTOPLAY_ZLIB
// A compressed PNG of a surface (the platform's own writer stores the pixels uncompressed,
// which is fine beside a build but too big to keep in the repository).
bool WriteSmallPng(platform::Surf s, const std::string& path) {
  const platform::Surface& f = platform::GetSurface(s);
  std::vector<uint8_t> raw;
  for (int y = 0; y < f.h; ++y) {
    raw.push_back(1);  // the Sub filter: each byte minus the one a pixel to its left
    uint8_t prev[3] = {0, 0, 0};
    for (int x = 0; x < f.w; ++x) {
      uint32_t c = f.px[size_t(y) * size_t(f.w) + size_t(x)];
      uint8_t rgb[3] = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
      for (int k = 0; k < 3; ++k) {
        raw.push_back(uint8_t(rgb[k] - prev[k]));
        prev[k] = rgb[k];
      }
    }
  }
  uLongf size = compressBound(uLong(raw.size()));
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, raw.data(), uLong(raw.size()), 9) != Z_OK) return false;
  packed.resize(size);
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  auto be32 = [](std::vector<uint8_t>& v, uint32_t n) {
    for (int k = 3; k >= 0; --k) v.push_back(uint8_t(n >> (8 * k)));
  };
  auto chunk = [&](const char* type, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> c;
    be32(c, uint32_t(body.size()));
    c.insert(c.end(), type, type + 4);
    c.insert(c.end(), body.begin(), body.end());
    be32(c, uint32_t(crc32(0, c.data() + 4, uInt(c.size() - 4))));
    std::fwrite(c.data(), 1, c.size(), out);
  };
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::fwrite(kSignature, 1, 8, out);
  std::vector<uint8_t> ihdr;
  be32(ihdr, uint32_t(f.w));
  be32(ihdr, uint32_t(f.h));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB
  chunk("IHDR", ihdr);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return std::fclose(out) == 0;
}
#else
bool WriteSmallPng(platform::Surf s, const std::string& path) { return headless::SavePng(s, path); }
#endif

// The whole-map view (F5) of every chapter as it starts, with its units, as PNG files.
int WritePreviews(const Options& o) {
  if (!autoplay::LoadContent(o.data)) return 2;
  for (int chapter = 1; chapter <= 5; ++chapter) {
    if (!autoplay::StartNewGame(false)) return 2;
    autoplay::JumpToChapter(chapter);
    Mzen_Click();
    std::string path = o.previews + "/map" + std::to_string(chapter) + ".png";
    if (!WriteSmallPng(platform::Surf::Picture1, path)) return 2;
    std::printf("%s\n", path.c_str());
  }
  return 0;
}

int main(int argc, char** argv) {
  Options o;
  bool help = false;
  if (!ParseArgs(argc, argv, o, help)) {
    if (help) std::fputs(kUsage, stdout);
    return help ? 0 : 2;
  }
  if (!o.previews.empty()) return WritePreviews(o);
  std::string mk = "mkdir -p '" + o.logdir + "'";
  if (std::system(mk.c_str()) != 0) return 2;

  std::vector<Job> jobs;
  for (int p = 0; p < 2; ++p) {
    if ((p == 0 && !o.careful) || (p == 1 && !o.careless)) continue;
    for (int d = 0; d < 2; ++d) {
      if ((d == 0 && !o.easy) || (d == 1 && !o.normal)) continue;
      for (int s = o.first; s < o.first + o.seeds; ++s) {
        Job j;
        j.easy = d == 0;
        j.style = p == 0 ? autoplay::Style::Careful : autoplay::Style::Careless;
        j.seed = s;
        j.logPath = o.logdir + "/" + (j.easy ? "easy" : "normal") + "-" + StyleName(j.style) + "-" + std::to_string(s) +
                    (o.chapter > 0 ? "-ch" + std::to_string(o.chapter) : "") + ".log";
        jobs.push_back(j);
      }
    }
  }

  size_t nextJob = 0, running = 0, finished = 0;
  while (finished < jobs.size()) {
    while (running < size_t(o.jobs) && nextJob < jobs.size()) {
      Job& j = jobs[nextJob++];
      std::fflush(nullptr);
      pid_t pid = fork();
      if (pid == 0) {
        FILE* f = std::fopen(j.logPath.c_str(), "w");
        if (f == nullptr) _exit(3);
        int rc = RunChild(o, j.easy, j.style, j.seed, f);
        std::fclose(f);
        _exit(rc);
      }
      j.pid = pid;
      j.start = std::chrono::steady_clock::now();
      ++running;
    }
    int status = 0;
    pid_t done = waitpid(-1, &status, WNOHANG);
    if (done > 0) {
      for (Job& j : jobs)
        if (j.pid == done) {
          if (WIFSIGNALED(status) && j.status.empty()) j.status = "crash (signal " + std::to_string(WTERMSIG(status)) + ")";
          else if (WIFEXITED(status) && WEXITSTATUS(status) != 0 && j.status.empty())
            j.status = "exit " + std::to_string(WEXITSTATUS(status));
          j.pid = -1;
        }
      --running;
      ++finished;
      continue;
    }
    auto now = std::chrono::steady_clock::now();
    for (Job& j : jobs)
      if (j.pid > 0 && j.status.empty() && now - j.start > std::chrono::seconds(o.timeout)) {
        j.status = "hang (over " + std::to_string(o.timeout) + " s)";
        kill(j.pid, SIGKILL);
      }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }

  // Collect the results of every child from its log.
  std::map<std::tuple<std::string, std::string, int>, Row> table;  // policy, difficulty, chapter
  std::map<std::string, std::vector<std::string>> campaigns;
  std::vector<std::string> faults;
  int runs = 0, stalls = 0, limits = 0;
  for (const Job& j : jobs) {
    std::ifstream in(j.logPath);
    std::string line;
    const std::string who = std::string(j.easy ? "EASY " : "NORMAL ") + StyleName(j.style) + " seed " + std::to_string(j.seed);
    while (std::getline(in, line)) {
      std::istringstream ls(line);
      std::string tag;
      ls >> tag;
      if (tag == "RESULT") {
        std::string diff, w, outcome, policy;
        int chapter = 0, attempt = 0, seed = 0, turns = 0, losses = 0, levelled = -1, fighters = -1;
        double level = 0;
        char slash = 0;
        ls >> diff >> w >> chapter >> w >> attempt >> w >> seed >> outcome >> w >> turns >> w >> losses;
        for (int k = 0; k < 11; ++k) ls >> w;  // kills .. the clear tag
        ls >> w >> policy >> w >> level >> w >> levelled >> slash >> fighters;
        Row& r = table[{policy, diff, chapter}];
        ++r.runs;
        stalls += outcome == "stall";
        limits += outcome == "limit";
        ++runs;
        if (outcome == "win") {
          ++r.wins;
          r.winTurns.push_back(turns);
        }
        if (attempt == 0) {
          ++r.firstRuns;
          r.firstWins += outcome == "win";
          r.firstLosses.push_back(losses);
          r.firstLevels.push_back(level);
          if (fighters > 0) {
            ++r.earlyRuns;
            r.earlyFighters += fighters;
            r.earlyLevelled += levelled;
            r.earlyMostly += 2 * levelled > fighters;
          }
        }
        std::printf("%s\n", line.c_str());
      } else if (tag == "CAMPAIGN") {
        std::string diff, policy;
        ls >> diff >> policy;
        campaigns[diff + " " + policy].push_back(line);
      } else if (tag == "FAULTLINE") {
        faults.push_back(who + ": " + line.substr(10));
      }
    }
    if (!j.status.empty())
      faults.push_back(who + ": " + j.status + " during \"" + LastLine(j.logPath, "chapter ") + "\", last action \"" +
                       LastLine(j.logPath, "  ") + "\" (log " + j.logPath + ")");
  }

  std::printf("\n| policy | difficulty | chapter | first attempts won | all runs won | median turns (won runs) | "
              "median losses (first attempts) | median level at start |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  for (const auto& [key, r] : table) {
    const auto& [policy, diff, chapter] = key;
    std::printf("| %s | %s | %d | %d / %d (%d %%) | %d / %d | %s | %s | %s |\n", policy.c_str(), diff.c_str(), chapter,
                r.firstWins, r.firstRuns, r.firstRuns > 0 ? (100 * r.firstWins + r.firstRuns / 2) / r.firstRuns : 0, r.wins,
                r.runs, Median(r.winTurns, "%d").c_str(), Median(r.firstLosses, "%d").c_str(),
                Median(r.firstLevels, "%.1f").c_str());
  }
  std::printf("\nOf %d runs, %d ended as a stall (nobody wounded for 20 turns) and %d at the turn limit.\n", runs,
              stalls, limits);
  std::printf("\nAt the end of turn 4 of a first attempt (units that had gained experience by then):\n");
  for (const auto& [key, r] : table)
    if (r.earlyRuns > 0)
      std::printf("  %s %s chapter %d: %d of %d such units had gained a level; in %d of %d runs more than half of them\n",
                  std::get<0>(key).c_str(), std::get<1>(key).c_str(), std::get<2>(key), r.earlyLevelled, r.earlyFighters,
                  r.earlyMostly, r.earlyRuns);
  for (const auto& [group, lines] : campaigns) {
    std::printf("\n%s campaigns:\n", group.c_str());
    for (const std::string& l : lines) {
      std::printf("  %s", l.c_str());
      int past, p1, p2;
      if (std::sscanf(l.c_str(), "CAMPAIGN %*s %*s seed %*d complete past %d p1 %d p2 %d", &past, &p1, &p2) == 3 &&
          group.rfind("NORMAL", 0) == 0)
        std::printf("  score %d", std::max(past, 40) - 40 + p1 + p2 / 4);
      std::printf("\n");
    }
  }
  if (!faults.empty()) {
    std::printf("\nFaults:\n");
    for (const std::string& f : faults) std::printf("  %s\n", f.c_str());
  }
  return 0;
}
