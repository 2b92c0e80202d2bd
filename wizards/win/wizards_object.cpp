#include "wizards_object.h"

#include "active_object.h"
#include "com_ptr.h"
#include "failure_boundary.h"
#include "query_interface.h"
#include "wizard_error.h"
#include "wizard_form.h"

namespace tw::wizards::win {
namespace {

constexpr DISPID kWizardComplete = 1;
constexpr DISPID kRefreshMenu = 2;

HRESULT CopyOut(const std::wstring& value, BSTR* result) {
  if (!result) return E_POINTER;
  *result = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
  return *result ? S_OK : E_OUTOFMEMORY;
}

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

WizardsObject::WizardsObject() : events_(points_.Add(DIID___Wizards)) {}

HRESULT WizardsObject::Init() {
  HRESULT hr = InitDispatch(IID__Wizards);
  if (FAILED(hr)) return hr;
  // Weakly registered: the table does not keep the object alive. An unregistered class
  // leaves the object working, but no window can find it.
  wchar_t progId[32];
  MultiByteToWideChar(CP_ACP, 0, kWizardsProgId, -1, progId, 32);
  ULONG before = AddRef();
  Release();
  m_lROTCookie = com::RegisterActive(static_cast<_Wizards*>(this), progId);
  ULONG after = AddRef();
  Release();
  tableReferences_ = m_lROTCookie != 0 && after > before ? after - before : 0;
  return S_OK;
}

STDMETHODIMP_(ULONG) WizardsObject::Release() {
  ULONG refs = RefCounted::Release();
  // Even a weak registration leaves the table's stub holding the object. Once only the
  // table holds it, the host has let it go: it leaves the table, and so ends.
  if (refs != 0 && refs == tableReferences_ && Findable()) {
    revoked_ = true;
    tableReferences_ = 0;
    com::RevokeActive(m_lROTCookie);  // may end the object: nothing of it is touched after
  }
  return refs;
}

WizardsObject::~WizardsObject() { com::RevokeActive(m_lROTCookie); }

STDMETHODIMP WizardsObject::QueryInterface(REFIID riid, void** out) {
  return com::QueryAutomation<_Wizards>(this, IID__Wizards, riid, out, &errorInfo_, &points_);
}

HRESULT WizardsObject::Show(int kind) {
  return FailureAsHresult("Wizards.Show", [&]() -> HRESULT {
    try {
      ShowWizardForm(static_cast<FormKind>(kind), this);
      return S_OK;
    } catch (const WizardException& e) {
      const WizardError& error = e.Error();
      NoteCaughtFailure("Wizards.Show", static_cast<int>(error.number));
      // The language's run-time errors travel as automation errors of the control facility.
      HRESULT hr = error.number > 0 && error.number < 0x10000
                       ? MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, error.number)
                       : static_cast<HRESULT>(error.number);
      return com::ReportError(hr, IID__Wizards, error.source.empty() ? kWizardsProgId : error.source,
                              error.description);
    }
  });
}

STDMETHODIMP WizardsObject::DiacriticsWizard_Show() { return Show(static_cast<int>(FormKind::Diacritics)); }
STDMETHODIMP WizardsObject::PluginWizard_Show() { return Show(static_cast<int>(FormKind::Plugin)); }

STDMETHODIMP WizardsObject::get_ADDIN_PATH(BSTR* result) { return CopyOut(addinPath_, result); }
STDMETHODIMP WizardsObject::get_PLUGIN_PATH(BSTR* result) { return CopyOut(pluginPath_, result); }

STDMETHODIMP WizardsObject::put_ADDIN_PATH(BSTR NewPath) {
  return FailureAsHresult("Wizards.ADDIN_PATH", [&]() -> HRESULT {
    addinPath_.assign(NewPath ? NewPath : L"", SysStringLen(NewPath));
    return S_OK;
  });
}

STDMETHODIMP WizardsObject::put_PLUGIN_PATH(BSTR NewPath) {
  return FailureAsHresult("Wizards.PLUGIN_PATH", [&]() -> HRESULT {
    pluginPath_.assign(NewPath ? NewPath : L"", SysStringLen(NewPath));
    return S_OK;
  });
}

STDMETHODIMP WizardsObject::get_Pluginlist_changed(VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = pluginlistChanged_;
  return S_OK;
}

STDMETHODIMP WizardsObject::put_Pluginlist_changed(VARIANT_BOOL ini_NewChange) {
  pluginlistChanged_ = ini_NewChange;
  return S_OK;
}

STDMETHODIMP WizardsObject::Quit() {
  // The host may release the object from inside its handlers.
  com::ComPtr<WizardsObject> self = com::ComPtr<WizardsObject>::Share(this);
  VARIANT_BOOL changed = VARIANT_FALSE;
  get_Pluginlist_changed(&changed);
  if (changed == VARIANT_TRUE) events_.Fire(kRefreshMenu, nullptr);
  events_.Fire(kWizardComplete, nullptr);
  if (m_lROTCookie != 0) {
    com::RevokeActive(m_lROTCookie);
    revoked_ = true;
  }
  CoDisconnectObject(static_cast<_Wizards*>(this), 0);
  return S_OK;
}

std::string WizardsObject::AddinPath() const { return Narrow(addinPath_); }
std::string WizardsObject::PluginPath() const { return Narrow(pluginPath_); }

}  // namespace tw::wizards::win
