#pragma once
// cWizardEngine: the driver of a multi-panel wizard window. It shows one panel at a time,
// moves forward and back, keeps the four navigation buttons' states consistent with the
// step, and asks its owner before every forward move. It knows nothing of what the panels
// hold; panels and buttons belong to the window.
#include <vector>

#include "wizard_error.h"

namespace tw::wizards {

// What the engine needs of a panel, in the window's units. Each may throw WizardException.
class WizardPanel {
 public:
  virtual ~WizardPanel() = default;
  virtual long Left() const = 0;
  virtual long Top() const = 0;
  virtual long Width() const = 0;
  virtual long Height() const = 0;
  virtual void Move(long left, long top, long width, long height) = 0;
  virtual void SetVisible(bool visible) = 0;
};

class WizardButton {
 public:
  virtual ~WizardButton() = default;
  virtual void SetEnabled(bool enabled) = 0;
};

// The engine's two events; the owner's handler runs to its end before the move goes on.
class WizardEvents {
 public:
  virtual ~WizardEvents() = default;
  virtual void AfterNext(long& /*newPanelNbr*/) {}
  virtual void BeforeNext(long& /*currentPanelNbr*/, bool& /*cancel*/) {}
};

class cWizardEngine {
 public:
  explicit cWizardEngine(WizardEvents* owner = nullptr) : owner_(owner) {}
  cWizardEngine(const cWizardEngine&) = delete;
  cWizardEngine& operator=(const cWizardEngine&) = delete;

  void AddPanel(WizardPanel* panelToAdd);
  void StartWizard();
  void SetCancelButton(WizardButton* rhs) { m_cmdCancelButton = rhs; }
  long CurrentPanelNbr() const { return m_lCurrentPanel; }
  void SetFinishButton(WizardButton* rhs) { m_cmdFinishButton = rhs; }
  bool FinishEnabledOnAllPanels() const { return finishEnabledOnAllPanels_; }
  void SetFinishEnabledOnAllPanels(bool rhs) { finishEnabledOnAllPanels_ = rhs; }
  void SetNextButton(WizardButton* rhs) { m_cmdNextButton = rhs; }
  void SetPrevButton(WizardButton* rhs) { m_cmdPrevButton = rhs; }

  // A click on a button: Next and Back move; Cancel and Finish are the window's own.
  void Click(WizardButton* button);

  long PanelCount() const { return m_lPanelCount; }

 private:
  void NextClick();
  void PrevClick();
  WizardPanel& Panel(long number) const;

  WizardEvents* owner_;
  std::vector<WizardPanel*> m_Panels;
  long m_lPanelCount = 0;
  long m_lCurrentPanel = 0;
  bool finishEnabledOnAllPanels_ = false;
  WizardButton* m_cmdCancelButton = nullptr;
  WizardButton* m_cmdFinishButton = nullptr;
  WizardButton* m_cmdNextButton = nullptr;
  WizardButton* m_cmdPrevButton = nullptr;
};

}  // namespace tw::wizards
