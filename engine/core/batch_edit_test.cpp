/*
 * Tests the batch edits of MnemonicText records: how EditPieces cuts and sorts, AddFields and
 * DeleteFields over a table of cases and over lines longer than the line reader holds, and
 * EditInPlace against files kept in memory. Add and Delete run an edit from a string into a
 * StringSink, sorting the pieces only for the addition. MemoryEdit can fail any one named step and
 * records whether the new text was dropped and the edited file closed. The last test uses it to
 * check that the edited file changes only after its whole new text is in place.
 */
#include "batch_edit.h"

#include <gtest/gtest.h>

#include <optional>

#include "failure.h"
#include "line_reader.h"

namespace tw {
namespace {

// The number of records the edit reports and every byte it wrote.
struct Outcome {
  int count;
  std::string text;
};

// The pieces are sorted first, so "=500  x\t=035  y" adds the 035 line before the 500 line.
Outcome Add(const std::string& file, const std::string& list) {
  MemorySource in(file);
  StringSink out;
  int n = AddFields(in, out, EditPieces(list, true));
  return {n, out.text};
}

// Deletion only compares pieces with a line's first four bytes, so their order is left as given.
Outcome Delete(const std::string& file, const std::string& list) {
  MemorySource in(file);
  StringSink out;
  int n = DeleteFields(in, out, EditPieces(list, false));
  return {n, out.text};
}

// Each record ends with a blank line and holds one 650 or one 651, so deleting both tags takes one
// line from each record.
const std::string kTwoRecords =
    "=LDR  00000nam\r\n=245  10$aOne\r\n=650  \\0$aA\r\n\r\n"
    "=LDR  00000nam\r\n=245  10$aTwo\r\n=651  \\0$aB\r\n\r\n";

TEST(EditPieces, CutAtTabsAndSortedBytewise) {
  EXPECT_EQ(EditPieces("=500  x\t=035  y", true), (std::vector<std::string>{"=035  y", "=500  x"}));
  // The trailing TAB gives a third, empty piece, not a dropped one.
  EXPECT_EQ(EditPieces("b\ta\t", false), (std::vector<std::string>{"b", "a", ""}));
  // A prefix first, upper case before lower case, bytes above 0x7F last.
  EXPECT_EQ(EditPieces("ab\t\xE9\ta\tB", true), (std::vector<std::string>{"B", "a", "ab", "\xE9"}));
}

TEST(BatchEdits, Cases) {
  struct Case {
    const char* what;
    bool add;  // F_ADDFIELD's edit, else F_DELETE's
    std::string file, list;
    int count;
    std::string text;
  };
  // clang-format off
  const Case cases[] = {
      {"every record gets the sorted lines", true, kTwoRecords, "=500  \\\\$aNote\t=035  \\\\$a(X)1", 2,
       "=LDR  00000nam\r\n=245  10$aOne\r\n=650  \\0$aA\r\n=035  \\\\$a(X)1\r\n=500  \\\\$aNote\r\n\r\n"
       "=LDR  00000nam\r\n=245  10$aTwo\r\n=651  \\0$aB\r\n=035  \\\\$a(X)1\r\n=500  \\\\$aNote\r\n\r\n"},
      {"a last record without a blank line", true, "=001  a\r\n\r\n=001  b", "=500  x", 2,
       "=001  a\r\n=500  x\r\n\r\n=001  b\r\n=500  x\r\n\r\n"},
      {"a blank line that ends nothing gets nothing", true, "\r\n=001  a\r\n  \r\n\r\n=001  b\r\n\r\n", "=500  x", 2,
       "\r\n=001  a\r\n=500  x\r\n\r\n\r\n=001  b\r\n=500  x\r\n\r\n"},
      {"a trailing TAB adds an empty line first", true, "=001  a\r\n\r\n", "=500  x\t", 1,
       "=001  a\r\n\r\n=500  x\r\n\r\n"},
      {"a TAB-only line is no blank line", true, "=001  a\r\n\t\r\n=001  b\r\n\r\n", "=500  x", 1,
       "=001  a\r\n\t\r\n=001  b\r\n=500  x\r\n\r\n"},
      {"LF and CR alone end lines too; CR LF is written", true, "=001  a\n\n=001  b\r\r", "=500  x", 2,
       "=001  a\r\n=500  x\r\n\r\n=001  b\r\n=500  x\r\n\r\n"},
      {"0x1A is data", true, "=001  a\x1A" "b\r\n\r\n=001  c\r\n", "=500  x", 2,
       "=001  a\x1A" "b\r\n=500  x\r\n\r\n=001  c\r\n=500  x\r\n\r\n"},
      {"an empty file", true, "", "=500  x", 0, ""},
      {"both tags go from every record", false, kTwoRecords, "=650\t=651", 2,
       "=LDR  00000nam\r\n=245  10$aOne\r\n\r\n=LDR  00000nam\r\n=245  10$aTwo\r\n\r\n"},
      {"a piece with a blank or of another length removes nothing", false, kTwoRecords, "=650 \t=65\t=6510", 2,
       kTwoRecords},
      {"case counts", false, "=LDR  x\r\n\r\n", "=ldr", 1, "=LDR  x\r\n\r\n"},
      {"every blank line stays and counts", false, "=001  a\r\n\r\n  \r\n=001  b\r\n=500  x", "=500", 3,
       "=001  a\r\n\r\n\r\n=001  b\r\n\r\n"},
      {"a TAB-only line stays", false, "=001  a\r\n\t\r\n=650  x\r\n\r\n", "=650", 1, "=001  a\r\n\t\r\n\r\n"},
      {"a short line equal to a piece goes", false, "=65\r\n=651  y\r\n\r\n", "=65", 1, "=651  y\r\n\r\n"},
      {"0x1A is data", false, "=650  x\r\n=001  a\x1A\r\n=650  y\r\n\r\n", "=650", 1, "=001  a\x1A\r\n\r\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // One table serves both edits: the add flag picks the sorted pieces and AddFields, else the
    // unsorted pieces and DeleteFields.
    Outcome o = c.add ? Add(c.file, c.list) : Delete(c.file, c.list);
    EXPECT_EQ(o.count, c.count) << c.what;
    EXPECT_EQ(o.text, c.text) << c.what;
  }
}

TEST(BatchEdits, LongLinesAndManyRecordsPassWhole) {
  // Records spread over many reads of the line reader's buffer.
  std::string file, expected;
  // A line of some 200,000 bytes, so each record spans many reads of the reader's buffer.
  std::string longLine = "=520  \\\\$a" + std::string(200000, 'x');
  for (int i = 0; i < 50; ++i) {
    file += "=001  " + std::to_string(i) + "\r\n" + longLine + "\r\n=650  \\0$aS\r\n\r\n";
    expected += "=001  " + std::to_string(i) + "\r\n" + longLine + "\r\n\r\n";
  }
  Outcome o = Delete(file, "=650");
  EXPECT_EQ(o.count, 50);
  EXPECT_TRUE(o.text == expected);
  // Lines longer than the reader holds pass whole too, and a long line of blanks is a
  // blank line.
  const std::string huge = "=520  " + std::string(2 * LineReader::kMaxHeld, 'y') + "z";
  const std::string blanks(2 * LineReader::kMaxHeld, ' ');
  // The first line of blanks is a blank line and ends record "a". The second runs on into "=001
  // b" with no line end, so it is not blank. Record "b" is closed only by the end of the file,
  // which gives the count of 2.
  const std::string text = "=001  a\r\n" + huge + "\r\n=650  x\r\n" + blanks + "\r\n" + blanks + "=001  b\r\n";
  Outcome deleted = Delete(text, "=650");
  EXPECT_EQ(deleted.count, 2);
  // The blank line comes back as a bare CR LF, not as its blanks; the line that starts with blanks
  // is written whole.
  EXPECT_TRUE(deleted.text == "=001  a\r\n" + huge + "\r\n\r\n" + blanks + "=001  b\r\n\r\n");
  // Nothing is removed here, so "=650  x" stays and "=500  n" follows it in both records.
  Outcome added = Add(text, "=500  n");
  EXPECT_EQ(added.count, 2);
  EXPECT_TRUE(added.text ==
              "=001  a\r\n" + huge + "\r\n=650  x\r\n=500  n\r\n\r\n" + blanks + "=001  b\r\n=500  n\r\n\r\n");
}

// The edited file and its new text in memory. Any one step can fail; a new text that is
// not put in place goes, as a temporary file does.
class MemoryEdit : public InPlaceFiles {
 public:
  class Text : public NewText {
   public:
    // Creating the text stands for creating the temporary file: newText becomes empty and present.
    // The destructor drops it again unless ReplaceEdited ran.
    explicit Text(MemoryEdit& m) : m_(m) { m_.newText = std::string(); }
    ~Text() override {
      if (!replaced_) m_.newText.reset();
    }
    void Write(std::string_view bytes) override {
      // With "write", the second write throws, after part of the new text is already held.
      if (m_.failAt == "write" && ++m_.writes == 2) Fail(kDiskFull);
      m_.newText->append(bytes);
    }
    void ReplaceEdited() override {
      // EditInPlace has to close the source of the edited file before it replaces that file.
      EXPECT_EQ(m_.openEdited, 0) << "the edited file is still open";
      if (m_.failAt == "replace") Fail(kAccessDenied);
      m_.edited = *m_.newText;
      m_.newText.reset();
      replaced_ = true;
    }

   private:
    MemoryEdit& m_;
    bool replaced_ = false;
  };
  class Source : public MemorySource {
   public:
    // Every open source is counted, so a source left open after the edit shows up as a count above
    // zero.
    Source(MemoryEdit& m) : MemorySource(m.edited), m_(m) { ++m_.openEdited; }
    ~Source() override { --m_.openEdited; }

   private:
    MemoryEdit& m_;
  };

  std::unique_ptr<ByteSource> OpenEdited() override {
    if (failAt == "open") Fail(kAccessDenied);
    return std::make_unique<Source>(*this);
  }
  std::unique_ptr<NewText> CreateNewText() override {
    if (failAt == "create") Fail(kPathFileAccess);
    return std::make_unique<Text>(*this);
  }

  // failAt names the step that throws ("open", "create", "write" or "replace"); when it is empty,
  // every step goes through.
  std::string edited, failAt;
  std::optional<std::string> newText;
  int writes = 0, openEdited = 0;
};

TEST(EditInPlace, TheFileChangesOnlyOnceItsWholeNewTextIsWritten) {
  for (std::string failAt : {"", "open", "create", "write", "replace"}) {
    MemoryEdit files;
    files.edited = kTwoRecords;
    files.failAt = failAt;
    // Stays -1 when the edit throws, since count is assigned only after a return.
    int count = -1;
    try {
      count = EditInPlace(files, false, EditPieces("=650\t=651", false));
      EXPECT_EQ(failAt, "");
    } catch (const Failure&) {
      EXPECT_NE(failAt, "");
    }
    if (failAt.empty()) {
      EXPECT_EQ(count, 2);
      EXPECT_EQ(files.edited, "=LDR  00000nam\r\n=245  10$aOne\r\n\r\n=LDR  00000nam\r\n=245  10$aTwo\r\n\r\n");
    } else {
      EXPECT_EQ(files.edited, kTwoRecords) << failAt;
    }
    // On success and on every failure the temporary text is gone and no source is left open.
    EXPECT_FALSE(files.newText.has_value()) << failAt;
    EXPECT_EQ(files.openEdited, 0) << failAt;
  }
}

}  // namespace
}  // namespace tw
