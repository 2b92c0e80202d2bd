// Texts that the system writes into a buffer, asked for again with more room: whatever the
// query answers, the asking ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "system_text.h"

namespace tw::setup {
namespace {

TEST(AskSystemText, AsksAgainOnlyForMoreRoom) {
  constexpr DWORD kFirst = MAX_PATH;
  struct Case {
    const char* what;
    std::vector<DWORD> answers;  // the answer to each call, the last one repeated
    std::size_t length;          // of the text given back; 0: empty
    int calls;
  };
  const Case cases[] = {
      {"fits at once", {12}, 12, 1},
      {"fails", {0}, 0, 1},
      {"needs more room once", {400, 399}, 399, 2},
      {"needs more room twice", {400, 1000, 999}, 999, 3},
      // A fixed answer whatever the room, as an ANSI call may give: asking again would
      // get it for ever.
      {"answers the room it is given", {kFirst}, 0, 1},
      {"answers the room it was given the second time", {400, 400}, 0, 2},
      {"fails after asking for more room", {400, 0}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    std::vector<DWORD> rooms;
    const std::wstring text = AskSystemText<wchar_t>([&](wchar_t* buffer, DWORD size) {
      rooms.push_back(size);
      const DWORD answer = c.answers[std::min<std::size_t>(calls++, c.answers.size() - 1)];
      // Calls beyond what the case expects end the test's asking, not the process.
      if (calls > 10) return DWORD(0);
      if (answer < size) std::fill(buffer, buffer + answer, L'x');
      return answer;
    });
    EXPECT_EQ(text, std::wstring(c.length, L'x'));
    EXPECT_EQ(calls, c.calls);
    ASSERT_FALSE(rooms.empty());
    EXPECT_EQ(rooms[0], kFirst);
    // Each call after the first has the room the one before asked for.
    for (std::size_t i = 1; i < rooms.size(); ++i)
      EXPECT_EQ(rooms[i], c.answers[std::min(i - 1, c.answers.size() - 1)]) << "call " << i;
  }
}

// The ANSI form asks in the same way.
TEST(AskSystemText, ANSIQueriesEndToo) {
  int calls = 0;
  EXPECT_EQ(AskSystemText([&](char*, DWORD size) { return ++calls > 10 ? DWORD(0) : size; }), "");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tw::setup
