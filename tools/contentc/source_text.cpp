/*
 * Cuts text sources into pieces for callers to interpret. ReadSource fills a SourceFile, Where
 * turns a zero-based index into its lines into a message position, and the other functions work on
 * single strings and share no state. Failure is reported through the return value, with text for
 * the user only from ReadSource.
 */
#include "source_text.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace contentc {

bool ReadSource(const std::string& path, SourceFile& file, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  file.Path = path;
  file.Lines.clear();
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode leaves the '\r' of a "\r\n" line end in place, and getline removes only the
    // '\n'.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    file.Lines.push_back(line);
  }
  return true;
}

std::string Where(const SourceFile& file, int lineIndex, const std::string& message) {
  return file.Path + ":" + std::to_string(lineIndex + 1) + ": " + message;
}

static std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

std::string StripComment(const std::string& line) {
  return Trim(line.substr(0, line.find('#')));
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t b = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > b) out.push_back(text.substr(b, i - b));
  }
  return out;
}

std::vector<std::string> Clauses(const std::string& text) {
  std::vector<std::string> out;
  size_t b = 0;
  while (b <= text.size()) {
    size_t e = text.find(';', b);
    if (e == std::string::npos) e = text.size();
    std::string piece = Trim(text.substr(b, e - b));
    if (!piece.empty()) out.push_back(piece);
    // After the last piece e is the text size, so b passes it and the loop ends. "a; ;b" gives "a"
    // and "b".
    b = e + 1;
  }
  return out;
}

bool ParseNumber(const std::string& word, long lo, long hi, long& value) {
  if (word.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  // strtol stops at the first character it cannot use: "12x" leaves end on 'x' and a lone "-"
  // leaves it on '-', so both fail. On failure value keeps what it held.
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  value = v;
  return true;
}

int LevelFromLetter(const std::string& w) {
  if (w == "-") return 0;
  if (w == "C") return 1;
  if (w == "B") return 2;
  if (w == "A") return 3;
  return -1;
}

}  // namespace contentc
