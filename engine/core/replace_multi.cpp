/*
 * Applies the pairs one after another to a working copy. Each pass builds its result in a second
 * string, which is swapped in only when the find occurred.
 */
#include "replace_multi.h"

#include "comma_fields.h"
#include "text_util.h"

namespace tw {

std::string ReplaceMulti(std::string_view text, std::string_view pairs) {
  std::vector<std::string> fields = SplitCommaFields(pairs);
  std::string current(text), next;
  for (std::size_t i = 0; i < fields.size(); i += 2) {
    std::string_view find = TrimBlanks(fields[i]);
    std::string_view replacement = i + 1 < fields.size() ? TrimBlanks(fields[i + 1]) : std::string_view();
    if (find.empty()) continue;
    next.clear();
    std::size_t from = 0;
    // Searching resumes past each hit, so replacements are not rescanned: "aaaa" with "aa" hits at
    // 0 and 2 only.
    for (std::size_t hit; (hit = current.find(find, from)) != std::string::npos; from = hit + find.size()) {
      next.append(current, from, hit - from);
      next.append(replacement);
    }
    if (from == 0) continue;  // nothing found
    next.append(current, from, std::string::npos);
    current.swap(next);
  }
  return current;
}

}  // namespace tw
