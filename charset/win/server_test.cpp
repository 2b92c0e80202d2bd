// twCharacterSet.dll as a server: its exports, its registration by Wine's regsvr32, and the
// resources it carries.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <fstream>
#include <iterator>
#include <string>

#include "charset_error.h"
#include "com_ptr.h"
#include "reg_key.h"
#include "registration.h"
#include "twCharacterSet_h.h"

namespace tw::charset::win {
namespace {

using com::ComPtr;
using com::RegKey;

// Each test gets its own COM apartment and its own reference on whichever twCharacterSet.dll the
// loader finds by name.
class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // S_OK rather than S_FALSE means this thread had no apartment yet, so the single
    // CoUninitialize in TearDown balances it.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    library_ = LoadLibraryA("twCharacterSet.dll");
    ASSERT_NE(library_, nullptr);
  }
  void TearDown() override {
    FreeLibrary(library_);
    CoUninitialize();
  }
  template <class Fn>
  Fn Export(const char* name) {
    // GetProcAddress gives a FARPROC; passing it through void* lets it be cast to any function
    // pointer type, and a missing export comes back null.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library_, name)));
  }
  std::string RegisteredValue(const std::string& key, const std::string& name = {}) {
    RegKey k;
    std::string value;
    // A key or value that cannot be read becomes "(missing)", which a failing EXPECT_EQ then
    // prints in place of the expected text.
    if (k.Open(HKEY_CLASSES_ROOT, key) != ERROR_SUCCESS || !k.GetString(name, value)) return "(missing)";
    return value;
  }

  HMODULE library_ = nullptr;
};

using GetClassObjectFn = HRESULT(__stdcall*)(REFCLSID, REFIID, void**);
using NoArgumentFn = HRESULT(__stdcall*)();

TEST_F(ServerTest, EntryPointsAreExportedUndecorated) {
  // Finding each name as written means the __stdcall exports carry no @-size decoration, which COM
  // and regsvr32 need to find them.
  for (const char* name : {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"})
    EXPECT_NE(GetProcAddress(library_, name), nullptr) << name;
}

TEST_F(ServerTest, LiveObjectsAndLocksKeepTheLibraryLoaded) {
  auto getClassObject = Export<GetClassObjectFn>("DllGetClassObject");
  auto canUnloadNow = Export<NoArgumentFn>("DllCanUnloadNow");
  ASSERT_TRUE(getClassObject && canUnloadNow);
  // Freshly loaded with nothing created, the server reports that it may unload.
  ASSERT_EQ(canUnloadNow(), S_OK);

  ComPtr<IClassFactory> factory;
  ASSERT_EQ(getClassObject(CLSID_MARCDictionary, IID_IClassFactory, factory.PutVoid()), S_OK);
  // A live factory alone holds the server; once it is released the object it made still does, and
  // only releasing both gives S_OK again.
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  ComPtr<IDispatch> object;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, object.PutVoid()), S_OK);
  factory.Reset();
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  object.Reset();
  EXPECT_EQ(canUnloadNow(), S_OK);

  ASSERT_EQ(getClassObject(CLSID_MARCDictionary, IID_IClassFactory, factory.PutVoid()), S_OK);
  // The lock is taken through one factory and released through another, so the count belongs to
  // the server, not to a factory.
  factory->LockServer(TRUE);
  factory.Reset();
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  ASSERT_EQ(getClassObject(CLSID_MARCDictionary, IID_IClassFactory, factory.PutVoid()), S_OK);
  factory->LockServer(FALSE);
  factory.Reset();
  EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST_F(ServerTest, ClassFactoryRefusals) {
  auto getClassObject = Export<GetClassObjectFn>("DllGetClassObject");
  ComPtr<IClassFactory> factory;
  // IID_IDispatch stands here as a class the server does not serve; the refusal must leave the out
  // pointer null.
  EXPECT_EQ(getClassObject(IID_IDispatch, IID_IClassFactory, factory.PutVoid()), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_FALSE(factory);
  ASSERT_EQ(getClassObject(CLSID_MARCDictionary, IID_IClassFactory, factory.PutVoid()), S_OK);
  ComPtr<IUnknown> object;
  ComPtr<IUnknown> outer;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, outer.PutVoid()), S_OK);
  // Aggregation with a non-null outer is refused, and so is an interface the object lacks; neither
  // leaves an object behind.
  EXPECT_EQ(factory->CreateInstance(outer.Get(), IID_IUnknown, object.PutVoid()), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, object.PutVoid()), E_NOINTERFACE);
  EXPECT_FALSE(object);
}

TEST_F(ServerTest, InterfacesOfTheObject) {
  ComPtr<IDispatch> object;
  ASSERT_EQ(CoCreateInstance(CLSID_MARCDictionary, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, object.PutVoid()),
            S_OK);
  ComPtr<IUnknown> unknown1, unknown2;
  ComPtr<ISupportErrorInfo> errorInfo;
  ASSERT_EQ(object->QueryInterface(IID_IUnknown, unknown1.PutVoid()), S_OK);
  ASSERT_EQ(object->QueryInterface(IID_ISupportErrorInfo, errorInfo.PutVoid()), S_OK);
  // One identity, whichever interface it is reached through.
  ASSERT_EQ(errorInfo->QueryInterface(IID_IUnknown, unknown2.PutVoid()), S_OK);
  EXPECT_EQ(unknown1.Get(), unknown2.Get());
  // Rich error information is promised only for the _MARCDictionary interface.
  EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(IID__MARCDictionary), S_OK);
  EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(IID_IClassFactory), S_FALSE);

  UINT count = 0;
  EXPECT_EQ(object->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  ComPtr<ITypeInfo> info;
  ASSERT_EQ(object->GetTypeInfo(0, LOCALE_SYSTEM_DEFAULT, info.Put()), S_OK);
  BSTR name = nullptr;
  ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr), S_OK);
  EXPECT_STREQ(name, L"_MARCDictionary");
  SysFreeString(name);
  OLECHAR unknownName[] = L"MARC8UTF16";
  LPOLESTR names[] = {unknownName};
  DISPID id = 0;
  // A name the object does not know gives DISP_E_UNKNOWNNAME rather than some other member's id.
  EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id), DISP_E_UNKNOWNNAME);
}

TEST_F(ServerTest, RegisteredAsAnApartmentThreadedInProcessServer) {
  const std::string clsid = com::GuidString(CLSID_MARCDictionary);
  const std::string classKey = "CLSID\\" + clsid;
  char path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(library_, path, MAX_PATH), 0u);
  // Compared without regard to case, since the two paths may differ only in letter case; the
  // streamed value shows what was found.
  EXPECT_EQ(lstrcmpiA(RegisteredValue(classKey + "\\InprocServer32").c_str(), path), 0)
      << RegisteredValue(classKey + "\\InprocServer32");
  EXPECT_EQ(RegisteredValue(classKey + "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(RegisteredValue(classKey + "\\ProgID"), "twCharacterSet.MARCDictionary");
  EXPECT_EQ(RegisteredValue(classKey + "\\VersionIndependentProgID"), "twCharacterSet.MARCDictionary");
  EXPECT_EQ(RegisteredValue(classKey + "\\TypeLib"), com::GuidString(LIBID_twCharacterSet));
  EXPECT_EQ(RegisteredValue("twCharacterSet.MARCDictionary\\CLSID"), clsid);

  ComPtr<ITypeLib> lib;
  // Registration must also have registered the type library, version 1.0, so that it loads from
  // the registry by its GUID.
  ASSERT_EQ(LoadRegTypeLib(LIBID_twCharacterSet, 1, 0, LOCALE_NEUTRAL, lib.Put()), S_OK);
  BSTR name = nullptr;
  ASSERT_EQ(lib->GetDocumentation(-1, &name, nullptr, nullptr, nullptr), S_OK);
  EXPECT_STREQ(name, L"twCharacterSet");
  SysFreeString(name);
}

TEST_F(ServerTest, StringTableHoldsTheLibrarysMessages) {
  // Every message id from kErrZeroBased to kErrUnknownCharSetType must be in the string table,
  // with exactly the text that MessageText gives.
  for (int id = kErrZeroBased; id <= kErrUnknownCharSetType; ++id) {
    char text[256] = {};
    ASSERT_GT(LoadStringA(library_, id, text, sizeof text), 0) << id;
    EXPECT_EQ(std::string(text), std::string(MessageText(id))) << id;
  }
  char text[16] = {};
  EXPECT_EQ(LoadStringA(library_, 7, text, sizeof text), 0);
}

TEST_F(ServerTest, EastAsianResourceIsTheGeneratedTable) {
  // The table is stored under the custom type EASTASIANDB, id 101, in US English.
  HRSRC found =
      FindResourceExA(library_, "EASTASIANDB", MAKEINTRESOURCEA(101), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  ASSERT_NE(found, nullptr);
  const DWORD size = SizeofResource(library_, found);
  // LockResource gives a pointer into the loaded module, valid while library_ stays loaded;
  // nothing has to be freed.
  const char* data = static_cast<const char*>(LockResource(LoadResource(library_, found)));
  ASSERT_NE(data, nullptr);
  std::ifstream in(TW_EASTASIAN_DB, std::ios::binary);
  const std::string generated((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(generated.empty());
  // EXPECT_TRUE on == keeps a mismatch from dumping the whole binary table; only the two sizes are
  // printed.
  EXPECT_TRUE(std::string(data, size) == generated) << size << " bytes embedded, " << generated.size() << " generated";
}

}  // namespace
}  // namespace tw::charset::win
