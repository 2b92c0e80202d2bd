// What the wizards ask of the rest of the system: the help viewer and the shell, the
// dialog library's open dialog, and the record engine that reads the add-in file.
#include "wizard_test_host.h"

#include "engine_calls.h"
#include "system_services.h"
#include "test_records.h"

namespace tw::test {
namespace {

using WizardSystem = WizardTest;
using Items = std::vector<std::string>;

// Shows the diacritics wizard for `folder` and runs `script` on its editing panel.
void OnEditingPanel(WizardHost& host, const std::string& folder, const std::function<void(HWND)>& script) {
  host.SetAddinPath(folder);
  ASSERT_EQ(host->DiacriticsWizard_Show(), S_OK);
  DriveWizard("Diacritics Wizard", [&](HWND w) {
    ClickControl(w, cmdNext);
    script(w);
    ClickControl(w, cmdCancel);
  });
}

// The shell's open command for web addresses, pointed at the tests' logger for as long as
// the object lives, and put back afterwards.
class WebAddressesToLogger {
 public:
  WebAddressesToLogger() {
    RegCreateKeyExA(HKEY_CLASSES_ROOT, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
    char old[1024];
    DWORD size = sizeof old;
    had_ = RegQueryValueExA(key_, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS;
    if (had_) old_.assign(old, size ? size - 1 : 0);
    std::string command(1, '"');
    command += ProgramFolder();
    command += "wizard_command_logger.exe\" \"%1\"";
    RegSetValueExA(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>(command.size() + 1));
    DeleteFileA(Log().c_str());
  }
  ~WebAddressesToLogger() {
    if (had_)
      RegSetValueExA(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(old_.c_str()),
                     static_cast<DWORD>(old_.size() + 1));
    else
      RegDeleteValueA(key_, nullptr);
    RegCloseKey(key_);
    DeleteFileA(Log().c_str());
  }
  static std::string Log() { return ProgramFolder() + "wizard_command_logger.log"; }

 private:
  static constexpr const char* kKey = "https\\shell\\open\\command";
  HKEY key_ = nullptr;
  bool had_ = false;
  std::string old_;
};

TEST_F(WizardSystem, HelpWithoutTheHelpFileOpensTheOnlinePage) {
  ASSERT_EQ(GetFileAttributesA((ProgramFolder() + "Tarnwick.chm").c_str()), INVALID_FILE_ATTRIBUTES);
  WebAddressesToLogger logger;
  ScratchDir dir;
  WizardHost host;
  OnEditingPanel(host, dir.File("addin"), [](HWND w) {
    ClickControl(w, cmd_help);
    for (int i = 0; i < 300 && GetFileAttributesA(WebAddressesToLogger::Log().c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
      Sleep(50);
    Sleep(200);
  });
  EXPECT_NE(ReadFile(WebAddressesToLogger::Log()).find("https://help.tarnwick.example/wizards/dWiz.html"),
            std::string::npos)
      << ReadFile(WebAddressesToLogger::Log());
}

TEST_F(WizardSystem, HelpWithTheHelpFileAsksTheViewer) {
  // The viewer is given the topic in the file beside the library; this file is none it
  // can show, so it returns no window and the window says so with the number 0.
  const std::string helpFile = ProgramFolder() + "Tarnwick.chm";
  WriteFile(helpFile, "not a compiled help file");
  WebAddressesToLogger logger;
  ScratchDir dir;
  WizardHost host;
  OnEditingPanel(host, dir.File("addin"), [](HWND w) {
    ClickControl(w, cmd_help);
    std::string said = AnswerBox("Help Initialization Error", "An Error has occurred while attempt the help program.");
    EXPECT_EQ(said,
              "An Error has occurred while attempt the help program.  \r\nError Number:  0\r\nError Description:  ");
  });
  DeleteFileA(helpFile.c_str());
  EXPECT_EQ(GetFileAttributesA(WebAddressesToLogger::Log().c_str()), INVALID_FILE_ATTRIBUTES);
}

// The system's programs as the services start them, each call written down.
struct RecordedCalls final : wizards::win::SystemCalls {
  void StartProgram(const std::string& program, const std::string& commandLine, WORD show) override {
    started.push_back({program, commandLine, show});
  }
  bool ShowHelpTopic(const std::string& topic) override {
    topics.push_back(topic);
    return true;
  }
  void OpenPage(const std::string& address) override { pages.push_back(address); }

  struct Started {
    std::string program, commandLine;
    WORD show;
  };
  std::vector<Started> started;
  Items topics, pages;
};

TEST_F(WizardSystem, RegistrationRunsTheSystemsToolMinimisedOnTheQuotedPath) {
  for (const char* path : {"C:\\plug ins\\tools.dll", "C:\\scripts\\report.vbs", "D:\\x.js"}) {
    SCOPED_TRACE(path);
    RecordedCalls calls;
    wizards::win::WinServices(nullptr, calls).RegisterComponent(path);
    ASSERT_EQ(calls.started.size(), 1u);
    EXPECT_EQ(calls.started[0].program, wizards::win::SystemFolder() + "\\regsvr32.exe");
    EXPECT_EQ(calls.started[0].commandLine, std::string("regsvr32.exe /s \"") + path + "\"");
    EXPECT_EQ(calls.started[0].show, SW_SHOWMINIMIZED);
  }
}

TEST_F(WizardSystem, HelpTopicOfTheHelpFileBesideTheLibraryElseTheOnlinePage) {
  // The services' library here is this program: its folder is where the help file lies.
  const std::string helpFile = ProgramFolder() + "Tarnwick.chm";
  ASSERT_EQ(GetFileAttributesA(helpFile.c_str()), INVALID_FILE_ATTRIBUTES);
  RecordedCalls without;
  wizards::win::WinServices(nullptr, without).ShowHelp();
  EXPECT_TRUE(without.topics.empty());
  EXPECT_EQ(without.pages, Items{"https://help.tarnwick.example/wizards/dWiz.html"});

  WriteFile(helpFile, "a help file");
  RecordedCalls with;
  wizards::win::WinServices(nullptr, with).ShowHelp();
  DeleteFileA(helpFile.c_str());
  EXPECT_EQ(with.topics, Items{ProgramFolder() + "Tarnwick.chm::/help/helpfiles/dWiz.html>main"});
  EXPECT_TRUE(with.pages.empty());
}

TEST_F(WizardSystem, AddedDiacriticIsAppliedByTheEnginesNextBreakAndMake) {
  // The host program's folder holds the engine; its "addin" folder is ADDIN_PATH.
  ScratchDir dir;
  for (const char* f : {"twhost.exe", "twEngine.dll"})
    ASSERT_TRUE(CopyFileA((ProgramFolder() + f).c_str(), dir.File(f).c_str(), FALSE)) << f;
  const std::string record = tw::testing::BuildRecord({{"245", "10\037aM\xE8ller"}});
  WriteFile(dir.File("in.mrc"), record);
  WizardHost host;
  OnEditingPanel(host, dir.File("addin"), [](HWND w) {
    ClickControl(w, opt_Ascii);
    TypeInto(w, txt_ASCII, "232");
    TypeInto(w, txt_Mnem, "{xyz}");
    ClickControl(w, cmdAdd);
    ClickControl(w, cmdApply);
  });
  EXPECT_EQ(ReadFile(dir.File("addin\\diacritics_addin.dat")), "232 , {xyz}\r\n");
  HostResult broken = RunTwhost({"SMARCFILE", dir.File("in.mrc"), dir.File("out.txt"), "0", "0"}, dir.Path());
  EXPECT_EQ(broken.result, 1);
  EXPECT_NE(ReadFile(dir.File("out.txt")).find("$aM|xyz|ller"), std::string::npos) << ReadFile(dir.File("out.txt"));
  HostResult made = RunTwhost({"SMMAKER", dir.File("out.txt"), dir.File("made.mrc")}, dir.Path());
  EXPECT_EQ(made.result, 1);
  EXPECT_EQ(ReadFile(dir.File("made.mrc")), record);
}

}  // namespace
}  // namespace tw::test
