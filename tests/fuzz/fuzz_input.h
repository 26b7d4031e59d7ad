// What the fuzz targets share: the shipped content as the base of every input, the patches an
// input makes to it, and the play that follows a load.
//
// An input is a header followed by patches. Each patch is one selector byte, then:
//   selector < 0x80: file = selector % files, two bytes offset (little-endian, taken modulo
//                    the file size), one byte count, then up to count bytes written there;
//   selector >= 0x80: file = selector % files, and the rest of the input becomes that file
//                     whole (a short or empty file is a damaged file too).
// With no patches the input is the shipped content itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Bytes = std::vector<uint8_t>;

// A file of the compiled content in the build folder (e.g. "data/map3.map"); empty when missing.
const Bytes& ShippedFile(const std::string& name);

// Applies the patches in data[0..size) to files[0..n).
void ApplyPatches(const uint8_t* data, size_t size, Bytes* files[], size_t n);

// Puts the headless platform and the whole game back to their start.
void ResetForInput();

// The save the game writes at the start of a chapter (1..5) of the shipped content, on EASY or
// NORMAL; built once each (resetting the game) and kept.
const Bytes& ChapterStartSave(int chapter, bool easy);
// The chapter-start saves of all five chapters on both difficulties, the game reset after them:
// the shipped inputs of the targets that read saves.
std::vector<Bytes> ChapterStartSaves();

// What the main window's start does with freshly read state: the map grid, the camera, the
// colour scheme, the map image and the map view (the load command does the same itself).
void StartMainWindow();
// A little play on the loaded state: the terrain and status panels on a few cells, the
// whole-map view, the leader's movement range and one enemy phase with the quick display.
void PlayLoadedState();

// Stops the run with a message, so that libFuzzer and the corpus tests report the input
// (fuzz_fail.cpp, which the targets of the real platform link alone).
[[noreturn]] void Fail(const std::string& what);

}  // namespace fuzz

// The body of one fuzz target, linked both into the libFuzzer driver and into its corpus test.
int FuzzOne(const uint8_t* data, size_t size);
// Inputs built from the shipped content, which the corpus test runs beside the corpus files.
std::vector<fuzz::Bytes> ShippedInputs();
