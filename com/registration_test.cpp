// Self-registration of the test program's class and type library, and its clean removal.
#include "com_server.h"
#include "com_test_support.h"
#include "reg_key.h"
#include "registration.h"

namespace tw::com::test {
namespace {

// Returns "(missing)" when the key or string value is absent, so a failed expectation shows which
// entry was missing.
std::string Value(const std::string& key, const std::string& name = {}) {
  RegKey k;
  std::string value;
  if (k.Open(HKEY_CLASSES_ROOT, key) != ERROR_SUCCESS || !k.GetString(name, value)) return "(missing)";
  return value;
}

bool KeyExists(const std::string& key) {
  RegKey k;
  return k.Open(HKEY_CLASSES_ROOT, key) == ERROR_SUCCESS;
}

// LoadRegTypeLib finds version 1.0 only through the registry, so success means the library is
// registered.
bool TypeLibRegistered() {
  ComPtr<ITypeLib> lib;
  return SUCCEEDED(LoadRegTypeLib(LIBID_twComTest, 1, 0, LOCALE_NEUTRAL, lib.Put()));
}

class RegistrationTest : public ComTest {
 protected:
  // Unregisters after every test, even one that stopped halfway, so the next test starts without
  // keys.
  void TearDown() override {
    ServerUnregister(TestServer());
    ComTest::TearDown();
  }
  // The braced form that RegisterClassKeys writes, so string comparisons line up.
  const std::string clsid_ = GuidString(CLSID_TestObject);
  const std::string classKey_ = "CLSID\\" + clsid_;
};

TEST(Registration, GuidStringHasBraces) {
  // StringFromGUID2 gives braces and upper-case hex digits.
  EXPECT_EQ(GuidString(IID_IUnknown), "{00000000-0000-0000-C000-000000000046}");
}

TEST_F(RegistrationTest, RegisterWritesTheClassAndItsTypeLibrary) {
  ASSERT_EQ(ServerRegister(TestServer()), S_OK);
  struct Expected {
    std::string key;
    std::string name;
    std::string value;
  };
  const Expected values[] = {
      {classKey_, "", "twComTest test object"},
      {classKey_ + "\\InprocServer32", "", ModulePath()},
      {classKey_ + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {classKey_ + "\\ProgID", "", kTestProgId},
      {classKey_ + "\\VersionIndependentProgID", "", kTestProgId},
      {classKey_ + "\\TypeLib", "", GuidString(LIBID_twComTest)},
      {kTestProgId, "", "twComTest test object"},
      {std::string(kTestProgId) + "\\CLSID", "", clsid_},
  };
  // The streamed key and name label any mismatch.
  for (const Expected& e : values) EXPECT_EQ(Value(e.key, e.name), e.value) << e.key << " " << e.name;
  CLSID fromProgId{};
  // CLSIDFromProgID resolves the class through the ProgID\CLSID key.
  ASSERT_EQ(CLSIDFromProgID(L"twComTest.TestObject", &fromProgId), S_OK);
  EXPECT_TRUE(IsEqualCLSID(fromProgId, CLSID_TestObject));
  EXPECT_TRUE(TypeLibRegistered());
  // The dual interface is registered with the library, for marshalling through it.
  EXPECT_TRUE(KeyExists("Interface\\" + GuidString(IID_ITestObject)));
  // Registering again changes nothing.
  EXPECT_EQ(ServerRegister(TestServer()), S_OK);
  // A second registration leaves InprocServer32 pointing at the same module.
  EXPECT_EQ(Value(classKey_ + "\\InprocServer32"), ModulePath());
}

TEST_F(RegistrationTest, UnregisterRemovesEverythingItWrote) {
  ASSERT_EQ(ServerRegister(TestServer()), S_OK);
  ASSERT_EQ(ServerUnregister(TestServer()), S_OK);
  EXPECT_FALSE(KeyExists(classKey_));
  EXPECT_FALSE(KeyExists(kTestProgId));
  EXPECT_FALSE(KeyExists("Interface\\" + GuidString(IID_ITestObject)));
  // Unregistering also removes the type library, not only the class keys.
  EXPECT_FALSE(TypeLibRegistered());
  // Removing what is not there succeeds: a library can always be cleaned up.
  EXPECT_EQ(ServerUnregister(TestServer()), S_OK);
}

TEST_F(RegistrationTest, AProgIdTakenOverByAnotherClassIsKept) {
  ASSERT_EQ(ServerRegister(TestServer()), S_OK);
  // IID_IDispatch's GUID is used only as some CLSID string other than the test class's.
  const std::string other = GuidString(IID_IDispatch);
  RegKey key;
  ASSERT_EQ(key.Create(HKEY_CLASSES_ROOT, std::string(kTestProgId) + "\\CLSID"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetString({}, other), ERROR_SUCCESS);
  key.Close();
  // Still succeeds: the foreign ProgID is skipped and the CLSID tree is deleted.
  EXPECT_EQ(ServerUnregister(TestServer()), S_OK);
  EXPECT_FALSE(KeyExists(classKey_));
  EXPECT_EQ(Value(std::string(kTestProgId) + "\\CLSID"), other);
  // Removes the ProgID by hand, because TearDown's unregister would skip it too.
  EXPECT_EQ(DeleteKeyTree(HKEY_CLASSES_ROOT, kTestProgId), ERROR_SUCCESS);
}

// A control registers what containers look for in their list of insertable controls.
TEST_F(RegistrationTest, ControlKeys) {
  static const GUID kClsid = {0x6c1b3a7e, 0x2f4d, 0x4b8e, {0x9a, 0x51, 0x0d, 0x3e, 0x7c, 0x22, 0x64, 0x18}};
  static const GUID kCategory = {0x40fc6ed4, 0x2438, 0x11cf, {0xa3, 0xdb, 0x08, 0x00, 0x36, 0xf1, 0x25, 0x02}};
  static const GUID* const kCategories[] = {&kCategory, nullptr};
  // The misc status is 0x20191 and the toolbox bitmap resource id is 30003.
  static const ControlRegistration kControl = {0x20191, 30003, kCategories};
  const ClassRegistration cls = {&kClsid, "twComTest.Control", "twComTest control", &kControl};
  const std::string key = "CLSID\\" + GuidString(kClsid);
  // The server path is only written as text, so it need not exist.
  ASSERT_EQ(RegisterClassKeys(cls, "C:\\x\\control.dll", LIBID_twComTest), S_OK);
  EXPECT_TRUE(KeyExists(key + "\\Control"));
  EXPECT_EQ(Value(key + "\\MiscStatus"), "0");
  // std::to_string writes decimal: 0x20000 + 0x191 = 131072 + 401 = 131473.
  EXPECT_EQ(Value(key + "\\MiscStatus\\1"), "131473");
  EXPECT_EQ(Value(key + "\\ToolboxBitmap32"), "C:\\x\\control.dll, 30003");
  EXPECT_TRUE(KeyExists(key + "\\Implemented Categories\\{40FC6ED4-2438-11CF-A3DB-080036F12502}"));
  DWORD status = 0;
  // OleRegGetMiscStatus reads the value under MiscStatus\1 for the content aspect and returns the
  // same number.
  EXPECT_EQ(OleRegGetMiscStatus(kClsid, DVASPECT_CONTENT, &status), S_OK);
  EXPECT_EQ(status, 0x20191u);
  // A plain class has none of it.
  EXPECT_EQ(ServerRegister(TestServer()), S_OK);
  EXPECT_FALSE(KeyExists(classKey_ + "\\Control"));
  EXPECT_FALSE(KeyExists(classKey_ + "\\MiscStatus"));

  // TearDown covers only the test server, so this control class is removed here.
  ASSERT_EQ(UnregisterClassKeys(cls), S_OK);
  EXPECT_FALSE(KeyExists(key));
  // The ProgID goes with the class because it still named kClsid.
  EXPECT_FALSE(KeyExists("twComTest.Control"));
}

}  // namespace
}  // namespace tw::com::test
