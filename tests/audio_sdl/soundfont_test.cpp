// The soundfont cut down to what a piece plays: the notes read from the piece, the preset data
// reduced to the presets and zones they reach, the reduced file as FluidSynth reads it, and
// what comes out of the synthesiser.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "audio_sdl/midi_file.h"
#include "platform/qt/qt_internal.h"

namespace {

using platform::qt::PlayedNotes;
using platform::qt::ReducedSoundFont;
using Notes = std::set<std::pair<int, int>>;

// ---- The notes of a piece --------------------------------------------------------------

struct NotesCase {
  const char* what;
  std::vector<Track> tracks;
  // What NotesOfPiece must return. The bank selects and the system-exclusive reset give false, yet
  // the programs and notes found are still compared.
  bool followed;
  std::set<int> programs;  // of channel 1
  Notes notes;             // of channel 1
};

// Each case is written as a MIDI file and read back. Programs and notes are two separate sets: a
// channel begins on program 0, which drops out when a change comes before the first note, and the
// second of "two changes" counts although no note starts after it. At equal ticks the order of the
// tracks decides.
TEST(SoundFont, ThePiecesNotesAndTheProgramsTheyMaySoundOn) {
  // The 5 counts the bytes after it, the closing 0xF7 included, as a file stores a
  // system-exclusive event.
  const std::vector<uint8_t> gmReset = {0xF0, 5, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
  const NotesCase cases[] = {
      {"a change, then the notes", {{{0, {0xC0, 40}}, {0, {0x90, 60, 100}}, {480, {0x90, 64, 90}}}}, true, {40},
       {{60, 100}, {64, 90}}},
      {"a note before the change", {{{0, {0x90, 60, 100}}, {480, {0xC0, 40}}, {960, {0x90, 62, 100}}}}, true, {0, 40},
       {{60, 100}, {62, 100}}},
      {"the note's track first, at the same tick", {{{0, {0x90, 60, 100}}}, {{0, {0xC0, 40}}}}, true, {0, 40}, {{60, 100}}},
      {"the change's track first, at the same tick", {{{0, {0xC0, 40}}}, {{0, {0x90, 60, 100}}}}, true, {40}, {{60, 100}}},
      {"a later change in an earlier track", {{{480, {0xC0, 40}}}, {{0, {0x90, 60, 100}}}}, true, {0, 40}, {{60, 100}}},
      {"two changes", {{{0, {0xC0, 40}}, {0, {0x90, 60, 100}}, {480, {0xC0, 41}}}}, true, {40, 41}, {{60, 100}}},
      {"a note-off by velocity 0 only", {{{0, {0xC0, 40}}, {0, {0x90, 60, 0}}}}, true, {40}, {}},
      {"a bank select", {{{0, {0xB0, 0, 1}}, {0, {0xC0, 40}}, {0, {0x90, 60, 100}}}}, false, {40}, {{60, 100}}},
      {"a bank select's low byte", {{{0, {0xB0, 32, 1}}, {0, {0x90, 60, 100}}}}, false, {0}, {{60, 100}}},
      {"a system-exclusive reset", {{{0, gmReset}, {0, {0xC0, 40}}, {0, {0x90, 60, 100}}}}, false, {40}, {{60, 100}}},
  };
  for (const NotesCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayedNotes notes;
    EXPECT_EQ(platform::qt::NotesOfPiece(Midi(c.tracks, 1440), notes), c.followed);
    EXPECT_EQ(notes.channels[0].programs, c.programs);
    EXPECT_EQ(notes.channels[0].notes, c.notes);
    // Index 0 is MIDI channel 1, the only one the cases play on, so the other fifteen must stay
    // without notes.
    for (size_t ch = 1; ch < 16; ++ch) EXPECT_TRUE(notes.channels[ch].notes.empty()) << ch;
  }
  PlayedNotes drums;
  ASSERT_TRUE(platform::qt::NotesOfPiece(Midi({{{0, {0xC9, 0}}, {0, {0x99, 36, 100}}}}, 480), drums));
  EXPECT_EQ(drums.channels[9].notes, (Notes{{36, 100}})) << "the tenth channel's notes";
  std::vector<uint8_t> cut = Midi({{{0, {0xC0, 40}}, {0, {0x90, 60, 100}}}}, 480);
  // The last three bytes are the end-of-track event (0xFF 0x2F 0), so the length in the track's
  // header now runs three bytes past the end of the data.
  cut.resize(cut.size() - 3);
  EXPECT_FALSE(platform::qt::NotesOfPiece(cut, drums)) << "a track cut short";
}

// ---- The preset data --------------------------------------------------------------------

void Le(std::vector<uint8_t>& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
// A RIFF chunk: four letters, the body's size with the low byte first, then the body. The size
// leaves out the eight header bytes. No pad byte is added after an odd body; the records built
// here all have even sizes.
void Chunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body) {
  out.insert(out.end(), id, id + 4);
  Le(out, uint32_t(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
}
uint32_t ReadLe(const uint8_t* p, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// A zone: its key and velocity ranges (none when lo > hi) and what it plays (-1: a global zone,
// which sets the pan instead).
struct Zone {
  // The target is an instrument's index in a preset's zone and a sample's index in an instrument's
  // zone.
  int keyLo, keyHi, velLo, velHi, target;
};
struct Head {
  int bank, program;  // instruments: unused
  std::vector<Zone> zones;
};

// One level's four chunks: heads of `headSize` bytes keeping their first bag at `bagField`.
void Level(std::vector<uint8_t> (&c)[4], const std::vector<Head>& heads, size_t headSize, size_t bagField,
           uint32_t kind) {
  // Both counts run on across all the heads, since a head stores only the index of its first bag
  // and a bag only that of its first generator. Where each ends is read from the record after it.
  uint32_t bags = 0, gens = 0;
  // One turn more than there are heads: the last writes the terminal record, whose bag index
  // closes the last head's zones.
  for (size_t h = 0; h <= heads.size(); ++h) {
    std::vector<uint8_t> rec(headSize, 0);
    std::snprintf(reinterpret_cast<char*>(rec.data()), 20, h < heads.size() ? "head %zu" : "EOP", h);
    // Only a preset's record, 38 bytes long, holds a program and a bank. One byte of each two-byte
    // field is enough, even for the drums' bank 128.
    if (h < heads.size() && headSize == 38) rec[20] = uint8_t(heads[h].program), rec[22] = uint8_t(heads[h].bank);
    rec[bagField] = uint8_t(bags);
    c[0].insert(c[0].end(), rec.begin(), rec.end());
    if (h == heads.size()) break;
    for (const Zone& z : heads[h].zones) {
      // A bag is the index of its first generator and of its first modulator; the latter stays 0,
      // as no zone here has modulators.
      Le(c[1], gens, 2), Le(c[1], 0, 2);
      ++bags;
      // The order matters to the format: the key range first, then the velocity range, and the
      // instrument or sample last in its zone.
      if (z.keyLo <= z.keyHi) Le(c[3], 43, 2), c[3].push_back(uint8_t(z.keyLo)), c[3].push_back(uint8_t(z.keyHi)), ++gens;
      if (z.velLo <= z.velHi) Le(c[3], 44, 2), c[3].push_back(uint8_t(z.velLo)), c[3].push_back(uint8_t(z.velHi)), ++gens;
      if (z.target >= 0) Le(c[3], kind, 2), Le(c[3], uint32_t(z.target), 2);
      else Le(c[3], 17, 2), Le(c[3], 100, 2);  // pan
      ++gens;
    }
  }
  Le(c[1], gens, 2), Le(c[1], 0, 2);  // the terminal bag
  c[2].assign(10, 0);                 // the terminal modulator
  c[3].insert(c[3].end(), 4, 0);      // the terminal generator
}

// The nine chunks of a soundfont's preset data, without the "pdta" that opens their list. Describe
// and the damage test find the chunks by position, so the order of `ids` must stay.
std::vector<uint8_t> PresetData(const std::vector<Head>& presets, const std::vector<Head>& instruments, int samples) {
  std::vector<uint8_t> p[4], i[4], shdr;
  Level(p, presets, 38, 24, 41);
  Level(i, instruments, 22, 20, 53);
  // The extra record is the terminal one. The others hold nothing but a name, so samples can be
  // told apart only by index.
  for (int s = 0; s <= samples; ++s) {
    std::vector<uint8_t> rec(46, 0);
    std::snprintf(reinterpret_cast<char*>(rec.data()), 20, s < samples ? "sample %d" : "EOS", s);
    shdr.insert(shdr.end(), rec.begin(), rec.end());
  }
  std::vector<uint8_t> out;
  const char* ids[] = {"phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen"};
  for (int k = 0; k < 8; ++k) Chunk(out, ids[k], k < 4 ? p[k] : i[k - 4]);
  Chunk(out, "shdr", shdr);
  return out;
}

constexpr int kNone = 1, kAll = 0;  // a range left out (lo > hi), a zone's range
// Presets 0:0 (a global zone, then the low keys on instrument 0 and the high keys on 1), 0:1
// (instrument 2) and the drum kit 128:0 (instrument 1); instrument 1 has a global zone and
// splits its keys 60-90 by velocity.
std::vector<uint8_t> SmallPresetData() {
  // The presets' first bags come out as 0, 3 and 4, with 5 in the terminal record, and the first
  // preset's generators are the pan, then a key range and an instrument for each of its two other
  // zones. The damage test's offsets rest on this layout, so a change here moves them.
  return PresetData({{0, 0, {{kNone, 0, kNone, 0, -1}, {0, 59, kNone, 0, 0}, {60, 127, kNone, 0, 1}}},
                     {0, 1, {{kNone, 0, kNone, 0, 2}}},
                     {128, 0, {{kNone, 0, kNone, 0, 1}}}},
                    {{0, 0, {{0, 29, kNone, 0, 0}, {30, 59, kNone, 0, 1}}},
                     {0, 0, {{kNone, 0, kNone, 0, -1}, {60, 90, 0, 63, 2}, {60, 90, 64, 127, 3}, {91, 127, kNone, 0, 0}}},
                     {0, 0, {{kAll, 127, kNone, 0, 1}}}},
                    4);
}

// The preset data read back as text: "bank:program[zone zone]" for each preset, then
// "instrument[zone zone]", each zone "keys lo-hi vel lo-hi -> target" (ranges only when given).
std::string Describe(const std::vector<uint8_t>& pdta) {
  // Each chunk's body and size, pointing into pdta. Sizes and indices are followed without checks,
  // so this is for well-formed data only.
  std::vector<std::pair<const uint8_t*, size_t>> c;
  for (size_t p = 0; p + 8 <= pdta.size(); p += 8 + ReadLe(&pdta[p + 4], 4)) c.push_back({&pdta[p + 8], ReadLe(&pdta[p + 4], 4)});
  if (c.size() != 9) return "not nine chunks";
  std::string out;
  // `first` is the level's head chunk, 0 for presets and 4 for instruments; its bags are one chunk
  // further and its generators three. Modulators are not described.
  auto level = [&](int first, size_t headSize, size_t bagField, bool presets) {
    const size_t heads = c[size_t(first)].second / headSize;
    // The terminal record is not printed, but the last head needs it: its zones run from its own
    // first bag up to the next record's.
    for (size_t h = 0; h + 1 < heads; ++h) {
      const uint8_t* rec = c[size_t(first)].first + h * headSize;
      out += presets ? std::to_string(ReadLe(rec + 22, 2)) + ":" + std::to_string(ReadLe(rec + 20, 2)) : "inst";
      out += "[";
      for (uint32_t b = ReadLe(rec + bagField, 2); b < ReadLe(rec + headSize + bagField, 2); ++b) {
        const uint8_t* bag = c[size_t(first) + 1].first + 4 * b;
        for (uint32_t g = ReadLe(bag, 2); g < ReadLe(bag + 4, 2); ++g) {
          const uint8_t* gen = c[size_t(first) + 3].first + 4 * g;
          const uint32_t oper = ReadLe(gen, 2);
          if (oper == 43 || oper == 44)
            out += (oper == 43 ? "keys " : "vel ") + std::to_string(gen[2]) + "-" + std::to_string(gen[3]) + " ";
          else if (oper == 41 || oper == 53)
            out += "-> " + std::to_string(ReadLe(gen + 2, 2));
          else
            out += "global";
        }
        out += b + 1 < ReadLe(rec + headSize + bagField, 2) ? ", " : "";
      }
      out += "] ";
    }
  };
  level(0, 38, 24, true);
  level(4, 22, 20, false);
  // The terminal record is counted too, so four samples read "5 samples".
  return out + std::to_string(c[8].second / 46) + " samples";
}

// Notes on one channel, counted from 0, with the other fifteen left empty; 9 is the drums'
// channel.
PlayedNotes Played(int channel, std::set<int> programs, Notes notes) {
  PlayedNotes p;
  p.channels[size_t(channel)] = {std::move(programs), std::move(notes)};
  return p;
}

// Key 70 at velocity 100 shows the rule: preset 0:0 keeps its zone 60-127, which plays instrument
// 1, and that keeps the zone for velocities 64-127, sample 3. Instrument 0 is gone, so instrument
// 1 becomes 0 and the preset's zone must point there. Samples keep their numbers because their
// headers all stay. Global zones stay with the zones they apply to.
TEST(SoundFont, ThePresetDataKeepsThePresetsPlayedAndTheZonesTheirNotesReach) {
  const std::vector<uint8_t> pdta = SmallPresetData();
  // Checks the builder and the reader against each other first, so that a failure further down
  // points at the reduction.
  ASSERT_EQ(Describe(pdta),
            "0:0[global, keys 0-59 -> 0, keys 60-127 -> 1] 0:1[-> 2] 128:0[-> 1] "
            "inst[keys 0-29 -> 0, keys 30-59 -> 1] inst[global, keys 60-90 vel 0-63 -> 2, keys 60-90 vel 64-127 -> 3, "
            "keys 91-127 -> 0] inst[keys 0-127 -> 1] 5 samples");
  struct Case {
    const char* what;
    PlayedNotes played;
    const char* kept;
  } cases[] = {
      {"a loud high note", Played(0, {0}, {{70, 100}}),
       "0:0[global, keys 60-127 -> 0] inst[global, keys 60-90 vel 64-127 -> 3] 5 samples"},
      {"a soft high note", Played(0, {0}, {{70, 30}}),
       "0:0[global, keys 60-127 -> 0] inst[global, keys 60-90 vel 0-63 -> 2] 5 samples"},
      {"a low and a top note", Played(0, {0}, {{10, 100}, {95, 100}}),
       "0:0[global, keys 0-59 -> 0, keys 60-127 -> 1] inst[keys 0-29 -> 0] inst[global, keys 91-127 -> 0] 5 samples"},
      {"two programs", Played(0, {0, 1}, {{40, 100}}),
       "0:0[global, keys 0-59 -> 0] 0:1[-> 1] inst[keys 30-59 -> 1] inst[keys 0-127 -> 1] 5 samples"},
      {"the drums", Played(9, {0}, {{95, 100}}), "128:0[-> 0] inst[global, keys 91-127 -> 0] 5 samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::vector<uint8_t>> reduced = ReducedSoundFont::ReducePresetData(pdta, c.played);
    ASSERT_TRUE(reduced);
    ASSERT_EQ(std::memcmp(reduced->data(), "pdta", 4), 0);
    // The result opens with the list's "pdta", which the input does not have; without those four
    // bytes it can be described and reduced again.
    const std::vector<uint8_t> body(reduced->begin() + 4, reduced->end());
    EXPECT_EQ(Describe(body), c.kept);
    const auto again = ReducedSoundFont::ReducePresetData(body, c.played);
    EXPECT_TRUE(again && *again == *reduced) << "reducing the reduced data changes nothing";
  }
  EXPECT_FALSE(ReducedSoundFont::ReducePresetData(pdta, Played(0, {5}, {{60, 100}}))) << "a program the font lacks";
  EXPECT_FALSE(ReducedSoundFont::ReducePresetData(pdta, Played(0, {0}, {}))) << "no note at all";
}

// Damaged preset data is refused (and read no byte outside itself, which the sanitizers see).
TEST(SoundFont, DamagedPresetDataIsRefused) {
  const std::vector<uint8_t> good = SmallPresetData();
  // These notes reach both key zones of preset 0:0, parts of instruments 0 and 1, and instrument 2
  // by way of program 1, so the damaged fields lie in data that is in use.
  const PlayedNotes played = Played(0, {0, 1}, {{10, 100}, {70, 100}, {95, 30}});
  // Without this, the refusals below could come from the notes and not from the damage.
  ASSERT_TRUE(ReducedSoundFont::ReducePresetData(good, played));
  // Every shorter length, from nothing to one byte less than the whole. Each cut gets a vector of
  // its own size, so a read past the cut leaves the buffer.
  for (size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(ReducedSoundFont::ReducePresetData(std::vector<uint8_t>(good.begin(), good.begin() + long(n)), played))
        << "cut to " << n << " bytes";
  // Byte offsets of the fields damaged: the chunks follow each other in a fixed order.
  std::vector<size_t> at;
  // Where each chunk's body begins; its name is 8 bytes before that and its size 4 bytes before.
  for (size_t p = 0; p + 8 <= good.size(); p += 8 + ReadLe(&good[p + 4], 4)) at.push_back(p + 8);
  // One byte is overwritten in each case. For instance at[3] + 4 * 2 + 2 is the amount of the
  // third preset generator, which names instrument 0; it becomes 3, where the instruments are 0 to
  // 2. The bags going back turn the third preset's first bag from 4 into 1, below the second's 3.
  struct Damage {
    const char* what;
    size_t offset;
    uint8_t value;
  } damages[] = {
      {"a chunk named otherwise", at[2] - 8, 'x'},
      {"a chunk not of whole records", at[0] - 4, 37},
      {"a preset's bags beyond the bags", at[0] + 38 + 24, 200},
      {"a preset's bags going back", at[0] + 2 * 38 + 24, 1},
      {"a bag's generators beyond the generators", at[1] + 4, 250},
      {"a bag's modulators beyond the modulators", at[1] + 6, 3},
      {"a zone's instrument beyond the instruments", at[3] + 4 * 2 + 2, 3},
      {"an instrument's zone's sample beyond the samples", at[7] + 4 * 1 + 2, 5},
      {"an instrument's bags beyond the bags", at[4] + 22 + 20, 90},
  };
  for (const Damage& d : damages) {
    std::vector<uint8_t> bad = good;
    bad[d.offset] = d.value;
    EXPECT_FALSE(ReducedSoundFont::ReducePresetData(bad, played)) << d.what;
  }
}

// ---- The reduced file ----------------------------------------------------------------------

std::string FontPath(const std::string& name) {
  // The process number keeps test programs that run at the same time from writing over each
  // other's files.
  return std::string(AUDIO_SDL_TMP) + "/soundfont-" + std::to_string(getpid()) + "-" + name;
}

// A soundfont file: a header, an information list, the samples and the preset data last.
std::vector<uint8_t> SoundFontFile(const std::vector<uint8_t>& pdta, const std::vector<uint8_t>& after = {}) {
  // A list's body begins with its four-letter type. `pdta` must therefore come without one, and
  // the result of ReducePresetData has to lose its first four bytes before it is passed here.
  std::vector<uint8_t> info = {'I', 'N', 'F', 'O'}, sdta = {'s', 'd', 't', 'a'}, list = {'p', 'd', 't', 'a'};
  Chunk(info, "ifil", {2, 0, 1, 0});
  Chunk(sdta, "smpl", std::vector<uint8_t>(1000, 7));
  list.insert(list.end(), pdta.begin(), pdta.end());
  std::vector<uint8_t> body = {'s', 'f', 'b', 'k'};
  Chunk(body, "LIST", info);
  Chunk(body, "LIST", sdta);
  Chunk(body, "LIST", list);
  body.insert(body.end(), after.begin(), after.end());
  std::vector<uint8_t> file;
  Chunk(file, "RIFF", body);
  return file;
}

std::string Written(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = FontPath(name);
  // The stream is a temporary, closed at the end of this statement, so the file is complete when
  // its path is returned. The caller removes it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

// The reduced file is the real one up to its preset data, under a header giving its own size,
// then the reduced preset data; nothing can be read past its end.
TEST(SoundFont, TheReducedFileIsTheRealOneWithItsPresetDataReplaced) {
  const std::vector<uint8_t> real = SoundFontFile(SmallPresetData());
  const std::string path = Written("small.sf2", real);
  const PlayedNotes played = Played(0, {0}, {{70, 100}});
  const auto font = ReducedSoundFont::Make(path, played);
  ASSERT_TRUE(font);
  const std::vector<uint8_t> pdta = *ReducedSoundFont::ReducePresetData(SmallPresetData(), played);
  // Where the header of the preset data's list starts: back from the end by the chunks, the four
  // letters "pdta" and the eight bytes of header. The reduced file keeps everything before this
  // point except the size in its RIFF header.
  const size_t pdtaAt = real.size() - 8 - 4 - SmallPresetData().size();
  ASSERT_EQ(font->Size(), pdtaAt + 8 + pdta.size());
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_TRUE(f);
  std::vector<uint8_t> whole(font->Size());
  EXPECT_TRUE(font->Read(f, 0, whole.size(), whole.data()));
  // Built afresh from the reduced chunks, so the sizes of the RIFF header and of the last list are
  // compared as well.
  std::vector<uint8_t> want = SoundFontFile(std::vector<uint8_t>(pdta.begin() + 4, pdta.end()));
  EXPECT_EQ(whole, want);
  // Pieces read one by one, across the header's size and across the start of the preset data.
  for (uint64_t at : {uint64_t(2), uint64_t(pdtaAt - 5), uint64_t(font->Size() - 6)}) {
    // Six bytes from 2 cover the whole size field at 4 to 7; from pdtaAt - 5, five come from the
    // real file and one from the new list; from Size() - 6, the read ends exactly at the end,
    // which is still allowed.
    uint8_t part[6];
    ASSERT_TRUE(font->Read(f, at, sizeof part, part)) << at;
    EXPECT_EQ(std::vector<uint8_t>(part, part + 6), std::vector<uint8_t>(want.begin() + long(at), want.begin() + long(at) + 6));
  }
  uint8_t byte;
  EXPECT_FALSE(font->Read(f, font->Size() - 1, 2, &byte)) << "past the end";
  // The position is checked even when no bytes are asked for.
  EXPECT_FALSE(font->Read(f, font->Size() + 1, 0, &byte)) << "beyond the end";
  std::fclose(f);
  std::filesystem::remove(path);
}

TEST(SoundFont, AFileThatIsNoSoundFontWithItsPresetDataLastIsNotReduced) {
  const PlayedNotes played = Played(0, {0}, {{70, 100}});
  std::vector<uint8_t> notRiff = SoundFontFile(SmallPresetData());
  notRiff[0] = 'X';
  std::vector<uint8_t> cut = SoundFontFile(SmallPresetData());
  // The sizes in the headers stay as they were and now reach ten bytes past the end of the file.
  cut.resize(cut.size() - 10);
  const std::pair<const char*, std::vector<uint8_t>> files[] = {
      {"another chunk after the preset data", SoundFontFile(SmallPresetData(), {'j', 'u', 'n', 'k', 0, 0, 0, 0})},
      {"no RIFF file", notRiff},
      {"cut short", cut},
      {"empty", {}},
  };
  for (const auto& [what, bytes] : files) {
    const std::string path = Written("bad.sf2", bytes);
    EXPECT_FALSE(ReducedSoundFont::Make(path, played)) << what;
    std::filesystem::remove(path);
  }
  EXPECT_FALSE(ReducedSoundFont::Make(FontPath("none.sf2"), played)) << "no file";
}

// ---- What the synthesiser makes of it -------------------------------------------------------

std::vector<int16_t> Rendered(const std::vector<uint8_t>& midi, platform::qt::MusicRendering::Font font) {
  // One second at 22050 frames per second. The frames are stereo, hence two samples for each; if
  // the rendering does not start, the result is empty.
  const size_t frames = 22050;
  auto r = platform::qt::MusicRendering::Start(midi, 22050, frames, frames, font);
  return r ? std::vector<int16_t>(r->Frames(), r->Frames() + 2 * r->Ready()) : std::vector<int16_t>();
}

// A piece of notes on the piano that FluidSynth gives every channel at first, and one that
// selects a bank (and so plays from the whole soundfont): each sounds as with the whole one.
TEST(SoundFont, PiecesSoundAsWithTheWholeSoundFont) {
  using Font = platform::qt::MusicRendering::Font;
  // With no tempo event a quarter of 480 ticks lasts half a second, so 960 ticks fill the one
  // second rendered. The first piece changes program at tick 240, a quarter of a second in, and so
  // needs two presets besides the drum kit's. The bank select in the second counts as one although
  // it selects bank 0.
  const std::vector<uint8_t> pieces[] = {
      Midi({{{0, {0x90, 60, 100}}, {0, {0x90, 64, 50}}, {0, {0x99, 38, 90}}, {240, {0xC0, 24}}, {240, {0x90, 67, 120}}}}, 960),
      Midi({{{0, {0xB0, 0, 0}}, {0, {0xC0, 73}}, {0, {0x90, 72, 100}}}}, 960),
  };
  for (const std::vector<uint8_t>& midi : pieces) {
    const std::vector<int16_t> reduced = Rendered(midi, Font::Reduced);
    // An empty rendering would equal another empty one, so the length is checked before the two
    // are compared; it also gives max_element something to point at.
    ASSERT_EQ(reduced.size(), 2u * 22050) << "no synthesiser or soundfont";
    // Two silent renderings would be equal too, so the notes must be heard for the comparison to
    // mean anything.
    EXPECT_GT(*std::max_element(reduced.begin(), reduced.end()), 1000) << "the notes sound";
    EXPECT_EQ(reduced, Rendered(midi, Font::Whole));
  }
}

}  // namespace
