// The diacritics wizard as a person uses it, shown by a host on this thread and driven
// with clicks, keys and typed text while the test's message loop runs.
#include "wizard_test_host.h"

namespace tw::test {
namespace {

using DiacriticsWindow = WizardTest;
using Items = std::vector<std::string>;
// Every test finds the wizard by this exact title, and CountWizards matches whole titles against
// it.
constexpr const char* kCaption = "Diacritics Wizard";

// A scratch directory holding an addin subfolder, with the data file optionally written into it.
// The members must stay in this order, because folder is initialised from dir and file from
// folder, in declaration order.
struct AddinFolder {
  ScratchDir dir;
  std::string folder = dir.File("addin");
  std::string file = folder + "\\diacritics_addin.dat";
  // Without content the folder is left empty, so a test can check whether the wizard ever created
  // the file.
  explicit AddinFolder(const char* content = nullptr) {
    CreateDirectoryA(folder.c_str(), nullptr);
    if (content) WriteFile(file, content);
  }
  // The file exists if the system returns any attributes for its path.
  bool FileThere() const { return GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES; }
};

// Chooses the radio button before typing, because it decides how the code is read. For example,
// "e9" with hex set appears in the list as 233, while "0xE9" with ASCII set is kept exactly as
// typed.
void AddDiacritic(HWND w, const std::string& code, const std::string& mnemonic, bool hex = false) {
  ClickControl(w, hex ? opt_Hex : opt_Ascii);
  TypeInto(w, txt_ASCII, code);
  TypeInto(w, txt_Mnem, mnemonic);
  ClickControl(w, cmdAdd);
}

// Walks all three panels, checking which buttons are enabled on each, what loading showed and what
// Apply wrote.
TEST_F(DiacriticsWindow, EditsTheFileThroughItsPanels) {
  AddinFolder addin("\r\n   \r\n1,2,3\r\n 65,A \r\n");
  WizardHost host;
  host.SetAddinPath(addin.folder);
  ASSERT_EQ(host->DiacriticsWizard_Show(), S_OK);
  DriveWizard(kCaption, [&](HWND w) {
    EXPECT_EQ(CurrentPanel(w), 1);
    EXPECT_TRUE(Enabled(w, cmdNext));
    EXPECT_TRUE(Enabled(w, cmdCancel));
    EXPECT_FALSE(Enabled(w, cmdPrev));
    EXPECT_FALSE(Enabled(w, cmdFinish));
    EXPECT_EQ(WindowText(FindChild(w, cmdPrev)), "<= Previous");
    EXPECT_EQ(WindowText(FindChild(w, lblWelcome)), "Diacritics Import Wizard");
    Screenshot(w, "diacritics-1-welcome");

    ClickControl(w, cmdNext);
    EXPECT_EQ(CurrentPanel(w), 2);
    EXPECT_FALSE(Enabled(w, cmdNext));
    EXPECT_FALSE(Enabled(w, cmdApply));
    EXPECT_TRUE(Enabled(w, cmdPrev));
    EXPECT_EQ(ListItems(w, lst_diacritics), (Items{"1\t\t2,3", "65\t\tA"}));
    EXPECT_EQ(WindowText(FindChild(w, opt_Hex)), "Hexidecimal");
    AddDiacritic(w, "e9", "{eacute}", true);
    AddDiacritic(w, "0xE9", "x");
    EXPECT_EQ(ListItems(w, lst_diacritics), (Items{"1\t\t2,3", "65\t\tA", "233\t\t{eacute}", "0xE9\t\tx"}));
    // Add clears the code box after it puts the item in the list.
    EXPECT_EQ(WindowText(FindChild(w, txt_ASCII)), "");
    EXPECT_TRUE(Enabled(w, cmdApply));
    EXPECT_FALSE(Enabled(w, cmdNext));
    Screenshot(w, "diacritics-2-editing");

    ClickControl(w, cmdApply);
    EXPECT_FALSE(Enabled(w, cmdApply));
    EXPECT_TRUE(Enabled(w, cmdNext));
    // Apply writes one "code , mnemonic" line per list item, in list order. The blank lines of the
    // original are gone.
    EXPECT_EQ(ReadFile(addin.file), "1 , 2,3\r\n65 , A\r\n233 , {eacute}\r\n0xE9 , x\r\n");
    ClickControl(w, cmdNext);
    EXPECT_EQ(CurrentPanel(w), 3);
    EXPECT_TRUE(Enabled(w, cmdFinish));
    EXPECT_FALSE(Enabled(w, cmdNext));
    Screenshot(w, "diacritics-3-closing");
    ClickControl(w, cmdFinish);
  });
  // After Finish no window has the caption, and the host saw exactly one WizardComplete.
  EXPECT_EQ(WaitForWindow(nullptr, kCaption, 0), nullptr);
  EXPECT_EQ(host.Events(), Items{"WizardComplete"});
}

// Removing with nothing selected only shows a message. Removing every item and applying deletes
// both the file and its now-empty folder.
TEST_F(DiacriticsWindow, RemovingEverythingDeletesTheFileAndItsEmptyFolder) {
  AddinFolder addin("1 , a\r\n2 , b\r\n");
  WizardHost host;
  host.SetAddinPath(addin.folder);
  ASSERT_EQ(host->DiacriticsWizard_Show(), S_OK);
  DriveWizard(kCaption, [&](HWND w) {
    ClickControl(w, cmdNext);
    ClickControl(w, cmdRemove);
    AnswerBox("Wizard", "You must select a diacritic to remove from the list");
    EXPECT_FALSE(Enabled(w, cmdApply));
    // Index 1 is removed before index 0, so the second selection still points at an item that
    // exists.
    SelectItem(w, lst_diacritics, 1);
    ClickControl(w, cmdRemove);
    SelectItem(w, lst_diacritics, 0);
    ClickControl(w, cmdRemove);
    EXPECT_TRUE(ListItems(w, lst_diacritics).empty());
    ClickControl(w, cmdApply);
    EXPECT_FALSE(addin.FileThere());
    EXPECT_EQ(GetFileAttributesA(addin.folder.c_str()), INVALID_FILE_ATTRIBUTES);
    ClickControl(w, cmdCancel);
  });
}

// Prev does not write pending changes, Next from the welcome panel does, and Cancel discards
// whatever was added after the last write.
TEST_F(DiacriticsWindow, NextAppliesPendingChangesAndCancelDropsThem) {
  AddinFolder addin;
  WizardHost host;
  host.SetAddinPath(addin.folder);
  ASSERT_EQ(host->DiacriticsWizard_Show(), S_OK);
  DriveWizard(kCaption, [&](HWND w) {
    ClickControl(w, cmdNext);
    AddDiacritic(w, "65", "A");
    ClickControl(w, cmdPrev);
    EXPECT_EQ(CurrentPanel(w), 1);
    EXPECT_FALSE(addin.FileThere());  // going back writes nothing
    ClickControl(w, cmdNext);
    EXPECT_EQ(CurrentPanel(w), 2);
    EXPECT_EQ(ReadFile(addin.file), "65 , A\r\n");
    AddDiacritic(w, "66", "B");
    ClickControl(w, cmdCancel);
  });
  EXPECT_EQ(ReadFile(addin.file), "65 , A\r\n");
  EXPECT_EQ(host.Events(), Items{"WizardComplete"});
}

// Drives the wizard with keys alone, then closes a second run with the window's close box.
TEST_F(DiacriticsWindow, KeyboardAndTheCloseBox) {
  AddinFolder addin;
  WizardHost host;
  host.SetAddinPath(addin.folder);
  ASSERT_EQ(host->DiacriticsWizard_Show(), S_OK);
  DriveWizard(kCaption, [&](HWND w) {
    PressKey(VK_RETURN);  // Next has the focus when the window opens
    EXPECT_TRUE(WaitUntil([&] { return CurrentPanel(w) == 2; }));
    // Tab from the code box goes to the option buttons.
    ClickControl(w, txt_ASCII);
    PressKey(VK_TAB);
    Settle(w);
  });
  // Focus is asked where it lives, on the window's thread.
  HWND w = WaitForWindow(nullptr, kCaption, 0);
  ASSERT_NE(w, nullptr);
  PumpUntil([] { return GetDlgCtrlID(GetFocus()) == opt_Hex || GetDlgCtrlID(GetFocus()) == opt_Ascii; });
  int focus = GetDlgCtrlID(GetFocus());
  ASSERT_TRUE(focus == opt_Hex || focus == opt_Ascii) << focus;
  DriveModeless([&] {
    Activate(w);
    // The arrows move between the option buttons and choose as they go.
    if (focus == opt_Hex) PressKey(VK_DOWN);
    PressKey(VK_UP);
    EXPECT_TRUE(WaitUntil([&] { return SendMessageA(FindChild(w, opt_Hex), BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    PressKey(VK_TAB);
    TypeText(L"{x}");
    // Two Shift+Tabs go from the mnemonic box back through the option group to the code box, where
    // "ff" is typed.
    PressKey(VK_TAB, false, true);  // Shift+Tab back to the options
    PressKey(VK_TAB, false, true);  // and to the code box
    TypeText(L"ff");
    Settle(w);
  });
  EXPECT_EQ(SendMessageA(FindChild(w, opt_Hex), BM_GETCHECK, 0, 0), BST_CHECKED);
  // Typed keys may still be on their way.
  PumpUntil([&] { return WindowText(FindChild(w, txt_ASCII)) == "ff"; });
  EXPECT_EQ(WindowText(FindChild(w, txt_Mnem)), "{x}");
  EXPECT_EQ(WindowText(FindChild(w, txt_ASCII)), "ff");
  DriveModeless([&] {
    Activate(w);
    // Tab to the Add button and press it with Enter.
    ClickControl(w, txt_Mnem);
    PressKey(VK_TAB);
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return !ListItems(w, lst_diacritics).empty(); }));
    // With hex checked, "ff" is listed as 255.
    EXPECT_EQ(ListItems(w, lst_diacritics), Items{"255\t\t{x}"});
    PressKey(VK_ESCAPE);  // Escape is Cancel
    Settle(w);
  });
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(w); }));
  // Nothing was applied before Escape, so no file was created.
  EXPECT_FALSE(addin.FileThere());
  EXPECT_EQ(host.Events(), Items{"WizardComplete"});

  // The close box ends the run the same way.
  WizardHost second;
  second.SetAddinPath(addin.folder);
  ASSERT_EQ(second->DiacriticsWizard_Show(), S_OK);
  HWND again = WaitForWindow(nullptr, kCaption, 0);
  ASSERT_NE(again, nullptr);
  // The close message is posted, so it is handled by the pump below and not inside this call.
  PostMessageA(again, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(again); }));
  EXPECT_EQ(second.Events(), Items{"WizardComplete"});
}

// Enumeration callback that counts this thread's top-level windows whose title is exactly
// kCaption. It returns TRUE so that every window is visited.
BOOL CALLBACK CountWizards(HWND w, LPARAM count) {
  char title[64];
  GetWindowTextA(w, title, sizeof title);
  if (lstrcmpA(title, kCaption) == 0) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

TEST_F(DiacriticsWindow, ShownTwiceIsOneWindowNotLoadedAgain) {
  AddinFolder addin("1 , a\r\n");
  WizardHost host;
  host.SetAddinPath(addin.folder);
  ASSERT_EQ(host->DiacriticsWizard_Show(), S_OK);
  HWND first = WaitForWindow(nullptr, kCaption, 0);
  ASSERT_NE(first, nullptr);
  DriveModeless([&] {
    Activate(first);
    ClickControl(first, cmdNext);
    AddDiacritic(first, "2", "b");
  });
  WriteFile(addin.file, "9 , changed meanwhile\r\n");
  ASSERT_EQ(host->DiacriticsWizard_Show(), S_OK);
  EXPECT_EQ(WaitForWindow(nullptr, kCaption, 0), first);
  EXPECT_EQ(CurrentPanel(first), 2);
  EXPECT_EQ(ListItems(first, lst_diacritics), (Items{"1\t\ta", "2\t\tb"}));
  int windows = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountWizards, reinterpret_cast<LPARAM>(&windows));
  EXPECT_EQ(windows, 1);
  // The window was never closed, so no WizardComplete has been raised.
  EXPECT_TRUE(host.Events().empty());
}

// Quit raises WizardComplete at once but leaves the window open. Closing it later raises a second
// one, and after Quit, Show returns an error HRESULT instead of S_OK.
TEST_F(DiacriticsWindow, QuitWhileOpenThenClosingRaisesTheEventsAgain) {
  AddinFolder addin;
  WizardHost host;
  host.SetAddinPath(addin.folder);
  ASSERT_EQ(host->DiacriticsWizard_Show(), S_OK);
  HWND w = WaitForWindow(nullptr, kCaption, 0);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(host->Quit(), S_OK);
  EXPECT_EQ(host.Events(), Items{"WizardComplete"});
  EXPECT_TRUE(IsWindow(w));
  DriveModeless([&] {
    Activate(w);
    ClickControl(w, cmdCancel);
  });
  EXPECT_EQ(host.Events(), (Items{"WizardComplete", "WizardComplete"}));
  EXPECT_EQ(host->DiacriticsWizard_Show(), static_cast<HRESULT>(0x800A01AD));
}

// The line without a comma is reported once, in a message that also names the data file. It is
// left out of the list, and so disappears when the next Apply rewrites the file.
TEST_F(DiacriticsWindow, LinesWithoutACommaAreLeftOutAndSaidOnce) {
  AddinFolder addin("1 , a\r\nstray line\r\n2 , b\r\n");
  WizardHost host;
  host.SetAddinPath(addin.folder);
  ASSERT_EQ(host->DiacriticsWizard_Show(), S_OK);
  DriveModeless([&] {
    std::string said = AnswerBox("Wizard", "stray line");
    EXPECT_NE(said.find("diacritics_addin.dat"), std::string::npos) << said;
    HWND w = WaitForWizard(kCaption);
    ASSERT_NE(w, nullptr);
    ClickControl(w, cmdNext);
    EXPECT_EQ(ListItems(w, lst_diacritics), (Items{"1\t\ta", "2\t\tb"}));
    AddDiacritic(w, "3", "c");
    ClickControl(w, cmdApply);
    ClickControl(w, cmdCancel);
  });
  EXPECT_EQ(ReadFile(addin.file), "1 , a\r\n2 , b\r\n3 , c\r\n");
}

// Each rejected entry raises a message, and nothing reaches the list. For example, "2,33" would
// reload split at its first comma as code "2", and hex "100" is 256, above FF.
TEST_F(DiacriticsWindow, InputThatWouldChangeInTheFileIsRefused) {
  AddinFolder addin;
  WizardHost host;
  host.SetAddinPath(addin.folder);
  ASSERT_EQ(host->DiacriticsWizard_Show(), S_OK);
  DriveWizard(kCaption, [&](HWND w) {
    ClickControl(w, cmdNext);
    struct Case {
      const char* code;
      bool hex;
      const char* said;
    };
    for (const Case& c : {Case{"2,33", false, "comma"}, Case{"100", true, "between 0 and FF"}}) {
      ClickControl(w, c.hex ? opt_Hex : opt_Ascii);
      TypeInto(w, txt_ASCII, c.code);
      TypeInto(w, txt_Mnem, "x");
      ClickControl(w, cmdAdd);
      AnswerBox("Wizard", c.said);
    }
    // A tab pasted into the mnemonic box.
    ClickControl(w, opt_Ascii);
    TypeInto(w, txt_ASCII, "65");
    // The text is set directly, because a typed Tab would move focus instead of entering the box.
    SendMessageA(FindChild(w, txt_Mnem), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("a\tb"));
    ClickControl(w, cmdAdd);
    AnswerBox("Wizard", "tab");
    EXPECT_TRUE(ListItems(w, lst_diacritics).empty());
    EXPECT_FALSE(Enabled(w, cmdApply));
    ClickControl(w, cmdCancel);
  });
}

// When a write fails, the message names the file, Apply stays enabled, Next stays disabled, and
// the added item remains pending.
TEST_F(DiacriticsWindow, FailedWriteIsShownAndKeepsTheChangesPending) {
  // A folder that cannot be made (its parent is missing), and a file that cannot be
  // replaced (read-only).
  for (bool readOnlyFile : {false, true}) {
    SCOPED_TRACE(readOnlyFile ? "read-only file" : "folder that cannot be made");
    AddinFolder addin(readOnlyFile ? "1 , a\r\n" : nullptr);
    // The addin folder is placed under a parent that does not exist, so it cannot be created.
    std::string folder = readOnlyFile ? addin.folder : addin.dir.File("missing\\addin");
    std::string file = folder + "\\diacritics_addin.dat";
    if (readOnlyFile) SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY);
    WizardHost host;
    host.SetAddinPath(folder);
    ASSERT_EQ(host->DiacriticsWizard_Show(), S_OK);
    DriveWizard(kCaption, [&](HWND w) {
      ClickControl(w, cmdNext);
      AddDiacritic(w, "2", "b");
      ClickControl(w, cmdApply);
      AnswerBox("Wizard", file);
      Settle(w);
      EXPECT_TRUE(Enabled(w, cmdApply));
      EXPECT_FALSE(Enabled(w, cmdNext));
      // The read-only run has the loaded "1 , a" plus the added item, giving 2. The missing-folder
      // run has only the added item, giving 1.
      EXPECT_EQ(ListItems(w, lst_diacritics).size(), readOnlyFile ? 2u : 1u);
      if (!readOnlyFile) Screenshot(w, "diacritics-write-failed");
      // Back, then a Next that applies first: it fails again and stays on the welcome panel.
      ClickControl(w, cmdPrev);
      ClickControl(w, cmdNext);
      AnswerBox("Wizard", file);
      Settle(w);
      EXPECT_EQ(CurrentPanel(w), 1);
      ClickControl(w, cmdCancel);
    });
    // The file's content is unchanged by either failure.
    EXPECT_EQ(ReadFile(file), readOnlyFile ? "1 , a\r\n" : "");
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// Each window uses its own host's folder and raises events only on that host.
TEST_F(DiacriticsWindow, EachHostsWindowWorksThroughItsOwnObject) {
  // Two hosts at once: the second host's window reads the second host's folder and ends
  // only the second host's run, whichever object the running object table would return.
  AddinFolder first("1 , first\r\n"), second("2 , second\r\n");
  WizardHost a, b;
  a.SetAddinPath(first.folder);
  b.SetAddinPath(second.folder);
  ASSERT_EQ(b->DiacriticsWizard_Show(), S_OK);
  DriveWizard(kCaption, [&](HWND w) {
    ClickControl(w, cmdNext);
    EXPECT_EQ(ListItems(w, lst_diacritics), Items{"2\t\tsecond"});
    ClickControl(w, cmdCancel);
  });
  EXPECT_EQ(b.Events(), Items{"WizardComplete"});
  EXPECT_TRUE(a.Events().empty());
  // The first host's object is still there for its own run.
  ASSERT_EQ(a->DiacriticsWizard_Show(), S_OK);
  DriveWizard(kCaption, [&](HWND w) {
    ClickControl(w, cmdNext);
    EXPECT_EQ(ListItems(w, lst_diacritics), Items{"1\t\tfirst"});
    ClickControl(w, cmdCancel);
  });
  EXPECT_EQ(a.Events(), Items{"WizardComplete"});
}

}  // namespace
}  // namespace tw::test
