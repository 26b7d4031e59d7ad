// The soundfont cut down to what one piece plays. FluidSynth keeps every preset, instrument and
// zone of a soundfont in memory (FluidR3 GM: 11 MB of them) and, loading samples as a channel
// selects its preset, every sample of that preset (FluidR3's drum kit: 11 MB, though a piece
// strikes a handful of its drums). Here it is given instead a soundfont of the presets the piece
// plays, each holding only the zones that one of its notes reaches: no note can tell the two
// apart, while the samples FluidSynth loads are those of the zones left. The samples are not
// copied: the reduced file is the real one with its preset data, which comes last, replaced.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/qt_internal.h"

namespace {

using platform::qt::PlayedNotes;

uint32_t Le(const uint8_t* p, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
void PutLe(std::vector<uint8_t>& out, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void SetLe(uint8_t* p, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) p[i] = uint8_t(v >> (8 * i));
}

// The sub-chunks of the preset data, in the order the format gives them, and their record sizes.
constexpr const char* kChunkIds[] = {"phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"};
constexpr size_t kRecordSizes[] = {38, 4, 10, 4, 22, 4, 10, 4, 46};
enum Chunk { Phdr, Pbag, Pmod, Pgen, Inst, Ibag, Imod, Igen, Shdr, ChunkCount };

// Generators read here: a zone's key and velocity ranges (low byte, high byte) and the
// instrument or sample it plays, which a global zone lacks.
constexpr uint32_t kKeyRange = 43, kVelRange = 44, kInstrument = 41, kSampleId = 53;

struct Records {
  const uint8_t* at = nullptr;
  size_t count = 0, size = 0;
  const uint8_t* operator[](size_t i) const { return at + i * size; }
};

// One level of the preset data: the presets (or instruments) with their zones' bags, the bags'
// generators and modulators. Each list ends in a terminal record, as the format has it.
struct Level {
  Records heads, bags, mods, gens;
  size_t bagField;  // where a head keeps the index of its first bag
  uint32_t kind;    // the generator of a zone that names what it plays: an instrument, a sample
  size_t headBag(size_t h) const { return Le(heads[h] + bagField, 2); }
  size_t bagGen(size_t b) const { return Le(bags[b], 2); }
  size_t bagMod(size_t b) const { return Le(bags[b] + 2, 2); }
  // Every index within its list and in order: the zones of a head are [headBag(h),
  // headBag(h + 1)), the generators of a bag [bagGen(b), bagGen(b + 1)).
  bool Valid() const {
    if (heads.count < 1 || bags.count < 1 || mods.count < 1 || gens.count < 1) return false;
    for (size_t h = 0; h + 1 < heads.count; ++h)
      if (headBag(h) > headBag(h + 1)) return false;
    if (headBag(heads.count - 1) >= bags.count) return false;
    for (size_t b = 0; b + 1 < bags.count; ++b)
      if (bagGen(b) > bagGen(b + 1) || bagMod(b) > bagMod(b + 1)) return false;
    return bagGen(bags.count - 1) < gens.count && bagMod(bags.count - 1) < mods.count;
  }
  // Whether every zone names something below `limit` (an instrument, a sample of the file).
  bool TargetsBelow(size_t limit) const {
    for (size_t g = 0; g + 1 < gens.count; ++g)
      if (Le(gens[g], 2) == kind && Le(gens[g] + 2, 2) >= limit) return false;
    return true;
  }
  // What a zone plays (an instrument's or a sample's number), or -1 for a global zone.
  long Target(size_t bag) const {
    for (size_t g = bagGen(bag); g < bagGen(bag + 1); ++g)
      if (Le(gens[g], 2) == kind) return long(Le(gens[g] + 2, 2));
    return -1;
  }
  // Whether a note falls in the zone's own ranges (a zone without one reaches every note).
  bool Reaches(size_t bag, const std::pair<int, int>& note) const {
    int keyLo = 0, keyHi = 127, velLo = 0, velHi = 127;
    for (size_t g = bagGen(bag); g < bagGen(bag + 1); ++g) {
      const uint32_t oper = Le(gens[g], 2);
      if (oper == kKeyRange) keyLo = gens[g][2], keyHi = gens[g][3];
      if (oper == kVelRange) velLo = gens[g][2], velHi = gens[g][3];
    }
    return note.first >= keyLo && note.first <= keyHi && note.second >= velLo && note.second <= velHi;
  }
};

// The zones of a head to keep, in order: its global zone and those that one of the notes reaches.
std::vector<size_t> ZonesReached(const Level& level, size_t head, const std::set<std::pair<int, int>>& notes) {
  std::vector<size_t> zones;
  for (size_t bag = level.headBag(head); bag < level.headBag(head + 1); ++bag)
    if (level.Target(bag) < 0 ||
        std::any_of(notes.begin(), notes.end(), [&](const auto& n) { return level.Reaches(bag, n); }))
      zones.push_back(bag);
  return zones;
}

// The four chunks of a level holding only the heads `kept` (in order, each with the bags it
// keeps), each zone's target renumbered by `retarget`.
struct LevelOut {
  std::vector<uint8_t> heads, bags, mods, gens;
};
template <class Retarget>
LevelOut WriteLevel(const Level& in, const std::vector<std::pair<size_t, std::vector<size_t>>>& kept,
                    Retarget retarget) {
  LevelOut out;
  auto terminal = [&](std::vector<uint8_t>& to, const Records& r, size_t i) { to.insert(to.end(), r[i], r[i] + r.size); };
  for (const auto& [head, zones] : kept) {
    const size_t at = out.heads.size();
    terminal(out.heads, in.heads, head);
    SetLe(out.heads.data() + at + in.bagField, uint32_t(out.bags.size() / 4), 2);
    for (size_t bag : zones) {
      PutLe(out.bags, uint32_t(out.gens.size() / 4), 2);
      PutLe(out.bags, uint32_t(out.mods.size() / 10), 2);
      for (size_t m = in.bagMod(bag); m < in.bagMod(bag + 1); ++m) terminal(out.mods, in.mods, m);
      for (size_t g = in.bagGen(bag); g < in.bagGen(bag + 1); ++g) {
        const size_t gat = out.gens.size();
        terminal(out.gens, in.gens, g);
        if (Le(in.gens[g], 2) == in.kind) SetLe(out.gens.data() + gat + 2, retarget(Le(in.gens[g] + 2, 2)), 2);
      }
    }
  }
  const size_t at = out.heads.size();
  terminal(out.heads, in.heads, in.heads.count - 1);
  SetLe(out.heads.data() + at + in.bagField, uint32_t(out.bags.size() / 4), 2);
  PutLe(out.bags, uint32_t(out.gens.size() / 4), 2);
  PutLe(out.bags, uint32_t(out.mods.size() / 10), 2);
  terminal(out.mods, in.mods, in.mods.count - 1);
  terminal(out.gens, in.gens, in.gens.count - 1);
  return out;
}

void PutChunk(std::vector<uint8_t>& out, const char* id, const uint8_t* body, size_t size) {
  out.insert(out.end(), id, id + 4);
  PutLe(out, uint32_t(size), 4);
  out.insert(out.end(), body, body + size);
}

bool ReadAt(std::FILE* f, uint64_t at, size_t n, uint8_t* out) {
  return fseeko(f, off_t(at), SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
}

}  // namespace

namespace platform::qt {

std::optional<std::vector<uint8_t>> ReducedSoundFont::ReducePresetData(const std::vector<uint8_t>& pdta,
                                                                       const PlayedNotes& notes) {
  Records r[ChunkCount];
  size_t p = 0;
  for (int c = 0; c < ChunkCount; ++c) {  // the nine chunks in their order, each whole records
    if (p + 8 > pdta.size() || std::memcmp(pdta.data() + p, kChunkIds[c], 4) != 0) return std::nullopt;
    const size_t size = Le(pdta.data() + p + 4, 4);
    if (size > pdta.size() - p - 8 || size % kRecordSizes[c] != 0) return std::nullopt;
    r[c] = {pdta.data() + p + 8, size / kRecordSizes[c], kRecordSizes[c]};
    p += 8 + size;
  }
  const Level presets{r[Phdr], r[Pbag], r[Pmod], r[Pgen], 24, kInstrument};
  const Level instruments{r[Inst], r[Ibag], r[Imod], r[Igen], 20, kSampleId};
  if (!presets.Valid() || !instruments.Valid() || !presets.TargetsBelow(instruments.heads.count - 1) ||
      !instruments.TargetsBelow(r[Shdr].count))
    return std::nullopt;

  // The notes of each preset the piece plays (the tenth channel plays the drum kits, bank 128),
  // and through its zones those of each instrument.
  std::vector<std::set<std::pair<int, int>>> presetNotes(presets.heads.count - 1), instrumentNotes(instruments.heads.count - 1);
  for (int c = 0; c < 16; ++c) {
    const PlayedNotes::Channel& ch = notes.channels[size_t(c)];
    if (ch.notes.empty()) continue;
    const uint32_t bank = c == 9 ? 128 : 0;
    for (int program : ch.programs) {
      bool found = false;
      for (size_t h = 0; h < presetNotes.size(); ++h)
        if (Le(presets.heads[h] + 20, 2) == uint32_t(program) && Le(presets.heads[h] + 22, 2) == bank) {
          presetNotes[h].insert(ch.notes.begin(), ch.notes.end());
          found = true;
        }
      if (!found) return std::nullopt;  // FluidSynth would fall back on another preset
    }
  }
  std::vector<std::pair<size_t, std::vector<size_t>>> keptPresets, keptInstruments;
  for (size_t h = 0; h < presetNotes.size(); ++h) {
    if (presetNotes[h].empty()) continue;
    keptPresets.push_back({h, ZonesReached(presets, h, presetNotes[h])});
    for (size_t bag : keptPresets.back().second)
      if (const long inst = presets.Target(bag); inst >= 0)
        for (const auto& n : presetNotes[h])
          if (presets.Reaches(bag, n)) instrumentNotes[size_t(inst)].insert(n);
  }
  if (keptPresets.empty()) return std::nullopt;
  // The instruments reached, renumbered in order; every sample stays, under its own number.
  std::vector<uint32_t> renumbered(instrumentNotes.size(), 0);
  for (size_t i = 0; i < instrumentNotes.size(); ++i) {
    if (instrumentNotes[i].empty()) continue;
    renumbered[i] = uint32_t(keptInstruments.size());
    keptInstruments.push_back({i, ZonesReached(instruments, i, instrumentNotes[i])});
  }
  const LevelOut pl = WriteLevel(presets, keptPresets, [&](uint32_t i) { return renumbered[i]; });
  const LevelOut il = WriteLevel(instruments, keptInstruments, [](uint32_t s) { return s; });

  std::vector<uint8_t> out = {'p', 'd', 't', 'a'};
  const std::vector<uint8_t>* bodies[] = {&pl.heads, &pl.bags, &pl.mods, &pl.gens, &il.heads, &il.bags, &il.mods, &il.gens};
  for (int c = 0; c < Shdr; ++c) PutChunk(out, kChunkIds[c], bodies[c]->data(), bodies[c]->size());
  PutChunk(out, kChunkIds[Shdr], r[Shdr].at, r[Shdr].count * r[Shdr].size);
  return out;
}

std::optional<std::vector<uint8_t>> ReducedSoundFont::ReadPresetData(const std::string& path, uint64_t& at) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
  uint8_t head[12];
  if (!f || !ReadAt(f.get(), 0, 12, head) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "sfbk", 4) != 0)
    return std::nullopt;
  if (fseeko(f.get(), 0, SEEK_END) != 0) return std::nullopt;
  const uint64_t fileSize = uint64_t(ftello(f.get()));
  // The top-level chunks, up to the preset data's list, which must end the file.
  for (at = 12; at + 12 <= fileSize;) {
    uint8_t chunk[12];
    if (!ReadAt(f.get(), at, 12, chunk)) return std::nullopt;
    const uint64_t size = Le(chunk + 4, 4);
    if (std::memcmp(chunk, "LIST", 4) == 0 && std::memcmp(chunk + 8, "pdta", 4) == 0) {
      if (size < 4 || at + 8 + size > fileSize || fileSize - (at + 8 + size) > 1) return std::nullopt;
      std::vector<uint8_t> pdta(size - 4);
      if (!ReadAt(f.get(), at + 12, pdta.size(), pdta.data())) return std::nullopt;
      return pdta;
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

std::shared_ptr<const ReducedSoundFont> ReducedSoundFont::Make(const std::string& path, const PlayedNotes& notes) {
  uint64_t at = 0;
  const std::optional<std::vector<uint8_t>> pdta = ReadPresetData(path, at);
  if (!pdta) return nullptr;
  const std::optional<std::vector<uint8_t>> reduced = ReducePresetData(*pdta, notes);
  if (!reduced) return nullptr;
  auto font = std::make_shared<ReducedSoundFont>();
  font->path_ = path;
  font->pdtaAt_ = at;
  PutChunk(font->pdta_, "LIST", reduced->data(), reduced->size());
  SetLe(font->riffSize_, uint32_t(font->Size() - 8), 4);
  return font;
}

bool ReducedSoundFont::Read(std::FILE* real, uint64_t at, size_t n, uint8_t* out) const {
  if (at > Size() || n > Size() - at) return false;
  const size_t fromReal = at < pdtaAt_ ? size_t(std::min<uint64_t>(n, pdtaAt_ - at)) : 0;
  if (fromReal > 0 && !ReadAt(real, at, fromReal, out)) return false;
  for (uint64_t i = std::max<uint64_t>(at, 4); i < std::min<uint64_t>(at + fromReal, 8); ++i) out[i - at] = riffSize_[i - 4];
  if (n > fromReal) std::memcpy(out + fromReal, pdta_.data() + (at + fromReal - pdtaAt_), n - fromReal);
  return true;
}

}  // namespace platform::qt
