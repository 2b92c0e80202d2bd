// The settings store against the test prefix's registry (scratch keys under HKCU and HKLM,
// removed afterwards) and scratch INI files.
#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "settings_store.h"
#include "test_support.h"

namespace tw::setup {
namespace {

// While it is set, every allocation of this program fails, as with no memory left.
bool gNoMemory = false;

}  // namespace
}  // namespace tw::setup

// Replaces the program's global allocation so that the NoMemory test can make every allocation
// inside the store fail: while gNoMemory is set it throws std::bad_alloc before touching the heap,
// and otherwise it takes blocks from the process heap. A request for zero bytes asks for one byte,
// so each call still returns its own block.
void* operator new(std::size_t size) {
  if (tw::setup::gNoMemory) throw std::bad_alloc();
  if (void* block = HeapAlloc(GetProcessHeap(), 0, size ? size : 1)) return block;
  throw std::bad_alloc();
}
// Blocks come from HeapAlloc above, so they must go back through HeapFree and not through the
// runtime's allocator; a null pointer is ignored.
void operator delete(void* block) noexcept {
  if (block) HeapFree(GetProcessHeap(), 0, block);
}
// The sized form forwards to the unsized one, so both release through HeapFree.
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace tw::setup {
namespace {

using namespace std::string_literals;
using test::ScratchDir;

// The process id in the name gives two test processes running at once different scratch keys under
// the same hive.
const std::string kKey = "Software\\twSetupStoreTest-" + std::to_string(GetCurrentProcessId());

// Only "HKCU" maps to the current user; any other text, including the lower-case names the store
// itself is given, opens the local machine. Callers pass Root(), the upper-case parameter, not
// Named().
HKEY Hive(const std::string& root) { return root == "HKCU" ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }

// Writes a value with any type and raw bytes, past the store's own checks, so that tests can plant
// values the store would never write itself. The key is created when it is missing, and a status
// of 0 is ERROR_SUCCESS.
void SetRaw(const std::string& root, const std::string& key, const char* name, DWORD type, const void* data,
            DWORD size) {
  HKEY opened;
  // On failure ASSERT_EQ leaves only this helper, not the test that called it.
  ASSERT_EQ(RegCreateKeyExA(Hive(root), key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr), 0);
  EXPECT_EQ(RegSetValueExA(opened, name, 0, type, static_cast<const BYTE*>(data), size), 0);
  RegCloseKey(opened);
}

void SetText(const std::string& root, const std::string& key, const char* name, const std::string& text) {
  // The size counts the terminating NUL, as the store's own text writes do (value.size() + 1).
  SetRaw(root, key, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

void SetNumber(const std::string& root, const std::string& key, const char* name, DWORD number) {
  SetRaw(root, key, name, REG_DWORD, &number, sizeof number);
}

// A value's type and bytes; type REG_NONE when it is missing.
std::pair<DWORD, std::string> Raw(const std::string& root, const std::string& key, const char* name) {
  // RRF_RT_ANY accepts any value type and RRF_NOEXPAND keeps REG_EXPAND_SZ data as stored. A value
  // over 256 bytes fails the call and reads as missing, so this is only used on short values.
  DWORD type = REG_NONE;
  char data[256];
  DWORD size = sizeof data;
  if (RegGetValueA(Hive(root), key.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &type, data, &size) != 0)
    return {REG_NONE, ""};
  // The bytes include a text's terminating NUL, which is why the expected stored texts in
  // WritesByTypeLetter end with "\0".
  return {type, std::string(data, size)};
}

bool KeyExists(const std::string& root, const std::string& key) {
  HKEY opened;
  if (RegOpenKeyExA(Hive(root), key.c_str(), 0, KEY_READ, &opened) != 0) return false;
  RegCloseKey(opened);
  return true;
}

// Every case runs in both hives that the store is tested against, named as a caller would.
class SettingsStore : public testing::TestWithParam<std::string> {
 protected:
  // Removing the key before each case keeps values left by an earlier, failed run from changing
  // what the store lists.
  void SetUp() override { RegDeleteTreeA(Hive(Root()), kKey.c_str()); }
  void TearDown() override {
    RegDeleteTreeA(Hive(Root()), kKey.c_str());
    EXPECT_FALSE(KeyExists(Root(), kKey));
  }
  // The fixture's parameter, "HKCU" or "HKLM", used by the raw helpers; the store is called with
  // Named().
  const std::string& Root() const { return GetParam(); }
  // The abbreviation as the caller writes it: lower case for the local machine.
  std::string Named() const { return Root() == "HKLM" ? "hklm" : Root(); }
};

// Every TEST_P below therefore runs twice, once per hive.
INSTANTIATE_TEST_SUITE_P(Hives, SettingsStore, testing::Values("HKCU", "HKLM"));

// A missing key gives status 1 and leaves the caller's text as it was; an existing key without
// subkeys lists just the two closing NULs.
TEST_P(SettingsStore, SubkeysListedWithTwoNulsAtTheEnd) {
  std::string list = "held";
  EXPECT_EQ(EnumKeys(Named(), kKey, list), 1);  // not there yet
  EXPECT_EQ(list, "held");

  ASSERT_EQ(WriteValue(Named(), kKey, "v", "S", "x"), 0);
  list.clear();
  EXPECT_EQ(EnumKeys(Named(), kKey, list), 0);
  EXPECT_EQ(list, "\0\0"s);

  // The blanks around " a" and "b " are trimmed in the listing, and "deeper" sits under "b ", so
  // only two names come back.
  for (const char* sub : {"\\ a", "\\b ", "\\b \\deeper"}) ASSERT_EQ(WriteValue(Named(), kKey + sub, "v", "S", "x"), 0);
  list.clear();
  EXPECT_EQ(EnumKeys(Named(), kKey, list), 0);
  EXPECT_EQ(list, "a\0b\0\0"s);
  // The names go after what the caller's text held.
  list = "held";
  EXPECT_EQ(EnumKeys(Named(), kKey, list), 0);
  EXPECT_EQ(list, "helda\0b\0\0"s);
}

TEST_P(SettingsStore, ValuesListedByType) {
  std::string list;
  // A missing key returns the code of the failed open, ERROR_FILE_NOT_FOUND, and adds nothing to
  // the list.
  EXPECT_EQ(EnumValues(Named(), kKey, list), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(list, "");

  // Made in the order of their names, the order in which both Windows and Wine list them.
  SetText(Root(), kKey, "", "default");
  SetText(Root(), kKey, "a text", "caf\xE9");
  SetNumber(Root(), kKey, "b five", 5);
  // 0xFFFFFFFF read as a signed 32-bit number is -1; non-negative numbers are listed with a
  // leading blank, as " 5".
  SetNumber(Root(), kKey, "c minus", 0xFFFFFFFF);
  // Six bytes stored, but the listed text stops at the first NUL: "ab".
  SetRaw(Root(), kKey, "d cut", REG_SZ, "ab\0cd", 6);
  // Two bytes 01 02 read little-endian give 0x0201 = 513; the zero-byte binary below gives 0.
  SetRaw(Root(), kKey, "e bin2", REG_BINARY, "\x01\x02", 2);
  SetRaw(Root(), kKey, "f bin0", REG_BINARY, "", 0);
  // Skipped: longer binaries and the other types.
  SetRaw(Root(), kKey, "g bin3", REG_BINARY, "\x01\x02\x03", 3);
  SetRaw(Root(), kKey, "h expand", REG_EXPAND_SZ, "%TEMP%", 7);
  SetRaw(Root(), kKey, "i multi", REG_MULTI_SZ, "a\0b\0", 5);
  SetText(Root(), kKey, "j last", "");
  EXPECT_EQ(EnumValues(Named(), kKey, list), 0);
  // Each entry ends with a NUL and the list with one more; "g bin3" (three bytes), the expanding
  // text and the multi-text are missing because only texts, numbers and binaries of at most two
  // bytes are listed.
  EXPECT_EQ(list, "=default\0a text=caf\xE9\0b five= 5\0c minus=-1\0d cut=ab\0e bin2= 513\0f bin0= 0\0j last=\0\0"s);
}

// A key that exists but holds no values lists only the two closing NULs.
TEST_P(SettingsStore, KeyWithoutValuesListsTwoNuls) {
  ASSERT_EQ(WriteValue(Named(), kKey, "v", "S", "x"), 0);
  ASSERT_EQ(DeleteValue(Named(), kKey, "v"), 0);
  std::string list;
  EXPECT_EQ(EnumValues(Named(), kKey, list), 0);
  EXPECT_EQ(list, "\0\0"s);
}

TEST_P(SettingsStore, TextsOfAnySizeAreListedAndUnreadableValuesLeftOut) {
  SetText(Root(), kKey, "a first", "1");
  // 70000 bytes is more than the 65536-byte data buffer, so the text must be read again into a
  // grown buffer to be listed whole.
  SetText(Root(), kKey, "b huge", std::string(70000, 'x'));
  // A number of the wrong size cannot be read as one; a name too long for the name buffer
  // cannot be listed.
  SetRaw(Root(), kKey, "c odd number", REG_DWORD, "\x01\x02\x03\x04\x05", 5);
  // A name of over 3000 characters does not fit the 2048-byte name buffer; enumeration reports
  // ERROR_MORE_DATA for that index and skips it. The five-byte number above fails the four-byte
  // read; neither stops "d after" from being listed.
  const std::string longName = "c long name " + std::string(3000, 'n');
  SetText(Root(), kKey, longName.c_str(), "long name");
  SetText(Root(), kKey, "d after", "2");
  std::string list;
  EXPECT_EQ(EnumValues(Named(), kKey, list), 0);
  EXPECT_EQ(list, "a first=1\0b huge="s + std::string(70000, 'x') + "\0d after=2\0\0"s);
}

// Letters are matched in any case, "b" reads a number like "D", and four bytes FE FF FF FF give
// -2. A value longer than four bytes read as a number fails with ERROR_MORE_DATA, and an unknown
// letter returns 0 but leaves the fallback. Each result starts as "earlier" to show that the
// fallback replaces it.
TEST_P(SettingsStore, ReadsByTypeLetter) {
  const std::string text600(600, 'w');
  SetText(Root(), kKey, "long", text600);
  SetText(Root(), kKey, "cut", "ab");
  SetNumber(Root(), kKey, "five", 5);
  SetNumber(Root(), kKey, "minus", 0xFFFFFFFF);
  SetRaw(Root(), kKey, "bin1", REG_BINARY, "\x07", 1);
  SetRaw(Root(), kKey, "bin4", REG_BINARY, "\xFE\xFF\xFF\xFF", 4);
  SetRaw(Root(), kKey, "bin5", REG_BINARY, "\x01\x02\x03\x04\x05", 5);
  // A text value without data: no terminator to drop, the empty text.
  SetRaw(Root(), kKey, "empty", REG_SZ, nullptr, 0);
  SetRaw(Root(), kKey, "nul", REG_SZ, "", 1);

  const struct {
    const char* name;
    const char* type;
    LONG status;
    std::string result;
  } cases[] = {
      {"long", "SZ", 0, text600},
      {"long", "s", 0, text600},
      {"cut", "S", 0, "ab"},
      {"empty", "SZ", 0, ""},
      {"nul", "SZ", 0, ""},
      {"five", "D", 0, " 5"},
      {"five", "b", 0, " 5"},
      {"minus", "D", 0, "-1"},
      {"bin1", "B", 0, " 7"},
      {"bin4", "B", 0, "-2"},
      {"bin5", "B", ERROR_MORE_DATA, "fallback"},
      {"bin5", "D", ERROR_MORE_DATA, "fallback"},
      {"long", "D", ERROR_MORE_DATA, "fallback"},
      {"missing", "SZ", ERROR_FILE_NOT_FOUND, "fallback"},
      {"missing", "D", ERROR_FILE_NOT_FOUND, "fallback"},
      {"five", "X", 0, "fallback"},
  };
  for (const auto& c : cases) {
    std::string result = "earlier";
    EXPECT_EQ(ReadValue(Named(), kKey, c.name, c.type, "fallback", result), c.status) << c.name << ' ' << c.type;
    EXPECT_EQ(result, c.result) << c.name << ' ' << c.type;
  }
  std::string result;
  // A missing key returns the open's ERROR_FILE_NOT_FOUND, with the fallback in place.
  EXPECT_EQ(ReadValue(Named(), kKey + "\\missing", "five", "D", "fallback", result), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(result, "fallback");
}

// Each case clears the key first, so a case never sees the value of the one before. A case with a
// null readBack is not read back; letter "X" returns 0 and leaves no value.
TEST_P(SettingsStore, WritesByTypeLetter) {
  const struct {
    const char* type;
    const char* value;
    LONG status;
    DWORD storedType;
    std::string stored;
    const char* readBack;  // with the same letter; null when nothing was written
  } cases[] = {
      {"S", "caf\xE9", 0, REG_SZ, "caf\xE9\0"s, "caf\xE9"},
      {"sz", "", 0, REG_SZ, "\0"s, ""},
      // Numbers are written as the number the text gives, so that they read back.
      {"D", " 5", 0, REG_DWORD, "\x05\0\0\0"s, " 5"},
      {"d", "5", 0, REG_DWORD, "\x05\0\0\0"s, " 5"},
      {"D", "-1", 0, REG_DWORD, "\xFF\xFF\xFF\xFF"s, "-1"},
      {"D", "abc", ERROR_INVALID_DATA, REG_NONE, "", nullptr},
      {"D", "", ERROR_INVALID_DATA, REG_NONE, "", nullptr},
      {"B", "TRUE", 0, REG_BINARY, "\x01\0\0\0"s, " 1"},
      {"B", "1", 0, REG_BINARY, "\x01\0\0\0"s, " 1"},
      {"b", "yes", 0, REG_BINARY, "\0\0\0\0"s, " 0"},
      {"X", "any", 0, REG_NONE, "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " \"" + c.value + "\"");
    RegDeleteTreeA(Hive(Root()), kKey.c_str());
    // "TRUE" and "1" store the flag 1 and "yes" stores 0 as the first of four bytes; number texts
    // with or without the leading blank store the same four bytes.
    EXPECT_EQ(WriteValue(Named(), kKey, "value", c.type, c.value), c.status);
    auto [type, bytes] = Raw(Root(), kKey, "value");
    EXPECT_EQ(type, c.storedType);
    EXPECT_EQ(bytes, c.stored);
    std::string result;
    if (c.readBack) {
      EXPECT_EQ(ReadValue(Named(), kKey, "value", c.type, "", result), 0);
      EXPECT_EQ(result, c.readBack);
    }
  }
  // A number text that is no number changes nothing, not even the key.
  RegDeleteTreeA(Hive(Root()), kKey.c_str());
  // The number text is checked before the key is created, so a refused write leaves no key behind.
  EXPECT_EQ(WriteValue(Named(), kKey, "value", "D", "five"), ERROR_INVALID_DATA);
  EXPECT_FALSE(KeyExists(Root(), kKey));
}

// Deleting a missing key, value or subkey returns 0, because ERROR_FILE_NOT_FOUND is turned into
// success; the last two calls check that an existing value and subkey really go.
TEST_P(SettingsStore, DeletesOfWhatIsNotThereSucceed) {
  EXPECT_EQ(DeleteValue(Named(), kKey, "value"), 0);  // no key
  EXPECT_EQ(DeleteKey(Named(), kKey, "sub"), 0);      // no key
  ASSERT_EQ(WriteValue(Named(), kKey + "\\sub", "value", "S", "x"), 0);
  EXPECT_EQ(DeleteValue(Named(), kKey, "value"), 0);  // no value
  EXPECT_EQ(DeleteKey(Named(), kKey, "other"), 0);    // no subkey

  EXPECT_EQ(DeleteValue(Named(), kKey + "\\sub", "value"), 0);
  EXPECT_EQ(Raw(Root(), kKey + "\\sub", "value").first, static_cast<DWORD>(REG_NONE));
  EXPECT_EQ(DeleteKey(Named(), kKey, "sub"), 0);
  EXPECT_FALSE(KeyExists(Root(), kKey + "\\sub"));
}

// For each operation, the handle slots reported before and after the call must be equal, on
// success and on each error status alike.
TEST_P(SettingsStore, KeysAreClosedOnEveryPath) {
  SetText(Root(), kKey, "text", "x");
  SetText(Root(), kKey, "huge", std::string(70000, 'x'));
  SetRaw(Root(), kKey, "bin5", REG_BINARY, "\x01\x02\x03\x04\x05", 5);
  ASSERT_EQ(WriteValue(Named(), kKey + "\\sub\\deeper", "v", "S", "x"), 0);
  const std::string root = Named();
  const struct {
    const char* what;
    std::function<LONG()> operation;
    LONG status;
  } cases[] = {
      {"EnumKeys",
       [&] {
         std::string l;
         return EnumKeys(root, kKey, l);
       },
       0},
      {"EnumValues with a huge text",
       [&] {
         std::string l;
         return EnumValues(root, kKey, l);
       },
       0},
      {"ReadValue",
       [&] {
         std::string r;
         return ReadValue(root, kKey, "text", "S", "", r);
       },
       0},
      {"ReadValue missing",
       [&] {
         std::string r;
         return ReadValue(root, kKey, "none", "S", "", r);
       },
       ERROR_FILE_NOT_FOUND},
      {"ReadValue too long",
       [&] {
         std::string r;
         return ReadValue(root, kKey, "bin5", "D", "", r);
       },
       ERROR_MORE_DATA},
      {"ReadValue other letter",
       [&] {
         std::string r;
         return ReadValue(root, kKey, "text", "Q", "", r);
       },
       0},
      {"WriteValue", [&] { return WriteValue(root, kKey, "n", "D", "7"); }, 0},
      {"WriteValue other letter", [&] { return WriteValue(root, kKey, "n", "Q", "7"); }, 0},
      {"WriteValue refused", [&] { return WriteValue(root, kKey, std::string(20000, 'n'), "S", "y"); },
       ERROR_INVALID_PARAMETER},
      {"DeleteValue", [&] { return DeleteValue(root, kKey, "n"); }, 0},
      {"DeleteValue missing", [&] { return DeleteValue(root, kKey, "n"); }, 0},
      {"DeleteKey refused", [&] { return DeleteKey(root, kKey, "sub"); }, ERROR_ACCESS_DENIED},  // has a subkey
      {"DeleteKey", [&] { return DeleteKey(root, kKey + "\\sub", "deeper"); }, 0},
      {"DeleteKey missing", [&] { return DeleteKey(root, kKey + "\\sub", "deeper"); }, 0},
  };
  // Cases run in array order on one shared key: "DeleteValue missing" and "DeleteKey missing"
  // depend on the deletes just before them, and "DeleteKey refused" on "sub" still holding
  // "deeper".
  for (const auto& c : cases) {
    const std::vector<HANDLE> slots = test::FreeHandleSlots();
    EXPECT_EQ(c.operation(), c.status) << c.what;
    EXPECT_EQ(test::FreeHandleSlots(), slots) << c.what;
  }
}

// Abbreviations match in any case. An existing ordinary file gives its whole path. A missing file,
// a folder, a name with characters a search rejects, the full hive name and the empty text are
// unrecognised. "*.ini" is refused before any search, although settings.ini would match it.
TEST(SettingsStoreRoots, AbbreviationsFilesAndTheRest) {
  ScratchDir dir;
  test::WriteFile(dir.File("settings.ini"), "[a]\r\nk=v\r\n");
  CreateDirectoryA(dir.File("folder.ini").c_str(), nullptr);
  const struct {
    std::string root;
    HKEY hive;
    std::string ini;
  } cases[] = {
      {"HKCU", HKEY_CURRENT_USER, ""},
      {"hklm", HKEY_LOCAL_MACHINE, ""},
      {"Hku", HKEY_USERS, ""},
      {"hkdd", HKEY_DYN_DATA, ""},
      {"HKCC", HKEY_CURRENT_CONFIG, ""},
      {"hkcr", HKEY_CLASSES_ROOT, ""},
      {dir.File("settings.ini"), nullptr, dir.File("settings.ini")},
      {dir.File("missing.ini"), nullptr, ""},
      {dir.File("folder.ini"), nullptr, ""},
      {dir.File("*.ini"), nullptr, ""},
      {dir.File("bad<|>name"), nullptr, ""},
      {"HKEY_LOCAL_MACHINE", nullptr, ""},
      {"", nullptr, ""},
  };
  for (const auto& c : cases) {
    Store store = ParseRoot(c.root);
    EXPECT_EQ(store.hive, c.hive) << c.root;
    EXPECT_EQ(store.iniPath, c.ini) << c.root;
  }
}

// EnumKeys gives 1 and EnumValues 99 without touching the list. ReadValue gives 99 but has already
// put the fallback in result. Writes and deletes return 0 and change nothing, as the missing key
// shows.
TEST(SettingsStoreRoots, UnrecognisedRoot) {
  const std::string root = "HKEY_LOCAL_MACHINE";  // no abbreviation, and no such file here
  std::string list = "held";
  EXPECT_EQ(EnumKeys(root, "Software", list), 1);
  EXPECT_EQ(EnumValues(root, "Software", list), 99);
  EXPECT_EQ(list, "held");
  std::string result = "earlier";
  EXPECT_EQ(ReadValue(root, "Software", "v", "S", "fallback", result), 99);
  EXPECT_EQ(result, "fallback");
  EXPECT_EQ(WriteValue(root, kKey, "v", "S", "x"), 0);
  EXPECT_EQ(DeleteValue(root, kKey, "v"), 0);
  EXPECT_EQ(DeleteKey(root, "Software", "twSetupStoreNone"), 0);
  EXPECT_FALSE(KeyExists("HKLM", kKey));
}

// The INI file named by a path relative to the current folder is the file found there,
// not one of that name in the Windows folder, where the profile functions would look.
class CurrentFolder {
 public:
  // Sets the current folder for the guard's lifetime and restores the one saved here when
  // destroyed; the saved path must fit MAX_PATH.
  explicit CurrentFolder(const std::string& folder) {
    GetCurrentDirectoryA(MAX_PATH, saved_);
    SetCurrentDirectoryA(folder.c_str());
  }
  ~CurrentFolder() { SetCurrentDirectoryA(saved_); }

 private:
  char saved_[MAX_PATH];
};

// "HKEY_LOCAL_MACHINE" is no abbreviation, so it is taken as a file in the current folder.
// Sections are listed whatever key is passed, and the write lands in that file, not in one of that
// name in the Windows folder.
TEST(SettingsStoreIni, FullHiveNameIsAFilePath) {
  ScratchDir dir;
  test::WriteFile(dir.File("HKEY_LOCAL_MACHINE"), "[Software]\r\nk=v\r\n[Other]\r\n");
  CurrentFolder here(dir.Path());
  std::string list;
  EXPECT_EQ(EnumKeys("HKEY_LOCAL_MACHINE", "ignored", list), 0);
  EXPECT_EQ(list, "Software\0Other"s);
  EXPECT_EQ(WriteValue("HKEY_LOCAL_MACHINE", "Software", "new", "S", "1"), 0);
  EXPECT_EQ(test::ReadFile(dir.File("HKEY_LOCAL_MACHINE")), "[Software]\r\nk=v\r\nnew=1\r\n[Other]\r\n");
}

// Section and entry names match in any case, and a missing section lists nothing. Only "S" reads
// or writes INI text. The 300-character value comes back as 254, because the 255-byte read buffer
// keeps one byte for the NUL.
TEST(SettingsStoreIni, SectionsEntriesAndValues) {
  ScratchDir dir;
  const std::string ini = dir.File("store.ini");
  test::WriteFile(ini, "[first]\r\na=1\r\nb=two words\r\n[empty]\r\n[third]\r\nlong=" + std::string(300, 'z') + "\r\n");

  std::string list = "replaced";
  EXPECT_EQ(EnumKeys(ini, "", list), 0);
  EXPECT_EQ(list, "first\0empty\0third"s);
  const struct {
    const char* section;
    std::string entries;
  } sections[] = {{"first", "a=1\0b=two words"s}, {"FIRST", "a=1\0b=two words"s}, {"empty", ""}, {"none", ""}};
  for (const auto& s : sections) {
    list = "replaced";
    EXPECT_EQ(EnumValues(ini, s.section, list), 0);
    EXPECT_EQ(list, s.entries) << s.section;
  }

  const struct {
    const char* section;
    const char* name;
    const char* type;
    std::string result;
  } reads[] = {
      {"first", "b", "S", "two words"},
      {"first", "A", "s", "1"},
      {"first", "missing", "S", "fallback"},
      {"none", "a", "S", "fallback"},
      {"first", "a", "D", "fallback"},   // only text in an INI file
      {"first", "a", "SZ", "fallback"},  // the registry's text type
      {"third", "long", "S", std::string(254, 'z')},
  };
  for (const auto& r : reads) {
    std::string result;
    EXPECT_EQ(ReadValue(ini, r.section, r.name, r.type, "fallback", result), 0) << r.name;
    EXPECT_EQ(result, r.result) << r.name;
  }

  EXPECT_EQ(WriteValue(ini, "empty", "c", "S", "3"), 0);
  EXPECT_EQ(WriteValue(ini, "empty", "d", "D", "4"), 0);   // writes nothing
  EXPECT_EQ(WriteValue(ini, "empty", "e", "SZ", "5"), 0);  // nor this
  // Deleting an entry writes a null value for it; a missing entry also returns 0.
  EXPECT_EQ(DeleteValue(ini, "first", "a"), 0);
  EXPECT_EQ(DeleteValue(ini, "first", "missing"), 0);
  EXPECT_EQ(EnumValues(ini, "empty", list), 0);
  // The list is replaced, not appended to, and holds only the one entry written with "S".
  EXPECT_EQ(list, "c=3");
  EXPECT_EQ(EnumValues(ini, "first", list), 0);
  EXPECT_EQ(list, "b=two words");
  // Keys belong to the registry: with an INI root the key cannot be opened.
  EXPECT_EQ(DeleteKey(ini, "first", "b"), ERROR_INVALID_HANDLE);
}

// A failure inside an operation (here: no memory) before the store is known gives the
// status of an unrecognised root; once it is known, ERROR_NOT_ENOUGH_MEMORY, never 0.
TEST(SettingsStoreFailures, NoMemory) {
  ScratchDir dir;
  const std::string ini = dir.File("store.ini");
  test::WriteFile(ini, "[first]\r\na=1\r\n");
  // The registry value is 100 characters long, so reading it must allocate, and the failure falls
  // after the root is known.
  SetText("HKCU", kKey, "long", std::string(100, 'x'));
  const struct {
    const char* what;
    std::function<LONG()> operation;
    LONG status;
  } cases[] = {
      {"EnumKeys of a file",
       [&] {
         std::string l;
         return EnumKeys(ini, "", l);
       },
       1},
      {"EnumValues of a file",
       [&] {
         std::string l;
         return EnumValues(ini, "first", l);
       },
       99},
      {"ReadValue of a file",
       [&] {
         std::string r;
         return ReadValue(ini, "first", "a", "S", "fb", r);
       },
       99},
      {"EnumValues of a key",
       [&] {
         std::string l;
         return EnumValues("HKCU", kKey, l);
       },
       ERROR_NOT_ENOUGH_MEMORY},
      {"ReadValue of a key",
       [&] {
         std::string r;
         return ReadValue("HKCU", kKey, "long", "S", "fb", r);
       },
       ERROR_NOT_ENOUGH_MEMORY},
      {"WriteValue to a file", [&] { return WriteValue(ini, "first", "b", "S", "2"); }, ERROR_NOT_ENOUGH_MEMORY},
  };
  // The flag is set only around the operation, so the test's own allocations and the expectations
  // never fail. The file roots give their unrecognised-root status, while the key roots give
  // ERROR_NOT_ENOUGH_MEMORY.
  for (const auto& c : cases) {
    gNoMemory = true;
    const LONG status = c.operation();
    gNoMemory = false;
    EXPECT_EQ(status, c.status) << c.what;
  }
  std::string result;
  gNoMemory = true;
  // Even with every allocation failing, result holds the fallback and the INI file is unchanged by
  // the failed write above.
  ReadValue(ini, "first", "a", "S", "fb", result);
  gNoMemory = false;
  EXPECT_EQ(result, "fb");
  EXPECT_EQ(test::ReadFile(ini), "[first]\r\na=1\r\n");
  // Not a fixture test, so the scratch key made above is removed here.
  RegDeleteTreeA(HKEY_CURRENT_USER, kKey.c_str());
}

// An empty INI file has no section names: the status is 0 and the list is replaced by the empty
// text.
TEST(SettingsStoreIni, EmptyFileHasNoSections) {
  ScratchDir dir;
  test::WriteFile(dir.File("empty.ini"), "");
  std::string list = "replaced";
  EXPECT_EQ(EnumKeys(dir.File("empty.ini"), "", list), 0);
  EXPECT_EQ(list, "");
}

}  // namespace
}  // namespace tw::setup
