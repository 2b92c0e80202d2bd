#pragma once
// What both wizard windows share: the engine with the window's panels and buttons, the
// list and its file, and the dirty flag.
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "list_file.h"
#include "wizard_controls.h"
#include "wizard_engine.h"
#include "wizard_view.h"

namespace tw::wizards {

// The window's navigation buttons, in the order the engine is given them.
struct NavigationButtons {
  WizardButton* cancel;
  WizardButton* finish;
  WizardButton* next;
  WizardButton* prev;
};

class WizardLogic : public WizardEvents {
 public:
  WizardLogic(WizardView& view, DataFiles& files, WizardServices& services)
      : view_(view), files_(files), services_(services), engine_(this) {}

  cWizardEngine& Engine() { return engine_; }
  bool Dirty() const { return m_bDirty; }
  const ListFile& List() const { return *list_; }

  // A click on one of the window's buttons other than Cancel and Finish, which close it.
  virtual void Command(int control) = 0;
  // A change of an edit box's text, typed or set.
  virtual void TextChanged(int /*control*/) {}

 protected:
  // The engine set up on the window's panels, as both windows do while they load.
  void StartEngine(std::span<WizardPanel* const> panels, const NavigationButtons& buttons);
  // Next and Back go to the engine.
  bool Navigate(int control);
  // Apply: the list written; the step is done and Next is open again.
  bool Apply(const std::function<void()>& beforeWrite = {});
  void Changed();

  WizardView& view_;
  DataFiles& files_;
  WizardServices& services_;
  cWizardEngine engine_;
  NavigationButtons buttons_{};
  std::optional<ListFile> list_;
  bool m_bDirty = false;
};

class DiacriticsWizard final : public WizardLogic {
 public:
  using WizardLogic::WizardLogic;

  // The load after the window's controls exist. Returns the lines of the file that were
  // left out because they hold no comma. Throws WizardException when the file is unreadable.
  std::vector<std::string> Load(const std::string& dataPath, std::span<WizardPanel* const> panels,
                                const NavigationButtons& buttons);
  void Command(int control) override;
  void BeforeNext(long& currentPanelNbr, bool& cancel) override;

 private:
  void Add();
  void Remove();
};

class PluginWizard final : public WizardLogic {
 public:
  using WizardLogic::WizardLogic;

  // False when the list file cannot be read: the window has said so and closes.
  bool Load(const std::string& dataPath, std::span<WizardPanel* const> panels, const NavigationButtons& buttons);
  void Command(int control) override;
  void TextChanged(int control) override;
  void BeforeNext(long& currentPanelNbr, bool& cancel) override;
  bool RemoveMode() const { return removeMode_; }

 private:
  void Add();
  void Remove();
  void Browse();
  void ReadPluginDescriptor(const std::string& path);
  void Register();

  bool removeMode_ = false;
};

}  // namespace tw::wizards
