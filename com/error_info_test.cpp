// Automation errors: the error info beside a failing method, as vtable and late-bound
// callers see it.
#include "bstr.h"
#include "com_test_support.h"
#include "error_info.h"
#include "variant.h"

namespace tw::com::test {
namespace {

using ErrorInfoTest = ComTest;

constexpr HRESULT kLibraryError = static_cast<HRESULT>(0x800400C8 + 103);

TEST_F(ErrorInfoTest, LateBoundCallersGetAnException) {
  ComPtr<ITestObject> object = NewObject();
  Variant args[2];  // last argument first: description, then code
  args[0]->vt = VT_BSTR;
  args[0]->bstrVal = SysAllocString(L"The 'c' param must be 3 bytes long");
  args[1]->vt = VT_I4;
  args[1]->lVal = kLibraryError;
  VARIANT raw[2] = {*args[0].Get(), *args[1].Get()};
  EXCEPINFO excep{};
  Variant result;
  EXPECT_EQ(CallByName(object.Get(), L"Fail", raw, 2, result.Get(), &excep), DISP_E_EXCEPTION);
  EXPECT_EQ(excep.scode, kLibraryError);
  EXPECT_STREQ(excep.bstrSource, L"twComTest.TestObject");
  EXPECT_STREQ(excep.bstrDescription, L"The 'c' param must be 3 bytes long");
  SysFreeString(excep.bstrSource);
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrHelpFile);
}

TEST_F(ErrorInfoTest, NoStaleErrorInfoReachesALaterFailure) {
  ComPtr<ITestObject> object = NewObject();
  // A vtable call leaves its error info with the thread; nobody fetches it.
  Bstr old = Bstr::FromAnsi("an earlier failure");
  EXPECT_EQ(object->Fail(E_ACCESSDENIED, old.Get()), E_ACCESSDENIED);
  // A later call fails without error info of its own: the earlier text must not appear.
  Variant args[2];
  args[0]->vt = VT_BSTR;
  args[0]->bstrVal = SysAllocString(L"");
  args[1]->vt = VT_I4;
  args[1]->lVal = E_FAIL;
  VARIANT raw[2] = {*args[0].Get(), *args[1].Get()};
  EXCEPINFO excep{};
  Variant result;
  EXPECT_EQ(CallByName(object.Get(), L"Fail", raw, 2, result.Get(), &excep), DISP_E_EXCEPTION);
  EXPECT_EQ(excep.scode, E_FAIL);
  EXPECT_EQ(SysStringLen(excep.bstrDescription), 0u);
  SysFreeString(excep.bstrSource);
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrHelpFile);
}

TEST_F(ErrorInfoTest, VtableCallersFindTheErrorInfo) {
  ComPtr<ITestObject> object = NewObject();
  ComPtr<ISupportErrorInfo> support;
  ASSERT_EQ(object->QueryInterface(IID_ISupportErrorInfo, support.PutVoid()), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_ITestObject), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);

  // The description is ANSI text of the library; it arrives widened with the code page.
  Bstr description = Bstr::FromAnsi("Caf\xE9 failed");
  EXPECT_EQ(object->Fail(kLibraryError, description.Get()), kLibraryError);
  ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
  Bstr source, text;
  GUID guid{};
  info->GetSource(source.Put());
  info->GetDescription(text.Put());
  info->GetGUID(&guid);
  EXPECT_STREQ(source.Get(), L"twComTest.TestObject");
  EXPECT_STREQ(text.Get(), L"Caf\xE9 failed");
  EXPECT_TRUE(IsEqualGUID(guid, IID_ITestObject));
}

TEST(ErrorInfo, DispatchFailuresPassUnchanged) {
  // The dispatch machinery's own refusals are not the method's exceptions.
  EXCEPINFO excep{};
  for (HRESULT hr : {DISP_E_BADPARAMCOUNT, DISP_E_TYPEMISMATCH, DISP_E_EXCEPTION, S_OK})
    EXPECT_EQ(ToDispException(hr, &excep), hr);
  EXPECT_EQ(ToDispException(E_FAIL, nullptr), E_FAIL);
}

}  // namespace
}  // namespace tw::com::test
