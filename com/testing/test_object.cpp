/*
 * Implements the class the COM tests create. QueryInterface hands out the object itself for its
 * dispatch interfaces, and its error-info and connection-point members for theirs. Echo copies a
 * string back, Fail turns a code and a text into a reported error, and Raise fires an event with a
 * string argument through the test-events point. The class sits in a one-entry class table that
 * TestServer returns together with the type library id.
 */
#include "test_object.h"

#include <string>

namespace tw::com::test {

// points_ is declared before events_, so it already exists when Add is called to bind events_. The
// second point is added afterwards, so the container holds two.
TestObject::TestObject() : events_(points_.Add(DIID__TestEvents)) { points_.Add(DIID__OtherEvents); }

STDMETHODIMP TestObject::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_ITestObject)) {
    *out = static_cast<ITestObject*>(this);
  } else if (IsEqualIID(riid, IID_ISupportErrorInfo)) {
    *out = static_cast<ISupportErrorInfo*>(&errorInfo_);
  } else if (IsEqualIID(riid, IID_IConnectionPointContainer)) {
    *out = static_cast<IConnectionPointContainer*>(&points_);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // This single AddRef counts each successful answer on the object itself, whichever member's
  // pointer was handed out.
  AddRef();
  return S_OK;
}

// The copy is made by length, so a text holding embedded nulls comes back whole.
STDMETHODIMP TestObject::Echo(BSTR text, BSTR* result) {
  if (!result) return E_POINTER;
  *result = SysAllocStringLen(text, SysStringLen(text));
  return *result ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP TestObject::Fail(LONG code, BSTR description) {
  // A null or empty description returns the code unchanged, with no error description reported.
  if (SysStringLen(description) == 0) return code;
  std::string narrow(SysStringLen(description) * 2, '\0');
  int n = WideCharToMultiByte(CP_ACP, 0, description, static_cast<int>(SysStringLen(description)), narrow.data(),
                              static_cast<int>(narrow.size()), nullptr, nullptr);
  // n is the count of bytes written, or 0 when the conversion fails, which leaves an empty text.
  narrow.resize(n > 0 ? n : 0);
  return ReportError(code, IID_ITestObject, kTestProgId, narrow);
}

STDMETHODIMP TestObject::Raise(BSTR text) {
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_BSTR;
  arg.bstrVal = text;  // lent to the sinks for the call, not freed here
  DISPPARAMS params = {&arg, nullptr, 1, 0};
  events_.Fire(1, &params);
  // S_OK is returned whatever Fire does with the sinks.
  return S_OK;
}

namespace {

// One entry pairs the CLSID, the ProgID and the description with the factory function that creates
// a TestObject.
const ServerClass kClasses[] = {
    {{&CLSID_TestObject, kTestProgId, "twComTest test object"}, &CreateObject<TestObject>},
};
// TestServer returns a reference to this static, so the server description lives as long as the
// program.
const ComServer kServer = {&LIBID_twComTest, kClasses};

}  // namespace

const ComServer& TestServer() { return kServer; }

}  // namespace tw::com::test
