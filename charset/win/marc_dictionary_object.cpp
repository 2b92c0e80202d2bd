#include "marc_dictionary_object.h"

#include "byte_string.h"
#include "failure_boundary.h"
#include "east_asian_resource.h"
#include "query_interface.h"
#include "read_unicode.h"
#include "thread_status.h"

namespace tw::charset::win {

MARCDictionaryObject::MARCDictionaryObject()
    : dictionary_(EastAsianResource(),
                  [](std::u16string_view text, std::string& out) { return ProcessReadUnicode().ToUtf8(text, out); }) {}

STDMETHODIMP MARCDictionaryObject::QueryInterface(REFIID riid, void** out) {
  return com::QueryAutomation(static_cast<_MARCDictionary*>(this), IID__MARCDictionary, riid, out, &errorInfo_);
}

STDMETHODIMP MARCDictionaryObject::MARC8UTF8(BSTR t_string, BSTR* result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  return FailureAsHresult("MARCDictionary.MARC8UTF8", [&]() -> HRESULT {
    SetThreadStatus(0);
    const UINT length = SysStringLen(t_string);
    com::ByteStringToBytes(t_string, length, CP_ACP, bytes_);
    Marc8Result converted = dictionary_.MARC8UTF8(bytes_);
    // A failed conversion hands back the caller's text as it came, in a string of its own:
    // the caller frees both, so giving back its own string would free it twice.
    *result = converted.failed ? SysAllocStringLen(t_string, length) : com::BytesToByteString(converted.text);
    return *result ? S_OK : E_OUTOFMEMORY;
  });
}

// The engine calls MARC8UTF8 once per record or field, always the same way: one string,
// or a reference to a VARIANT holding one. That call goes straight to the method; any
// other goes through the type library, which answers it the same way, only slower.
STDMETHODIMP MARCDictionaryObject::Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                          VARIANT* result, EXCEPINFO* excep, UINT* argError) {
  constexpr DISPID kMarc8Utf8 = 1;
  if (id == kMarc8Utf8 && IsEqualIID(riid, IID_NULL) && (flags & DISPATCH_METHOD) && params && result &&
      params->cArgs == 1 && params->cNamedArgs == 0) {
    const VARIANT* arg = &params->rgvarg[0];
    if (arg->vt == (VT_BYREF | VT_VARIANT) && arg->pvarVal) arg = arg->pvarVal;
    if (arg->vt == VT_BSTR) {
      BSTR converted = nullptr;
      if (SUCCEEDED(MARC8UTF8(arg->bstrVal, &converted))) {
        VariantClear(result);
        result->vt = VT_BSTR;
        result->bstrVal = converted;
        return S_OK;
      }
    }
  }
  return Dispatch::Invoke(id, riid, lcid, flags, params, result, excep, argError);
}

}  // namespace tw::charset::win
