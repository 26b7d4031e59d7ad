#include "core/text.h"

#include <vector>

std::string TrFormat(const char* japanese, std::initializer_list<std::string> args) {
  const std::vector<std::string> a(args);
  const std::string form = Tr(japanese);
  std::string out;
  size_t next = 0;  // the argument the next plain %s takes
  for (size_t i = 0; i < form.size(); ++i) {
    if (form[i] != '%') {
      out += form[i];
      continue;
    }
    if (i + 1 < form.size() && form[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // %s, %d, or %N$s, %N$d with N from 1.
    size_t j = i + 1, number = 0;
    while (j < form.size() && form[j] >= '0' && form[j] <= '9' && number < 100) number = number * 10 + size_t(form[j++] - '0');
    const bool numbered = j > i + 1 && j < form.size() && form[j] == '$' && number > 0;
    if (numbered) ++j;
    else j = i + 1;
    if (j >= form.size() || (form[j] != 's' && form[j] != 'd')) {
      out += '%';  // no directive of ours: kept as written
      continue;
    }
    const size_t index = numbered ? number - 1 : next++;
    if (index < a.size()) out += a[index];
    i = j;
  }
  return out;
}
