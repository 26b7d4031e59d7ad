// contentc CONTENT_DIR DATA_DIR     compile the text sources into the data files
// contentc --check DATA_DIR         check compiled data files
#include <cstdio>
#include <cstring>

#include "contentc.h"

int main(int argc, char** argv) {
  using namespace contentc;
  static ContentImage image;  // large; kept out of the stack
  std::string error;
  if (argc == 3 && std::strcmp(argv[1], "--check") == 0) {
    if (!ReadContent(argv[2], image, error)) {
      std::fprintf(stderr, "contentc: %s\n", error.c_str());
      return 1;
    }
    std::vector<std::string> problems;
    if (ValidateContent(image, problems)) return 0;
    for (const std::string& p : problems) std::fprintf(stderr, "contentc: %s\n", p.c_str());
    return 1;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: contentc CONTENT_DIR DATA_DIR | contentc --check DATA_DIR\n");
    return 2;
  }
  if (!CompileContent(argv[1], image, error) || !WriteContent(image, argv[2], error)) {
    std::fprintf(stderr, "contentc: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
