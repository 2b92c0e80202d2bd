// setup.exe end to end: the real program in a folder whose path holds blanks, the
// stand-in programs it starts, the test prefix's registry and Windows folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ansi_text.h"
#include "launcher_test_support.h"
#include "test_support.h"

namespace tw::setup {
namespace {

using tw::test::ReadFile;
using tw::test::RemoveTree;
using tw::test::ScratchDir;
using tw::test::WriteFile;

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// An environment variable of this process (CTest sets some for the run); empty when it is
// not set.
std::string FromEnvironment(const char* name) {
  std::vector<char> value(32768);
  DWORD n = GetEnvironmentVariableA(name, value.data(), static_cast<DWORD>(value.size()));
  return n > 0 && n < value.size() ? std::string(value.data(), n) : std::string();
}

std::string WindowsFolder() {
  char folder[MAX_PATH];
  UINT n = GetWindowsDirectoryA(folder, MAX_PATH);
  return std::string(folder, n);
}

// An environment variable of this process set to a text that the code page may lack, put
// back as it was at the end.
class WideVariable {
 public:
  WideVariable(const wchar_t* name, const std::wstring& value) : name_(name) {
    std::vector<wchar_t> held(32768);
    const DWORD n = GetEnvironmentVariableW(name, held.data(), static_cast<DWORD>(held.size()));
    if (n > 0 && n < held.size()) saved_ = std::wstring(held.data(), n);
    SetEnvironmentVariableW(name, value.c_str());
  }
  ~WideVariable() { SetEnvironmentVariableW(name_.c_str(), saved_ ? saved_->c_str() : nullptr); }
  WideVariable(const WideVariable&) = delete;
  WideVariable& operator=(const WideVariable&) = delete;

 private:
  std::wstring name_;
  std::optional<std::wstring> saved_;
};

class SetupProgram : public testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& folder : {setupFolder, oldFolder, temp}) CreateDirectoryA(folder.c_str(), nullptr);
    ASSERT_TRUE(
        CopyFileA((tw::test::ProgramFolder() + "setup.exe").c_str(), (setupFolder + "setup.exe").c_str(), FALSE));
    test::PlaceStub(setupFolder + "stagea.exe");
    test::PlaceStub(setupFolder + "stageb.exe");
    test::PlaceStub(oldFolder + "uninst.exe");
  }
  void TearDown() override { RemoveTree(windowsProduct); }

  // Runs setup.exe from `folder`, in the current folder `current` (empty: the test's own),
  // with a temporary folder of the test's own (`temp`, unless `tempAs` spells it
  // otherwise); its exit code. A run that has not ended after a minute fails and is ended.
  DWORD RunSetup(const std::wstring& folder, const std::string& current = "", const std::wstring& tempAs = L"") {
    const std::wstring tempFolder = tempAs.empty() ? win::WideFromAnsi(temp) : tempAs;
    WideVariable tmp(L"TMP", tempFolder);
    WideVariable tempVariable(L"TEMP", tempFolder);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + folder + L"setup.exe\"";
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        current.empty() ? nullptr : win::WideFromAnsi(current).c_str(), &startup, &process)) {
      ADD_FAILURE() << "cannot start setup.exe in " << win::AnsiFromWide(folder).value_or("a folder");
      return 0xDEAD;
    }
    CloseHandle(process.hThread);
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_TIMEOUT) {
      ADD_FAILURE() << "setup.exe still runs after a minute";
      TerminateProcess(process.hProcess, 0xDEAD);
      WaitForSingleObject(process.hProcess, INFINITE);
    }
    DWORD code = 0xDEAD;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    return code;
  }
  DWORD RunSetup(const std::string& folder, const std::string& current = "", const std::string& tempAs = "") {
    return RunSetup(win::WideFromAnsi(folder), current, win::WideFromAnsi(tempAs));
  }
  DWORD RunSetup() { return RunSetup(setupFolder); }
  // The lines of the earlier installation's removal, by the stand-in at `program`.
  std::vector<std::string> RemovalRun(const std::string& program, const std::string& code) const {
    return {"uninst.exe|begin|0|\"" + program + "\" /q /x" + code, "uninst.exe|end"};
  }
  std::vector<std::string> RemovalThenStage(const std::string& program, const std::string& code) const {
    std::vector<std::string> lines = RemovalRun(program, code);
    for (const std::string& line : StageRun()) lines.push_back(line);
    return lines;
  }

  // The lines the stand-in stage program writes when the launcher starts it as it should.
  std::vector<std::string> StageRun() const {
    return {"stageb.exe|begin|1|\"" + setupFolder + "stageb.exe\"", "stageb.exe|end"};
  }
  std::vector<std::string> PendingStages() const {
    return {"\\??\\" + test::ShortPathOf(setupFolder + "stagea.exe"), "",
            "\\??\\" + test::ShortPathOf(setupFolder + "stageb.exe"), ""};
  }

  ScratchDir dir;
  std::string setupFolder = dir.File("Setup Files\\");
  std::string oldFolder = dir.File("Old Tarnwick\\");
  std::string temp = dir.File("temp\\");
  std::string log = dir.File("stub.log");
  std::string windowsProduct = WindowsFolder() + "\\Temp\\Tarnwick";
  tw::test::EnvironmentVariable logged{"TW_STUB_LOG", log};
  test::InstalledPrograms programs;
  test::PendingRenamesKept kept;
};

TEST_F(SetupProgram, RemovesTheFirstProductClearsItsFoldersRunsTheStageAndSchedulesIt) {
  const std::string uninstall = "\"" + oldFolder + "uninst.exe\"";
  programs.Add("{TWSETUP-A}", {{"DisplayName", "Tarnwick 1.0"}, {"UninstallString", "  "}});
  programs.Add("{TWSETUP-B}", {{"Publisher", "TARNWICK Ltd"}, {"UninstallString", uninstall + " /I{TWSETUP-B}"}});
  programs.Add("{TWSETUP-C}", {{"DisplayName", "tarnwick"}, {"UninstallString", uninstall + " /I{TWSETUP-C}"}});
  CreateDirectoryA(windowsProduct.c_str(), nullptr);
  CreateDirectoryA((windowsProduct + "\\sub").c_str(), nullptr);
  for (const std::string& file :
       {windowsProduct + "\\a.txt", windowsProduct + "\\read-only.txt", windowsProduct + "\\sub\\c.txt"})
    WriteFile(file, "x");
  SetFileAttributesA((windowsProduct + "\\read-only.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  CreateDirectoryA((temp + "Tarnwick").c_str(), nullptr);
  WriteFile(temp + "Tarnwick\\x.txt", "x");
  WriteFile(temp + "Tarnwick\\y.dat", "y");
  const std::vector<std::string> pendingBefore = test::PendingRenames();

  EXPECT_EQ(RunSetup(), 0u);

  // The uninstaller ran hidden and quietly and had ended before the stage started; the
  // stage ran in a normal window and had ended before the launcher did.
  std::vector<std::string> expected = {"uninst.exe|begin|0|" + uninstall + " /q /x{TWSETUP-B}", "uninst.exe|end"};
  for (const std::string& line : StageRun()) expected.push_back(line);
  EXPECT_EQ(test::StubLog(log), expected);
  // Cleared as far as it goes: the read-only file and the subfolder stay.
  EXPECT_FALSE(Exists(windowsProduct + "\\a.txt"));
  EXPECT_TRUE(Exists(windowsProduct + "\\read-only.txt"));
  EXPECT_TRUE(Exists(windowsProduct + "\\sub\\c.txt"));
  EXPECT_FALSE(Exists(temp + "Tarnwick"));
  // Both stage programs are to go at the next restart.
  std::vector<std::string> pending = pendingBefore;
  for (const std::string& entry : PendingStages()) pending.push_back(entry);
  EXPECT_EQ(test::PendingRenames(), pending);
}

TEST_F(SetupProgram, NoProductStillRunsAndSchedulesTheStage) {
  // Named after the product, but no product code: not a Windows Installer product.
  programs.Add("Tarnwick", {{"DisplayName", "Tarnwick"}, {"UninstallString", "\"" + oldFolder + "uninst.exe\""}});
  CreateDirectoryA((temp + "Tarnwick").c_str(), nullptr);
  WriteFile(temp + "Tarnwick\\x.txt", "x");
  const std::vector<std::string> pendingBefore = test::PendingRenames();

  EXPECT_EQ(RunSetup(), 0u);
  EXPECT_EQ(test::StubLog(log), StageRun());
  EXPECT_TRUE(Exists(temp + "Tarnwick\\x.txt"));
  std::vector<std::string> pending = pendingBefore;
  for (const std::string& entry : PendingStages()) pending.push_back(entry);
  EXPECT_EQ(test::PendingRenames(), pending);
}

TEST_F(SetupProgram, InstallerPlantedBesideTheLauncherIsNotRun) {
  test::PlaceStub(setupFolder + "msiexec.exe");
  programs.Add("{TWSETUP-M}", {{"DisplayName", "Tarnwick"}, {"UninstallString", "MsiExec.exe /I{TWSETUP-M}"}});

  EXPECT_EQ(RunSetup(), 0u);
  // The system's installer ran (and found no such product); the planted one never did.
  EXPECT_EQ(test::StubLog(log), StageRun());
}

// Whatever the product's folders hold, setup.exe deletes nothing where a link leads: the
// Windows folder's product folder is a link to a folder, the temporary folder's holds a
// link to a file.
TEST_F(SetupProgram, ClearingDeletesNothingWhereALinkLeads) {
  programs.Add("{TWSETUP-K}",
               {{"DisplayName", "Tarnwick"}, {"UninstallString", "\"" + oldFolder + "uninst.exe\" /I{TWSETUP-K}"}});
  const std::string elsewhere = dir.File("elsewhere");
  CreateDirectoryA(elsewhere.c_str(), nullptr);
  WriteFile(elsewhere + "\\keep.txt", "k");
  WriteFile(elsewhere + "\\file.txt", "f");
  CreateDirectoryA((temp + "Tarnwick").c_str(), nullptr);
  WriteFile(temp + "Tarnwick\\x.txt", "x");
  {
    test::UnixLink folderLink(elsewhere, windowsProduct);
    test::UnixLink fileLink(elsewhere + "\\file.txt", temp + "Tarnwick\\link.txt");
    ASSERT_TRUE(Exists(windowsProduct + "\\keep.txt"));
    ASSERT_TRUE(Exists(temp + "Tarnwick\\link.txt"));

    EXPECT_EQ(RunSetup(), 0u);
    EXPECT_EQ(test::StubLog(log), RemovalThenStage(oldFolder + "uninst.exe", "{TWSETUP-K}"));
    EXPECT_FALSE(Exists(temp + "Tarnwick\\x.txt"));
  }
  EXPECT_EQ(ReadFile(elsewhere + "\\keep.txt"), "k");
  EXPECT_EQ(ReadFile(elsewhere + "\\file.txt"), "f");
}

// A file that another program holds open, letting others delete it (share mode 7): the
// system accepts its deletion while it stays. setup.exe goes on and ends all the same.
TEST_F(SetupProgram, EndsWhileAFileInTheProductFolderIsHeldOpen) {
  programs.Add("{TWSETUP-H}",
               {{"DisplayName", "Tarnwick"}, {"UninstallString", "\"" + oldFolder + "uninst.exe\" /I{TWSETUP-H}"}});
  CreateDirectoryA((temp + "Tarnwick").c_str(), nullptr);
  WriteFile(temp + "Tarnwick\\held.txt", "h");
  HANDLE held = CreateFileA((temp + "Tarnwick\\held.txt").c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);

  EXPECT_EQ(RunSetup(), 0u);
  EXPECT_EQ(test::StubLog(log), RemovalThenStage(oldFolder + "uninst.exe", "{TWSETUP-H}"));
  EXPECT_TRUE(Exists(temp + "Tarnwick\\held.txt"));
  CloseHandle(held);
}

// Another program keeps writing new files into the temporary folder's product folder:
// setup.exe leaves it within its bound and goes on while the writer still writes.
TEST_F(SetupProgram, EndsWhileAnotherProgramKeepsWritingInTheProductFolder) {
  programs.Add("{TWSETUP-E}",
               {{"DisplayName", "Tarnwick"}, {"UninstallString", "\"" + oldFolder + "uninst.exe\" /I{TWSETUP-E}"}});
  CreateDirectoryA((temp + "Tarnwick").c_str(), nullptr);
  test::EndlessWriter writer(temp + "Tarnwick");

  EXPECT_EQ(RunSetup(), 0u);
  EXPECT_TRUE(writer.Stop()) << "setup.exe did not end while the writer wrote, for a minute";
  EXPECT_EQ(test::StubLog(log), RemovalThenStage(oldFolder + "uninst.exe", "{TWSETUP-E}"));
}

// The temporary folder named through another drive (the Z: drive's path of the prefix's
// drive_c under Wine; a substituted or mapped drive on Windows) is still the product's.
TEST_F(SetupProgram, ClearsTheTemporaryFolderNamedThroughAnotherDrive) {
  programs.Add("{TWSETUP-Z}",
               {{"DisplayName", "Tarnwick"}, {"UninstallString", "\"" + oldFolder + "uninst.exe\" /I{TWSETUP-Z}"}});
  CreateDirectoryA((temp + "Tarnwick").c_str(), nullptr);
  WriteFile(temp + "Tarnwick\\x.txt", "x");
  const std::string onZ = test::OnDriveZ(temp) + "\\";
  ASSERT_TRUE(Exists(onZ + "Tarnwick\\x.txt")) << onZ;

  EXPECT_EQ(RunSetup(setupFolder, "", onZ), 0u);
  EXPECT_EQ(test::StubLog(log), RemovalThenStage(oldFolder + "uninst.exe", "{TWSETUP-Z}"));
  EXPECT_FALSE(Exists(temp + "Tarnwick"));
}

// setup.exe in a folder whose name the ANSI code page lacks a character of (a fullwidth
// X), beside a folder of the look-alike name that the system's ANSI form of its path
// gives, where someone planted stage programs: only its own folder's stage runs and is
// scheduled, by a name of that folder that the code page holds (its 8.3 name here).
TEST_F(SetupProgram, LauncherInAFolderTheCodePageCannotNameActsOnItsOwnOnly) {
  // A fullwidth X, which the code page lacks: its ANSI look-alike is "X".
  test::WideFolder ownFolder(win::WideFromAnsi(dir.File("")) + L'\xFF38' + L"dl");
  const std::wstring own = ownFolder.Path();
  const std::string lookAlike = dir.File("Xdl\\");
  CreateDirectoryA(lookAlike.c_str(), nullptr);
  ASSERT_TRUE(CopyFileW(win::WideFromAnsi(tw::test::ProgramFolder() + "setup.exe").c_str(),
                        (own + L"setup.exe").c_str(), FALSE));
  for (const wchar_t* stage : {L"stagea.exe", L"stageb.exe"})
    ASSERT_TRUE(CopyFileW(win::WideFromAnsi(tw::test::ProgramFolder() + "twsetup_stub.exe").c_str(),
                          (own + stage).c_str(), FALSE));
  test::PlaceStub(lookAlike + "stagea.exe");
  test::PlaceStub(lookAlike + "stageb.exe");
  wchar_t shortPath[MAX_PATH];
  const DWORD n = GetShortPathNameW(own.c_str(), shortPath, MAX_PATH);
  ASSERT_TRUE(n > 0 && n < MAX_PATH);
  const std::optional<std::string> named = win::AnsiFromWide(shortPath);
  ASSERT_TRUE(named) << "no 8.3 name that the code page holds";
  const std::vector<std::string> pendingBefore = test::PendingRenames();

  EXPECT_EQ(RunSetup(own), 0u);
  EXPECT_EQ(test::StubLog(log),
            (std::vector<std::string>{"stageb.exe|begin|1|\"" + *named + "stageb.exe\"", "stageb.exe|end"}));
  std::vector<std::string> pending = pendingBefore;
  for (const char* stage : {"stagea.exe", "stageb.exe"}) {
    pending.push_back("\\??\\" + test::ShortPathOf(*named + stage));
    pending.push_back("");
  }
  EXPECT_EQ(test::PendingRenames(), pending);
  for (const std::string& entry : test::PendingRenames())
    EXPECT_EQ(entry.find(test::ShortPathOf(lookAlike)), std::string::npos) << entry;
}

// The same for the temporary folder, for a character that the system's ANSI form turns
// into a look-alike and for one that it turns into "?": the product folder below the real
// folder is cleared through its 8.3 name, whether or not a folder of the look-alike name is
// there, and the product folder below that one keeps its file.
TEST_F(SetupProgram, TemporaryFolderTheCodePageCannotNameIsClearedAndNoLookAlike) {
  programs.Add("{TWSETUP-T}",
               {{"DisplayName", "Tarnwick"}, {"UninstallString", "\"" + oldFolder + "uninst.exe\" /I{TWSETUP-T}"}});
  const struct {
    const char* what;
    wchar_t lacking;       // the character that the code page lacks
    const char* ansiForm;  // the system's ANSI form of "t", that character, "mp"
    bool lookAlike;        // whether "txmp\Tarnwick" stands beside the real folder
  } cases[] = {
      {"fullwidth x, look-alike there", L'\xFF58', "txmp", true},
      {"fullwidth x, no look-alike", L'\xFF58', "txmp", false},
      {"Cyrillic Zhe, look-alike there", L'\x0416', "t?mp", true},
      {"Cyrillic Zhe, no look-alike", L'\x0416', "t?mp", false},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder of each case's own: no look-alike of an earlier case stands beside this one.
    const std::string parent = dir.File("case " + std::to_string(++number));
    ASSERT_TRUE(CreateDirectoryA(parent.c_str(), nullptr));
    const std::wstring name = std::wstring(L"t") + c.lacking + L"mp";
    char ansi[16] = {};
    WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, ansi, sizeof ansi, nullptr, nullptr);
    ASSERT_STREQ(ansi, c.ansiForm);
    test::WideFolder realTemp(win::WideFromAnsi(parent) + L"\\" + name);
    const std::wstring realProduct = realTemp.Path() + L"Tarnwick";
    ASSERT_TRUE(CreateDirectoryW(realProduct.c_str(), nullptr));
    // A file named with the same character goes too, and the folder with it.
    const std::wstring realFiles[] = {realProduct + L"\\a.txt", realProduct + L"\\" + c.lacking + L".txt"};
    for (const std::wstring& file : realFiles) {
      const HANDLE made = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
      ASSERT_NE(made, INVALID_HANDLE_VALUE);
      CloseHandle(made);
    }
    const std::string lookAlike = parent + "\\txmp\\Tarnwick";
    if (c.lookAlike) {
      ASSERT_TRUE(CreateDirectoryA((parent + "\\txmp").c_str(), nullptr));
      ASSERT_TRUE(CreateDirectoryA(lookAlike.c_str(), nullptr));
      WriteFile(lookAlike + "\\keep.txt", "someone else's");
    }
    DeleteFileA(log.c_str());

    EXPECT_EQ(RunSetup(win::WideFromAnsi(setupFolder), "", realTemp.Path()), 0u);
    EXPECT_EQ(test::StubLog(log), RemovalThenStage(oldFolder + "uninst.exe", "{TWSETUP-T}"));
    for (const std::wstring& file : realFiles) EXPECT_EQ(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(realProduct.c_str()), INVALID_FILE_ATTRIBUTES);
    if (c.lookAlike) {
      EXPECT_EQ(ReadFile(lookAlike + "\\keep.txt"), "someone else's");
    }
  }
}

// A text value too large for the list's first buffer, listed before the values that name
// the product.
TEST_F(SetupProgram, LargeValueDoesNotHideTheEarlierInstallation) {
  programs.Add("{TWSETUP-V}", {{"AAAbig", std::string(70000, 'A')},
                               {"DisplayName", "Tarnwick"},
                               {"UninstallString", "\"" + oldFolder + "uninst.exe\" /I{TWSETUP-V}"}});
  EXPECT_EQ(RunSetup(), 0u);
  EXPECT_EQ(test::StubLog(log), RemovalThenStage(oldFolder + "uninst.exe", "{TWSETUP-V}"));
}

// A 32-bit installation on 64-bit Windows is listed in the list's 32-bit view only.
TEST_F(SetupProgram, EarlierInstallationInTheThirtyTwoBitViewIsFound) {
  programs.Add("{TWSETUP-W}",
               {{"DisplayName", "Tarnwick"}, {"UninstallString", "\"" + oldFolder + "uninst.exe\" /I{TWSETUP-W}"}},
               KEY_WOW64_32KEY);
  EXPECT_EQ(RunSetup(), 0u);
  EXPECT_EQ(test::StubLog(log), RemovalThenStage(oldFolder + "uninst.exe", "{TWSETUP-W}"));
}

// An uninstaller named without a folder, with copies of that name beside setup.exe and in
// the folder it is started from: neither runs. One in a folder of PATH does.
TEST_F(SetupProgram, UninstallerNamedWithoutAFolderRunsNoPlantedCopy) {
  const std::string current = dir.File("current\\");
  const std::string onPath = dir.File("on path");
  CreateDirectoryA(current.c_str(), nullptr);
  CreateDirectoryA(onPath.c_str(), nullptr);
  test::PlaceStub(setupFolder + "uninst.exe");
  test::PlaceStub(current + "uninst.exe");
  programs.Add("{TWSETUP-N}", {{"DisplayName", "Tarnwick"}, {"UninstallString", "uninst.exe /I{TWSETUP-N}"}});

  EXPECT_EQ(RunSetup(setupFolder, current), 0u);
  EXPECT_EQ(test::StubLog(log), StageRun());

  DeleteFileA(log.c_str());
  test::PlaceStub(onPath + "\\uninst.exe");
  const std::string path = FromEnvironment("PATH");
  tw::test::EnvironmentVariable pathVariable("PATH", setupFolder + ";.;" + current + ";" + path + ";" + onPath);
  EXPECT_EQ(RunSetup(setupFolder, current), 0u);
  EXPECT_EQ(test::StubLog(log), RemovalThenStage(onPath + "\\uninst.exe", "{TWSETUP-N}"));
}

// The 9x family through Wine's Windows version for setup.exe alone.
class SetupProgramOnNineX : public SetupProgram {
 protected:
  void SetUp() override {
    SetupProgram::SetUp();
    hadWininit = Exists(wininit);
    if (hadWininit) savedWininit = ReadFile(wininit);
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kAppDefaults, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              0);
    RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("win98"), 6);
    RegCloseKey(key);
  }
  void TearDown() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, kAppDefaults);
    if (hadWininit)
      WriteFile(wininit, savedWininit);
    else
      DeleteFileA(wininit.c_str());
    SetupProgram::TearDown();
  }
  std::string NulLine(const char* stage) const { return "NUL=" + test::ShortPathOf(setupFolder + stage); }

  static constexpr char kAppDefaults[] = "Software\\Wine\\AppDefaults\\setup.exe";
  std::string wininit = WindowsFolder() + "\\Wininit.ini";
  bool hadWininit = false;
  std::string savedWininit;
};

TEST_F(SetupProgramOnNineX, ScheduleGoesToWininit) {
  const std::string a = NulLine("stagea.exe");
  const std::string b = NulLine("stageb.exe");
  const struct {
    const char* what;
    const char* existing;  // null: no file
    std::string written;
  } cases[] = {
      {"new file", nullptr, "[rename]\r\n\r\n" + a + "\r\n\r\n" + b + "\r\n\r\n"},
      {"section with a capital R", "  [Rename]\r\nNUL=C:\\OTHER.EXE  \r\n[other]  \r\nkey = value\r\n",
       "[Rename]\r\n" + a + "\r\n" + b + "\r\nNUL=C:\\OTHER.EXE\r\n[other]\r\nkey = value\r\n\r\n"},
      {"no section", "[other]\r\n  key=value  \r\n", "[other]\r\nkey=value\r\n\r\n"},
  };
  const std::vector<std::string> pendingBefore = test::PendingRenames();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteFileA(wininit.c_str());
    if (c.existing) WriteFile(wininit, c.existing);
    DeleteFileA(log.c_str());
    EXPECT_EQ(RunSetup(), 0u);
    EXPECT_EQ(test::StubLog(log), StageRun());
    EXPECT_EQ(ReadFile(wininit), c.written);
  }
  // Nothing went the NT family's way.
  EXPECT_EQ(test::PendingRenames(), pendingBefore);
}

// A read-only file is a schedule that cannot be written: it keeps its text and attribute.
TEST_F(SetupProgramOnNineX, ReadOnlyWininitIsLeftAsItWas) {
  const std::string existing = "[rename]\r\nNUL=C:\\OTHER.EXE\r\n";
  WriteFile(wininit, existing);
  SetFileAttributesA(wininit.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(RunSetup(), 0u);
  EXPECT_EQ(test::StubLog(log), StageRun());
  EXPECT_EQ(ReadFile(wininit), existing);
  EXPECT_EQ(GetFileAttributesA(wininit.c_str()) & FILE_ATTRIBUTE_READONLY, DWORD{FILE_ATTRIBUTE_READONLY});
  SetFileAttributesA(wininit.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A path longer than the ANSI functions take, for the wide functions (ASCII only).
std::wstring Long(const std::string& path) {
  std::wstring wide(L"\\\\?\\");
  for (char c : path) wide.push_back(static_cast<unsigned char>(c));
  return wide;
}

// A folder below `parent` whose path is longer than `length`, removed with all it holds
// at the end.
class LongFolder {
 public:
  LongFolder(const std::string& parent, std::size_t length) : top_(parent) {
    path_ = parent;
    for (int i = 0; path_.size() <= length; ++i) {
      path_ += "\\Tarnwick setup files in a folder with a rather long name, part " + std::to_string(i);
      if (i == 0) top_ = path_;
      CreateDirectoryW(Long(path_).c_str(), nullptr);
    }
    path_ += "\\";
  }
  ~LongFolder() { tw::test::RemoveTree(Long(top_)); }
  LongFolder(const LongFolder&) = delete;
  LongFolder& operator=(const LongFolder&) = delete;
  // With the trailing backslash.
  const std::string& Path() const { return path_; }

 private:
  std::string top_;
  std::string path_;
};

// Starts a Windows program through Wine's own loader, which takes paths of any length, and
// waits until it has ended; its exit code as text. The loader is started by a shell, which
// a Windows process cannot wait for: the shell notes the exit code in the file `ended`.
// The Wine runner and the prefix are those of the test run (TW_WINE_RUN, TW_WINEPREFIX),
// never a build tree's that this program would know of itself.
std::string RunThroughWineLoader(const std::string& program, const std::string& ended) {
  const std::string runner = FromEnvironment("TW_WINE_RUN");
  const std::string prefix = FromEnvironment("TW_WINEPREFIX");
  if (runner.empty() || prefix.empty()) return "TW_WINE_RUN and TW_WINEPREFIX not set by the test run";
  const std::string endedUnix = test::UnixPath(ended);
  if (endedUnix.empty()) return "no Unix name";
  // The shell runs $0 (the Wine runner) with the prefix $1 and the program $2, and notes
  // the exit code in $3 once it is all there. Quotes are escaped for the command line.
  const std::string script = R"(\"$0\" \"$1\" \"$2\"; echo $? > \"$3.part\"; mv \"$3.part\" \"$3\")";
  const std::string command = "Z:\\bin\\sh -c \"" + script + "\" \"" + runner + "\" \"" + prefix + "\" \"" + program +
                              "\" \"" + endedUnix + "\"";
  tw::test::RunProgram(command, "");
  for (int waited = 0; waited < 600 && !Exists(ended); ++waited) Sleep(100);
  std::string code = ReadFile(ended);
  while (!code.empty() && (code.back() == '\n' || code.back() == '\r')) code.pop_back();
  return code;
}

// The launcher in a folder whose path is longer than 254 characters takes its whole path:
// a path cut at 254 characters would name a folder above it, and a "stageb.exe" there would
// run in its place. Wine's CreateProcess starts no program from so long a path, so setup.exe
// is started through Wine's own loader, and the launcher's start of its own stage fails
// here: what shows is that no other stage runs.
TEST_F(SetupProgram, LauncherInALongFolderRunsNoStageOfAFolderAbove) {
  LongFolder longFolder(dir.Path(), 270);
  const std::string& folder = longFolder.Path();
  ASSERT_NE(GetFileAttributesW(Long(folder).c_str()), INVALID_FILE_ATTRIBUTES);
  const std::string setupPath = folder + "setup.exe";
  const std::string cut = setupPath.substr(0, 254);
  const std::string above = cut.substr(0, cut.rfind('\\') + 1);
  ASSERT_LT(above.size(), folder.size());
  ASSERT_TRUE(CopyFileW(Long(tw::test::ProgramFolder() + "setup.exe").c_str(), Long(setupPath).c_str(), FALSE));
  for (const char* stage : {"stagea.exe", "stageb.exe"})
    ASSERT_TRUE(
        CopyFileW(Long(tw::test::ProgramFolder() + "twsetup_stub.exe").c_str(), Long(folder + stage).c_str(), FALSE));
  test::PlaceStub(above + "stageb.exe");
  // An earlier installation, so that the run is seen.
  programs.Add("{TWSETUP-L}", {{"DisplayName", "Tarnwick"}, {"UninstallString", "\"" + oldFolder + "uninst.exe\""}});

  EXPECT_EQ(RunThroughWineLoader(setupPath, dir.File("ended")), "0");
  EXPECT_EQ(test::StubLog(log),
            (std::vector<std::string>{"uninst.exe|begin|0|\"" + oldFolder + "uninst.exe\"", "uninst.exe|end"}));
}

}  // namespace
}  // namespace tw::setup
