// The engine's exports under Wine, called as the host calls them.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine_calls.h"
#include "test_records.h"

namespace tw::test {
namespace {

using tw::testing::BuildRecord;
using tw::testing::ChainedAddin;

// One record with control fields, a 245 holding a non-ASCII byte, a $, braces and a backslash, and
// a repeated 650 with several subfields; the break and make cases use it as the well-formed
// source.
const std::string kRecord = BuildRecord({{"001", "rec 1"},
                                         {"008", "860506s1957    nyu"},
                                         // clang-format off
                                         {"245", "10\037aCaf\xE2" "e $ {curly} \\x"},
                                         // clang-format on
                                         {"650", " 0\037aOne\037aTwo"},
                                         {"650", " 0\037aThree"}});

// Tests that compare text bytes depend on this single-byte code page.
TEST(Platform, AnsiCodePageIsSingleByte1252) { EXPECT_EQ(GetACP(), 1252u); }

TEST(Exports, OrdinalsFollowTheAlphabeticalTable) {
  HMODULE dll = LoadEngine().dll;
  const std::pair<const char*, int> ordinals[] = {
      {"LIBMAIN", 4}, {"READUNICODE", 6}, {"SMARCFILE", 8}, {"SMARCFILEEX", 9}, {"SMMAKER", 11}};
  // Each export must resolve to the same procedure by name and by the ordinal paired with it here.
  for (auto [name, ordinal] : ordinals)
    EXPECT_EQ(GetProcAddress(dll, name), GetProcAddress(dll, MAKEINTRESOURCEA(ordinal))) << name;
}

TEST(Exports, LibMainAnswersOneForEveryReason) {
  // Reasons 0 to 3 are process detach, process attach, thread attach and thread detach; every one
  // must return 1.
  for (DWORD reason : {1u, 2u, 3u, 0u}) EXPECT_EQ(LoadEngine().LIBMAIN(nullptr, reason, nullptr), 1) << reason;
}

// Each case fails on one check, so the error code shows which check runs first: a missing source
// gives -4, a source of the wrong kind -3, and an unwritable destination or one equal to the
// source -5.
TEST(BreakAndMake, ErrorCodesAndTheirOrder) {
  Engine& e = LoadEngine();
  ScratchDir dir;
  std::string marc = dir.File("in.mrc"), text = dir.File("in.txt"), out = dir.File("out"), locked = dir.File("locked"),
              missing = dir.File("missing");
  WriteFile(marc, kRecord);
  WriteFile(text, "=LDR  00000nam a2200000 a 4500\r\n=245  10$aA\r\n");
  WriteFile(locked, "keep");
  // Read-only, so opening it for writing fails; it stands for an unwritable destination.
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
  auto breakIt = [&](const std::string& s, const std::string& d, long* err) {
    return e.SMARCFILE(s.c_str(), d.c_str(), err, 0, 0);
  };
  auto makeIt = [&](const std::string& s, const std::string& d, long* err) {
    return e.SMMAKER(s.c_str(), d.c_str(), err);
  };
  struct Case {
    bool make;
    std::string source, destination;
    long result, err;  // err 7: preset to 7 and left alone
  };
  const Case cases[] = {
      {false, missing, locked, 0, -4},  // a missing source is reported before the rest
      {false, text, locked, 0, -3},    {false, marc, locked, 0, -5},
      {false, marc, marc, 0, -5},  // the destination is never the source
      {false, marc, out, 1, 7},    // success leaves the error variable alone
      {true, missing, locked, 0, -4},  {true, marc, locked, 0, -3},
      {true, text, locked, 0, -5},     {true, text, text, 0, -5},
      {true, text, out, 1, 7},
  };
  for (const Case& c : cases) {
    // The variable starts at 7 only where success is expected, to show success writes nothing;
    // elsewhere it starts at 0 so that any code written is seen.
    long err = c.err == 7 ? 7 : 0;
    long result = c.make ? makeIt(c.source, c.destination, &err) : breakIt(c.source, c.destination, &err);
    EXPECT_EQ(result, c.result) << c.make << " " << c.source << " " << c.destination;
    EXPECT_EQ(err, c.err) << c.make << " " << c.source << " " << c.destination;
  }
  // None of the failures may touch the read-only file or, in the same-path case, the source.
  EXPECT_EQ(ReadFile(locked), "keep");
  EXPECT_EQ(ReadFile(marc), kRecord);
  // A NULL error pointer means the caller wants no code.
  EXPECT_EQ(breakIt(missing, out, nullptr), 0);
  EXPECT_EQ(makeIt(missing, out, nullptr), 0);
  // SMARCFILEEX takes no error pointer, so only its result shows failure (0) or success (1 for
  // this one-record file).
  EXPECT_EQ(e.SMARCFILEEX(missing.c_str(), out.c_str()), 0);
  EXPECT_EQ(e.SMARCFILEEX(marc.c_str(), out.c_str()), 1);
}

TEST(Break, LengthCheckThroughTheHost) {
  ScratchDir dir;
  std::string bad = kRecord;
  // Raises the last of the five length digits in the third record's leader, so its stated length
  // no longer matches its bytes.
  bad[4] = static_cast<char>(bad[4] + 1);
  WriteFile(dir.File("in.mrc"), kRecord + kRecord + bad + kRecord);
  // The last argument 0 leaves the length check on; the break stops at the bad record with -502
  // and result 0.
  HostResult on = RunTwhost({"SMARCFILE", dir.File("in.mrc"), dir.File("on.txt"), "0", "0"});
  EXPECT_EQ(on.result, 0);
  EXPECT_EQ(on.err, -502);
  // With the check off, all four records are broken and none reports an error.
  HostResult off = RunTwhost({"SMARCFILE", dir.File("in.mrc"), dir.File("off.txt"), "0", "1"});
  EXPECT_EQ(off.result, 4);
  EXPECT_EQ(off.err, 0);
  // --err=7 presets the host's error variable, and a success must leave it at 7.
  HostResult preset = RunTwhost({"--err=7", "SMARCFILE", dir.File("in.mrc"), dir.File("off.txt"), "0", "1"});
  EXPECT_EQ(preset.err, 7);
  // The records written before the failing one stay.
  std::string written = ReadFile(dir.File("on.txt"));
  EXPECT_EQ(written.find("=LDR"), 0u);
  // Checks that there are exactly two leaders. The inner find gives the second, and no third may
  // follow. With only one leader, the inner find gives npos, npos + 1 wraps to 0, and the outer
  // find hits the first, so the check fails.
  EXPECT_EQ(written.find("=LDR", written.find("=LDR", 1) + 1), std::string::npos);
}

TEST(Break, ModesWithoutConversion) {
  Engine& e = LoadEngine();
  ScratchDir dir;
  // Leader byte 9 is blank, so text[6 + 9], after the six-character "=LDR  " prefix, shows which
  // modes rewrite it.
  std::string ascii = BuildRecord({{"245", "10\037aPlain $ {x}"}}, "00000nam  2200000 a 4500");
  WriteFile(dir.File("a.mrc"), ascii);
  struct Case {
    long mode;
    std::string line;
    char leader9;
  };
  // Modes 2 and 6 keep the raw subfield byte, $ and braces. Modes 1 and 3 replace only $ and the
  // left brace, while 0 and 8 replace all three. Only modes 2 and 3 set leader byte 9 to 'a'.
  const Case cases[] = {
      {0, "=245  10$aPlain {dollar} {lcub}x{rcub}", ' '},
      {1, "=245  10$aPlain {dollar} {lcub}x}", ' '},
      {2, "=245  10\037aPlain $ {x}", 'a'},
      {3, "=245  10$aPlain {dollar} {lcub}x}", 'a'},
      {8, "=245  10$aPlain {dollar} {lcub}x{rcub}", ' '},
      {6, "=245  10\037aPlain $ {x}", ' '},
  };
  for (const Case& c : cases) {
    long err = 0;
    ASSERT_EQ(e.SMARCFILE(dir.File("a.mrc").c_str(), dir.File("a.txt").c_str(), &err, c.mode, 0), 1) << c.mode;
    std::string text = ReadFile(dir.File("a.txt"));
    // The doubled line end shows that the 245 is the record's last line.
    EXPECT_NE(text.find(c.line + "\r\n\r\n"), std::string::npos) << c.mode << text;
    EXPECT_EQ(text[6 + 9], c.leader9) << c.mode;
  }
}

TEST(Break, AFailedConverterCallStopsWithMinus429) {
  // A thread without a COM apartment cannot create the converter.
  Engine& e = LoadEngine();
  ScratchDir dir;
  // clang-format off
  std::string marc8 = BuildRecord({{"245", "10\037aCaf\xE2" "e"}});
  // clang-format on
  std::string ascii = BuildRecord({{"245", "10\037aPlain"}});
  // Only the middle record carries a byte outside ASCII, so only it needs the converter. The break
  // stops there with -429; the first record's text stays, and nothing of the failing one is
  // written.
  WriteFile(dir.File("in.mrc"), ascii + marc8 + ascii);
  long result = -1, err = 0;
  // A fresh std::thread has never initialised COM, so creating the converter fails there.
  std::thread([&] {
    result = e.SMARCFILE(dir.File("in.mrc").c_str(), dir.File("out.txt").c_str(), &err, 3, 0);
  }).join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(err, -429);
  std::string text = ReadFile(dir.File("out.txt"));
  EXPECT_NE(text.find("$aPlain"), std::string::npos);
  EXPECT_EQ(text.find("Caf"), std::string::npos);
}

// The add-in lies below the host program's folder, so the host runs from a copy with the
// add-in file beside it.
void HostWithAddin(const ScratchDir& dir, const std::string& addin) {
  // The host and engine are copied so that the add-in folder lies below the copy's folder;
  // RunTwhost is then given this folder.
  for (const char* f : {"twhost.exe", "twEngine.dll"})
    ASSERT_TRUE(CopyFileA((ProgramFolder() + f).c_str(), dir.File(f).c_str(), FALSE));
  CreateDirectoryA(dir.File("addin").c_str(), nullptr);
  WriteFile(dir.File("addin\\diacritics_addin.dat"), addin);
}

TEST(Addin, BothDirectionsThroughTheHost) {
  ScratchDir dir;
  // The line pairs the byte value of the record's non-ASCII byte (0xE8 is 232) with {xyz}; the
  // break writes it as |xyz|, and the make turns that back into the byte.
  HostWithAddin(dir, "232 , {xyz}\r\n");
  std::string rec = BuildRecord({{"245", "10\037aM\xE8ller"}});
  WriteFile(dir.File("in.mrc"), rec);
  HostResult b = RunTwhost({"SMARCFILE", dir.File("in.mrc"), dir.File("out.txt"), "0", "0"}, dir.Path());
  EXPECT_EQ(b.result, 1);
  EXPECT_NE(ReadFile(dir.File("out.txt")).find("$aM|xyz|ller"), std::string::npos);
  // {diaer} in the edited text becomes the same byte without help from the add-in, as the expected
  // record shows.
  WriteFile(dir.File("edited.txt"), "=LDR  00000nam a2200000 a 4500\r\n=245  10$aM|xyz|ller {diaer}\r\n");
  HostResult m = RunTwhost({"SMMAKER", dir.File("edited.txt"), dir.File("made.mrc")}, dir.Path());
  EXPECT_EQ(m.result, 1);
  EXPECT_EQ(ReadFile(dir.File("made.mrc")), BuildRecord({{"245", "10\037aM\xE8ller \xE8"}}));
}

TEST(Addin, ChainedLinesWithinTheBoundAndPastIt) {
  // Each "124 , {x}" line doubles what the umlaut byte becomes.
  const std::string rec = BuildRecord({{"008", "||||"}, {"245", "10\037aM\xE8ller"}});
  {
    ScratchDir dir;
    // With two chained lines, both the 008's | bytes and the umlaut grow as the expected line
    // shows, and the break still succeeds without error.
    HostWithAddin(dir, ChainedAddin(2));
    WriteFile(dir.File("in.mrc"), rec);
    HostResult b = RunTwhost({"SMARCFILE", dir.File("in.mrc"), dir.File("out.txt"), "0", "0"}, dir.Path());
    EXPECT_EQ(b.result, 1);
    EXPECT_EQ(b.err, 0);
    const std::string text = ReadFile(dir.File("out.txt"));
    EXPECT_NE(text.find("\r\n=008  |x|x|x||x|x|x||x|x|x||x|x|x|\r\n=245  10$aM|x|x|x|diaer|x|x|x|ller\r\n"),
              std::string::npos)
        << text;
  }
  // Without a bound, 26 lines would take the host's memory and minutes: the break fails
  // at once as when memory runs out, and writes nothing, also for records that are all
  // UTF-8 and so written without the add-in. The make only shrinks the text, so it still
  // applies the add-in.
  ScratchDir dir;
  HostWithAddin(dir, ChainedAddin(26));
  const std::string utf8 = BuildRecord({{"245", "10\037aM\xC3\xBCller"}});
  // The MARC-8 record and the UTF-8 one must both fail with -7 and leave the destination empty.
  for (const std::string* source : {&rec, &utf8}) {
    WriteFile(dir.File("in.mrc"), *source);
    HostResult b = RunTwhost({"SMARCFILE", dir.File("in.mrc"), dir.File("out.txt"), "0", "0"}, dir.Path());
    EXPECT_EQ(b.result, 0);
    EXPECT_EQ(b.err, -7);
    EXPECT_EQ(ReadFile(dir.File("out.txt")), "");
  }
  // The make reverses the 26-line add-in and still comes back to the original single byte.
  WriteFile(dir.File("edited.txt"), "=LDR  00000nam a2200000 a 4500\r\n=245  10$aM|x|diaer|x|ller\r\n");
  HostResult m = RunTwhost({"SMMAKER", dir.File("edited.txt"), dir.File("made.mrc")}, dir.Path());
  EXPECT_EQ(m.result, 1);
  EXPECT_EQ(ReadFile(dir.File("made.mrc")), BuildRecord({{"245", "10\037aM\xE8ller"}}));
}

TEST(RoundTrip, SharedRecordFilesThroughTheHost) {
  // Files made only of well-formed records come back byte for byte.
  int files = 0;
  // Only files that split completely into well-formed records ending in 0x1D are used. Trailing
  // bytes after the last terminator leave pos short of the size and skip the file.
  for (const auto& entry : std::filesystem::directory_iterator(SharedData("records"))) {
    std::string path = entry.path().string();
    std::string bytes = ReadFile(path);
    bool wellFormed = !bytes.empty();
    std::size_t pos = 0;
    for (std::size_t end; wellFormed && (end = bytes.find('\x1D', pos)) != std::string::npos; pos = end + 1)
      wellFormed = tw::testing::WellFormed(std::string_view(bytes).substr(pos, end + 1 - pos));
    if (!wellFormed || pos != bytes.size()) continue;
    ScratchDir dir;
    HostResult b = RunTwhost({"SMARCFILE", path, dir.File("t.txt"), "0", "0"});
    HostResult m = RunTwhost({"SMMAKER", dir.File("t.txt"), dir.File("t.mrc")});
    EXPECT_EQ(b.result, m.result) << path;
    EXPECT_EQ(m.err, 0) << path;
    EXPECT_TRUE(ReadFile(dir.File("t.mrc")) == bytes) << path;
    ++files;
  }
  // At least five files must qualify, so an emptied or wrong data folder fails instead of passing
  // with nothing checked.
  EXPECT_GE(files, 5);
}

TEST(RoundTrip, CarefulRecordsThroughTheHost) {
  // Each comes back byte for byte from the table form (modes 0 and 8) and the Unicode
  // form (mode 1).
  ScratchDir dir;
  std::string records;
  for (const std::string& r : tw::testing::CarefulRecords()) records += r;
  // The expected count for both the break result and the make result.
  const long n = static_cast<long>(tw::testing::CarefulRecords().size());
  WriteFile(dir.File("in.mrc"), records);
  for (const char* mode : {"0", "1", "8"}) {
    HostResult b = RunTwhost({"SMARCFILE", dir.File("in.mrc"), dir.File("t.txt"), mode, "0"});
    HostResult m = RunTwhost({"SMMAKER", dir.File("t.txt"), dir.File("t.mrc")});
    EXPECT_EQ(b.result, n) << mode;
    EXPECT_EQ(m.result, n) << mode;
    EXPECT_EQ(m.err, 0) << mode;
    EXPECT_TRUE(ReadFile(dir.File("t.mrc")) == records) << "mode " << mode << " came back different";
  }
}

TEST(Make, ByteOrderMarksThroughTheHost) {
  ScratchDir dir;
  const std::string lines = "=LDR  00000cam a2200000 i 4500\r\n=245  00$aA\r\n";
  // A UTF-8 mark, as Windows editors write it, is no part of the first line.
  WriteFile(dir.File("utf8.txt"), "\xEF\xBB\xBF" + lines);
  HostResult marked = RunTwhost({"SMMAKER", dir.File("utf8.txt"), dir.File("utf8.mrc")});
  EXPECT_EQ(marked.result, 1);
  EXPECT_EQ(marked.err, 0);
  EXPECT_EQ(ReadFile(dir.File("utf8.mrc")), BuildRecord({{"245", "00\037aA"}}, "00000cam a2200000 i 4500"));
  // A UTF-16 text is refused as a source of the wrong kind, and the destination stays.
  std::string utf16 = "\xFF\xFE";
  // Each ASCII byte followed by a zero byte, after the FF FE mark, makes the text little-endian
  // UTF-16.
  for (char c : lines) utf16 += std::string(1, c) + '\0';
  WriteFile(dir.File("utf16.txt"), utf16);
  WriteFile(dir.File("kept.mrc"), "earlier");
  HostResult refused = RunTwhost({"SMMAKER", dir.File("utf16.txt"), dir.File("kept.mrc")});
  EXPECT_EQ(refused.result, 0);
  EXPECT_EQ(refused.err, -3);
  EXPECT_EQ(ReadFile(dir.File("kept.mrc")), "earlier");
}

// Each case builds a VARIANT and checks the UTF-8 bytes READUNICODE returns inside a byte BSTR. A
// surrogate pair becomes one four-byte sequence, and the text stops at an embedded zero. Empty
// text, by-reference strings and non-string types give null.
TEST(ReadUnicode, Cases) {
  Engine& e = LoadEngine();
  struct Case {
    std::wstring text;
    VARTYPE type;
    std::string bytes;
  };
  const Case cases[] = {
      {L"\u00E9", VT_BSTR, "\xC3\xA9"},
      {L"\u4E00", VT_BSTR, "\xE4\xB8\x80"},
      {L"\xD840\xDEC4", VT_BSTR, "\xF0\xA0\x8B\x84"},
      {L"plain", VT_BSTR, "plain"},
      {std::wstring(L"ab\0cd", 5), VT_BSTR, "ab"},
      {L"", VT_BSTR, ""},
      {L"x", VT_BSTR | VT_BYREF, ""},
      {L"x", VT_I4, ""},
  };
  for (const Case& c : cases) {
    VARIANT v;
    VariantInit(&v);
    BSTR s = SysAllocStringLen(c.text.data(), static_cast<UINT>(c.text.size()));
    v.vt = c.type;
    if (c.type == VT_BSTR) v.bstrVal = s;
    if (c.type == (VT_BSTR | VT_BYREF)) v.pbstrVal = &s;
    if (c.type == VT_I4) v.lVal = 5;
    BSTR r = e.READUNICODE(&v);
    // The result carries bytes, so its length comes from SysStringByteLen, not SysStringLen.
    std::string got = r ? std::string(reinterpret_cast<const char*>(r), SysStringByteLen(r)) : std::string();
    EXPECT_EQ(got, c.bytes);
    EXPECT_EQ(r == nullptr, c.bytes.empty());
    // The call must leave the caller's variant type as it was.
    EXPECT_EQ(v.vt, c.type);
    // SysFreeString does nothing on null, so this also holds where the result is null.
    SysFreeString(r);
    SysFreeString(s);
  }
  EXPECT_EQ(e.READUNICODE(nullptr), nullptr);
}

}  // namespace
}  // namespace tw::test
