/*
 * Writes an error into the thread's error info and reads it back for late-bound callers.
 * ReportError builds an error object with CreateErrorInfo, sets its interface, source and
 * description, and installs it with SetErrorInfo. ToDispException reads that object with
 * GetErrorInfo and copies it into the caller's EXCEPINFO. Both return `hr` unchanged unless the
 * error becomes DISP_E_EXCEPTION.
 */
#include "error_info.h"

#include "bstr.h"
#include "com_ptr.h"

namespace tw::com {

HRESULT ReportError(HRESULT hr, REFIID iid, const std::string& source, const std::string& description) noexcept {
  ComPtr<ICreateErrorInfo> create;
  if (FAILED(CreateErrorInfo(create.Put()))) return hr;
  Bstr wideSource = Bstr::FromAnsi(source);
  Bstr wideDescription = Bstr::FromAnsi(description);
  create->SetGUID(iid);
  create->SetSource(wideSource.Get());
  create->SetDescription(wideDescription.Get());
  ComPtr<IErrorInfo> info;
  if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, info.PutVoid()))) SetErrorInfo(0, info.Get());
  return hr;
}

HRESULT ToDispException(HRESULT hr, EXCEPINFO* excep) noexcept {
  // DISP_E_* codes have FACILITY_DISPATCH, so the dispatch layer's own refusals are returned as
  // they are.
  if (SUCCEEDED(hr) || !excep || HRESULT_FACILITY(hr) == FACILITY_DISPATCH) return hr;
  *excep = EXCEPINFO{};
  excep->scode = hr;
  ComPtr<IErrorInfo> info;
  // GetErrorInfo gives S_FALSE and null when the thread holds no error info. Fetching the error
  // info also clears it, so an old error cannot show up in a later failure.
  if (GetErrorInfo(0, info.Put()) == S_OK && info) {
    info->GetSource(&excep->bstrSource);
    info->GetDescription(&excep->bstrDescription);
    info->GetHelpFile(&excep->bstrHelpFile);
    info->GetHelpContext(&excep->dwHelpContext);
  }
  return DISP_E_EXCEPTION;
}

}  // namespace tw::com
