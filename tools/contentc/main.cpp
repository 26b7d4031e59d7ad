// contentc CONTENT_DIR DATA_DIR     compile the text sources, check them, write the data files
// contentc --check DATA_DIR         check compiled data files
#include <cstdio>
#include <cstring>

#include "contentc.h"

namespace {

bool Check(const contentc::ContentImage& image) {
  std::vector<std::string> problems;
  if (contentc::ValidateContent(image, problems)) return true;
  for (const std::string& p : problems) std::fprintf(stderr, "contentc: %s\n", p.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace contentc;
  static ContentImage image;  // large; kept out of the stack
  std::string error;
  if (argc == 3 && std::strcmp(argv[1], "--check") == 0) {
    if (!ReadContent(argv[2], image, error)) {
      std::fprintf(stderr, "contentc: %s\n", error.c_str());
      return 1;
    }
    return Check(image) ? 0 : 1;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: contentc CONTENT_DIR DATA_DIR | contentc --check DATA_DIR\n");
    return 2;
  }
  if (!CompileContent(argv[1], image, error)) {
    std::fprintf(stderr, "contentc: %s\n", error.c_str());
    return 1;
  }
  // Content the game could trip over is never written, so a failed build leaves no stale files.
  if (!Check(image)) return 1;
  if (!WriteContent(image, argv[2], error)) {
    std::fprintf(stderr, "contentc: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
