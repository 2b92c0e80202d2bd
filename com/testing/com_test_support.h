#pragma once
// What the COM layer's tests share: an apartment for each test, and one call by name.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include "com_ptr.h"
#include "test_object.h"

namespace tw::com::test {

class ComTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    baseline_ = LiveObjects();
  }
  void TearDown() override {
    // Whatever a test made, it released.
    EXPECT_EQ(LiveObjects(), baseline_);
    CoUninitialize();
  }

  static ComPtr<ITestObject> NewObject() {
    ComPtr<ITestObject> object;
    EXPECT_EQ(CreateObject<TestObject>(IID_ITestObject, object.PutVoid()), S_OK);
    return object;
  }

  // IDispatch::Invoke of `name` with `args` in Invoke's order (last argument first).
  static HRESULT CallByName(IDispatch* object, const wchar_t* name, VARIANT* args, UINT count, VARIANT* result,
                            EXCEPINFO* excep = nullptr) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 0;
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) return hr;
    DISPPARAMS params = {args, nullptr, count, 0};
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result, excep, nullptr);
  }

  LONG baseline_ = 0;
};

}  // namespace tw::com::test
