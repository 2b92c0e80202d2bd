#include "file_name_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace tw::dialogs {
namespace {

using namespace std::string_literals;

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

TEST(OpenNameBuffer, TerminatesAndPadsTo8192Bytes) {
  struct Case {
    std::string name, buffer;
  };
  const Case cases[] = {
      {"", "\0"s + Blanks(8191)},
      {"a.txt", "a.txt\0"s + Blanks(8186)},
      // A NUL of the caller's own ends the name there; what follows it is dropped.
      {"a.txt\0old"s, "a.txt\0"s + Blanks(8186)},
      {std::string(8191, 'x'), std::string(8191, 'x') + "\0"s},
      // Too long for the buffer: kept whole, never cut.
      {std::string(9000, 'x'), std::string(9000, 'x') + "\0"s},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenNameBuffer(c.name), c.buffer) << c.name.size();
}

TEST(SaveNameBuffer, CutsTo260AndPads) {
  struct Case {
    std::string name, buffer;
  };
  const Case cases[] = {
      {"", "\0"s + Blanks(260)},
      {"a.txt", "a.txt\0"s + Blanks(255)},
      {"a.txt\0old"s, "a.txt\0"s + Blanks(254)},
      {std::string(260, 'x'), std::string(260, 'x') + "\0"s},
      // A 300-character name starts the dialog with its first 260.
      {std::string(40, 'y') + std::string(260, 'x'), std::string(40, 'y') + std::string(220, 'x') + "\0"s},
      // The NUL lies beyond the cut: the name is treated as holding none.
      {std::string(260, 'x') + "\0tail"s, std::string(260, 'x') + "\0"s},
  };
  for (const Case& c : cases) {
    std::string buffer = SaveNameBuffer(c.name);
    EXPECT_EQ(buffer, c.buffer) << c.name.size();
    EXPECT_TRUE(buffer.size() == 260 || buffer.size() == 261);
  }
}

// What the dialog writes into the buffer and what the caller's variable holds afterwards.
TEST(NameAnswer, OpenCutsAtTheLastNulAndSaveAtTheFirst) {
  struct Case {
    std::string initial, chosen, open, save;
  };
  const Case cases[] = {
      {"", "C:\\data\\a.mrc", "C:\\data\\a.mrc", "C:\\data\\a.mrc"},
      // An initial name longer than the chosen path: the open answer keeps the initial
      // name's characters from after the path's NUL to its end.
      {"C:\\records\\longer-name.mrc", "C:\\a.mrc", "C:\\a.mrc\0s\\longer-name.mrc"s, "C:\\a.mrc"},
      {"ab", "C:\\x.mrc", "C:\\x.mrc", "C:\\x.mrc"},
  };
  for (const Case& c : cases) {
    std::string open = OpenNameBuffer(c.initial);
    open.replace(0, c.chosen.size() + 1, c.chosen + '\0');
    EXPECT_EQ(OpenNameAnswer(open), c.open) << c.initial;
    std::string save = SaveNameBuffer(c.initial);
    save.replace(0, c.chosen.size() + 1, c.chosen + '\0');
    EXPECT_EQ(SaveNameAnswer(save), c.save) << c.initial;
  }
}

TEST(NameAnswer, UntouchedBufferGivesTheInitialNameBack) {
  for (const std::string& name : {""s, "a.txt"s, "a.txt\0old"s, std::string(300, 'z')}) {
    std::string cut = name.substr(0, name.find('\0'));
    EXPECT_EQ(OpenNameAnswer(OpenNameBuffer(name)), cut);
    EXPECT_EQ(SaveNameAnswer(SaveNameBuffer(name)), cut.substr(0, 260));
  }
}

TEST(NameAnswer, BufferWithoutNul) {
  EXPECT_EQ(OpenNameAnswer("abc"), "");
  EXPECT_EQ(SaveNameAnswer("abc"), "abc");
}

}  // namespace
}  // namespace tw::dialogs
