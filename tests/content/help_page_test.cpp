// The help page the game shows (the copy beside the game): every function key the game answers
// is in its table with the command it runs, and every link of the contents leads to a heading.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string HelpPage() {
  std::ifstream in(std::string(TARVANE_OUT_DIR "/Help.html"), std::ios::binary);
  EXPECT_TRUE(in) << "no Help.html beside the game";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The part of the page from the heading with this id to the next heading.
std::string Section(const std::string& page, const std::string& id) {
  const size_t start = page.find("<h2 id=\"" + id + "\">");
  if (start == std::string::npos) return {};
  const size_t end = page.find("<h2", start + 1);
  return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

TEST(HelpPage, NamesEveryFunctionKeyWithItsCommand) {
  // The key and a word of the menu entry it stands for.
  const struct {
    const char* key;
    const char* words;
  } kKeys[] = {
      {"F1", "説明"},         {"F2", "セーブ"},       {"F3", "少し前"},         {"F4", "ロード"},
      {"F5", "全体マップ"}, {"F9", "敵の攻撃範囲"}, {"F11", "全画面表示"},
  };
  const std::string table = Section(HelpPage(), "fkeys");
  ASSERT_FALSE(table.empty()) << "no section of the function keys";
  for (const auto& k : kKeys) {
    // One row: the key in the first cell, the command's words in the second.
    const std::regex row("<tr><td><kbd>" + std::string(k.key) + "</kbd></td><td>[^<]*" + k.words + "[^<]*</td></tr>");
    EXPECT_TRUE(std::regex_search(table, row)) << k.key << " with " << k.words;
  }
}

TEST(HelpPage, EveryLinkOfTheContentsLeadsToAHeadingAndEveryHeadingIsListed) {
  const std::string page = HelpPage();
  std::set<std::string> links, headings;
  const std::regex link("<a href=\"#([^\"]+)\">"), heading("<h2 id=\"([^\"]+)\">");
  for (std::sregex_iterator i(page.begin(), page.end(), link), end; i != end; ++i) links.insert((*i)[1]);
  for (std::sregex_iterator i(page.begin(), page.end(), heading), end; i != end; ++i) headings.insert((*i)[1]);
  EXPECT_FALSE(links.empty());
  EXPECT_EQ(links, headings);
}
