// Runs a fuzz target's body over every file of the folders it is given and over the inputs
// built from the shipped content, so that every test run replays the corpus even without
// libFuzzer. A fault stops the program (the target aborts, or a sanitizer reports).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_input.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  int runs = 0;
  for (int i = 1; i < argc; ++i) {
    std::vector<fs::path> paths;
    for (const auto& e : fs::directory_iterator(argv[i]))
      if (e.is_regular_file()) paths.push_back(e.path());
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) {
      std::ifstream in(p, std::ios::binary);
      const fuzz::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::printf("%s\n", p.filename().c_str());
      std::fflush(stdout);
      FuzzOne(bytes.data(), bytes.size());
      ++runs;
    }
  }
  for (const fuzz::Bytes& input : ShippedInputs()) {
    std::printf("shipped content, header %d\n", input.empty() ? 0 : input[0]);
    std::fflush(stdout);
    FuzzOne(input.data(), input.size());
    ++runs;
  }
  std::printf("%d inputs ran\n", runs);
  return runs > 0 ? 0 : 1;
}
