/*
 * Turns the clicks and text changes of the diacritics and plug-in wizard windows into changes of a
 * WizardView, a ListFile and the system services, so the same logic runs on screen and against
 * fakes. Load must run first, because it starts the engine on the window's panels and buttons and
 * builds the list. Add and Remove change only the list and call Changed, which marks the window
 * dirty and swaps Next for Apply. A successful Apply, or a Next that finds the window dirty,
 * writes the list and swaps back. BeforeNext runs as a panel is left, sets up the next panel's
 * controls and can keep the step.
 */
#include "wizard_window.h"

#include "diacritic_code.h"
#include "plugin_descriptor.h"

namespace tw::wizards {

// The buttons are kept so Navigate can click them; until this runs, buttons_ holds null pointers.
// StartWizard comes after every panel and button is set, and the tests see panel 1 current once it
// returns.
void WizardLogic::StartEngine(std::span<WizardPanel* const> panels, const NavigationButtons& buttons) {
  buttons_ = buttons;
  for (WizardPanel* panel : panels) engine_.AddPanel(panel);
  engine_.SetCancelButton(buttons.cancel);
  engine_.SetFinishButton(buttons.finish);
  engine_.SetNextButton(buttons.next);
  engine_.SetPrevButton(buttons.prev);
  engine_.SetFinishEnabledOnAllPanels(false);
  engine_.StartWizard();
}

// Next goes through the engine, so it reaches BeforeNext, which may cancel it. Other controls
// return false and fall through to Command's own switch.
bool WizardLogic::Navigate(int control) {
  if (control == cmdNext)
    engine_.Click(buttons_.next);
  else if (control == cmdPrev)
    engine_.Click(buttons_.prev);
  else
    return false;
  return true;
}

// A failed write resets nothing, so the window stays dirty with Apply open and Next shut.
// beforeWrite is empty for the diacritics window and is Register for the plug-in one.
bool WizardLogic::Apply(const std::function<void()>& beforeWrite) {
  if (!list_->Apply(beforeWrite)) return false;
  m_bDirty = false;
  view_.Enable(cmdApply, false);
  view_.Enable(cmdNext, true);
  return true;
}

void WizardLogic::Changed() {
  m_bDirty = true;
  view_.Enable(cmdApply, true);
  view_.Enable(cmdNext, false);
}

// The diacritics wizard.

std::vector<std::string> DiacriticsWizard::Load(const std::string& dataPath, std::span<WizardPanel* const> panels,
                                                const NavigationButtons& buttons) {
  StartEngine(panels, buttons);
  view_.SetChecked(opt_Ascii, true);
  view_.SetChecked(opt_Hex, false);
  view_.Enable(cmdApply, false);
  // Load throws WizardException on an unreadable file and returns the comma-less lines it skipped;
  // both pass on to the caller.
  list_.emplace(view_, files_, lst_diacritics, dataPath, "diacritics_addin.dat", true);
  return list_->Load();
}

void DiacriticsWizard::Command(int control) {
  if (Navigate(control)) return;
  switch (control) {
    case cmdAdd: Add(); break;
    case cmdRemove: Remove(); break;
    case cmdApply: Apply(); break;
    case cmd_help: services_.ShowHelp(); break;
    default: break;
  }
}

void DiacriticsWizard::Add() {
  const std::string mnemonic = view_.Text(txt_Mnem);
  // CheckDiacritic gives either the stored code (hex e9 becomes 233 in the tests) or a refusal
  // text. A refusal keeps both boxes as typed.
  DiacriticInput input = CheckDiacritic(view_.Text(txt_ASCII), mnemonic, view_.Checked(opt_Hex));
  if (!input.accepted) {
    view_.Message(input.refusal, "Wizard");
    view_.Focus(txt_ASCII);
    return;
  }
  list_->Append(AddinEntry{input.code, mnemonic});
  view_.SetText(txt_ASCII, "");
  view_.SetText(txt_Mnem, "");
  view_.Focus(txt_ASCII);
  Changed();
}

void DiacriticsWizard::Remove() {
  if (!list_->RemoveSelected()) {
    view_.Message("You must select a diacritic to remove from the list", "Wizard");
    return;
  }
  Changed();
}

void DiacriticsWizard::BeforeNext(long& currentPanelNbr, bool& cancel) {
  // Pending changes are written on the way forward; when that fails the step stays.
  if (m_bDirty && !Apply()) {
    cancel = true;
    return;
  }
  // currentPanelNbr is the panel being left; leaving the welcome panel shuts Next until the edits
  // are applied.
  if (currentPanelNbr == 1) view_.Enable(cmdNext, false);
}

// The plug-in wizard.

bool PluginWizard::Load(const std::string& dataPath, std::span<WizardPanel* const> panels,
                        const NavigationButtons& buttons) {
  StartEngine(panels, buttons);
  list_.emplace(view_, files_, lst_Plugin, dataPath, "plugin.dat", false);
  bool readable = true;
  try {
    // A comma-less line makes the list count as unreadable, just as a read failure does.
    readable = list_->Load().empty();
  } catch (const WizardException& e) {
    NoteCaughtFailure("the plug-in wizard's list", static_cast<int>(e.Error().number));
    readable = false;
  }
  if (!readable) view_.Message(view_.String(138), view_.String(139));
  return readable;
}

void PluginWizard::Command(int control) {
  if (Navigate(control)) return;
  switch (control) {
    case cmdAddP:
      view_.Enable(lb_PPath, true);
      view_.Enable(txt_FileName, true);
      view_.SetGrey(txt_FileName, false);
      view_.Enable(cmdGetFile, true);
      Browse();
      break;
    case cmdGetFile: Browse(); break;
    case cmdRemoveP:
      // Remove mode lasts for the rest of the window and lets Next on without a file; BeforeNext
      // then sets up panel 2 for removal.
      removeMode_ = true;
      view_.Enable(cmdNext, true);
      view_.Enable(cmdAddP, false);
      view_.Enable(cmdGetFile, false);
      break;
    case cmdAdd: Add(); break;
    case cmdRemove: Remove(); break;
    case cmdApply: Apply([this] { Register(); }); break;
    default: break;
  }
}

void PluginWizard::TextChanged(int control) {
  if (control == txt_FileName) view_.Enable(cmdNext, true);
}

void PluginWizard::Browse() {
  std::string name = services_.GetOpenFile();
  // A cancelled dialog leaves an empty or blank name, which changes nothing. A real name is stored
  // untrimmed, and its SetText opens Next through TextChanged.
  if (!TrimBlanks(name).empty()) view_.SetText(txt_FileName, name);
}

void PluginWizard::Add() {
  std::string name = view_.Text(txt_PName), component = view_.Text(txt_Component);
  auto refuse = [this](const std::string& text, int box) {
    view_.Message(text, view_.String(135));
    view_.Focus(box);
  };
  // These checks look at the untrimmed text, so a name of one blank passes. Each refusal uses
  // title 135 and focuses the refused box.
  if (name.empty()) return refuse(view_.String(134), txt_PName);
  if (component.empty()) return refuse(view_.String(136), txt_Component);
  // What would not come back the same from "plugin.dat": the name ends at the line's
  // first comma.
  if (HoldsTabOrLineBreak(name) || name.find(',') != std::string::npos)
    return refuse("The plugin name cannot hold a comma, a tab or a line break.", txt_PName);
  if (HoldsTabOrLineBreak(component)) return refuse("The component cannot hold a tab or a line break.", txt_Component);
  list_->Append(AddinEntry{std::move(name), std::move(component)});
  Changed();
}

void PluginWizard::Remove() {
  if (!list_->RemoveSelected()) {
    view_.Message(view_.String(137), view_.String(135));
    return;
  }
  Changed();
}

void PluginWizard::Register() {
  // The tool is started only on a file that is there: a blank path box (remove mode) has
  // nothing to register.
  std::string path = view_.Text(txt_FileName);
  if (TrimBlanks(path).empty() || !files_.Exists(path)) return;
  services_.RegisterComponent(path);
}

void PluginWizard::ReadPluginDescriptor(const std::string& path) {
  // A script takes its base name as the name and its own path as the component, and no descriptor
  // is read. An unusable path changes nothing.
  PluginFile file = ExaminePluginPath(path);
  if (file.kind == PluginKind::Unusable) return;
  if (file.kind == PluginKind::Script) {
    view_.SetText(txt_PName, file.baseName);
    view_.SetText(txt_Component, path);
    return;
  }
  if (files_.Exists(file.descriptorPath)) {
    std::string bytes;
    FileOutcome read = files_.Read(file.descriptorPath, bytes);
    if (!read.ok) {
      // Shows the file-access number with the system's words. The boxes are left alone, so the
      // path is not put in as component.
      view_.Message(ErrorText(WizardError{kErrFileAccess, read.reason, {}, {}, 0}), "Wizard");
      return;
    }
    DescriptorValues values = ReadDescriptor(bytes);
    if (values.component) view_.SetText(txt_Component, *values.component);
    if (values.pluginName) view_.SetText(txt_PName, *values.pluginName);
  }
  // Without a component from a descriptor, the chosen file's path becomes the component.
  if (view_.Text(txt_Component).empty()) view_.SetText(txt_Component, view_.Text(txt_FileName));
}

void PluginWizard::BeforeNext(long& currentPanelNbr, bool& cancel) {
  if (m_bDirty && !Apply([this] { Register(); })) {
    cancel = true;
    return;
  }
  if (currentPanelNbr == 1) {
    view_.Enable(lb_PPath, false);
    view_.Enable(txt_FileName, false);
    view_.SetGrey(txt_FileName, true);
    view_.Enable(cmdGetFile, false);
    view_.Enable(cmdNext, false);
  } else if (currentPanelNbr == 2 && !removeMode_) {
    view_.Enable(cmdRemove, false);
    view_.Enable(cmdApply, false);
    view_.Enable(cmdNext, false);
    std::string path = view_.Text(txt_FileName);
    if (files_.Exists(path)) ReadPluginDescriptor(path);
  } else if (currentPanelNbr == 2) {
    view_.Enable(cmdAdd, false);
    view_.Enable(cmdApply, false);
    view_.Enable(cmdNext, false);
    view_.Enable(txt_PName, false);
    view_.SetGrey(txt_PName, true);
    view_.Enable(txt_Component, false);
    view_.SetGrey(txt_Component, true);
  }
}

}  // namespace tw::wizards
