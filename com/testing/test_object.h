#pragma once
// The class that the COM layer's tests create: it uses every part of the layer the way a
// library's class does.
#include "test_server_h.h"

#include "class_factory.h"
#include "com_server.h"
#include "connection_point.h"
#include "dispatch.h"
#include "error_info.h"
#include "module.h"
#include "ref_counted.h"

namespace tw::com::test {

class TestObject final : public RefCounted<Dispatch<ITestObject>> {
 public:
  TestObject();
  TestObject(const TestObject&) = delete;
  TestObject& operator=(const TestObject&) = delete;

  HRESULT Init() { return InitDispatch(IID_ITestObject); }

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override;
  STDMETHODIMP Echo(BSTR text, BSTR* result) override;
  STDMETHODIMP Fail(LONG code, BSTR description) override;
  STDMETHODIMP Raise(BSTR text) override;

 private:
  ~TestObject() override = default;

  ErrorInfoSupport errorInfo_{*this, IID_ITestObject};
  ConnectionPointContainer points_{*this};
  ConnectionPoint& events_;
};

inline constexpr const char* kTestProgId = "twComTest.TestObject";

// The test program as a server of TestObject.
const ComServer& TestServer();

}  // namespace tw::com::test
