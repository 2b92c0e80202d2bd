#include "marc_dictionary_object.h"

#include "byte_string.h"
#include "com_guard.h"
#include "east_asian_resource.h"
#include "read_unicode.h"
#include "thread_status.h"

namespace tw::charset::win {

MARCDictionaryObject::MARCDictionaryObject()
    : dictionary_(EastAsianResource(), [](std::u16string_view text, std::string& out) {
        return ProcessReadUnicode().ToUtf8(text, out);
      }) {}

STDMETHODIMP MARCDictionaryObject::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID__MARCDictionary)) {
    *out = static_cast<_MARCDictionary*>(this);
  } else if (IsEqualIID(riid, IID_ISupportErrorInfo)) {
    *out = static_cast<ISupportErrorInfo*>(&errorInfo_);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP MARCDictionaryObject::MARC8UTF8(BSTR t_string, BSTR* result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  return com::Guarded([&]() -> HRESULT {
    SetThreadStatus(0);
    const UINT length = SysStringLen(t_string);
    com::ByteStringToBytes(t_string, length, CP_ACP, bytes_);
    Marc8Result converted = dictionary_.MARC8UTF8(bytes_);
    // A failed conversion hands back the caller's text as it came, in a string of its own:
    // the caller frees both, so giving back its own string would free it twice.
    *result = converted.error ? SysAllocStringLen(t_string, length) : com::BytesToByteString(converted.text);
    return *result ? S_OK : E_OUTOFMEMORY;
  });
}

}  // namespace tw::charset::win
