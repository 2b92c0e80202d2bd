// IDispatch answered from the embedded type library.
#include "com_test_support.h"
#include "dispatch.h"
#include "variant.h"

namespace tw::com::test {
namespace {

using DispatchTest = ComTest;

TEST_F(DispatchTest, NamesAndTypeInformation) {
  ComPtr<ITestObject> object = NewObject();
  struct Name {
    const wchar_t* name;
    HRESULT hr;
    DISPID id;
  };
  const Name names[] = {
      {L"Echo", S_OK, 1},
      {L"echo", S_OK, 1},
      {L"Fail", S_OK, 2},
      {L"Raise", S_OK, 3},
      {L"Happened", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
  };
  for (const Name& n : names) {
    LPOLESTR list[] = {const_cast<LPOLESTR>(n.name)};
    DISPID id = 0;
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, list, 1, LOCALE_USER_DEFAULT, &id), n.hr);
    EXPECT_EQ(id, n.id);
  }
  LPOLESTR echo[] = {const_cast<LPOLESTR>(L"Echo")};
  DISPID id = 0;
  EXPECT_EQ(object->GetIDsOfNames(IID_ITestObject, echo, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNINTERFACE);

  UINT count = 0;
  EXPECT_EQ(object->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  ComPtr<ITypeInfo> info;
  EXPECT_EQ(object->GetTypeInfo(1, LOCALE_USER_DEFAULT, info.Put()), DISP_E_BADINDEX);
  ASSERT_EQ(object->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Put()), S_OK);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  EXPECT_TRUE(IsEqualIID(attr->guid, IID_ITestObject));
  info->ReleaseTypeAttr(attr);

  ComPtr<ITypeInfo> missing;
  EXPECT_TRUE(FAILED(LoadTypeInfo(IID_IClassFactory, missing.Put())));
  EXPECT_FALSE(missing);
}

TEST_F(DispatchTest, InvokeReachesTheVtableMethod) {
  ComPtr<ITestObject> object = NewObject();
  Variant text;
  text->vt = VT_BSTR;
  text->bstrVal = SysAllocString(L"caf\xE9");
  // Arguments as automation clients pass them: by value, by reference, in another type.
  VARIANT byRef;
  VariantInit(&byRef);
  byRef.vt = VT_BYREF | VT_VARIANT;
  byRef.pvarVal = text.Get();
  VARIANT number;
  VariantInit(&number);
  number.vt = VT_I4;
  number.lVal = 123;
  struct Case {
    VARIANT* arg;
    const wchar_t* expected;
  };
  const Case cases[] = {{text.Get(), L"caf\xE9"}, {&byRef, L"caf\xE9"}, {&number, L"123"}};
  for (const Case& c : cases) {
    Variant result;
    ASSERT_EQ(CallByName(object.Get(), L"Echo", c.arg, 1, result.Get()), S_OK) << "type " << c.arg->vt;
    ASSERT_EQ(result->vt, VT_BSTR);
    EXPECT_STREQ(result->bstrVal, c.expected);
  }
  Variant result;
  EXPECT_EQ(CallByName(object.Get(), L"Echo", nullptr, 0, result.Get()), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(result->vt, VT_EMPTY);

  DISPPARAMS params = {text.Get(), nullptr, 1, 0};
  EXPECT_EQ(
      object->Invoke(1, IID_ITestObject, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result.Get(), nullptr, nullptr),
      DISP_E_UNKNOWNINTERFACE);
  EXPECT_EQ(object->Invoke(99, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result.Get(), nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
}

}  // namespace
}  // namespace tw::com::test
