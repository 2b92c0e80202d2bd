/*
 * Calls the late-bound MARC8UTF8 method on a COM dictionary object kept in the engine-wide state.
 * The object is created on first use and dropped after any failed lookup or call. Convert caches
 * both the object and the method's dispatch identifier, and ReleaseCharsetDictionary clears the
 * two together. After a release, the next Convert creates a fresh object and looks the name up
 * again.
 */
#include "charset_bridge.h"

#include <windows.h>
#include <oleauto.h>

#include "byte_string.h"
#include "engine_state.h"
#include "variant.h"

namespace tw::win {
namespace {

// Gives an empty pointer when the ProgID is not registered or creation fails; only whether the
// pointer was filled is checked, not the result of CoCreateInstance.
com::ComPtr<IDispatch> CreateDictionary() {
  com::ComPtr<IDispatch> dispatch;
  CLSID clsid;
  if (SUCCEEDED(CLSIDFromProgID(L"twCharacterSet.MARCDictionary", &clsid)))
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch, dispatch.PutVoid());
  return dispatch;
}

}  // namespace

void ReleaseCharsetDictionary(bool processExiting) {
  EngineState& state = State();
  // At process exit COM may already be gone: the object is only forgotten, never called.
  if (processExiting)
    state.charsetDictionary.Detach();
  else
    state.charsetDictionary.Reset();
  // Clearing the cached identifier with the object keeps an old identifier from being used on a
  // new object.
  state.marc8Utf8Id = DISPID_UNKNOWN;
}

bool CharsetBridge::Convert(std::string_view marc8, std::string& utf8) {
  EngineState& state = State();
  if (!state.charsetDictionary) state.charsetDictionary = CreateDictionary();
  if (!state.charsetDictionary) return false;

  com::Variant text;
  text->vt = VT_BSTR;
  text->bstrVal = com::BytesToByteString(marc8);
  // The variant owns the byte string, so a null here means the allocation failed.
  if (!text->bstrVal) return false;

  VARIANT byRef;
  VariantInit(&byRef);
  // The argument passes by reference to the owned variant; byRef only points at it and needs no
  // clearing.
  byRef.vt = VT_BYREF | VT_VARIANT;
  byRef.pvarVal = text.Get();
  // One positional argument and no named ones.
  DISPPARAMS params = {&byRef, nullptr, 1, 0};
  com::Variant result;

  // The name is looked up once per object: a dispatch identifier does not change while
  // the object lives.
  HRESULT hr = S_OK;
  if (state.marc8Utf8Id == DISPID_UNKNOWN) {
    OLECHAR name[] = L"MARC8UTF8";
    LPOLESTR names[] = {name};
    hr = state.charsetDictionary->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &state.marc8Utf8Id);
  }
  if (SUCCEEDED(hr))
    hr = state.charsetDictionary->Invoke(state.marc8Utf8Id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params,
                                         result.Get(), nullptr, nullptr);
  // Any failure drops the object and its identifier, so the next record starts again with a new
  // one.
  if (FAILED(hr)) {
    ReleaseCharsetDictionary();
    return false;
  }
  // A result that is not a string still counts as success, with empty output.
  if (result->vt == VT_BSTR)
    com::ByteStringToBytes(result->bstrVal, SysStringLen(result->bstrVal), CP_ACP, utf8);
  else
    utf8.clear();
  return true;
}

void CharsetBridge::Release() { ReleaseCharsetDictionary(); }

}  // namespace tw::win
