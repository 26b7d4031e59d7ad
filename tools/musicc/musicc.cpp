// musicc: compiles a chapter piece written as a text score (content/music/*.score) into a
// standard MIDI file (format 1: a conductor track with tempo, metre and key, then one track
// per part).
//
//   musicc SCORE OUT.mid
//
// Score notation (one statement per line; ';' starts a comment):
//   title TEXT                 name of the piece (the conductor track's name)
//   tempo BPM                  quarter notes per minute at the start
//   time N/D                   metre; bar lines '|' in the parts are checked against it
//   key SF MODE                key signature: SF = sharps (+) or flats (-), MODE major|minor
//   @NAME = TOKENS             a phrase, written into a part as $NAME (phrases may use phrases)
//   track NAME ch C prog P [vol V] [pan P] [rev R] [cho C]
//                              starts a part on MIDI channel C (1..16, 10 = percussion) with the
//                              General MIDI program P (1..128); every following line belongs to it
// Tokens of a part:
//   c d e f g a b   a note, then '+' or '#' (sharp) or '-' (flat), then an optional length:
//                   1 2 4 8 16 32 (whole, half, ...), 3 6 12 24 (triplets), dots, and '^LEN'
//                   to add a length (c4^16); without a length it lasts a quarter
//   r               a rest, with a length like a note
//   K S X Q H P O C R L T M U B Y Z G
//                   percussion hits (kick, snare, side stick, clap, closed hat, pedal hat,
//                   open hat, crash, ride, floor tom, low tom, mid tom, high tom, bass drum 2,
//                   tambourine, crash 2, splash), with a length like a note
//   {...}LEN        a chord: the notes inside start together and last LEN; octave changes
//                   inside the braces do not leak out
//   [...]N          the tokens inside played N times (default 2)
//   !               accents the next note or chord
//   oN < >          octave (o4 holds middle C), one octave down, one up
//   vN              velocity 1..127
//   qN              gate: the note sounds N eighths of its length (8 = legato)
//   kN              transposition in semitones for the following notes (k0 to undo)
//   tBPM            tempo change at this point
//   |               bar line: must fall on a bar boundary
// Every part must end on the same tick; that tick is the end of the piece and of every track,
// so a player that rewinds at the end loops the piece without a gap.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Ppq = 480;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "musicc: %s: %s\n", where.c_str(), what.c_str());
  std::exit(1);
}

struct Event {
  int64_t tick;
  int order;  // at one tick: metadata first, note-offs before note-ons
  std::vector<uint8_t> bytes;
};

struct Part {
  std::string name;
  int channel = 1, program = 1, volume = 100, pan = 64, reverb = 40, chorus = 0;
  std::string body;
};

struct Score {
  std::string title;
  double tempo = 120;
  int timeN = 4, timeD = 4;
  int keySf = 0;
  bool minor = false;
  std::map<std::string, std::string> phrases;
  std::vector<Part> parts;
};

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

Score ReadScore(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, "cannot read");
  Score sc;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::string where = path + ":" + std::to_string(lineNo);
    if (size_t c = line.find(';'); c != std::string::npos) line.resize(c);
    line = Trim(line);
    if (line.empty()) continue;
    std::istringstream ls(line);
    std::string word;
    ls >> word;
    if (word == "title") {
      sc.title = Trim(line.substr(5));
    } else if (word == "tempo") {
      if (!(ls >> sc.tempo) || sc.tempo < 20 || sc.tempo > 400) Fail(where, "bad tempo");
    } else if (word == "time") {
      char slash = 0;
      if (!(ls >> sc.timeN >> slash >> sc.timeD) || slash != '/' || sc.timeN < 1 ||
          (sc.timeD != 2 && sc.timeD != 4 && sc.timeD != 8))
        Fail(where, "bad metre");
    } else if (word == "key") {
      std::string mode;
      if (!(ls >> sc.keySf >> mode) || sc.keySf < -7 || sc.keySf > 7 || (mode != "major" && mode != "minor"))
        Fail(where, "bad key");
      sc.minor = mode == "minor";
    } else if (word[0] == '@') {
      size_t eq = line.find('=');
      if (eq == std::string::npos) Fail(where, "phrase without '='");
      std::string name = Trim(line.substr(1, eq - 1));
      if (name.empty() || sc.phrases.count(name)) Fail(where, "bad or repeated phrase name");
      sc.phrases[name] = line.substr(eq + 1);
    } else if (word == "track") {
      Part p;
      if (!(ls >> p.name)) Fail(where, "track without a name");
      std::string key;
      int value;
      while (ls >> key >> value) {
        if (key == "ch") p.channel = value;
        else if (key == "prog") p.program = value;
        else if (key == "vol") p.volume = value;
        else if (key == "pan") p.pan = value;
        else if (key == "rev") p.reverb = value;
        else if (key == "cho") p.chorus = value;
        else Fail(where, "unknown track setting " + key);
      }
      if (p.channel < 1 || p.channel > 16 || p.program < 1 || p.program > 128 ||
          std::max({p.volume, p.pan, p.reverb, p.chorus}) > 127 || std::min({p.volume, p.pan, p.reverb, p.chorus}) < 0)
        Fail(where, "track setting out of range");
      sc.parts.push_back(p);
    } else {
      if (sc.parts.empty()) Fail(where, "notes before the first track");
      sc.parts.back().body += line + "\n";
    }
  }
  if (sc.parts.empty()) Fail(path, "no tracks");
  return sc;
}

// Writes phrase names out into their tokens.
std::string Expand(const Score& sc, const std::string& text, int depth, const std::string& where) {
  if (depth > 16) Fail(where, "phrases nested too deep");
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '$') {
      out += text[i];
      continue;
    }
    size_t j = i + 1;
    while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
    std::string name = text.substr(i + 1, j - i - 1);
    auto it = sc.phrases.find(name);
    if (it == sc.phrases.end()) Fail(where, "unknown phrase $" + name);
    out.append(" ").append(Expand(sc, it->second, depth + 1, where)).append(" ");
    i = j - 1;
  }
  return out;
}

int DrumKey(char c) {
  switch (c) {
    case 'K': return 36;
    case 'S': return 38;
    case 'X': return 37;
    case 'Q': return 39;
    case 'H': return 42;
    case 'P': return 44;
    case 'O': return 46;
    case 'C': return 49;
    case 'R': return 51;
    case 'L': return 41;
    case 'T': return 45;
    case 'M': return 47;
    case 'U': return 50;
    case 'B': return 35;
    case 'Y': return 54;
    case 'Z': return 57;
    case 'G': return 55;
    default: return -1;
  }
}

// Reads one part's tokens into timed events.
class PartReader {
 public:
  PartReader(const Part& p, const std::string& text, int barTicks, std::vector<Event>& tempo)
      : part_(p), s_(text), barTicks_(barTicks), tempo_(tempo) {}

  int64_t Read(std::vector<Event>& ev) {
    ev_ = &ev;
    Sequence(0);
    if (pos_ < s_.size()) Error("unexpected ']'");
    return tick_;
  }

 private:
  const Part& part_;
  std::string s_;
  size_t pos_ = 0;
  int barTicks_;
  std::vector<Event>& tempo_;
  std::vector<Event>* ev_ = nullptr;
  int64_t tick_ = 0;
  int octave_ = 4, velocity_ = 90, gate_ = 8, transpose_ = 0, bars_ = 0;
  bool accent_ = false;

  [[noreturn]] void Error(const std::string& what) {
    Fail("track " + part_.name + " (bar " + std::to_string(bars_ + 1) + ")", what);
  }
  void Skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  bool Digit() const { return pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])); }
  int Number() {
    if (!Digit()) Error("number expected");
    int n = 0;
    while (Digit()) n = n * 10 + (s_[pos_++] - '0');
    return n;
  }
  int SignedNumber() {
    int sign = 1;
    if (pos_ < s_.size() && (s_[pos_] == '-' || s_[pos_] == '+')) sign = s_[pos_++] == '-' ? -1 : 1;
    return sign * Number();
  }
  // A length in ticks: divisor, dots, '^' additions; a quarter when none is written.
  int Length(bool optional) {
    int ticks;
    if (Digit()) {
      int d = Number();
      if (d < 1 || (4 * Ppq) % d != 0) Error("length 1/" + std::to_string(d) + " does not fit the grid");
      ticks = 4 * Ppq / d;
      int add = ticks;
      while (pos_ < s_.size() && s_[pos_] == '.') {
        ++pos_;
        add /= 2;
        ticks += add;
      }
    } else {
      if (!optional) Error("length expected");
      ticks = Ppq;
    }
    while (pos_ < s_.size() && s_[pos_] == '^') {
      ++pos_;
      ticks += Length(false);
    }
    return ticks;
  }
  void Add(int64_t tick, int order, std::vector<uint8_t> b) { ev_->push_back({tick, order, std::move(b)}); }

  int Pitch(char letter) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    int p = base[letter - 'a'] + 12 * (octave_ + 1) + transpose_;
    while (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '#' || s_[pos_] == '-'))
      p += s_[pos_++] == '-' ? -1 : 1;
    if (p < 0 || p > 127) Error("note out of range");
    return p;
  }
  // Sounds the given pitches for ticks (the gate shortens the sounding part).
  void Sound(const std::vector<int>& pitches, int ticks) {
    int vel = std::min(127, velocity_ + (accent_ ? 20 : 0));
    accent_ = false;
    int64_t sounding = gate_ >= 8 ? ticks : std::max<int64_t>(1, int64_t(ticks) * gate_ / 8);
    for (int p : pitches) {
      Add(tick_, 2, {uint8_t(0x90 | (part_.channel - 1)), uint8_t(p), uint8_t(vel)});
      Add(tick_ + sounding, 1, {uint8_t(0x90 | (part_.channel - 1)), uint8_t(p), 0});
    }
    tick_ += ticks;
  }

  void Sequence(int depth) {
    for (;;) {
      Skip();
      if (pos_ >= s_.size()) return;
      char c = s_[pos_];
      if (c == ']') {
        if (depth == 0) Error("']' without '['");
        return;
      }
      ++pos_;
      if (c >= 'a' && c <= 'g') {
        int p = Pitch(c);
        Sound({p}, Length(true));
      } else if (DrumKey(c) >= 0) {
        if (part_.channel != 10) Error("percussion letter outside channel 10");
        Sound({DrumKey(c)}, Length(true));
      } else if (c == 'r') {
        tick_ += Length(true);
      } else if (c == '{') {
        int saved = octave_;
        std::vector<int> pitches;
        for (;;) {
          Skip();
          if (pos_ >= s_.size()) Error("'{' without '}'");
          char d = s_[pos_++];
          if (d == '}') break;
          int p = -1;
          if (d >= 'a' && d <= 'g') p = Pitch(d);
          else if (DrumKey(d) >= 0 && part_.channel == 10) p = DrumKey(d);
          if (p >= 0) {
            if (std::find(pitches.begin(), pitches.end(), p) != pitches.end()) Error("a chord with the same note twice");
            pitches.push_back(p);
            continue;
          }
          if (d == '<') --octave_;
          else if (d == '>') ++octave_;
          else Error(std::string("'") + d + "' inside a chord");
        }
        octave_ = saved;
        if (pitches.empty()) Error("empty chord");
        Sound(pitches, Length(true));
      } else if (c == '[') {
        size_t start = pos_;
        Sequence(depth + 1);
        if (pos_ >= s_.size()) Error("'[' without ']'");
        ++pos_;
        int times = Digit() ? Number() : 2;
        size_t after = pos_;
        for (int i = 1; i < times; ++i) {
          pos_ = start;
          Sequence(depth + 1);
        }
        pos_ = after;
      } else if (c == '!') {
        accent_ = true;
      } else if (c == 'o') {
        octave_ = Number();
      } else if (c == '<') {
        --octave_;
      } else if (c == '>') {
        ++octave_;
      } else if (c == 'v') {
        velocity_ = std::clamp(Number(), 1, 127);
      } else if (c == 'q') {
        gate_ = std::clamp(Number(), 1, 8);
      } else if (c == 'k') {
        transpose_ = SignedNumber();
      } else if (c == 't') {
        int bpm = Number();
        if (bpm < 20 || bpm > 400) Error("bad tempo");
        int us = 60000000 / bpm;
        tempo_.push_back({tick_, 0, {0xFF, 0x51, 3, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)}});
      } else if (c == '|') {
        if (tick_ % barTicks_ != 0) Error("bar line off the bar boundary");
        bars_ = int(tick_ / barTicks_);
      } else {
        Error(std::string("unknown token '") + c + "'");
      }
    }
  }
};

void PutVar(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t buf[5];
  int n = 0;
  buf[n++] = v & 0x7F;
  while (v >>= 7) buf[n++] = 0x80 | (v & 0x7F);
  while (n) out.push_back(buf[--n]);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// One MTrk chunk with delta times and running status for channel messages.
std::vector<uint8_t> TrackChunk(std::vector<Event> ev, int64_t end) {
  std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> data;
  int64_t at = 0;
  int status = -1;
  for (const Event& e : ev) {
    PutVar(data, uint32_t(e.tick - at));
    at = e.tick;
    size_t i = 0;
    if (e.bytes[0] < 0xF0) {
      if (e.bytes[0] == status) i = 1;  // running status
      status = e.bytes[0];
    } else {
      status = -1;
    }
    data.insert(data.end(), e.bytes.begin() + i, e.bytes.end());
  }
  PutVar(data, uint32_t(end - at));
  data.insert(data.end(), {0xFF, 0x2F, 0x00});
  std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
  Put32(chunk, uint32_t(data.size()));
  chunk.insert(chunk.end(), data.begin(), data.end());
  return chunk;
}

Event Meta(uint8_t type, const std::string& text) {
  Event e{0, 0, {0xFF, type}};
  PutVar(e.bytes, uint32_t(text.size()));
  e.bytes.insert(e.bytes.end(), text.begin(), text.end());
  return e;
}

uint8_t Cc(const Part& p) { return uint8_t(0xB0 | (p.channel - 1)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: musicc SCORE OUT.mid\n");
    return 2;
  }
  Score sc = ReadScore(argv[1]);
  int denomTicks = 4 * Ppq / sc.timeD;
  int barTicks = sc.timeN * denomTicks;

  std::vector<Event> conductor;
  std::vector<std::vector<Event>> tracks;
  int64_t end = -1;
  for (const Part& p : sc.parts) {
    std::vector<Event> ev;
    ev.push_back(Meta(0x03, p.name));
    ev.push_back({0, 0, {uint8_t(0xC0 | (p.channel - 1)), uint8_t(p.program - 1)}});
    ev.push_back({0, 0, {Cc(p), 7, uint8_t(p.volume)}});
    ev.push_back({0, 0, {Cc(p), 10, uint8_t(p.pan)}});
    ev.push_back({0, 0, {Cc(p), 91, uint8_t(p.reverb)}});
    ev.push_back({0, 0, {Cc(p), 93, uint8_t(p.chorus)}});
    std::string body = Expand(sc, p.body, 0, "track " + p.name);
    int64_t length = PartReader(p, body, barTicks, conductor).Read(ev);
    if (length % barTicks != 0) Fail("track " + p.name, "does not end on a bar line");
    if (end >= 0 && length != end)
      Fail("track " + p.name, std::to_string(length / barTicks) + " bars, the first track has " +
                                  std::to_string(end / barTicks));
    end = length;
    tracks.push_back(std::move(ev));
  }
  if (end <= 0) Fail(argv[1], "the piece is empty");

  int us = int(60000000 / sc.tempo);
  conductor.push_back(Meta(0x03, sc.title));
  conductor.push_back({0, 0, {0xFF, 0x58, 4, uint8_t(sc.timeN), uint8_t(sc.timeD == 2 ? 1 : sc.timeD == 4 ? 2 : 3), 24, 8}});
  conductor.push_back({0, 0, {0xFF, 0x59, 2, uint8_t(int8_t(sc.keySf)), uint8_t(sc.minor ? 1 : 0)}});
  conductor.push_back({0, -1, {0xFF, 0x51, 3, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)}});

  // Length of the piece from the tempo map, for the build log.
  std::vector<Event> tempos;
  for (const Event& e : conductor)
    if (e.bytes[1] == 0x51) tempos.push_back(e);
  std::stable_sort(tempos.begin(), tempos.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  double seconds = 0, usPerQuarter = 500000;
  int64_t at = 0;
  for (const Event& e : tempos) {
    seconds += double(e.tick - at) * usPerQuarter / Ppq / 1e6;
    at = e.tick;
    usPerQuarter = (e.bytes[3] << 16) | (e.bytes[4] << 8) | e.bytes[5];
  }
  seconds += double(end - at) * usPerQuarter / Ppq / 1e6;

  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  out.push_back(uint8_t((tracks.size() + 1) >> 8));
  out.push_back(uint8_t(tracks.size() + 1));
  out.push_back(uint8_t(Ppq >> 8));
  out.push_back(uint8_t(Ppq & 0xFF));
  std::vector<uint8_t> chunk = TrackChunk(conductor, end);
  out.insert(out.end(), chunk.begin(), chunk.end());
  for (auto& ev : tracks) {
    chunk = TrackChunk(ev, end);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  std::ofstream f(argv[2], std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  if (!f) Fail(argv[2], "cannot write");
  std::printf("musicc: %s: %zu parts, %lld bars, %.1f s\n", argv[2], tracks.size(),
              static_cast<long long>(end / barTicks), seconds);
  return 0;
}
