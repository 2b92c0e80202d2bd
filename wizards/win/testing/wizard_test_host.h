#pragma once
// The tests' host: it creates "Wizard.Wizards" by its ProgID, hears its events through a
// real connection point, and drives the wizard windows as a person would.
#include <gtest/gtest.h>

#include <windows.h>
#include <ocidl.h>

#include <functional>
#include <string>
#include <vector>

#include "Wizard_h.h"
#include "com_ptr.h"
#include "test_support.h"
#include "ui_driver.h"
#include "wizard_controls.h"

namespace tw::test {

using namespace ::tw::wizards;

// The host's handler of __Wizards: each event's name in the order raised.
class EventSink final : public IDispatch {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** out) override;
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override { return --refs_; }  // lives on the test's stack
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

  std::vector<std::string> events;

 private:
  ULONG refs_ = 1;
};

class WizardHost {
 public:
  WizardHost();
  ~WizardHost();
  WizardHost(const WizardHost&) = delete;
  WizardHost& operator=(const WizardHost&) = delete;

  _Wizards* operator->() const { return wizards_.Get(); }
  _Wizards* Get() const { return wizards_.Get(); }
  const std::vector<std::string>& Events() const { return sink_.events; }
  void SetAddinPath(const std::string& folder);
  void SetPluginPath(const std::string& folder);
  bool PluginlistChanged() const;

 private:
  com::ComPtr<_Wizards> wizards_;
  com::ComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
  EventSink sink_;
};

// Each test in an apartment of its own, with no wizard window left over.
class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// The error description that the thread's error info holds after a failed call.
std::string LastErrorDescription();

// A wizard window of this process, by caption.
HWND WaitForWizard(const char* caption, DWORD ms = 10000);
// Waits for the wizard window with this caption and runs `script` on it from a thread of
// its own while this thread runs the window's messages (DriveModeless).
void DriveWizard(const char* caption, const std::function<void(HWND)>& script);
// Clicks a control of a wizard window by its identifier.
void ClickControl(HWND wizard, int id);
// Puts `text` into an edit box as typed: the box clicked, emptied and typed into.
void TypeInto(HWND wizard, int id, const std::string& text);
// Types `text` key by key into the control that has the focus in `window`'s thread, each
// key waited for.
void TypeIntoFocus(HWND window, const std::string& text);
bool Enabled(HWND wizard, int id);
std::vector<std::string> ListItems(HWND wizard, int list);
void SelectItem(HWND wizard, int list, int index);
// The message box with this title, its text checked to hold `expected`, answered OK.
std::string AnswerBox(const char* title, const std::string& expected = {});
// The panel shown now (1-based), from the visible panel window.
int CurrentPanel(HWND wizard);
void Screenshot(HWND wizard, const std::string& name);

}  // namespace tw::test
