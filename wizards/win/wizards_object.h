#pragma once
// The COM class Wizards: the host's way in. One object serves one wizard run: the host
// sets the folders, shows a wizard and hears WizardComplete (after RefreshMenu when the
// plug-in list may have changed) when the run ends.
#include "Wizard_h.h"

#include <string>

#include "connection_point.h"
#include "dispatch.h"
#include "error_info.h"
#include "ref_counted.h"

namespace tw::wizards::win {

class WizardsObject final : public com::RefCounted<com::Dispatch<_Wizards>> {
 public:
  WizardsObject();
  WizardsObject(const WizardsObject&) = delete;
  WizardsObject& operator=(const WizardsObject&) = delete;

  HRESULT Init();

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override;
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP DiacriticsWizard_Show() override;
  STDMETHODIMP PluginWizard_Show() override;
  STDMETHODIMP get_ADDIN_PATH(BSTR* result) override;
  STDMETHODIMP put_ADDIN_PATH(BSTR NewPath) override;
  STDMETHODIMP get_PLUGIN_PATH(BSTR* result) override;
  STDMETHODIMP put_PLUGIN_PATH(BSTR NewPath) override;
  STDMETHODIMP get_Pluginlist_changed(VARIANT_BOOL* result) override;
  STDMETHODIMP put_Pluginlist_changed(VARIANT_BOOL ini_NewChange) override;
  STDMETHODIMP Quit() override;

  // Whether a window can find this object: registered in the running object table and
  // not yet taken out of it by Quit.
  bool Findable() const { return m_lROTCookie != 0 && !revoked_; }
  // The folders as 8-bit text of the ANSI code page, for the windows.
  std::string AddinPath() const;
  std::string PluginPath() const;

 private:
  ~WizardsObject() override;
  HRESULT Show(int kind);

  com::ErrorInfoSupport errorInfo_{*this, IID__Wizards};
  com::ConnectionPointContainer points_{*this};
  com::ConnectionPoint& events_;
  std::wstring addinPath_;
  std::wstring pluginPath_;
  VARIANT_BOOL pluginlistChanged_ = VARIANT_FALSE;
  DWORD m_lROTCookie = 0;
  ULONG tableReferences_ = 0;  // what the running object table holds of the object
  bool revoked_ = false;
};

inline constexpr const char* kWizardsProgId = "Wizard.Wizards";

}  // namespace tw::wizards::win
