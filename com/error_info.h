#pragma once
// Automation errors: the thread's error info (source, description, interface) set beside a
// failing HRESULT, and handed to late-bound callers as DISP_E_EXCEPTION with EXCEPINFO.
#include <windows.h>
#include <oaidl.h>

#include <string>

namespace tw::com {

// Sets the thread's error info and returns `hr`, so a method can end with
// `return ReportError(...)`. The number stays `hr` even when no error info can be made.
HRESULT ReportError(HRESULT hr, REFIID iid, const std::string& source, const std::string& description) noexcept;

// After a call through the vtable failed with `hr`: fills `excep` from the thread's error
// info and returns DISP_E_EXCEPTION. Failures of the dispatch machinery itself (bad
// argument count, type mismatch, DISP_E_EXCEPTION already) pass unchanged, and so does
// everything when the caller gave no EXCEPINFO.
HRESULT ToDispException(HRESULT hr, EXCEPINFO* excep) noexcept;

// ISupportErrorInfo for one interface, as a part of its owner object: its reference count
// is the owner's.
class ErrorInfoSupport final : public ISupportErrorInfo {
 public:
  ErrorInfoSupport(IUnknown& owner, REFIID iid) : owner_(owner), iid_(iid) {}
  ErrorInfoSupport(const ErrorInfoSupport&) = delete;
  ErrorInfoSupport& operator=(const ErrorInfoSupport&) = delete;

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override { return owner_.QueryInterface(riid, out); }
  STDMETHODIMP_(ULONG) AddRef() override { return owner_.AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return owner_.Release(); }
  STDMETHODIMP InterfaceSupportsErrorInfo(REFIID riid) override { return IsEqualIID(riid, iid_) ? S_OK : S_FALSE; }

 private:
  IUnknown& owner_;
  IID iid_;
};

}  // namespace tw::com
