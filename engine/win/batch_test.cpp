// The batch exports under Wine: in-place edits, replacement lists, the split and the
// delimited export, called as the host calls them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine_calls.h"
#include "test_records.h"

namespace tw::test {
namespace {

using tw::testing::BuildRecord;

// Each pointer's type must match the export's __stdcall signature exactly, because a __stdcall
// callee pops its own arguments from the stack.
struct BatchExports {
  long(__stdcall* F_ADDFIELD)(const char*, const char*) = nullptr;
  long(__stdcall* F_DELETE)(const char*, const char*) = nullptr;
  long(__stdcall* NORMALIZE_LC)(const char*, const char*) = nullptr;
  BSTR(__stdcall* REPLACEMULTI)(BSTR, BSTR) = nullptr;
  long(__stdcall* SPLIT_MARCFILE)(const char*, char*, long) = nullptr;
  long(__stdcall* DELIMITED_OUTPUT)(char*, const char*, const char*) = nullptr;
};

BatchExports& Batch() {
  static BatchExports b;
  // A null F_ADDFIELD marks the first call; BindExport then fills all six pointers from the engine
  // that LoadEngine has already loaded, and later calls reuse them.
  if (!b.F_ADDFIELD) {
    HMODULE dll = LoadEngine().dll;
    BindExport(dll, b.F_ADDFIELD, "F_ADDFIELD");
    BindExport(dll, b.F_DELETE, "F_DELETE");
    BindExport(dll, b.NORMALIZE_LC, "NORMALIZE_LC");
    BindExport(dll, b.REPLACEMULTI, "REPLACEMULTI");
    BindExport(dll, b.SPLIT_MARCFILE, "SPLIT_MARCFILE");
    BindExport(dll, b.DELIMITED_OUTPUT, "DELIMITED_OUTPUT");
  }
  return b;
}

// Every test gets a temporary folder of its own (TMP and TEMP, inherited by twhost), so
// the engine's temporary files can be counted without other test programs' files.
class BatchTest : public ::testing::Test {
 protected:
  // Each variable's old value is saved before it is pointed at this test's own temporary folder,
  // so TearDown can put it back, and every twhost started meanwhile inherits the new value.
  void SetUp() override {
    for (const char* name : {"TMP", "TEMP"}) {
      char old[MAX_PATH] = {};
      GetEnvironmentVariableA(name, old, MAX_PATH);
      saved_.emplace_back(name, old);
      SetEnvironmentVariableA(name, temp_.Path().c_str());
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) SetEnvironmentVariableA(name.c_str(), value.c_str());
  }

  // The engine's temporary files left behind.
  int TempFilesLeft() const {
    // Counts the names matching mrc*.tmp in the folder TMP and TEMP point at; no match at all
    // gives 0.
    int n = 0;
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA(temp_.File("mrc*.tmp").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do ++n;
    while (FindNextFileA(h, &data));
    FindClose(h);
    return n;
  }

  // temp_ is declared before dir, so it is built first; temp_ is what TMP and TEMP point at, while
  // dir holds each test's own inputs and outputs.
  ScratchDir temp_;
  ScratchDir dir;

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

// Any attributes at all, a folder's included, count as existing.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The caller's buffer of a path the export may write back into, exactly as large as the
// export's contract asks, with guard bytes behind it that the export must leave alone.
class CallerBuffer {
 public:
  // bytes_ holds size bytes for the export and then kGuard bytes of kGuardByte; the text and its
  // NUL are copied to the front, so text.size() + 1 must not exceed size.
  CallerBuffer(const std::string& text, std::size_t size) : bytes_(size + kGuard, kGuardByte), size_(size) {
    std::memcpy(bytes_.data(), text.c_str(), text.size() + 1);
  }
  // DELIMITED_OUTPUT's source: 256 bytes, or the text and its NUL when that is longer.
  static CallerBuffer ForSource(const std::string& text) {
    // For example, a 40-character path gets 256 bytes, while a 300-character one gets 301.
    return CallerBuffer(text, std::max<std::size_t>(256, text.size() + 1));
  }
  // SPLIT_MARCFILE's destination: the text and seven bytes more.
  static CallerBuffer ForPrefix(const std::string& text) { return CallerBuffer(text, text.size() + 7); }

  char* Data() { return bytes_.data(); }
  // strnlen reads at most size bytes, so a text without a NUL stops at the buffer's end and never
  // runs into the guard.
  std::string Text() const { return std::string(bytes_.data(), strnlen(bytes_.data(), size_)); }
  // Any changed guard byte past size means the export wrote beyond the buffer it was given.
  bool Intact() const {
    for (std::size_t i = size_; i < bytes_.size(); ++i)
      if (bytes_[i] != kGuardByte) return false;
    return true;
  }

 private:
  static constexpr std::size_t kGuard = 64;
  static constexpr char kGuardByte = '\xA5';
  std::vector<char> bytes_;
  std::size_t size_;
};

// Two records in MnemonicText, each closed by a blank line: rec1 has three 650 fields, one of them
// without $a, and rec2 has a 651, which the add, delete and delimited tests rely on.
const std::string kTwoRecords =
    "=LDR  00000nam  2200000   4500\r\n=001  rec1\r\n=245  10$aFirst title\r\n=650  \\0$aOne$aOne more\r\n"
    "=650  \\0$xNo a\r\n=650  \\0$aThree\r\n\r\n"
    "=LDR  00000nam  2200000   4500\r\n=001  rec2\r\n=245  00$aSecond\r\n=651  \\0$aPlace\r\n\r\n";

TEST(BatchExportTable, OrdinalsFollowTheAlphabeticalTable) {
  HMODULE dll = LoadEngine().dll;
  // Only these six names are checked; ordinals 4, 6 and 8 to 11 are not looked at here.
  const std::pair<const char*, int> ordinals[] = {{"DELIMITED_OUTPUT", 1}, {"F_ADDFIELD", 2},   {"F_DELETE", 3},
                                                  {"NORMALIZE_LC", 5},     {"REPLACEMULTI", 7}, {"SPLIT_MARCFILE", 12}};
  for (auto [name, ordinal] : ordinals) {
    EXPECT_NE(GetProcAddress(dll, name), nullptr) << name;
    EXPECT_EQ(GetProcAddress(dll, name), GetProcAddress(dll, MAKEINTRESOURCEA(ordinal))) << name;
  }
}

TEST_F(BatchTest, AddAndDeleteThroughTheHost) {
  std::string file = dir.File("two.txt");
  WriteFile(file, kTwoRecords);
  // The tab separates two fields in one list; in the expected text each record gets both after its
  // own fields, 035 before 500, and the host reports 2.
  HostResult add = RunTwhost({"F_ADDFIELD", file, "=500  \\\\$aNote\t=035  \\\\$a(X)1"});
  EXPECT_EQ(add.result, 2);
  EXPECT_EQ(ReadFile(file),
            "=LDR  00000nam  2200000   4500\r\n=001  rec1\r\n=245  10$aFirst title\r\n=650  \\0$aOne$aOne more\r\n"
            "=650  \\0$xNo a\r\n=650  \\0$aThree\r\n=035  \\\\$a(X)1\r\n=500  \\\\$aNote\r\n\r\n"
            "=LDR  00000nam  2200000   4500\r\n=001  rec2\r\n=245  00$aSecond\r\n=651  \\0$aPlace\r\n"
            "=035  \\\\$a(X)1\r\n=500  \\\\$aNote\r\n\r\n");
  // Every occurrence of each listed tag goes, including the three 650 fields of rec1, while the
  // 035 added just before stays.
  HostResult del = RunTwhost({"F_DELETE", file, "=650\t=651\t=500"});
  EXPECT_EQ(del.result, 2);
  EXPECT_EQ(ReadFile(file),
            "=LDR  00000nam  2200000   4500\r\n=001  rec1\r\n=245  10$aFirst title\r\n=035  \\\\$a(X)1\r\n\r\n"
            "=LDR  00000nam  2200000   4500\r\n=001  rec2\r\n=245  00$aSecond\r\n=035  \\\\$a(X)1\r\n\r\n");
  // Nothing named mrc*.tmp may be left in the folder TMP points at.
  EXPECT_EQ(TempFilesLeft(), 0);
}

TEST_F(BatchTest, InPlaceEditCodesAndTheFileKept) {
  BatchExports& b = Batch();
  // clang-format off
  const std::string original = "=001  a\x1A" "b\r\n=650  x\r\n\r\n";
  // clang-format on
  std::string file = dir.File("f.txt"), readOnly = dir.File("ro.txt"), locked = dir.File("locked.txt"),
              folder = dir.File("folder");
  WriteFile(file, original);
  WriteFile(readOnly, original);
  SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
  WriteFile(locked, original);
  CreateDirectoryA(folder.c_str(), nullptr);
  // Share mode 0 keeps every other opener out until CloseHandle, so the engine can neither read
  // nor replace this file meanwhile.
  HANDLE holder = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  struct Case {
    const char* what;
    std::string path, list;
    long add, del;
  };
  // Add and delete are expected to give the same code for each case: -99 for a missing path, 1 for
  // a blank or empty list with the file untouched, and 2 for a file that exists but cannot be
  // rewritten.
  const Case cases[] = {
      {"a missing file, also with a blank list", dir.File("missing.txt"), "  ", -99, -99},
      {"a blank list leaves the file alone", file, "   ", 1, 1},
      {"an empty list too", file, "", 1, 1},
      {"a read-only file cannot be replaced", readOnly, "=650", 2, 2},
      {"a file another program holds", locked, "=650", 2, 2},
      {"a folder", folder, "=650", 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(b.F_ADDFIELD(c.path.c_str(), c.list.c_str()), c.add) << c.what;
    EXPECT_EQ(b.F_DELETE(c.path.c_str(), c.list.c_str()), c.del) << c.what;
    // A missing path or a folder has no content to compare, and the held file cannot be read while
    // the handle is open, so its content is checked after CloseHandle.
    if (c.path != folder && c.path != dir.File("missing.txt")) {
      EXPECT_TRUE(ReadFile(c.path) == original || c.path == locked) << c.what;
    }
    EXPECT_EQ(TempFilesLeft(), 0) << c.what;
  }
  CloseHandle(holder);
  EXPECT_TRUE(ReadFile(locked) == original);
  // None of the calls on the missing path may have created it.
  EXPECT_FALSE(Exists(dir.File("missing.txt")));
  // Nothing after the 0x1A is lost.
  EXPECT_EQ(b.F_DELETE(file.c_str(), "=650"), 1);
  // clang-format off
  EXPECT_TRUE(ReadFile(file) == "=001  a\x1A" "b\r\n\r\n");
  // clang-format on
  EXPECT_EQ(TempFilesLeft(), 0);
}

TEST_F(BatchTest, InPlaceEditWritesBesideTheFile) {
  // The new text takes the file's place by a rename in its own folder: the temporary
  // folder plays no part, even when it does not exist (a copy across volumes that fails
  // half-way could leave neither file whole).
  for (const char* name : {"TMP", "TEMP"}) SetEnvironmentVariableA(name, dir.File("missing").c_str());
  std::string file = dir.File("two.txt");
  WriteFile(file, kTwoRecords);
  // Each host run inherits TMP and TEMP naming a folder that does not exist, so the run succeeding
  // shows that the edit needs only the file's own folder.
  EXPECT_EQ(RunTwhost({"F_ADDFIELD", file, "=500  \\\\$aNote"}).result, 2);
  EXPECT_EQ(RunTwhost({"F_DELETE", file, "=650\t=651\t=245"}).result, 2);
  EXPECT_EQ(ReadFile(file),
            "=LDR  00000nam  2200000   4500\r\n=001  rec1\r\n=500  \\\\$aNote\r\n\r\n"
            "=LDR  00000nam  2200000   4500\r\n=001  rec2\r\n=500  \\\\$aNote\r\n\r\n");
  // After the rename, no name starting with mrc may remain beside the edited file.
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(dir.File("mrc*").c_str(), &data);
  // When something is found, cFileName names the leftover in the failure message.
  EXPECT_EQ(h, INVALID_HANDLE_VALUE) << data.cFileName;
  if (h != INVALID_HANDLE_VALUE) FindClose(h);
}

TEST_F(BatchTest, ByteOrderMarks) {
  BatchExports& b = Batch();
  // A UTF-8 mark, as Windows editors write it, stays in front of the first line, which is
  // read as the line it is.
  const std::string mark = "\xEF\xBB\xBF";
  std::string file = dir.File("utf8.txt"), joined = dir.File("joined.txt"), table = dir.File("out.tsv");
  WriteFile(file, mark + "=650  x\r\n=001  a\r\n\r\n");
  EXPECT_EQ(RunTwhost({"F_DELETE", file, "=650"}).result, 1);
  EXPECT_EQ(ReadFile(file), mark + "=001  a\r\n\r\n");
  EXPECT_EQ(RunTwhost({"F_ADDFIELD", file, "=500  12n"}).result, 1);
  EXPECT_EQ(ReadFile(file), mark + "=001  a\r\n=500  12n\r\n\r\n");
  EXPECT_EQ(b.NORMALIZE_LC(file.c_str(), joined.c_str()), 1);
  // As in NormalizeJoinsBrokenLines, the output puts a line break before the first record line and
  // drops the closing blank line, and the mark stays in front of it all.
  EXPECT_EQ(ReadFile(joined), mark + "\r\n=001  a\r\n=500  12n\r\n");
  EXPECT_EQ(RunTwhost({"DELIMITED_OUTPUT", file, "=001,=500", table}).result, 1);
  // One header row of the tags comes first, and every cell, header or data, ends with a tab; from
  // "=500  12n" only "n", after the two indicators, is taken.
  EXPECT_EQ(ReadFile(table), "001\t500\t\r\na\tn\t\r\n");

  // A UTF-16 text is refused before anything is touched.
  std::string utf16 = "\xFF\xFE";
  // Each ASCII byte gets a zero byte after it, which with the FF FE mark in front makes UTF-16
  // little-endian text.
  for (char c : std::string("=001  a\r\n=650  x\r\n\r\n")) utf16 += std::string(1, c) + '\0';
  std::string wide = dir.File("utf16.txt");
  WriteFile(wide, utf16);
  // A table with known content and a joined file that does not exist let the checks below show
  // that none of the refused calls wrote anything.
  WriteFile(table, "earlier");
  DeleteFileA(joined.c_str());
  EXPECT_EQ(RunTwhost({"F_DELETE", wide, "=650"}).result, 2);
  EXPECT_EQ(RunTwhost({"F_ADDFIELD", wide, "=500  n"}).result, 2);
  EXPECT_EQ(RunTwhost({"NORMALIZE_LC", wide, joined}).result, -99);
  EXPECT_EQ(RunTwhost({"DELIMITED_OUTPUT", wide, "=001", table}).result, -3);
  EXPECT_TRUE(ReadFile(wide) == utf16);
  EXPECT_FALSE(Exists(joined));
  EXPECT_EQ(ReadFile(table), "earlier");
}

TEST_F(BatchTest, NormalizeJoinsBrokenLines) {
  BatchExports& b = Batch();
  std::string source = dir.File("wrapped.txt"), out = dir.File("joined.txt");
  WriteFile(source, "=LDR  00000nam\r\n=245  10$aA long ti\r\ntle of a book\r\n\r\n");
  HostResult r = RunTwhost({"NORMALIZE_LC", source, out});
  EXPECT_EQ(r.result, 1);
  // "=245  10$aA long ti" is joined directly, with nothing between, to the next line "tle of a
  // book", which does not start with "=".
  EXPECT_EQ(ReadFile(out), "\r\n=LDR  00000nam\r\n=245  10$aA long title of a book\r\n");

  std::string hidden = dir.File("hidden.txt");
  WriteFile(hidden, "=001  a\r\n");
  SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
  struct Case {
    const char* what;
    std::string source, destination;
    long result;
  };
  // A folder and a hidden file get the same -4 as a missing source, and a destination that
  // resolves to the source, even through ".\" and in other case, gets -99.
  const Case cases[] = {
      {"a missing source", dir.File("missing.txt"), out, -4},
      {"a folder counts as missing", dir.Path(), out, -4},
      {"a hidden file counts as missing", hidden, out, -4},
      {"the destination is the source", source, source, -99},
      {"the destination is the source, spelt otherwise", source, dir.Path() + "\\.\\WRAPPED.TXT", -99},
      {"the destination cannot be created", source, dir.File("no\\such\\folder.txt"), -99},
  };
  for (const Case& c : cases) EXPECT_EQ(b.NORMALIZE_LC(c.source.c_str(), c.destination.c_str()), c.result) << c.what;
  // None of the refused calls changed the source.
  EXPECT_EQ(ReadFile(source), "=LDR  00000nam\r\n=245  10$aA long ti\r\ntle of a book\r\n\r\n");
}

TEST_F(BatchTest, ReplaceMultiThroughTheHost) {
  struct Case {
    const char* what;
    std::string text, pairs, result;
  };
  // twhost passes each argument in double quotes; \" inside is a quote.
  const Case cases[] = {
      {"every occurrence", "abcabc", "b,X", "aXcaXc"},
      {"an odd last field removes its text", "abcabc", "a,1,c", "1b1b"},
      {"quotes carry a comma", "a,b and a,b", "\\\"a,b\\\",Y", "Y and Y"},
      {"blanks around a field go", "abcabc", "  b  ,  X  ", "aXcaXc"},
      {"no overlaps", "aaaa", "aa,b", "bb"},
      {"bytes above 0x7F pass", "Caf\xE9", "\xE9,e\xE8", "Cafe\xE8"},
  };
  for (const Case& c : cases) {
    // The returned bytes are expected in result.bin, and the host's printed result must equal
    // their count, as in "aXcaXc" giving 6.
    HostResult r = RunTwhost({"REPLACEMULTI", c.text, c.pairs, dir.File("result.bin")});
    EXPECT_EQ(ReadFile(dir.File("result.bin")), c.result) << c.what;
    EXPECT_EQ(r.result, static_cast<long>(c.result.size())) << c.what;
  }
}

TEST(ReplaceMulti, PackedStringsInProcess) {
  // The host packs one byte per character and reads the result so; the strings passed
  // are the engine's to free, the result is the caller's.
  auto packed = [](std::string_view s) { return SysAllocStringByteLen(s.data(), static_cast<UINT>(s.size())); };
  // SysStringByteLen gives the length in bytes, so odd lengths and embedded NUL bytes come back
  // whole.
  auto bytes = [](BSTR s) { return std::string(reinterpret_cast<const char*>(s), SysStringByteLen(s)); };
  struct Case {
    const char* what;
    std::string text, pairs, result;
  };
  const Case cases[] = {
      {"every occurrence", "abcabc", "b,X", "aXcaXc"},
      {"an odd number of bytes", "abcab", "b,XY", "aXYcaXY"},
      {"bytes above 0x7F and NUL are bytes", std::string("Caf\xE9\0!", 6), std::string("\xE9\0,e", 4), "Cafe!"},
  };
  for (const Case& c : cases) {
    BSTR result = Batch().REPLACEMULTI(packed(c.text), packed(c.pairs));
    ASSERT_NE(result, nullptr) << c.what;
    EXPECT_EQ(bytes(result), c.result) << c.what;
    SysFreeString(result);
  }
  // Null arguments still give an allocated result, of zero bytes, which the caller frees like any
  // other.
  BSTR empty = Batch().REPLACEMULTI(nullptr, nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringByteLen(empty), 0u);
  SysFreeString(empty);
}

// A small binary record whose 001 carries i, so the content of each split file shows which records
// went into it.
std::string Rec(int i) { return BuildRecord({{"001", "rec " + std::to_string(i)}, {"245", "10\037aT"}}); }

// twhost and the engine copied into the folder, where the split report lands.
void CopyHostInto(const ScratchDir& d) {
  // FALSE lets CopyFileA overwrite a copy that is already there.
  for (const char* f : {"twhost.exe", "twEngine.dll"})
    ASSERT_TRUE(CopyFileA((ProgramFolder() + f).c_str(), d.File(f).c_str(), FALSE));
}

TEST_F(BatchTest, SplitFiveByTwoThroughTheHost) {
  CopyHostInto(dir);
  std::string source = dir.File("five.mrc");
  // The CR LF between records 0 and 1 and the trailing "tail" are expected nowhere in the split
  // files, which hold the five records alone.
  WriteFile(source, Rec(0) + "\r\n" + Rec(1) + Rec(2) + Rec(3) + Rec(4) + "tail");
  // With 2 per file, five records give msplit0 and msplit1 of two records each and msplit2 with
  // the last one, all in the destination's folder.
  HostResult r = RunTwhost({"SPLIT_MARCFILE", source, dir.File("destination.mrc"), "2"}, dir.Path());
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(ReadFile(dir.File("msplit0.mrc")), Rec(0) + Rec(1));
  EXPECT_EQ(ReadFile(dir.File("msplit1.mrc")), Rec(2) + Rec(3));
  EXPECT_EQ(ReadFile(dir.File("msplit2.mrc")), Rec(4));
  EXPECT_FALSE(Exists(dir.File("msplit3.mrc")));
  // The report is the header and then the full path of each file made, each line ending in CR LF.
  EXPECT_EQ(ReadFile(dir.File("splitresults.txt")), "The follow files were created: \r\n\r\n" +
                                                        dir.File("msplit0.mrc") + "\r\n" + dir.File("msplit1.mrc") +
                                                        "\r\n" + dir.File("msplit2.mrc") + "\r\n");
}

TEST_F(BatchTest, SplitCodesThroughTheHost) {
  CopyHostInto(dir);
  std::string source = dir.File("three.mrc");
  WriteFile(source, Rec(0) + Rec(1) + Rec(2));
  WriteFile(dir.File("empty.mrc"), "");
  const std::string header = "The follow files were created: \r\n\r\n";
  struct Case {
    const char* what;
    std::string source, destination, perFile;
    long result;
    std::vector<std::string> files;  // the files made and listed, in order
  };
  // With -2, three records split as they would with 2: two records in msplit0 and one in msplit1.
  const Case cases[] = {
      {"a missing source", dir.File("missing.mrc"), dir.File("destination.mrc"), "2", -4, {}},
      {"a blank destination", source, "   ", "2", -4, {}},
      {"a count of 0 keeps every record in one file",
       source,
       dir.File("destination.mrc"),
       "0",
       1,
       {Rec(0) + Rec(1) + Rec(2)}},
      {"a negative count acts as its magnitude",
       source,
       dir.File("destination.mrc"),
       "-2",
       1,
       {Rec(0) + Rec(1), Rec(2)}},
      {"a source without records leaves file 0 empty and unlisted",
       dir.File("empty.mrc"),
       dir.File("destination.mrc"),
       "2",
       1,
       {""}},
      {"a prefix longer than the caller's text", source, dir.File("d"), "2", 1, {Rec(0) + Rec(1), Rec(2)}},
  };
  for (const Case& c : cases) {
    // The previous case's report and split files are removed, so each case is judged only by what
    // it made.
    DeleteFileA(dir.File("splitresults.txt").c_str());
    for (int i = 0; i < 4; ++i) DeleteFileA(dir.File("msplit" + std::to_string(i) + ".mrc").c_str());
    HostResult r = RunTwhost({"SPLIT_MARCFILE", c.source, c.destination, c.perFile}, dir.Path());
    EXPECT_EQ(r.result, c.result) << c.what;
    std::string listed;
    for (std::size_t i = 0; i < c.files.size(); ++i) {
      std::string name = dir.File("msplit" + std::to_string(i) + ".mrc");
      EXPECT_EQ(ReadFile(name), c.files[i]) << c.what;
      // A file that was made empty is expected on disk but not in the report's list.
      if (!c.files[i].empty()) listed += name + "\r\n";
    }
    // The file after the last expected one must not exist.
    EXPECT_FALSE(Exists(dir.File("msplit" + std::to_string(c.files.size()) + ".mrc"))) << c.what;
    if (c.result < 0)
      EXPECT_FALSE(Exists(dir.File("splitresults.txt"))) << c.what;
    else
      EXPECT_EQ(ReadFile(dir.File("splitresults.txt")), header + listed) << c.what;
  }
}

TEST_F(BatchTest, SplitFailureListsOnlyTheFilesMade) {
  CopyHostInto(dir);
  std::string source = dir.File("five.mrc");
  WriteFile(source, Rec(0) + Rec(1) + Rec(2) + Rec(3) + Rec(4));
  // A read-only msplit1 cannot be written, so the split is expected to give -70 after msplit0,
  // make no msplit2 and list only msplit0 in the report.
  WriteFile(dir.File("msplit1.mrc"), "keep");
  SetFileAttributesA(dir.File("msplit1.mrc").c_str(), FILE_ATTRIBUTE_READONLY);
  HostResult r = RunTwhost({"SPLIT_MARCFILE", source, dir.File("destination.mrc"), "2"}, dir.Path());
  EXPECT_EQ(r.result, -70);
  EXPECT_EQ(ReadFile(dir.File("msplit0.mrc")), Rec(0) + Rec(1));
  EXPECT_EQ(ReadFile(dir.File("msplit1.mrc")), "keep");
  EXPECT_FALSE(Exists(dir.File("msplit2.mrc")));
  EXPECT_EQ(ReadFile(dir.File("splitresults.txt")),
            "The follow files were created: \r\n\r\n" + dir.File("msplit0.mrc") + "\r\n");
}

TEST_F(BatchTest, SplitPrefixInTheCallersBufferThroughTheHost) {
  CopyHostInto(dir);
  std::string source = dir.File("one.mrc");
  WriteFile(source, Rec(0));
  // The destination of the example, a folder of its own on drive C.
  const std::string out = "C:\\out";
  // madeOut records whether this test created C:\out, so that only a folder it created is removed
  // at the end.
  bool madeOut = CreateDirectoryA(out.c_str(), nullptr) != 0;
  ScratchDir folder;
  struct Case {
    const char* what;
    std::string destination, prefix;
  };
  const Case cases[] = {
      {"a file name in a folder", out + "\\x.mrc", out + "\\msplit"},
      {"a folder ending in a backslash", folder.Path() + "\\", folder.File("msplit")},
      {"no backslash: the current folder", "x.mrc", "msplit"},
  };
  for (const Case& c : cases) {
    HostResult r = RunTwhost({"SPLIT_MARCFILE", source, c.destination, "1"}, dir.Path());
    EXPECT_EQ(r.result, 1) << c.what;
    ASSERT_EQ(r.buffers.size(), 1u) << c.what;
    EXPECT_TRUE(r.buffers[0].intact) << c.what;
    EXPECT_EQ(r.buffers[0].text, c.prefix) << c.what;
    // A prefix without a backslash is expected in dir, the folder twhost is started from.
    std::string first = c.prefix.find('\\') == std::string::npos ? dir.File(c.prefix + "0.mrc") : c.prefix + "0.mrc";
    EXPECT_EQ(ReadFile(first), Rec(0)) << c.what;
  }
  DeleteFileA((out + "\\msplit0.mrc").c_str());
  if (madeOut) RemoveDirectoryA(out.c_str());
}

TEST_F(BatchTest, SplitFillsTheCallersBufferToItsLastByte) {
  // A destination that is a folder with its backslash needs all seven bytes: "msplit" and
  // the NUL.
  BatchExports& b = Batch();
  std::string source = dir.File("one.mrc");
  WriteFile(source, Rec(0));
  ScratchDir folder;
  // ForPrefix gives the folder's path, its backslash and seven bytes more: exactly "msplit" and
  // its NUL.
  CallerBuffer buffer = CallerBuffer::ForPrefix(folder.Path() + "\\");
  EXPECT_EQ(b.SPLIT_MARCFILE(source.c_str(), buffer.Data(), 1), 1);
  EXPECT_EQ(buffer.Text(), folder.File("msplit"));
  EXPECT_TRUE(buffer.Intact());
  EXPECT_EQ(ReadFile(folder.File("msplit0.mrc")), Rec(0));
  // Called in process, the report is expected in the program's folder, so it is deleted there.
  DeleteFileA((ProgramFolder() + "splitresults.txt").c_str());
}

TEST_F(BatchTest, SplitNeverWritesOverItsSource) {
  // The source named as one of the split files, or as the report, in any spelling.
  CopyHostInto(dir);
  const std::string five = Rec(0) + Rec(1) + Rec(2) + Rec(3) + Rec(4);
  struct Case {
    const char* what;
    std::string source, destination;
  };
  const Case cases[] = {
      {"the first split file", dir.File("msplit0.mrc"), dir.File("x.mrc")},
      {"a later split file, in other case", dir.File("MSPLIT2.MRC"), dir.File("x.mrc")},
      {"a split file through another spelling of its folder", dir.File("msplit1.mrc"), dir.Path() + "\\.\\x.mrc"},
      {"the report", dir.File("splitresults.txt"), dir.File("x.mrc")},
  };
  for (const Case& c : cases) {
    WriteFile(c.source, five);
    HostResult r = RunTwhost({"SPLIT_MARCFILE", c.source, c.destination, "2"}, dir.Path());
    EXPECT_EQ(r.result, -5) << c.what;
    EXPECT_EQ(ReadFile(c.source), five) << c.what;
    // The export must give -5 before making any split file: msplit1 is checked when the source is
    // msplit0, and msplit0 in every other case.
    EXPECT_FALSE(Exists(dir.File(c.source == dir.File("msplit0.mrc") ? "msplit1.mrc" : "msplit0.mrc"))) << c.what;
    DeleteFileA(c.source.c_str());
  }
  // A source whose name only looks like a split file's is split as any other.
  WriteFile(dir.File("msplit01.mrc"), five);
  // Five records by two make msplit0 to msplit2, and none of them is msplit01, so this split is
  // expected to run and leave its source as it was.
  EXPECT_EQ(RunTwhost({"SPLIT_MARCFILE", dir.File("msplit01.mrc"), dir.File("x.mrc"), "2"}, dir.Path()).result, 1);
  EXPECT_EQ(ReadFile(dir.File("msplit01.mrc")), five);
}

// Points the shell's "open" of .txt files at a command that records what it was given.
class TxtOpenRecorder {
 public:
  // Saves the default value of .txt, points .txt at a ProgID of its own and gives that ProgID an
  // open command that echoes %1 into log through cmd.
  explicit TxtOpenRecorder(const std::string& log) {
    std::string command = "C:\\windows\\system32\\cmd.exe /c echo %1>\"" + log + "\"";
    HKEY key;
    DWORD size = sizeof previous_;
    // Only a default value that fits in previous_ is saved and marked for restoring.
    if (RegGetValueA(HKEY_CLASSES_ROOT, ".txt", nullptr, RRF_RT_REG_SZ, nullptr, previous_, &size) == ERROR_SUCCESS)
      hadPrevious_ = true;
    RegCreateKeyExA(HKEY_CLASSES_ROOT, ".txt", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    // sizeof kProgId counts the terminating NUL, which REG_SZ data includes.
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kProgId), sizeof kProgId);
    RegCloseKey(key);
    RegCreateKeyExA(HKEY_CLASSES_ROOT, (std::string(kProgId) + "\\shell\\open\\command").c_str(), 0, nullptr, 0,
                    KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>(command.size() + 1));
    RegCloseKey(key);
  }
  // The ProgID is removed, and .txt gets its saved value back, or is removed when no value was
  // saved.
  ~TxtOpenRecorder() {
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kProgId);
    if (hadPrevious_) {
      HKEY key;
      RegOpenKeyExA(HKEY_CLASSES_ROOT, ".txt", 0, KEY_ALL_ACCESS, &key);
      RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(previous_),
                     static_cast<DWORD>(std::strlen(previous_) + 1));
      RegCloseKey(key);
    } else {
      RegDeleteTreeA(HKEY_CLASSES_ROOT, ".txt");
    }
  }

 private:
  static constexpr char kProgId[] = "twtest.splitreport";
  char previous_[256] = {};
  bool hadPrevious_ = false;
};

TEST_F(BatchTest, SplitAsksTheShellToOpenTheReport) {
  CopyHostInto(dir);
  std::string source = dir.File("one.mrc"), log = dir.File("opened.log");
  WriteFile(source, Rec(0));
  {
    // The recorder lives only for this block, so the registry is restored before the log is
    // compared.
    TxtOpenRecorder recorder(log);
    HostResult r = RunTwhost({"SPLIT_MARCFILE", source, dir.File("destination.mrc"), "1"}, dir.Path());
    EXPECT_EQ(r.result, 1);
    // The shell starts the command without waiting for it.
    for (int i = 0; i < 100 && ReadFile(log).empty(); ++i) Sleep(100);
  }
  // echo ends its output with a line break, which the next line trims before the comparison.
  std::string opened = ReadFile(log);
  while (!opened.empty() && (opened.back() == '\n' || opened.back() == '\r' || opened.back() == ' ')) opened.pop_back();
  // The shell is expected to have been given the report's full path.
  EXPECT_EQ(opened, dir.File("splitresults.txt"));
}

TEST_F(BatchTest, DelimitedFromMnemonicTextThroughTheHost) {
  std::string source = dir.File("two.txt"), out = dir.File("out.tsv");
  WriteFile(source, kTwoRecords);
  WriteFile(out, "earlier");
  // "=245$a" takes one subfield, while "=651", with no code, takes the whole field after its
  // indicators, mark and code included, as "$aPlace" shows.
  HostResult r = RunTwhost({"DELIMITED_OUTPUT", source, "=001,=245$a,=650$a,=651", out});
  EXPECT_EQ(r.result, 1);
  // Repeated $a in one 650 are joined by 0x1C, and separate 650 fields by 0x1D, so the 650 without
  // $a leaves an empty part between two 0x1D bytes.
  EXPECT_EQ(ReadFile(out),
            "001\t245$a\t650$a\t651\t\r\n"
            "rec1\tFirst title\tOne\x1COne more\035\035Three\t\t\r\n"
            "rec2\tSecond\t\t$aPlace\t\r\n");
}

TEST_F(BatchTest, DelimitedFromBinaryMarc) {
  BatchExports& b = Batch();
  std::string source = dir.File("two.mrc"), out = dir.File("out.tsv");
  WriteFile(source, BuildRecord({{"001", "r1"}, {"245", "10\037aOne\037bsub"}}) +
                        BuildRecord({{"001", "r2"}, {"245", "00\037aTwo"}}));
  // The 245's $b is not asked for, so only "One" appears in that column.
  const std::string expected = "001\t245$a\t\r\nr1\tOne\t\r\nr2\tTwo\t\r\n";
  // Through the host: a source path shorter than the temporary file's fits in the 256
  // bytes of the buffer, which then holds the temporary file's path; the file is gone.
  ASSERT_LT(source.size(), temp_.File("mrcffff.tmp").size());
  HostResult r = RunTwhost({"DELIMITED_OUTPUT", source, "=001,=245$a", out});
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(ReadFile(out), expected);
  ASSERT_EQ(r.buffers.size(), 1u);
  EXPECT_TRUE(r.buffers[0].intact);
  // The buffer is expected to hold a path in the temporary folder starting with "mrc", and that
  // file must already be gone.
  EXPECT_EQ(r.buffers[0].text.rfind(temp_.File("mrc"), 0), 0u) << r.buffers[0].text;
  EXPECT_FALSE(Exists(r.buffers[0].text));
  EXPECT_EQ(TempFilesLeft(), 0);

  // In process, the same.
  CallerBuffer buffer = CallerBuffer::ForSource(source);
  DeleteFileA(out.c_str());
  // The export reads the source path from the buffer and writes the temporary file's path back
  // into the same buffer.
  EXPECT_EQ(b.DELIMITED_OUTPUT(buffer.Data(), "=001,=245$a", out.c_str()), 1);
  EXPECT_EQ(buffer.Text().rfind(temp_.File("mrc"), 0), 0u) << buffer.Text();
  EXPECT_TRUE(buffer.Intact());
  EXPECT_FALSE(Exists(buffer.Text()));
  EXPECT_EQ(ReadFile(out), expected);
}

TEST_F(BatchTest, DelimitedRefusesATemporaryPathTheBufferCannotHold) {
  // A temporary folder so long that no temporary file's path fits in 256 bytes: -75
  // before any file is made, and the caller's text stays.
  std::string longFolder = temp_.Path();
  ASSERT_LT(longFolder.size(), 200u);
  // Folders of 20 characters with their backslash, the first one longer by the rest.
  std::size_t left = 247 - longFolder.size();
  // For example, a 47-character folder leaves 200, so 200 % 20 = 0 gives ten parts of 20; a
  // 53-character one leaves 194, so a first part of 34 and then eight of 20.
  for (std::size_t part = 20 + left % 20; left > 0; left -= part, part = 20) {
    longFolder.push_back('\\');
    longFolder.append(part - 1, 'd');
    ASSERT_TRUE(CreateDirectoryA(longFolder.c_str(), nullptr)) << longFolder;
  }
  // 247 characters, a backslash and an 11-character name such as mrcffff.tmp make 259, more than
  // 256 bytes before the NUL is even counted.
  ASSERT_EQ(longFolder.size(), 247u);
  SetEnvironmentVariableA("TMP", longFolder.c_str());
  SetEnvironmentVariableA("TEMP", longFolder.c_str());
  std::string source = dir.File("one.mrc"), out = dir.File("out.tsv");
  WriteFile(source, BuildRecord({{"001", "r1"}}));
  CallerBuffer buffer = CallerBuffer::ForSource(source);
  EXPECT_EQ(Batch().DELIMITED_OUTPUT(buffer.Data(), "=001", out.c_str()), -75);
  EXPECT_EQ(buffer.Text(), source);
  EXPECT_TRUE(buffer.Intact());
  EXPECT_FALSE(Exists(out));
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((longFolder + "\\*.tmp").c_str(), &data);
  EXPECT_EQ(h, INVALID_HANDLE_VALUE) << data.cFileName;
  if (h != INVALID_HANDLE_VALUE) FindClose(h);
}

TEST_F(BatchTest, DelimitedCodes) {
  BatchExports& b = Batch();
  std::string badLength = BuildRecord({{"001", "ok"}});
  std::string second = BuildRecord({{"001", "bad"}});
  // Raising byte 4, the last digit of the second record's stated length, makes that length differ
  // from the record's real size.
  second[4] = static_cast<char>(second[4] + 1);
  badLength += second;
  WriteFile(dir.File("length.mrc"), badLength);
  WriteFile(dir.File("empty.txt"), "");
  WriteFile(dir.File("blank.txt"), "  \r\n\r\n   ");
  WriteFile(dir.File("plain.txt"), "not a record\r\n");
  WriteFile(dir.File("two.txt"), kTwoRecords);
  const std::string binary = BuildRecord({{"001", "r1"}});
  WriteFile(dir.File("one.mrc"), binary);
  struct Case {
    const char* what;
    std::string source, destination;
    long result;
  };
  // For each case the returned code is checked, the guard behind the 256-byte buffer must stay
  // whole and no temporary file may be left.
  const Case cases[] = {
      {"a missing source", dir.File("missing.txt"), dir.File("o.tsv"), -4},
      {"a folder counts as missing", dir.Path(), dir.File("o.tsv"), -4},
      {"an empty source", dir.File("empty.txt"), dir.File("o.tsv"), -62},
      {"a source of blank lines", dir.File("blank.txt"), dir.File("o.tsv"), -62},
      {"the break's code is passed on", dir.File("length.mrc"), dir.File("o.tsv"), -501},
      {"neither MnemonicText nor binary MARC", dir.File("plain.txt"), dir.File("o.tsv"), -3},
      {"the destination cannot be created", dir.File("two.txt"), dir.File("no\\such\\o.tsv"), -76},
      {"the destination is the source", dir.File("two.txt"), dir.File("two.txt"), -5},
      {"the destination is the binary source", dir.File("one.mrc"), dir.File("one.mrc"), -5},
      {"the destination is the binary source, spelt otherwise", dir.File("one.mrc"), dir.Path() + "\\.\\ONE.MRC", -5},
  };
  for (const Case& c : cases) {
    CallerBuffer buffer = CallerBuffer::ForSource(c.source);
    EXPECT_EQ(b.DELIMITED_OUTPUT(buffer.Data(), "=001", c.destination.c_str()), c.result) << c.what;
    EXPECT_TRUE(buffer.Intact()) << c.what;
    EXPECT_EQ(TempFilesLeft(), 0) << c.what;
  }
  // The refused same-path calls left both sources unchanged.
  EXPECT_EQ(ReadFile(dir.File("two.txt")), kTwoRecords);
  EXPECT_EQ(ReadFile(dir.File("one.mrc")), binary);
  // Through the host, as the fault was found: the binary source stays whole.
  HostResult host = RunTwhost({"DELIMITED_OUTPUT", dir.File("one.mrc"), "=001", dir.File("ONE.mrc")});
  // ONE.mrc differs from one.mrc only in case, so on Windows it names the same file.
  EXPECT_EQ(host.result, -5);
  EXPECT_EQ(ReadFile(dir.File("one.mrc")), binary);
  // A later call starts with its own header.
  CallerBuffer buffer = CallerBuffer::ForSource(dir.File("two.txt"));
  // o.tsv is expected to hold this call's header and rows only.
  EXPECT_EQ(b.DELIMITED_OUTPUT(buffer.Data(), "=001", dir.File("o.tsv").c_str()), 1);
  EXPECT_EQ(ReadFile(dir.File("o.tsv")), "001\t\r\nrec1\t\r\nrec2\t\r\n");
}

}  // namespace
}  // namespace tw::test
