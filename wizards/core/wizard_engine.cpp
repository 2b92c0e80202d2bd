/*
 * Drives a wizard window's panels. AddPanel lays each added panel over the first, StartWizard
 * shows panel 1 and sets the four buttons, and Click turns a Next or Back click into a move of one
 * panel with its button changes. Panels are numbered from 1 and looked up through Panel, which
 * throws a subscript error for any number outside the list; a missing button throws an object
 * error. Each operation runs inside AsOperation, so whatever it throws leaves with that
 * operation's name as its source.
 */
#include "wizard_engine.h"

#include <new>

#include "failure_boundary.h"

namespace tw::wizards {
namespace {

WizardButton& Button(WizardButton* button) {
  if (!button) throw WizardException(kErrObjectNotSet, "Object variable or With block variable not set");
  return *button;
}

// Runs one operation; whatever fails inside reaches the caller with its number,
// description and help, and with the operation as its source.
template <class Body>
void AsOperation(const char* source, Body&& body) {
  try {
    body();
  } catch (const WizardException& e) {
    WizardError error = e.Error();
    error.source = source;
    throw WizardException(std::move(error));
  } catch (const std::bad_alloc&) {
    throw WizardException(WizardError{kOutOfMemory, "Out of memory", source, {}, 0});
  }
}

}  // namespace

std::string ErrorText(const WizardError& error) { return FailureMessageText(error.number, error.description); }

WizardPanel& cWizardEngine::Panel(long number) const {
  // Panel 0, a number past m_lPanelCount and an empty slot all throw, which is how Back from panel
  // 1 and Next from the last panel fail.
  if (number < 1 || number > m_lPanelCount || !m_Panels[static_cast<std::size_t>(number - 1)])
    throw WizardException(kErrSubscriptOutOfRange, "Subscript out of range");
  return *m_Panels[static_cast<std::size_t>(number - 1)];
}

void cWizardEngine::AddPanel(WizardPanel* panelToAdd) {
  AsOperation("cWizardEngine::AddPanel()", [&] {
    m_Panels.push_back(panelToAdd);
    ++m_lPanelCount;
    // Every panel lies exactly on the first, whatever its design position.
    if (m_lPanelCount > 1) {
      const WizardPanel& first = Panel(1);
      long left = first.Left(), top = first.Top(), width = first.Width(), height = first.Height();
      Panel(m_lPanelCount).Move(left, top, width, height);
    }
  });
}

void cWizardEngine::StartWizard() {
  AsOperation("cWizardEngine::StartWizard()", [&] {
    Button(m_cmdCancelButton).SetEnabled(true);
    Button(m_cmdFinishButton).SetEnabled(finishEnabledOnAllPanels_);
    Button(m_cmdNextButton).SetEnabled(true);
    Button(m_cmdPrevButton).SetEnabled(false);
    Panel(1).SetVisible(true);
    for (long i = 2; i <= m_lPanelCount; ++i) Panel(i).SetVisible(false);
    // Set last, so a StartWizard that throws leaves the current panel number where it was.
    m_lCurrentPanel = 1;
  });
}

void cWizardEngine::Click(WizardButton* button) {
  if (!button) return;
  if (button == m_cmdNextButton)
    NextClick();
  else if (button == m_cmdPrevButton)
    PrevClick();
}

void cWizardEngine::NextClick() {
  AsOperation("cWizardEngine::m_cmdNextButton_Click()", [&] {
    bool cancel = false;
    long current = m_lCurrentPanel;
    // The owner gets a copy of the number, so changing it cannot move the engine.
    if (owner_) owner_->BeforeNext(current, cancel);
    if (cancel) return;
    // Both panels are looked up before either changes: a Next past the last panel fails
    // without touching any panel.
    WizardPanel& next = Panel(m_lCurrentPanel + 1);
    WizardPanel& now = Panel(m_lCurrentPanel);
    next.SetVisible(true);  // the new panel first, so the window never shows none
    now.SetVisible(false);
    ++m_lCurrentPanel;
    Button(m_cmdPrevButton).SetEnabled(true);
    if (m_lCurrentPanel == m_lPanelCount) {
      Button(m_cmdFinishButton).SetEnabled(true);
      Button(m_cmdNextButton).SetEnabled(false);
    }
    long shown = m_lCurrentPanel;
    if (owner_) owner_->AfterNext(shown);
  });
}

void cWizardEngine::PrevClick() {
  AsOperation("cWizardEngine::m_cmdPrevButton_Click()", [&] {
    WizardPanel& previous = Panel(m_lCurrentPanel - 1);
    WizardPanel& now = Panel(m_lCurrentPanel);
    previous.SetVisible(true);
    now.SetVisible(false);
    --m_lCurrentPanel;
    Button(m_cmdNextButton).SetEnabled(true);
    // When Finish is enabled on all panels, Back leaves it on; otherwise it is off on every panel
    // but the last.
    if (!finishEnabledOnAllPanels_) Button(m_cmdFinishButton).SetEnabled(false);
    if (m_lCurrentPanel == 1) Button(m_cmdPrevButton).SetEnabled(false);
  });
}

}  // namespace tw::wizards
