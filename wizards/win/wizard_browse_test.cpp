// The plug-in wizard's browse button through the dialog library's real twDialog.dll, bound
// by name from the host's folder, as the host installs it.
#include "wizard_test_host.h"

namespace tw::test {
namespace {

using WizardSystem = WizardTest;

TEST_F(WizardSystem, BrowseThroughTheDialogLibrary) {
  // The real twDialog.dll beside the host: the open dialog starts in the wizards
  // library's folder and its choice fills the path box.
  HMODULE dialogs = LoadLibraryA("twDialog.dll");
  ASSERT_NE(dialogs, nullptr) << "twDialog.dll is not beside the host";
  FreeLibrary(dialogs);
  ScratchDir dir;
  CreateDirectoryA(dir.File("plugins").c_str(), nullptr);
  WizardHost host;
  host.SetPluginPath(dir.File("plugins"));
  ASSERT_EQ(host->PluginWizard_Show(), S_OK);
  DriveWizard("Plugin Wizard", [&](HWND w) {
    ClickControl(w, cmdNext);
    // Cancelled: nothing changes.
    ClickControl(w, cmdAddP);
    HWND open = WaitForWindow("#32770", "Open File");
    ASSERT_NE(open, nullptr);
    Screenshot(open, "plugin-open-dialog");
    PostMessageA(open, WM_COMMAND, IDCANCEL, 0);
    for (int i = 0; i < 200 && IsWindow(open); ++i) Sleep(20);
    Settle(w);
    EXPECT_EQ(WindowText(FindChild(w, txt_FileName)), "");
    EXPECT_FALSE(Enabled(w, cmdNext));
    // Chosen: the library's own file, picked by name in its folder (the start folder).
    ClickControl(w, cmdGetFile);
    open = WaitForWindow("#32770", "Open File");
    ASSERT_NE(open, nullptr);
    Activate(open);
    TypeIntoFocus(open, "Wizard.dll");
    PressKey(VK_RETURN);
    for (int i = 0; i < 200 && IsWindow(open); ++i) Sleep(20);
    Settle(w);
    EXPECT_EQ(WindowText(FindChild(w, txt_FileName)), ProgramFolder() + "Wizard.dll");
    EXPECT_TRUE(Enabled(w, cmdNext));
    ClickControl(w, cmdCancel);
  });
}

}  // namespace
}  // namespace tw::test
