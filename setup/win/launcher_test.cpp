// The launcher flow in this process, behind a seam that records what it would start and
// counts the passes of its clearing loops.
#include <gtest/gtest.h>

#include <functional>

#include "ansi_text.h"
#include "folder_identity.h"
#include "launcher.h"
#include "launcher_test_support.h"
#include "test_support.h"
#include "win_handle.h"

namespace tw::setup {
namespace {

using tw::test::ReadFile;
using tw::test::ScratchDir;
using tw::test::WriteFile;

struct Started {
  std::string command;
  int show;
  bool operator==(const Started&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Started& s) { return out << s.show << ' ' << s.command; }

class RecordingSeam : public LauncherSeam {
 public:
  int RunAndWait(const std::string& commandLine, int show) override {
    started.push_back({commandLine, show});
    return 1;
  }
  void AfterPass() override {
    ++passes;
    if (onPass) onPass(passes);
  }
  std::vector<Started> started;
  int passes = 0;
  std::function<void(int)> onPass;
};

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void ReadOnly(const std::string& path) { SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY); }

// A place of scratch folders: no real Windows or temporary folder is cleared.
struct ScratchPlace {
  ScratchDir dir;
  LauncherPlace place;
  ScratchPlace(int platform = 0) {
    for (const char* folder : {"\\win", "\\win\\Temp", "\\temp", "\\own"})
      CreateDirectoryA((dir.Path() + folder).c_str(), nullptr);
    place = {dir.Path() + "\\win",
             dir.Path() + "\\temp\\",
             dir.Path() + "\\own\\",
             "C:\\windows\\system32",
             platform,
             "",
             ""};
  }
  std::string WindowsProduct() const { return place.windows + "\\Temp\\Tarnwick"; }
  std::string TempProduct() const { return place.temp + "Tarnwick"; }
};

TEST(Launcher, FindsTheFirstProductWithACommandAndRemovesItQuietly) {
  const std::string stageb = "\"" + std::string("%OWN%") + "stageb.exe\"";
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> programs;
    std::vector<Started> started;  // %OWN% stands for the launcher's folder
  } cases[] = {
      {"no product",
       {{"Tarnwick", {{"DisplayName", "Tarnwick"}, {"UninstallString", "C:\\not-a-code.exe"}}},
        {"{TW-0}", {{"DisplayName", "Another program"}, {"UninstallString", "C:\\another.exe"}}}},
       {{stageb, SW_SHOWNORMAL}}},
      {"install command",
       {{"{TW-1}", {{"DisplayName", "Tarnwick 2"}, {"UninstallString", "C:\\Old\\uninst.exe /I{TW-1}"}}}},
       {{"C:\\Old\\uninst.exe /q /x{TW-1}", SW_HIDE}, {stageb, SW_SHOWNORMAL}}},
      {"first with a command, letters in any case",
       {{"{TW-1}", {{"DisplayName", "Tarnwick"}, {"UninstallString", "   "}}},
        {"{TW-2}", {{"DisplayName", "Tarnwick"}}},
        {"{TW-3}", {{"Publisher", "tARNWICK ltd"}, {"UninstallString", "C:\\Old\\three.exe /i{TW-3}"}}},
        {"{TW-4}", {{"DisplayName", "Tarnwick"}, {"UninstallString", "C:\\Old\\four.exe"}}}},
       {{"C:\\Old\\three.exe /q /x{TW-3}", SW_HIDE}, {stageb, SW_SHOWNORMAL}}},
      {"product named by a value's name",
       {{"{TW-5}", {{"TARNWICK", "1"}, {"UninstallString", "C:\\Old\\five.exe /x{TW-5}"}}}},
       {{"C:\\Old\\five.exe /x{TW-5}", SW_HIDE}, {stageb, SW_SHOWNORMAL}}},
      // The installer named without a folder is the system folder's, never one beside the
      // launcher.
      {"installer by its full path",
       {{"{TW-6}", {{"DisplayName", "Tarnwick"}, {"UninstallString", "MsiExec.exe /I{TW-6}"}}}},
       {{"\"C:\\windows\\system32\\MsiExec.exe\" /q /x{TW-6}", SW_HIDE}, {stageb, SW_SHOWNORMAL}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchPlace scratch;
    test::InstalledPrograms programs;
    for (const auto& [subkey, values] : c.programs) programs.Add(subkey, values);
    RecordingSeam seam;
    EXPECT_EQ(RunLauncher(scratch.place, seam), 0);
    std::vector<Started> expected = c.started;
    for (Started& s : expected)
      if (std::size_t at = s.command.find("%OWN%"); at != std::string::npos)
        s.command.replace(at, 5, scratch.place.own);
    EXPECT_EQ(seam.started, expected);
  }
}

TEST(Launcher, ClearsTheProductFoldersAsFarAsItCan) {
  ScratchPlace scratch;
  for (const std::string& folder : {scratch.WindowsProduct(), scratch.TempProduct()}) {
    CreateDirectoryA(folder.c_str(), nullptr);
    WriteFile(folder + "\\a.txt", "a");
    WriteFile(folder + "\\b.tmp", "b");
  }
  WriteFile(scratch.WindowsProduct() + "\\locked.txt", "r");
  ReadOnly(scratch.WindowsProduct() + "\\locked.txt");
  CreateDirectoryA((scratch.WindowsProduct() + "\\sub").c_str(), nullptr);
  WriteFile(scratch.WindowsProduct() + "\\sub\\c.txt", "c");
  test::InstalledPrograms programs;
  programs.Add("{TW-1}", {{"DisplayName", "Tarnwick"}, {"UninstallString", "C:\\Old\\uninst.exe"}});

  RecordingSeam seam;
  RunLauncher(scratch.place, seam);
  // The read-only file and the subfolder stay, and with them the folder; the loop ended.
  EXPECT_FALSE(Exists(scratch.WindowsProduct() + "\\a.txt"));
  EXPECT_FALSE(Exists(scratch.WindowsProduct() + "\\b.tmp"));
  EXPECT_TRUE(Exists(scratch.WindowsProduct() + "\\locked.txt"));
  EXPECT_TRUE(Exists(scratch.WindowsProduct() + "\\sub\\c.txt"));
  EXPECT_FALSE(Exists(scratch.TempProduct()));
  // Windows folder: a pass that deletes, one that deletes nothing, the folder; temporary
  // folder: one pass and the folder.
  EXPECT_EQ(seam.passes, 5);
  SetFileAttributesA((scratch.WindowsProduct() + "\\locked.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Launcher, ClearingGoesOnWhileFilesComeAndGo) {
  const struct {
    const char* what;
    std::vector<std::string> files;
    int filesAddedBackAtPasses;  // an uninstaller still writing, say
    bool readOnly;
    bool heldOpen;  // by another program that lets others delete it (share mode 7)
    int passes;
    bool folderStays;
  } cases[] = {
      {"no folder", {}, 0, false, false, 0, false},
      {"empty folder", {""}, 0, false, false, 1, false},
      {"files", {"a", "b", "c"}, 0, false, false, 2, false},
      {"files coming back", {"a"}, 3, false, false, 5, false},
      // A bounded number of passes and the folder.
      {"files coming back for ever", {"a"}, 1000000, false, false, 51, true},
      {"read-only file", {"a"}, 0, true, false, 2, true},
      // Its deletion is accepted and it stays: a pass that deletes the other file, then
      // one after which nothing is gone, and the folder.
      {"file held open", {"a", "b"}, 0, false, true, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string folder = dir.File("Tarnwick");
    if (!c.files.empty()) CreateDirectoryA(folder.c_str(), nullptr);
    for (const std::string& file : c.files)
      if (!file.empty()) WriteFile(folder + "\\" + file, "x");
    if (c.readOnly) ReadOnly(folder + "\\a");
    win::KernelHandle held(c.heldOpen ? CreateFileA((folder + "\\a").c_str(), GENERIC_READ,
                                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                    OPEN_EXISTING, 0, nullptr)
                                      : INVALID_HANDLE_VALUE);
    RecordingSeam seam;
    seam.onPass = [&](int pass) {
      if (pass <= c.filesAddedBackAtPasses) WriteFile(folder + "\\again" + std::to_string(pass), "x");
    };
    ClearProductFolder(folder, seam);
    EXPECT_EQ(seam.passes, c.passes);
    EXPECT_EQ(Exists(folder), c.folderStays);
    if (c.heldOpen) {
      EXPECT_TRUE(Exists(folder + "\\a"));
    }
    held.Close();
    if (c.readOnly) SetFileAttributesA((folder + "\\a").c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// Links that anyone may have made in the product's folders (Wine's own, made on the Unix
// side): what they lead to stays whole.
TEST(Launcher, ClearingNeverDeletesThroughALink) {
  const struct {
    const char* what;
    const char* link;    // in the scratch folder
    const char* target;  // in the scratch folder
    bool linkIsTheFolder;
  } cases[] = {
      {"folder that is a link", "Tarnwick", "elsewhere", true},
      {"file link in the folder", "Tarnwick\\link.txt", "elsewhere\\keep.txt", false},
      {"folder link in the folder", "Tarnwick\\sub", "elsewhere", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    CreateDirectoryA(dir.File("elsewhere").c_str(), nullptr);
    WriteFile(dir.File("elsewhere\\keep.txt"), "k");
    WriteFile(dir.File("elsewhere\\other.txt"), "o");
    if (!c.linkIsTheFolder) {
      CreateDirectoryA(dir.File("Tarnwick").c_str(), nullptr);
      WriteFile(dir.File("Tarnwick\\a.txt"), "a");
    }
    {
      test::UnixLink link(dir.File(c.target), dir.File(c.link));
      ASSERT_TRUE(Exists(dir.File(c.link)));
      RecordingSeam seam;
      ClearProductFolder(dir.File("Tarnwick"), seam);
      if (c.linkIsTheFolder) {
        EXPECT_EQ(seam.passes, 0);
      }
      EXPECT_FALSE(Exists(dir.File("Tarnwick\\a.txt")));
    }
    EXPECT_EQ(ReadFile(dir.File("elsewhere\\keep.txt")), "k");
    EXPECT_EQ(ReadFile(dir.File("elsewhere\\other.txt")), "o");
  }
}

// Another program keeps writing into the folder as fast as it can: the launcher leaves it
// all the same, within its bound of passes and time, while the writer still writes.
TEST(Launcher, ClearingEndsWhileAnotherProgramKeepsWriting) {
  ScratchDir dir;
  const std::string folder = dir.File("Tarnwick");
  CreateDirectoryA(folder.c_str(), nullptr);
  for (int i = 0; i < 100; ++i) WriteFile(folder + "\\old" + std::to_string(i) + ".tmp", "x");
  RecordingSeam seam;
  test::EndlessWriter writer(folder);
  ClearProductFolder(folder, seam);
  EXPECT_TRUE(writer.Stop()) << "the clearing did not end while the writer wrote, for a minute";
  EXPECT_GT(writer.Written(), 0);
  EXPECT_LE(seam.passes, 51);
  EXPECT_FALSE(Exists(folder + "\\old0.tmp"));
}

// The product folder named otherwise than by its long full path, as the system or the
// user may spell the temporary folder: it is cleared all the same.
TEST(Launcher, ClearsTheProductFolderHoweverItIsSpelled) {
  ScratchDir dir;
  const std::string parent = dir.File("scratch folder with a long name");
  CreateDirectoryA(parent.c_str(), nullptr);
  const std::string folder = parent + "\\Tarnwick";
  const struct {
    const char* what;
    std::string spelling;
  } cases[] = {
      {"through another drive (Wine's Z:)", test::OnDriveZ(folder)},
      {"through the 8.3 name of a folder on the way", test::ShortPathOf(parent) + "\\Tarnwick"},
      {"in the \\\\?\\ form", "\\\\?\\" + folder},
      {"with . and ..", parent + "\\.\\elsewhere\\..\\Tarnwick"},
      {"with a backslash at the end", folder + "\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CreateDirectoryA(folder.c_str(), nullptr);
    WriteFile(folder + "\\a.txt", "a");
    WriteFile(folder + "\\b.tmp", "b");
    RecordingSeam seam;
    ClearProductFolder(c.spelling, seam);
    EXPECT_FALSE(Exists(folder + "\\a.txt"));
    EXPECT_FALSE(Exists(folder));
    EXPECT_EQ(seam.passes, 2);
  }
}

// A product folder reached through a link on the way, wherever the link stands: nothing
// is cleared there, whatever drive names it.
TEST(Launcher, ClearingNeverGoesThroughALinkOnTheWay) {
  ScratchDir dir;
  CreateDirectoryA(dir.File("real").c_str(), nullptr);
  const std::string folder = dir.File("real\\Tarnwick");
  CreateDirectoryA(folder.c_str(), nullptr);
  WriteFile(folder + "\\keep.txt", "k");
  // The scratch folder's path without its drive.
  const std::string below = dir.Path().substr(3);
  const struct {
    const char* what;
    const char* link;    // in the scratch folder
    std::string target;  // of the link
    std::string spelling;
  } cases[] = {
      {"link to the folder above", "via", dir.File("real"), dir.File("via\\Tarnwick")},
      {"the same through another drive", "via", dir.File("real"), test::OnDriveZ(dir.File("via")) + "\\Tarnwick"},
      {"link back to the drive's root", "top", "C:\\", dir.File("top\\") + below + "\\real\\Tarnwick"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::UnixLink link(c.target, dir.File(c.link));
    ASSERT_TRUE(Exists(c.spelling + "\\keep.txt"));
    RecordingSeam seam;
    ClearProductFolder(c.spelling, seam);
    EXPECT_EQ(seam.passes, 0);
    EXPECT_EQ(ReadFile(folder + "\\keep.txt"), "k");
  }
}

TEST(Launcher, ReadsTheThirtyTwoBitViewOfTheListFirst) {
  const struct {
    const char* what;
    bool in32;
    bool in64;
    const char* run;
  } cases[] = {
      {"only in the 32-bit view", true, false, "C:\\Old\\thirtytwo.exe /q /x{TW-32}"},
      {"in both views", true, true, "C:\\Old\\thirtytwo.exe /q /x{TW-32}"},
#ifdef _WIN64
      {"only in the 64-bit view", false, true, "C:\\Old\\sixtyfour.exe /q /x{TW-64}"},
#else
      // The 32-bit launcher reads the view it sees.
      {"only in the 64-bit view", false, true, nullptr},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchPlace scratch;
    test::InstalledPrograms programs;
    if (c.in32)
      programs.Add("{TW-32}", {{"DisplayName", "Tarnwick"}, {"UninstallString", "C:\\Old\\thirtytwo.exe /I{TW-32}"}},
                   KEY_WOW64_32KEY);
    if (c.in64)
      programs.Add("{TW-64}", {{"DisplayName", "Tarnwick"}, {"UninstallString", "C:\\Old\\sixtyfour.exe /I{TW-64}"}},
                   KEY_WOW64_64KEY);
    RecordingSeam seam;
    RunLauncher(scratch.place, seam);
    ASSERT_EQ(seam.started.size(), c.run ? 2u : 1u);
    if (c.run) {
      EXPECT_EQ(seam.started[0], (Started{c.run, SW_HIDE}));
    }
  }
}

// A program that the uninstall command names without a folder is looked for in the system
// folder, the Windows folder and the folders of PATH; never beside the launcher or in the
// current folder, where anyone may have put a program of that name.
TEST(Launcher, BareProgramNameIsLookedForInTheSystemsFoldersOnly) {
  const struct {
    const char* what;
    const char* command;
    std::vector<const char*> holders;  // folders of the scratch place that hold "twuninst.exe"
    const char* path;                  // PATH, "%" standing for the scratch folder
    const char* run;                   // "%" standing for the scratch folder; null: nothing
  } cases[] = {
      {"system folder first",
       "twuninst.exe /I{TW-7}",
       {"sys", "win", "own", "cur"},
       "",
       "\"%\\sys\\twuninst.exe\" /q /x{TW-7}"},
      {"then the Windows folder",
       "twuninst /I{TW-7}",
       {"win", "own", "cur", "onpath"},
       "%\\onpath",
       "\"%\\win\\twuninst.exe\" /q /x{TW-7}"},
      {"then PATH",
       "\"twuninst.exe\" /I{TW-7}",
       {"own", "cur", "onpath"},
       "%\\own;.;%\\cur\\;%\\onpath",
       "\"%\\onpath\\twuninst.exe\" /q /x{TW-7}"},
      {"only beside the launcher and in the current folder",
       "twuninst.exe /I{TW-7}",
       {"own", "cur"},
       "%\\own;.;%\\cur",
       nullptr},
      {"relative path", "own\\twuninst.exe /I{TW-7}", {"own", "cur"}, "", nullptr},
  };
  auto scratchPath = [](std::string text, const std::string& folder) {
    for (std::size_t at = 0; (at = text.find('%', at)) != std::string::npos; at += folder.size())
      text.replace(at, 1, folder);
    return text;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchPlace scratch;
    for (const char* folder : {"sys", "cur", "onpath"}) CreateDirectoryA(scratch.dir.File(folder).c_str(), nullptr);
    for (const char* folder : c.holders) WriteFile(scratch.dir.File(folder) + "\\twuninst.exe", "x");
    scratch.place.system = scratch.dir.File("sys");
    scratch.place.path = scratchPath(c.path, scratch.dir.Path());
    scratch.place.current = scratch.dir.File("cur");
    char saved[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, saved);
    SetCurrentDirectoryA(scratch.place.current.c_str());
    test::InstalledPrograms programs;
    programs.Add("{TW-7}", {{"DisplayName", "Tarnwick"}, {"UninstallString", c.command}});
    RecordingSeam seam;
    RunLauncher(scratch.place, seam);
    SetCurrentDirectoryA(saved);
    std::vector<Started> expected;
    if (c.run) expected.push_back({scratchPath(c.run, scratch.dir.Path()), SW_HIDE});
    expected.push_back({"\"" + scratch.place.own + "stageb.exe\"", SW_SHOWNORMAL});
    EXPECT_EQ(seam.started, expected);
  }
}

// PATH entries that spell the launcher's folder or the current folder otherwise than the
// launcher holds them name them all the same, and are not searched; another folder so
// spelled is.
TEST(Launcher, PathEntriesAreToldApartByTheFolderTheyName) {
  ScratchPlace scratch;
  const std::string own = scratch.dir.File("setup files");
  const std::string current = scratch.dir.File("current folder");
  const std::string other = scratch.dir.File("other folder");
  for (const std::string& folder : {own, current, other}) {
    CreateDirectoryA(folder.c_str(), nullptr);
    WriteFile(folder + "\\twuninst.exe", "x");
  }
  scratch.place.own = own + "\\";
  scratch.place.current = current;
  const struct {
    const char* what;
    std::function<std::string(const std::string&)> spell;
  } spellings[] = {
      {"trailing dot", [](const std::string& f) { return f + "."; }},
      {"dot folder", [](const std::string& f) { return f.substr(0, f.rfind('\\')) + "\\." + f.substr(f.rfind('\\')); }},
      {"dot dot",
       [](const std::string& f) { return f.substr(0, f.rfind('\\')) + "\\elsewhere\\.." + f.substr(f.rfind('\\')); }},
      {"doubled backslash",
       [](const std::string& f) { return f.substr(0, f.rfind('\\')) + "\\" + f.substr(f.rfind('\\')); }},
      {"8.3 name", [](const std::string& f) { return test::ShortPathOf(f); }},
      {"\\\\?\\ form", [](const std::string& f) { return "\\\\?\\" + f; }},
  };
  test::InstalledPrograms programs;
  programs.Add("{TW-8}", {{"DisplayName", "Tarnwick"}, {"UninstallString", "twuninst.exe /I{TW-8}"}});
  for (const auto& spelling : spellings) {
    for (const std::string& folder : {own, current, other}) {
      SCOPED_TRACE(std::string(spelling.what) + " of " + folder);
      const std::string entry = spelling.spell(folder);
      ASSERT_NE(entry, folder);
      scratch.place.path = entry;
      RecordingSeam seam;
      RunLauncher(scratch.place, seam);
      std::vector<Started> expected;
      if (folder == other) expected.push_back({"\"" + entry + "\\twuninst.exe\" /q /x{TW-8}", SW_HIDE});
      expected.push_back({"\"" + scratch.place.own + "stageb.exe\"", SW_SHOWNORMAL});
      EXPECT_EQ(seam.started, expected);
    }
  }
}

// A folder query that failed leaves the folder empty: the patterns would then aim at the
// current folder or at the drive's root.
TEST(Launcher, FoldersThatCouldNotBeReadAreNotCleared) {
  ScratchDir dir;
  char saved[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, saved);
  SetCurrentDirectoryA(dir.Path().c_str());
  const std::string rootTemp = dir.Path().substr(0, 3) + "Temp";
  const std::string rootProduct = rootTemp + "\\Tarnwick";
  const bool rootTempWasThere = Exists(rootTemp);
  const bool rootProductWasThere = Exists(rootProduct);
  CreateDirectoryA(rootTemp.c_str(), nullptr);
  CreateDirectoryA(rootProduct.c_str(), nullptr);
  WriteFile(rootProduct + "\\twsetup-keep.txt", "x");
  CreateDirectoryA(dir.File("Tarnwick").c_str(), nullptr);
  WriteFile(dir.File("Tarnwick\\keep.txt"), "x");
  test::InstalledPrograms programs;
  programs.Add("{TW-1}", {{"DisplayName", "Tarnwick"}, {"UninstallString", "C:\\Old\\uninst.exe"}});

  RecordingSeam seam;
  LauncherPlace place{"", "", dir.Path() + "\\", "C:\\windows\\system32", 0, "", ""};
  RunLauncher(place, seam);
  EXPECT_EQ(seam.passes, 0);
  EXPECT_TRUE(Exists(rootProduct + "\\twsetup-keep.txt"));
  EXPECT_TRUE(Exists(dir.File("Tarnwick\\keep.txt")));
  EXPECT_EQ(seam.started.size(), 2u);

  SetCurrentDirectoryA(saved);
  DeleteFileA((rootProduct + "\\twsetup-keep.txt").c_str());
  if (!rootProductWasThere) RemoveDirectoryA(rootProduct.c_str());
  if (!rootTempWasThere) RemoveDirectoryA(rootTemp.c_str());
}

TEST(Launcher, WithoutItsOwnFolderNoStageRuns) {
  RecordingSeam seam;
  LauncherPlace place{"C:\\windows", "", "", "C:\\windows\\system32", 0, "", ""};
  EXPECT_EQ(RunLauncher(place, seam), 0);
  EXPECT_TRUE(seam.started.empty());
}

// The launcher's own folder by an ANSI name that names it, or by none.
TEST(Launcher, OwnFolderIsNamedOnlyByANameOfItsOwn) {
  ScratchDir dir;
  const std::wstring scratch = win::WideFromAnsi(dir.Path());
  const std::wstring plain = scratch + L"\\Setup Files\\";
  CreateDirectoryW(plain.c_str(), nullptr);
  // A fullwidth X, which the code page lacks: its ANSI look-alike is "X".
  test::WideFolder wideFolder(scratch + L"\\" + L'\xFF38' + L"dl");
  const std::wstring wide = wideFolder.Path();
  CreateDirectoryA(dir.File("Xdl").c_str(), nullptr);
  EXPECT_EQ(AnsiNameOf(plain), dir.File("Setup Files\\"));
  // Its 8.3 name here, which Wine makes of the characters that the code page holds.
  const std::string named = AnsiNameOf(wide);
  EXPECT_NE(named, "");
  EXPECT_NE(named, dir.File("Xdl\\"));
  EXPECT_EQ(IdentityOf(named), IdentityOf(wide));
  EXPECT_NE(IdentityOf(named), IdentityOf(dir.File("Xdl")));
  // A folder that is not there has no 8.3 name: no name at all.
  EXPECT_EQ(AnsiNameOf(scratch + L"\\" + L'\xFF38' + L"gone\\"), "");
}

TEST(Launcher, RunAndWaitStartsAndWaits) {
  ScratchDir dir;
  const std::string log = dir.File("stub.log");
  tw::test::EnvironmentVariable logged("TW_STUB_LOG", log);
  test::PlaceStub(dir.File("stage b.exe"));
  const struct {
    std::string command;
    int show;
    int result;
    std::vector<std::string> logged;
  } cases[] = {
      {"\"" + dir.File("stage b.exe") + "\" /x",
       SW_HIDE,
       1,
       {"stage b.exe|begin|0|\"" + dir.File("stage b.exe") + "\" /x", "stage b.exe|end"}},
      {"\"" + dir.File("stage b.exe") + "\"",
       SW_SHOWNORMAL,
       1,
       {"stage b.exe|begin|1|\"" + dir.File("stage b.exe") + "\"", "stage b.exe|end"}},
      {"\"" + dir.File("missing.exe") + "\"", SW_SHOWNORMAL, 0, {}},
  };
  for (const auto& c : cases) {
    DeleteFileA(log.c_str());
    std::string command = c.command;
    EXPECT_EQ(RunAndWait(command, c.show), c.result) << c.command;
    // Its end is logged before RunAndWait returns.
    EXPECT_EQ(test::StubLog(log), c.logged);
  }
}

TEST(Launcher, PlatformOfTheTestPrefix) { EXPECT_EQ(OsPlatform(), 2); }

// The 9x family's schedule in a Windows folder of the test's own.
class NineXSchedule : public testing::Test {
 protected:
  void SetUp() override {
    CreateDirectoryA(windows.c_str(), nullptr);
    CreateDirectoryA(own.c_str(), nullptr);
    WriteFile(own + "stagea.exe", "a");
    WriteFile(own + "stageb.exe", "b");
    shortA = test::ShortPathOf(own + "stagea.exe");
    shortB = test::ShortPathOf(own + "stageb.exe");
  }
  std::vector<std::string> FilesInWindows() {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE h = FindFirstFileA((windows + "\\*").c_str(), &entry);
    if (h == INVALID_HANDLE_VALUE) return names;
    do
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(entry.cFileName);
    while (FindNextFileA(h, &entry));
    FindClose(h);
    return names;
  }
  ScratchDir dir;
  std::string windows = dir.File("win");
  std::string own = dir.File("Setup Files\\");
  std::string wininit = windows + "\\Wininit.ini";
  std::string shortA, shortB;
};

TEST_F(NineXSchedule, NewAndRewrittenFilesLeaveNothingElseBehind) {
  ScheduleStageDeletion(windows, own, 1);
  EXPECT_EQ(ReadFile(wininit), "[rename]\r\n\r\nNUL=" + shortA + "\r\n\r\nNUL=" + shortB + "\r\n\r\n");
  ScheduleStageDeletion(windows, own, 1);
  EXPECT_EQ(ReadFile(wininit), "[rename]\r\nNUL=" + shortA + "\r\nNUL=" + shortB + "\r\n\r\nNUL=" + shortA +
                                   "\r\n\r\nNUL=" + shortB + "\r\n\r\n\r\n");
  EXPECT_EQ(FilesInWindows(), std::vector<std::string>{"Wininit.ini"});
}

TEST_F(NineXSchedule, MissingStageProgram) {
  DeleteFileA((own + "stageb.exe").c_str());
  // A new file keeps the lines written before the missing program.
  ScheduleStageDeletion(windows, own, 1);
  EXPECT_EQ(ReadFile(wininit), "[rename]\r\n\r\nNUL=" + shortA + "\r\n\r\n");
  // An existing file with the section stays as it was.
  const std::string existing = " [rename] \r\nNUL=C:\\OTHER.EXE\r\n";
  WriteFile(wininit, existing);
  ScheduleStageDeletion(windows, own, 1);
  EXPECT_EQ(ReadFile(wininit), existing);
}

TEST_F(NineXSchedule, FileThatCannotBeReplacedKeepsItsLines) {
  const std::string existing = "[rename]\r\nNUL=C:\\OTHER.EXE\r\n";
  WriteFile(wininit, existing);
  {
    // Another program holds it open and lets nobody replace it.
    HANDLE held = CreateFileA(wininit.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ScheduleStageDeletion(windows, own, 1);
    CloseHandle(held);
  }
  EXPECT_EQ(ReadFile(wininit), existing);
  EXPECT_EQ(FilesInWindows(), std::vector<std::string>{"Wininit.ini"});
}

TEST_F(NineXSchedule, ReadOnlyFileIsLeftAsItWas) {
  const std::string existing = "[rename]\r\nNUL=C:\\OTHER.EXE\r\n";
  WriteFile(wininit, existing);
  ReadOnly(wininit);
  ScheduleStageDeletion(windows, own, 1);
  EXPECT_EQ(ReadFile(wininit), existing);
  EXPECT_EQ(GetFileAttributesA(wininit.c_str()) & FILE_ATTRIBUTE_READONLY, DWORD{FILE_ATTRIBUTE_READONLY});
  EXPECT_EQ(FilesInWindows(), std::vector<std::string>{"Wininit.ini"});
  SetFileAttributesA(wininit.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(NineXSchedule, OtherPlatformsWriteNothing) {
  test::PendingRenamesKept kept;
  const std::vector<std::string> before = test::PendingRenames();
  for (int platform : {0, -1}) ScheduleStageDeletion(windows, own, platform);
  EXPECT_TRUE(FilesInWindows().empty());
  EXPECT_EQ(test::PendingRenames(), before);
  // Without the Windows folder there is no "\Wininit.ini" to write.
  ScheduleStageDeletion("", own, 1);
  EXPECT_FALSE(Exists(windows.substr(0, 2) + "\\Wininit.ini"));
}

}  // namespace
}  // namespace tw::setup
