// The two windows' logic against a fake window, fake files and fake system services.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "wizard_window.h"

namespace tw::wizards {
namespace {

// One control's state as the fake keeps it; a control never touched reads as enabled, not grey,
// unchecked and empty.
struct ControlState {
  bool enabled = true;
  bool grey = false;
  bool checked = false;
  std::string text;
};

// Stands in for a window and records every call, so the tests can read back what the logic did.
struct FakeView : WizardView {
  void Enable(int c, bool e) override { controls[c].enabled = e; }
  std::string Text(int c) const override { return controls[c].text; }
  void SetText(int c, const std::string& t) override {
    controls[c].text = t;
    // As with a real edit box, setting text raises the change event, so both Browse and Type reach
    // TextChanged.
    if (owner) owner->TextChanged(c);
  }
  void SetGrey(int c, bool g) override { controls[c].grey = g; }
  void Focus(int c) override { focus = c; }
  bool Checked(int c) const override { return controls[c].checked; }
  void SetChecked(int c, bool on) override { controls[c].checked = on; }
  void AddItem(int, const std::string& t) override { items.push_back(t); }
  void RemoveItem(int, int i) override {
    // Removal also clears the selection, so each further Remove in a test needs selected set
    // again.
    items.erase(items.begin() + i);
    selected = -1;
  }
  int SelectedItem(int) const override { return selected; }
  // Recorded as title, colon, space, text; the tests match on that form, such as a leading
  // "Wizard: ".
  void Message(const std::string& text, const std::string& title) override { messages.push_back(title + ": " + text); }
  // Yields "#" and the id, so the tests see which string-table entry was used without needing the
  // table.
  std::string String(int id) const override { return "#" + std::to_string(id); }

  bool Enabled(int c) const { return controls[c].enabled; }
  // Typing goes through SetText, so it raises TextChanged as the window's own boxes do.
  void Type(int c, const std::string& t) { SetText(c, t); }

  // Mutable because the const readers index the map, and indexing adds a default entry for a
  // control not yet seen.
  mutable std::map<int, ControlState> controls;
  std::vector<std::string> items;
  std::vector<std::string> messages;
  int selected = -1;
  int focus = 0;
  WizardLogic* owner = nullptr;
};

// Holds files and folders in memory, keyed by full path, with switches that make reads, folder
// creation, writes or deletes fail.
struct FakeFiles : DataFiles {
  bool Exists(const std::string& p) override { return files.count(p) > 0; }
  FileOutcome Read(const std::string& p, std::string& bytes) override {
    if (unreadable.count(p)) return {false, 5, "Access is denied."};
    // at() throws for a path that is not there, so a read of a missing file shows up as an
    // exception.
    bytes = files.at(p);
    return {};
  }
  FileOutcome CreateFolder(const std::string& f) override {
    // Each failure carries a code and the system's words; the tests look for those words in the
    // window's messages.
    if (failCreate) return {false, 3, "The system cannot find the path specified."};
    folders.insert(f);
    return {};
  }
  FileOutcome Replace(const std::string& p, const std::string& bytes) override {
    if (failWrite) return {false, 5, "Access is denied."};
    files[p] = bytes;
    return {};
  }
  FileOutcome Delete(const std::string& p) override {
    if (failWrite) return {false, 5, "Access is denied."};
    if (!deleteStays) files.erase(p);  // a file held open elsewhere: reported deleted, still there
    return {};
  }
  void RemoveFolder(const std::string& f) override {
    // The folder is kept while any file lies below it, since a real removal of a non-empty folder
    // fails.
    for (const auto& [path, bytes] : files)
      if (path.rfind(f + "\\", 0) == 0) return;
    folders.erase(f);
  }
  std::map<std::string, std::string> files;
  std::set<std::string> folders;
  std::set<std::string> unreadable;
  bool failCreate = false, failWrite = false, deleteStays = false;
};

// Records registrations and help requests; the open-file dialog answers with whatever `chosen`
// holds.
struct FakeServices : WizardServices {
  void RegisterComponent(const std::string& path) override { registered.push_back(path); }
  std::string GetOpenFile() override { return chosen; }
  void ShowHelp() override { ++help; }
  std::vector<std::string> registered;
  std::string chosen;
  int help = 0;
};

// A panel of fixed size that only remembers whether it is shown.
struct Panel : WizardPanel {
  long Left() const override { return 0; }
  long Top() const override { return 0; }
  long Width() const override { return 10; }
  long Height() const override { return 10; }
  void Move(long, long, long, long) override {}
  void SetVisible(bool v) override { visible = v; }
  bool visible = false;
};

// A button whose state is the fake view's, as a window's button is one control.
struct Button : WizardButton {
  Button(FakeView& v, int id) : view(v), id(id) {}
  void SetEnabled(bool e) override { view.Enable(id, e); }
  FakeView& view;
  int id;
};

// The folders and list files the two windows are loaded with; the file names match the ones the
// logic passes to its ListFile.
const std::string kFolder = "C:\\app\\addin";
const std::string kAddin = kFolder + "\\diacritics_addin.dat";
const std::string kPlugins = "C:\\app\\plugins";
const std::string kPluginDat = kPlugins + "\\plugin.dat";

template <class Logic>
struct Window {
  // view, files and services are declared before logic, so they already exist when the logic is
  // given them. The owner link lets text changes reach the logic.
  explicit Window(int panelCount) : logic(view, files, services) {
    view.owner = &logic;
    // Only the first panelCount panels go to the engine: three for the diacritics wizard and four
    // for the plug-in one.
    for (int i = 0; i < panelCount; ++i) panelPtrs.push_back(&panels[i]);
  }
  NavigationButtons Buttons() { return {&cancel, &finish, &next, &prev}; }
  // Calls Command directly, so a test can press a button the logic has disabled and see what it
  // would do.
  void Click(int control) { logic.Command(control); }
  long Current() { return logic.Engine().CurrentPanelNbr(); }

  FakeView view;
  FakeFiles files;
  FakeServices services;
  Logic logic;
  Panel panels[4];
  std::vector<WizardPanel*> panelPtrs;
  // The navigation buttons write into the view's control state, so Enabled(cmdNext) shows what the
  // engine sets as well as what the logic sets.
  Button cancel{view, cmdCancel}, finish{view, cmdFinish}, next{view, cmdNext}, prev{view, cmdPrev};
};

struct Diacritics : Window<DiacriticsWizard> {
  Diacritics() : Window(3) {}
  std::vector<std::string> Load(const std::string& folder = kFolder) {
    return logic.Load(folder, panelPtrs, Buttons());
  }
  // Sets the code kind both ways, types into both boxes and clicks Add, as a user would.
  void Add(const std::string& code, const std::string& mnemonic, bool hex = false) {
    view.SetChecked(opt_Hex, hex);
    view.SetChecked(opt_Ascii, !hex);
    view.Type(txt_ASCII, code);
    view.Type(txt_Mnem, mnemonic);
    Click(cmdAdd);
  }
};

// Traced: blank lines are dropped, and "1,2,3" splits at its first comma into 1 and 2,3. The
// blanks around each part go, and "stray line" has no comma, so it is skipped and returned. Each
// item shows the code, two tabs and the mnemonic.
TEST(DiacriticsWizard, LoadsTheListAndReportsLinesWithoutAComma) {
  Diacritics w;
  w.files.files[kAddin] = "\r\n   \r\n1,2,3\r\n 65,A \r\nstray line\r\n233 , {eacute}\r\n";
  std::vector<std::string> skipped = w.Load();
  EXPECT_EQ(skipped, std::vector<std::string>{"stray line"});
  EXPECT_EQ(w.view.items, (std::vector<std::string>{"1\t\t2,3", "65\t\tA", "233\t\t{eacute}"}));
  EXPECT_TRUE(w.view.Checked(opt_Ascii));
  EXPECT_FALSE(w.view.Checked(opt_Hex));
  EXPECT_FALSE(w.view.Enabled(cmdApply));
  EXPECT_EQ(w.Current(), 1);
  EXPECT_FALSE(w.logic.Dirty());
}

// A missing file is no failure, but a file that cannot be read throws out of Load.
TEST(DiacriticsWizard, MissingFileIsAnEmptyListAndAnUnreadableOneFailsTheLoad) {
  Diacritics w;
  EXPECT_TRUE(w.Load().empty());
  EXPECT_TRUE(w.view.items.empty());
  Diacritics u;
  u.files.files[kAddin] = "1,a\r\n";
  u.files.unreadable.insert(kAddin);
  EXPECT_THROW(u.Load(), WizardException);
}

// Hex e9 is stored as 233, the decimal-mode text 0xE9 is kept as typed, and two empty boxes are
// accepted as an empty entry.
TEST(DiacriticsWizard, AddChecksTheInputAndKeepsTheRest) {
  Diacritics w;
  w.Load();
  w.Click(cmdNext);
  EXPECT_FALSE(w.view.Enabled(cmdNext));  // arriving from the welcome panel
  w.Add("e9", "{eacute}", true);
  w.Add("0xE9", "x");
  w.Add("", "");
  EXPECT_EQ(w.view.items, (std::vector<std::string>{"233\t\t{eacute}", "0xE9\t\tx", "\t\t"}));
  EXPECT_EQ(w.view.Text(txt_ASCII), "");
  EXPECT_EQ(w.view.Text(txt_Mnem), "");
  EXPECT_EQ(w.view.focus, txt_ASCII);
  EXPECT_TRUE(w.logic.Dirty());
  EXPECT_TRUE(w.view.Enabled(cmdApply));
  EXPECT_FALSE(w.view.Enabled(cmdNext));
  EXPECT_TRUE(w.view.messages.empty());

  // Refused: a comma in the code, a tab or line break, a hexadecimal code above FF.
  for (auto [code, mnemonic, hex] : {std::tuple{"2,3", "x", false}, std::tuple{"1", "a\tb", false},
                                     std::tuple{"100", "x", true}, std::tuple{"1", "a\r\n", false}}) {
    // Each refusal leaves the boxes as typed, adds one message and adds no item.
    w.Add(code, mnemonic, hex);
    EXPECT_EQ(w.view.Text(txt_ASCII), code) << "the boxes keep what was typed";
  }
  EXPECT_EQ(w.view.items.size(), 3u);
  ASSERT_EQ(w.view.messages.size(), 4u);
  for (const std::string& m : w.view.messages) EXPECT_EQ(m.rfind("Wizard: ", 0), 0u) << m;

  w.Click(cmdApply);
  // The file holds one line per entry in list order: the code, space-comma-space, the mnemonic and
  // CRLF, so the empty entry becomes " , ".
  EXPECT_EQ(w.files.files[kAddin], "233 , {eacute}\r\n0xE9 , x\r\n , \r\n");
  EXPECT_FALSE(w.logic.Dirty());
  EXPECT_FALSE(w.view.Enabled(cmdApply));
  EXPECT_TRUE(w.view.Enabled(cmdNext));
}

// Removing every entry and applying deletes the file, and this window then removes its folder too.
TEST(DiacriticsWizard, RemoveNeedsASelectionAndRemovingAllDeletesFileAndFolder) {
  Diacritics w;
  w.files.files[kAddin] = "1 , a\r\n2 , b\r\n";
  w.files.folders.insert(kFolder);
  w.Load();
  // With no selection there is only a message, and the window stays clean.
  w.Click(cmdRemove);
  EXPECT_EQ(w.view.messages, std::vector<std::string>{"Wizard: You must select a diacritic to remove from the list"});
  EXPECT_FALSE(w.logic.Dirty());
  for (int i = 0; i < 2; ++i) {
    // RemoveItem clears the selection, so it is set again before each removal.
    w.view.selected = 0;
    w.Click(cmdRemove);
  }
  EXPECT_TRUE(w.view.items.empty());
  w.Click(cmdApply);
  EXPECT_EQ(w.files.files.count(kAddin), 0u);
  EXPECT_EQ(w.files.folders.count(kFolder), 0u);
  EXPECT_TRUE(w.view.Enabled(cmdNext));
}

TEST(DiacriticsWizard, NextAppliesPendingChangesAndBackKeepsThem) {
  Diacritics w;
  w.Load();
  w.Click(cmdNext);
  w.Add("65", "A");
  // Back leaves panel 2 without writing. The following Next from panel 1 writes the pending entry,
  // creating the folder, and moves on with Next and Apply shut.
  w.Click(cmdPrev);
  EXPECT_EQ(w.Current(), 1);
  EXPECT_EQ(w.files.files.count(kAddin), 0u);  // Back writes nothing
  w.Click(cmdNext);
  EXPECT_EQ(w.Current(), 2);
  EXPECT_EQ(w.files.files[kAddin], "65 , A\r\n");
  EXPECT_EQ(w.files.folders.count(kFolder), 1u);
  EXPECT_FALSE(w.view.Enabled(cmdNext));
  EXPECT_FALSE(w.view.Enabled(cmdApply));
}

// Three cases: a refused write of a new file, a refused write of an existing file, and a folder
// that cannot be made for a new file.
TEST(DiacriticsWizard, FailedWriteKeepsEverythingPendingAndTheStep) {
  for (bool folderFails : {false, true}) {
    for (bool existed : {false, true}) {
      SCOPED_TRACE(std::string(folderFails ? "folder" : "write") + (existed ? ", file existed" : ", new file"));
      if (folderFails && existed) continue;  // the folder is made only for a new file
      Diacritics w;
      if (existed) w.files.files[kAddin] = "1 , a\r\n";
      w.Load();
      w.Click(cmdNext);
      w.Add("2", "b");
      w.files.failCreate = folderFails;
      w.files.failWrite = !folderFails;
      w.Click(cmdApply);
      ASSERT_EQ(w.view.messages.size(), 1u);
      // The message names the list file and carries the system's words for the failure.
      EXPECT_NE(w.view.messages[0].find(kAddin), std::string::npos);
      EXPECT_NE(w.view.messages[0].find(folderFails ? "cannot find the path" : "Access is denied"), std::string::npos);
      EXPECT_EQ(w.view.messages[0].rfind("Wizard: ", 0), 0u);
      EXPECT_TRUE(w.logic.Dirty());
      EXPECT_TRUE(w.view.Enabled(cmdApply));
      EXPECT_FALSE(w.view.Enabled(cmdNext));
      EXPECT_EQ(w.view.items.size(), existed ? 2u : 1u);
      // A Next that applies first stays where it is.
      w.Click(cmdNext);
      EXPECT_EQ(w.Current(), 2);
      EXPECT_EQ(w.view.messages.size(), 2u);
      EXPECT_EQ(w.files.files.count(kAddin), existed ? 1u : 0u);
      // Once the trouble is gone, the same changes are written.
      w.files.failCreate = w.files.failWrite = false;
      w.Click(cmdNext);
      EXPECT_EQ(w.Current(), 3);
      EXPECT_EQ(w.files.files[kAddin], existed ? "1 , a\r\n2 , b\r\n" : "2 , b\r\n");
    }
  }
}

TEST(DiacriticsWizard, FailedDeleteOfTheLastEntryIsShownToo) {
  // A delete the system refuses, and one it reports done while the file stays (another
  // program holds it open): both keep the change pending, and the folder.
  for (bool stays : {false, true}) {
    SCOPED_TRACE(stays ? "reported deleted, still there" : "refused");
    Diacritics w;
    w.files.files[kAddin] = "1 , a\r\n";
    w.files.folders.insert(kFolder);
    w.Load();
    w.view.selected = 0;
    w.Click(cmdRemove);
    (stays ? w.files.deleteStays : w.files.failWrite) = true;
    w.Click(cmdApply);
    ASSERT_EQ(w.view.messages.size(), 1u);
    EXPECT_NE(w.view.messages[0].find("The file " + kAddin + " could not be deleted"), std::string::npos);
    if (stays) {
      EXPECT_NE(w.view.messages[0].find("still there"), std::string::npos);
    }
    EXPECT_TRUE(w.logic.Dirty());
    EXPECT_TRUE(w.view.Enabled(cmdApply));
    EXPECT_EQ(w.files.files.count(kAddin), 1u);
    EXPECT_EQ(w.files.folders.count(kFolder), 1u);
    // Once the file can go, the same Apply takes it.
    w.files.deleteStays = w.files.failWrite = false;
    w.Click(cmdApply);
    EXPECT_EQ(w.files.files.count(kAddin), 0u);
    EXPECT_FALSE(w.logic.Dirty());
  }
}

TEST(DiacriticsWizard, HelpGoesToTheSystem) {
  Diacritics w;
  w.Load();
  w.Click(cmd_help);
  EXPECT_EQ(w.services.help, 1);
}

// Four panels; the tests reach Finish only at the fourth.
struct Plugins : Window<PluginWizard> {
  Plugins() : Window(4) {}
  bool Load() { return logic.Load(kPlugins, panelPtrs, Buttons()); }
  // Welcome, then "Install Plugin" with the dialog answering `file`, then Next to the data.
  void Install(const std::string& file) {
    Click(cmdNext);
    services.chosen = file;
    Click(cmdAddP);
    Click(cmdNext);
  }
};

// A comma-less line fails the load just as an unreadable file does, with the same message: entry
// 139 as title and 138 as text.
TEST(PluginWizard, LoadOfAnUnreadableListSaysSo) {
  for (bool ioFailure : {false, true}) {
    Plugins w;
    w.files.files[kPluginDat] = "Tools , tools.Main\r\nno comma\r\n";
    if (ioFailure) w.files.unreadable.insert(kPluginDat);
    EXPECT_FALSE(w.Load());
    EXPECT_EQ(w.view.messages, std::vector<std::string>{"#139: #138"});
  }
  Plugins ok;
  ok.files.files[kPluginDat] = "Tools , tools.Main\r\n";
  EXPECT_TRUE(ok.Load());
  EXPECT_EQ(ok.view.items, std::vector<std::string>{"Tools\t\ttools.Main"});
}

// A full install: tools.txt beside tools.dll gives the name and component, the same entry added
// twice is kept twice, and registration waits for Apply.
TEST(PluginWizard, InstallReadsTheDescriptorAndRegistersAtApply) {
  Plugins w;
  w.files.files["C:\\p\\tools.dll"] = "MZ";
  w.files.files["C:\\p\\tools.txt"] = "Plugin Name: My Tools\r\nComponent: tools.Main\r\n";
  w.Load();
  w.Click(cmdNext);
  EXPECT_FALSE(w.view.Enabled(txt_FileName));
  EXPECT_TRUE(w.view.controls[txt_FileName].grey);
  EXPECT_FALSE(w.view.Enabled(cmdNext));
  // A blank answer from the dialog leaves the path box empty and Next shut.
  w.services.chosen = "   ";  // a cancelled dialog changes nothing
  w.Click(cmdAddP);
  EXPECT_TRUE(w.view.Enabled(txt_FileName));
  EXPECT_FALSE(w.view.controls[txt_FileName].grey);
  EXPECT_FALSE(w.view.Enabled(cmdNext));
  w.services.chosen = "C:\\p\\tools.dll";
  // The path set by Browse raises TextChanged, which opens Next.
  w.Click(cmdGetFile);
  EXPECT_EQ(w.view.Text(txt_FileName), "C:\\p\\tools.dll");
  EXPECT_TRUE(w.view.Enabled(cmdNext));
  w.Click(cmdNext);
  EXPECT_EQ(w.Current(), 3);
  EXPECT_EQ(w.view.Text(txt_PName), "My Tools");
  EXPECT_EQ(w.view.Text(txt_Component), "tools.Main");
  EXPECT_FALSE(w.view.Enabled(cmdRemove));
  EXPECT_FALSE(w.view.Enabled(cmdApply));
  w.Click(cmdAdd);
  w.Click(cmdAdd);  // twice is twice
  EXPECT_EQ(w.view.Text(txt_PName), "My Tools");
  EXPECT_FALSE(w.view.Enabled(cmdNext));
  EXPECT_TRUE(w.services.registered.empty());
  w.Click(cmdApply);
  EXPECT_EQ(w.services.registered, std::vector<std::string>{"C:\\p\\tools.dll"});
  // Both added entries are written, one line each, in the same form as the diacritics list.
  EXPECT_EQ(w.files.files[kPluginDat], "My Tools , tools.Main\r\nMy Tools , tools.Main\r\n");
  EXPECT_TRUE(w.view.Enabled(cmdNext));
  w.Click(cmdNext);
  EXPECT_EQ(w.Current(), 4);
  EXPECT_TRUE(w.view.Enabled(cmdFinish));
}

// Scripts take their base name and their own path without reading report.txt. A file with no
// descriptor gets an empty name and its path as component.
TEST(PluginWizard, ScriptsAndFilesWithoutDescriptor) {
  struct Case {
    const char* file;
    const char* name;
    const char* component;
  };
  const Case cases[] = {
      {"C:\\p\\report.vbs", "report", "C:\\p\\report.vbs"},
      {"C:\\p\\report.js", "report", "C:\\p\\report.js"},
      {"C:\\p\\bare.dll", "", "C:\\p\\bare.dll"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Plugins w;
    w.files.files[c.file] = "x";
    w.files.files["C:\\p\\report.txt"] = "plugin name: not read\r\n";
    w.Load();
    w.Install(c.file);
    EXPECT_EQ(w.view.Text(txt_PName), c.name);
    EXPECT_EQ(w.view.Text(txt_Component), c.component);
  }
}

// A blank name passes the empty check, so the empty component is refused next. All three messages
// carry title 135, and the focus ends on the component box.
TEST(PluginWizard, AddAndRemoveSayWhatIsMissing) {
  Plugins w;
  w.Load();
  w.Click(cmdAdd);
  w.view.Type(txt_PName, " ");
  w.Click(cmdAdd);
  w.Click(cmdRemove);
  EXPECT_EQ(w.view.messages, (std::vector<std::string>{"#135: #134", "#135: #136", "#135: #137"}));
  EXPECT_EQ(w.view.focus, txt_Component);
  EXPECT_TRUE(w.view.items.empty());
  EXPECT_FALSE(w.logic.Dirty());
}

// Refused cases focus the refused box and leave the list clean. Accepted ones are written and read
// back, with the name coming back trimmed and a comma in the component kept.
TEST(PluginWizard, AddRefusesWhatWouldNotComeBackFromTheFile) {
  struct Case {
    const char* name;
    const char* component;
    int focus;  // 0: accepted
  };
  const Case cases[] = {
      {"Tools, Extra", "comp", txt_PName},
      {"Tools\tExtra", "comp", txt_PName},
      {"Tools\r\nExtra", "comp", txt_PName},
      {"Tools\n", "comp", txt_PName},
      {",", "comp", txt_PName},
      {"Tools", "a\tb", txt_Component},
      {"Tools", "a\rb", txt_Component},
      {"Tools", "a\nb", txt_Component},
      {"Tools", "a, b", 0},  // the component is the rest of the line
      {" Tools ", "C:\\p\\t.dll", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.component);
    Plugins w;
    w.Load();
    w.view.Type(txt_PName, c.name);
    w.view.Type(txt_Component, c.component);
    w.Click(cmdAdd);
    if (c.focus) {
      ASSERT_EQ(w.view.messages.size(), 1u);
      EXPECT_EQ(w.view.messages[0].rfind("#135: The ", 0), 0u) << w.view.messages[0];
      EXPECT_EQ(w.view.focus, c.focus);
      EXPECT_TRUE(w.view.items.empty());
      EXPECT_FALSE(w.logic.Dirty());
    } else {
      EXPECT_TRUE(w.view.messages.empty());
      w.Click(cmdApply);
      // What was written reads back as what was added.
      AddinFile back = ReadAddinList(w.files.files[kPluginDat]);
      ASSERT_EQ(back.entries.size(), 1u);
      EXPECT_EQ(back.entries[0], (AddinEntry{std::string(TrimBlanks(c.name)), c.component}));
    }
  }
}

// The message is the file-access number, two spaces and the reason. The panel still advances,
// since a descriptor that cannot be read does not cancel Next.
TEST(PluginWizard, UnreadableDescriptorSaysNumberAndDescription) {
  Plugins w;
  w.files.files["C:\\p\\tools.dll"] = "x";
  w.files.files["C:\\p\\tools.txt"] = "component: c\r\n";
  w.files.unreadable.insert("C:\\p\\tools.txt");
  w.Load();
  w.Install("C:\\p\\tools.dll");
  EXPECT_EQ(w.view.messages, std::vector<std::string>{"Wizard: 75:  Access is denied."});
  EXPECT_EQ(w.view.Text(txt_Component), "");  // the path is not put in its place
  EXPECT_EQ(w.Current(), 3);
}

// In remove mode, the list panel offers only Remove. Removing the last entry deletes plugin.dat,
// but unlike the diacritics folder, the plug-ins folder stays.
TEST(PluginWizard, RemoveModeEmptiesTheListAndKeepsTheFolder) {
  Plugins w;
  w.files.files[kPluginDat] = "A , a\r\n";
  w.files.folders.insert(kPlugins);
  w.Load();
  w.Click(cmdNext);
  w.Click(cmdRemoveP);
  EXPECT_TRUE(w.logic.RemoveMode());
  EXPECT_TRUE(w.view.Enabled(cmdNext));
  EXPECT_FALSE(w.view.Enabled(cmdAddP));
  EXPECT_FALSE(w.view.Enabled(cmdGetFile));
  w.Click(cmdNext);
  // Arriving in remove mode shuts Add, Apply, Next and both boxes.
  for (int c : {cmdAdd, cmdApply, cmdNext, txt_PName, txt_Component}) EXPECT_FALSE(w.view.Enabled(c)) << c;
  EXPECT_TRUE(w.view.controls[txt_PName].grey);
  w.view.selected = 0;
  w.Click(cmdRemove);
  w.Click(cmdApply);
  EXPECT_EQ(w.files.files.count(kPluginDat), 0u);
  EXPECT_EQ(w.files.folders.count(kPlugins), 1u);
  EXPECT_TRUE(w.services.registered.empty());  // an empty list registers nothing
}

// A blank path box in remove mode and a file removed after the install both skip registration,
// while the list is still written.
TEST(PluginWizard, RegistrationOnlyOfAFileThatIsThere) {
  // Remove mode with entries left, and an install whose file has gone meanwhile.
  Plugins w;
  w.files.files[kPluginDat] = "A , a\r\nB , b\r\n";
  w.Load();
  w.Click(cmdNext);
  w.Click(cmdRemoveP);
  w.Click(cmdNext);
  w.view.selected = 1;
  w.Click(cmdRemove);
  w.Click(cmdApply);
  EXPECT_EQ(w.files.files[kPluginDat], "A , a\r\n");
  EXPECT_TRUE(w.services.registered.empty());

  Plugins gone;
  gone.files.files["C:\\p\\t.dll"] = "x";
  gone.Load();
  gone.Install("C:\\p\\t.dll");
  gone.files.files.erase("C:\\p\\t.dll");
  gone.view.Type(txt_PName, "T");
  gone.Click(cmdAdd);
  gone.Click(cmdApply);
  EXPECT_TRUE(gone.services.registered.empty());
  EXPECT_EQ(gone.files.files[kPluginDat], "T , C:\\p\\t.dll\r\n");
}

}  // namespace
}  // namespace tw::wizards
