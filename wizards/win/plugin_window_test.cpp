// The plug-in wizard as a person uses it: a plug-in installed from its descriptor and
// registered by the system's registration tool, scripts, removal, and the host's events.
#include "wizard_test_host.h"

namespace tw::test {
namespace {

using PluginWindow = WizardTest;
using Items = std::vector<std::string>;
// The caption by which the tests find the plug-in wizard's window.
constexpr const char* kCaption = "Plugin Wizard";

// A scratch folder for each test, holding the plug-in data folder given to the host as its plugin
// path and a separate folder for the plug-in files the wizard is pointed at.
struct PluginFolders {
  ScratchDir dir;
  std::string data = dir.File("plugins");  // PLUGIN_PATH
  std::string list = data + "\\plugin.dat";
  std::string files = dir.File("files");  // where the plug-in files lie
  // Only the folders are made; plugin.dat is not, so a test can tell whether the wizard wrote or
  // deleted it.
  PluginFolders() {
    CreateDirectoryA(data.c_str(), nullptr);
    CreateDirectoryA(files.c_str(), nullptr);
  }
  std::string File(const std::string& name) const { return files + "\\" + name; }
  bool ListThere() const { return GetFileAttributesA(list.c_str()) != INVALID_FILE_ATTRIBUTES; }
};

// Waits for a file that a program started without waiting writes.
std::string WaitForFile(const std::string& path, DWORD ms = 15000) {
  // Polls every 50 ms for up to ms milliseconds; unsigned subtraction of tick counts stays right
  // across a tick wrap. The extra 100 ms gives the writer time to finish before the file is read.
  DWORD start = GetTickCount();
  while (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES && GetTickCount() - start < ms) Sleep(50);
  Sleep(100);
  return ReadFile(path);
}

// "Install Plugin" opens the common open dialog of the dialog library; the file is chosen
// there. Without the library the window says why and the path is typed instead.
void ChoosePluginFile(HWND w, const std::string& path) {
  ClickControl(w, cmdAddP);
  // Tries for up to 10 s, every 20 ms, whichever of the open dialog or the message about the
  // missing dialog library appears first.
  for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(20)) {
    if (HWND open = WaitForWindow("#32770", "Open File", 0)) {
      Activate(open);
      TypeIntoFocus(open, path);
      PressKey(VK_RETURN);
      // Waits up to 4 s (200 steps of 20 ms) for the open dialog to close after Enter.
      for (int i = 0; i < 200 && IsWindow(open); ++i) Sleep(20);
      break;
    }
    if (WaitForWindow("#32770", "Wizard", 0)) {
      AnswerBox("Wizard", "twDialog.dll");
      Activate(w);
      TypeInto(w, txt_FileName, path);
      break;
    }
  }
  Settle(w);
  // Either route must leave the chosen path in the file name box.
  EXPECT_EQ(WindowText(FindChild(w, txt_FileName)), path);
}

// Welcome, then "Install Plugin" with `path` chosen, then Next to the plug-in's data.
void InstallFromFile(HWND w, const std::string& path) {
  ClickControl(w, cmdNext);
  ChoosePluginFile(w, path);
  ClickControl(w, cmdNext);
}

// A full install: descriptor read, item added and applied, then Finish registers the plug-in,
// raises the host's events and flags the list as changed.
TEST_F(PluginWindow, InstallsFromTheDescriptorRegistersAndFinishes) {
  PluginFolders folders;
  ASSERT_TRUE(
      CopyFileA((ProgramFolder() + "wizard_test_plugin.dll").c_str(), folders.File("tools.dll").c_str(), FALSE));
  WriteFile(folders.File("tools.txt"), "Plugin Name: My Tools\r\nComponent: tools.Main\r\n");
  // A program of the registration tool's name in the current folder must not run.
  ScratchDir planted;
  ASSERT_TRUE(
      CopyFileA((ProgramFolder() + "wizard_command_logger.exe").c_str(), planted.File("regsvr32.exe").c_str(), FALSE));
  char previous[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, previous);
  SetCurrentDirectoryA(planted.Path().c_str());

  WizardHost host;
  host.SetPluginPath(folders.data);
  host->put_Pluginlist_changed(VARIANT_TRUE);  // the window's load sets it False
  ASSERT_EQ(host->PluginWizard_Show(), S_OK);
  EXPECT_FALSE(host.PluginlistChanged());
  DriveWizard(kCaption, [&](HWND w) {
    EXPECT_EQ(CurrentPanel(w), 1);
    EXPECT_EQ(WindowText(FindChild(w, lblWelcome)), "Tarnwick Plugin Wizard");
    Screenshot(w, "plugin-1-welcome");
    ClickControl(w, cmdNext);
    EXPECT_EQ(CurrentPanel(w), 2);
    // Before Install or Remove is chosen on panel 2, Next, the path box, the browse button and the
    // list are all off.
    for (int id : {cmdNext, txt_FileName, cmdGetFile, lb_PPath}) EXPECT_FALSE(Enabled(w, id)) << id;
    ChoosePluginFile(w, folders.File("tools.dll"));
    EXPECT_TRUE(Enabled(w, cmdNext));
    Screenshot(w, "plugin-2-path");
    ClickControl(w, cmdNext);
    EXPECT_EQ(CurrentPanel(w), 3);
    // Name and component come from the "Plugin Name:" and "Component:" lines of tools.txt beside
    // tools.dll.
    EXPECT_EQ(WindowText(FindChild(w, txt_PName)), "My Tools");
    EXPECT_EQ(WindowText(FindChild(w, txt_Component)), "tools.Main");
    // Nothing is added yet, so Next, Apply and Remove stay off.
    for (int id : {cmdNext, cmdApply, cmdRemove}) EXPECT_FALSE(Enabled(w, id)) << id;
    ClickControl(w, cmdAdd);
    // The list shows name and component separated by two tabs, while plugin.dat holds them as
    // "name , component".
    EXPECT_EQ(ListItems(w, lst_Plugin), Items{"My Tools\t\ttools.Main"});
    EXPECT_TRUE(Enabled(w, cmdApply));
    Screenshot(w, "plugin-3-data");
    ClickControl(w, cmdApply);
    EXPECT_EQ(ReadFile(folders.list), "My Tools , tools.Main\r\n");
    EXPECT_TRUE(Enabled(w, cmdNext));
    ClickControl(w, cmdNext);
    EXPECT_EQ(CurrentPanel(w), 4);
    Screenshot(w, "plugin-4-closing");
    ClickControl(w, cmdFinish);
  });
  // The system's tool registered the plug-in (its registration wrote the log); the planted
  // program never ran.
  EXPECT_EQ(WaitForFile(folders.File("registered.log")), folders.File("tools.dll") + "\r\n");
  EXPECT_EQ(GetFileAttributesA(planted.File("regsvr32.log").c_str()), INVALID_FILE_ATTRIBUTES);
  SetCurrentDirectoryA(previous);
  EXPECT_EQ(host.Events(), (Items{"RefreshMenu", "WizardComplete"}));
  EXPECT_TRUE(host.PluginlistChanged());
}

// A script takes its name from its file name without extension and its full path as component; a
// .txt beside it is never read. A dll with no descriptor sets neither box.
TEST_F(PluginWindow, ScriptsAndFilesWithoutDescriptor) {
  PluginFolders folders;
  WriteFile(folders.File("report.vbs"), "' a script\r\n");
  WriteFile(folders.File("report.txt"), "plugin name: never read\r\n");
  WriteFile(folders.File("bare.dll"), "not really a library");
  WizardHost host;
  host.SetPluginPath(folders.data);
  ASSERT_EQ(host->PluginWizard_Show(), S_OK);
  DriveWizard(kCaption, [&](HWND w) {
    InstallFromFile(w, folders.File("report.vbs"));
    EXPECT_EQ(WindowText(FindChild(w, txt_PName)), "report");
    EXPECT_EQ(WindowText(FindChild(w, txt_Component)), folders.File("report.vbs"));
    ClickControl(w, cmdAdd);
    // Nothing stops duplicates: two clicks give two identical lines in plugin.dat.
    ClickControl(w, cmdAdd);  // twice is twice
    ClickControl(w, cmdApply);
    EXPECT_EQ(ReadFile(folders.list),
              "report , " + folders.File("report.vbs") + "\r\nreport , " + folders.File("report.vbs") + "\r\n");
    // Back to the path, another file without a descriptor: the boxes keep what they hold.
    ClickControl(w, cmdPrev);
    EXPECT_EQ(CurrentPanel(w), 2);
    SendMessageA(FindChild(w, txt_PName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    SendMessageA(FindChild(w, txt_FileName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folders.File("bare.dll").c_str()));
    ClickControl(w, cmdNext);
    // The dll has no descriptor, so the emptied name stays empty and the component keeps the
    // script's path.
    EXPECT_EQ(WindowText(FindChild(w, txt_PName)), "");
    EXPECT_EQ(WindowText(FindChild(w, txt_Component)), folders.File("report.vbs"));
    ClickControl(w, cmdCancel);
  });
}

// Add checks the name first, then the component, and adds nothing while either is missing.
TEST_F(PluginWindow, AddAndRemoveSayWhatIsMissing) {
  PluginFolders folders;
  WriteFile(folders.File("bare.dll"), "x");
  WizardHost host;
  host.SetPluginPath(folders.data);
  ASSERT_EQ(host->PluginWizard_Show(), S_OK);
  DriveWizard(kCaption, [&](HWND w) {
    InstallFromFile(w, folders.File("bare.dll"));
    EXPECT_EQ(WindowText(FindChild(w, txt_PName)), "");
    EXPECT_EQ(WindowText(FindChild(w, txt_Component)), folders.File("bare.dll"));
    ClickControl(w, cmdAdd);
    AnswerBox("Plugin Wizard", "You must enter the name of the plugin.");
    TypeInto(w, txt_PName, "Bare");
    SendMessageA(FindChild(w, txt_Component), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    ClickControl(w, cmdAdd);
    AnswerBox("Plugin Wizard", "You must enter the name of the Component to be called.");
    EXPECT_TRUE(ListItems(w, lst_Plugin).empty());
    ClickControl(w, cmdCancel);
  });
}

// The name is refused for a comma, and name or component for a tab or line break; a comma in the
// component is accepted and written as it stands.
TEST_F(PluginWindow, NameOrComponentThatWouldNotReadBackIsRefused) {
  // A comma in the name would end it in "plugin.dat"; a tab or a line break would break
  // the line or the list box item.
  PluginFolders folders;
  WriteFile(folders.File("tools.dll"), "x");
  WriteFile(folders.File("tools.txt"), "plugin name: Tools, Extra\r\ncomponent: comp\r\n");
  WizardHost host;
  host.SetPluginPath(folders.data);
  ASSERT_EQ(host->PluginWizard_Show(), S_OK);
  DriveWizard(kCaption, [&](HWND w) {
    InstallFromFile(w, folders.File("tools.dll"));
    EXPECT_EQ(WindowText(FindChild(w, txt_PName)), "Tools, Extra");
    ClickControl(w, cmdAdd);
    // The descriptor's name already holds a comma, so the first Add is refused.
    AnswerBox("Plugin Wizard", "comma");
    struct Case {
      const char* name;
      const char* component;
      const char* said;
    };
    for (const Case& c : {Case{"Tools\tExtra", "comp", "tab"}, Case{"Tools Extra", "co\r\nmp", "line break"},
                          Case{"Tools Extra", "co\tmp", "tab"}}) {
      SendMessageA(FindChild(w, txt_PName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.name));
      SendMessageA(FindChild(w, txt_Component), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.component));
      ClickControl(w, cmdAdd);
      AnswerBox("Plugin Wizard", c.said);
    }
    EXPECT_TRUE(ListItems(w, lst_Plugin).empty());
    // With nothing added, Apply stays off.
    EXPECT_FALSE(Enabled(w, cmdApply));
    TypeInto(w, txt_PName, "Tools Extra");
    SendMessageA(FindChild(w, txt_Component), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("comp, with a comma"));
    ClickControl(w, cmdAdd);
    ClickControl(w, cmdApply);
    ClickControl(w, cmdCancel);
  });
  EXPECT_EQ(ReadFile(folders.list), "Tools Extra , comp, with a comma\r\n");
}

// When deleting an emptied plugin.dat is accepted but the file remains, the wizard says so and
// keeps Apply on and Next off; once the file is gone, Apply succeeds.
TEST_F(PluginWindow, ListThatStaysAfterItsDeletionIsNotShownApplied) {
  // Another program holds "plugin.dat" open, sharing it for deletion too: the system takes
  // the deletion and the file stays.
  PluginFolders folders;
  WriteFile(folders.list, "A , a.Main\r\n");
  HANDLE held = CreateFileA(folders.list.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  WizardHost host;
  host.SetPluginPath(folders.data);
  ASSERT_EQ(host->PluginWizard_Show(), S_OK);
  DriveWizard(kCaption, [&](HWND w) {
    ClickControl(w, cmdNext);
    ClickControl(w, cmdRemoveP);
    ClickControl(w, cmdNext);
    SelectItem(w, lst_Plugin, 0);
    ClickControl(w, cmdRemove);
    ClickControl(w, cmdApply);
    // The message names the file and must also say that it is still there.
    std::string said = AnswerBox("Wizard", "The file " + folders.list + " could not be deleted.");
    EXPECT_NE(said.find("still there"), std::string::npos) << said;
    Settle(w);
    EXPECT_TRUE(Enabled(w, cmdApply));
    EXPECT_FALSE(Enabled(w, cmdNext));
    // Let go, the file goes, and the next Apply is done.
    CloseHandle(held);
    held = INVALID_HANDLE_VALUE;
    // Deletes the file in case the pending deletion left it behind after the handle closed.
    if (folders.ListThere()) DeleteFileA(folders.list.c_str());
    ClickControl(w, cmdApply);
    EXPECT_FALSE(Enabled(w, cmdApply));
    EXPECT_TRUE(Enabled(w, cmdNext));
    ClickControl(w, cmdCancel);
  });
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  EXPECT_FALSE(folders.ListThere());
}

// Cancel after an applied change raises only WizardComplete, without RefreshMenu, and leaves
// Pluginlist_changed false.
TEST_F(PluginWindow, CancelAfterApplyRaisesOnlyWizardComplete) {
  PluginFolders folders;
  WriteFile(folders.File("report.js"), "// a script\r\n");
  WizardHost host;
  host.SetPluginPath(folders.data);
  ASSERT_EQ(host->PluginWizard_Show(), S_OK);
  DriveWizard(kCaption, [&](HWND w) {
    InstallFromFile(w, folders.File("report.js"));
    ClickControl(w, cmdAdd);
    ClickControl(w, cmdApply);
    ClickControl(w, cmdCancel);
  });
  EXPECT_EQ(ReadFile(folders.list), "report , " + folders.File("report.js") + "\r\n");
  EXPECT_EQ(host.Events(), Items{"WizardComplete"});
  EXPECT_FALSE(host.PluginlistChanged());
}

// Removing from the list and applying rewrites plugin.dat without the removed line; applying an
// empty list deletes the file but leaves the data folder.
TEST_F(PluginWindow, RemoveModeEmptiesTheListAndKeepsTheFolder) {
  PluginFolders folders;
  WriteFile(folders.list, "A , a.Main\r\nB , b.Main\r\n");
  WizardHost host;
  host.SetPluginPath(folders.data);
  ASSERT_EQ(host->PluginWizard_Show(), S_OK);
  DriveWizard(kCaption, [&](HWND w) {
    ClickControl(w, cmdNext);
    ClickControl(w, cmdRemoveP);
    EXPECT_TRUE(Enabled(w, cmdNext));
    EXPECT_FALSE(Enabled(w, cmdAddP));
    ClickControl(w, cmdNext);
    for (int id : {cmdAdd, cmdApply, cmdNext, txt_PName, txt_Component}) EXPECT_FALSE(Enabled(w, id)) << id;
    EXPECT_EQ(ListItems(w, lst_Plugin), (Items{"A\t\ta.Main", "B\t\tb.Main"}));
    ClickControl(w, cmdRemove);
    // Remove with no item selected only tells the user to choose one.
    AnswerBox("Plugin Wizard", "You must select a plugin to remove from the list.");
    SelectItem(w, lst_Plugin, 0);
    ClickControl(w, cmdRemove);
    Screenshot(w, "plugin-3-remove");
    ClickControl(w, cmdApply);
    EXPECT_EQ(ReadFile(folders.list), "B , b.Main\r\n");
    SelectItem(w, lst_Plugin, 0);
    ClickControl(w, cmdRemove);
    ClickControl(w, cmdApply);
    ClickControl(w, cmdNext);
    ClickControl(w, cmdFinish);
  });
  EXPECT_FALSE(folders.ListThere());
  EXPECT_NE(GetFileAttributesA(folders.data.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(host.Events(), (Items{"RefreshMenu", "WizardComplete"}));
}

// A plugin.dat line without a comma makes the load show an error and close the window, so Show
// still returns S_OK but no window remains, WizardComplete is raised and the file is left
// untouched.
TEST_F(PluginWindow, AListLineWithoutACommaClosesTheWindow) {
  PluginFolders folders;
  WriteFile(folders.list, "A , a.Main\r\nno comma\r\n");
  WizardHost host;
  host.SetPluginPath(folders.data);
  HRESULT shown = E_FAIL;
  {
    // The message comes while the show loads the window: answered from another thread.
    UiScript script([] {
      AnswerBox("Plugin Wizard Error",
                "An error has occurred while trying to access the plugins.dat file.  For further assistance, please "
                "consult the help file.");
    });
    shown = host->PluginWizard_Show();
  }
  EXPECT_EQ(shown, S_OK);
  EXPECT_EQ(WaitForWindow(nullptr, kCaption, 0), nullptr);
  EXPECT_EQ(host.Events(), Items{"WizardComplete"});
  EXPECT_EQ(ReadFile(folders.list), "A , a.Main\r\nno comma\r\n");
}

// Two hosts with separate plugin paths: the wizard shown by b reads b's list and raises events
// only on b, while a's flag and events stay as they were.
TEST_F(PluginWindow, EachHostsWindowWorksThroughItsOwnObject) {
  PluginFolders first, second;
  WriteFile(first.list, "First , one.Main\r\n");
  WriteFile(second.list, "Second , two.Main\r\n");
  WizardHost a, b;
  a.SetPluginPath(first.data);
  b.SetPluginPath(second.data);
  a->put_Pluginlist_changed(VARIANT_TRUE);
  ASSERT_EQ(b->PluginWizard_Show(), S_OK);
  EXPECT_TRUE(a.PluginlistChanged());  // the other host's flag is left alone
  DriveWizard(kCaption, [&](HWND w) {
    ClickControl(w, cmdNext);
    ClickControl(w, cmdRemoveP);
    ClickControl(w, cmdNext);
    EXPECT_EQ(ListItems(w, lst_Plugin), Items{"Second\t\ttwo.Main"});
    ClickControl(w, cmdCancel);
  });
  EXPECT_EQ(b.Events(), Items{"WizardComplete"});
  EXPECT_TRUE(a.Events().empty());
  EXPECT_TRUE(a.PluginlistChanged());
}

}  // namespace
}  // namespace tw::test
