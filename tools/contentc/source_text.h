// Reading the text sources: whole files as lines, comments, words and numbers.
#pragma once
#include <string>
#include <vector>

namespace contentc {

struct SourceFile {
  std::string Path;
  std::vector<std::string> Lines;  // without line ends; Lines[0] is line 1
};

bool ReadSource(const std::string& path, SourceFile& file, std::string& error);

// "path:line: message"
std::string Where(const SourceFile& file, int lineIndex, const std::string& message);

// The line without its comment (from '#' on) and without surrounding blanks.
std::string StripComment(const std::string& line);

// Splits on blanks and tabs.
std::vector<std::string> Words(const std::string& text);

// Splits on ';' into trimmed, non-empty pieces.
std::vector<std::string> Clauses(const std::string& text);

// A whole decimal number (with an optional sign) in range; false otherwise.
bool ParseNumber(const std::string& word, long lo, long hi, long& value);

// A weapon level or level requirement: "-" 0, "C" 1, "B" 2, "A" 3; -1 for anything else.
int LevelFromLetter(const std::string& word);

}  // namespace contentc
