// Creation through the class factory, and what keeps a library loaded.
#include <stdexcept>

#include "class_factory.h"
#include "com_server.h"
#include "com_test_support.h"

namespace tw::com::test {
namespace {

// Classes whose creation fails at each step where it can.
struct FailingInit : IUnknown {
  virtual ~FailingInit() = default;
  STDMETHODIMP QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
  STDMETHODIMP_(ULONG) Release() override {
    ULONG n = --refs;
    if (n == 0) delete this;
    return n;
  }
  // Fails after construction, so the failure comes from CreateObject's Init step and must surface
  // as E_ACCESSDENIED.
  HRESULT Init() { return E_ACCESSDENIED; }
  // One reference at birth, as CreateObject expects of every class it creates.
  ULONG refs = 1;
  ObjectCount count;
};
struct ThrowsNoMemory : FailingInit {
  // Fails inside new, before any reference exists; the case table expects E_OUTOFMEMORY.
  ThrowsNoMemory() { throw std::bad_alloc(); }
};
struct ThrowsOther : FailingInit {
  // Any other exception; the case table expects E_UNEXPECTED.
  ThrowsOther() { throw std::runtime_error("not a COM error"); }
};

using ClassFactoryTest = ComTest;

TEST_F(ClassFactoryTest, CreatesCountedObjects) {
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(ServerGetClassObject(TestServer(), CLSID_TestObject, IID_IClassFactory, factory.PutVoid()), S_OK);
  EXPECT_EQ(LiveObjects(), baseline_ + 1) << "a class factory counts as an object";
  ComPtr<ITestObject> a, b;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_ITestObject, a.PutVoid()), S_OK);
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_ITestObject, b.PutVoid()), S_OK);
  EXPECT_NE(a.Get(), b.Get());
  // Two objects plus the factory: 3 above the baseline.
  EXPECT_EQ(LiveObjects(), baseline_ + 3);
  // Live objects keep the library loaded.
  EXPECT_EQ(CanUnloadNow(), S_FALSE);
  a.Reset();
  b.Reset();
  factory.Reset();
  EXPECT_EQ(LiveObjects(), baseline_);
}

TEST_F(ClassFactoryTest, LocksKeepTheModuleLoaded) {
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(ServerGetClassObject(TestServer(), CLSID_TestObject, IID_IClassFactory, factory.PutVoid()), S_OK);
  // The lock outlives the factory that took it.
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  factory.Reset();
  EXPECT_EQ(LiveObjects(), baseline_);
  // No objects above the baseline, yet the lock alone keeps the library loaded.
  EXPECT_EQ(CanUnloadNow(), S_FALSE);
  ASSERT_EQ(ServerGetClassObject(TestServer(), CLSID_TestObject, IID_IClassFactory, factory.PutVoid()), S_OK);
  // A different factory undoes the lock, since locks belong to the module, not to a factory.
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  factory.Reset();
  EXPECT_EQ(ModuleLocks(), 0);
  // Only when no objects were live at the start can the library be expected to unload.
  if (baseline_ == 0) {
    EXPECT_EQ(CanUnloadNow(), S_OK);
  }
}

TEST_F(ClassFactoryTest, Refusals) {
  ComPtr<IClassFactory> factory;
  // A CLSID that no class of the test server has.
  EXPECT_EQ(ServerGetClassObject(TestServer(), IID_IDispatch, IID_IClassFactory, factory.PutVoid()),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_FALSE(factory);
  ComPtr<IUnknown> unknown;
  // The factory does not answer IDispatch; the factory made for this call is released again.
  EXPECT_EQ(ServerGetClassObject(TestServer(), CLSID_TestObject, IID_IDispatch, unknown.PutVoid()), E_NOINTERFACE);
  EXPECT_FALSE(unknown);

  ASSERT_EQ(ServerGetClassObject(TestServer(), CLSID_TestObject, IID_IClassFactory, factory.PutVoid()), S_OK);
  ComPtr<ITestObject> outer = NewObject();
  // Any outer object is refused before the creation function runs.
  EXPECT_EQ(factory->CreateInstance(outer.Get(), IID_IUnknown, unknown.PutVoid()), CLASS_E_NOAGGREGATION);
  EXPECT_FALSE(unknown);
  // An interface the class lacks: refused, and the object made for it is gone again.
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, unknown.PutVoid()), E_NOINTERFACE);
  EXPECT_FALSE(unknown);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(ClassFactoryTest, FailedCreationsLeaveNothingBehind) {
  struct Case {
    const char* name;
    CreateInstanceFn create;
    HRESULT expected;
  };
  const Case cases[] = {
      {"Init fails", &CreateObject<FailingInit>, E_ACCESSDENIED},
      {"constructor runs out of memory", &CreateObject<ThrowsNoMemory>, E_OUTOFMEMORY},
      {"constructor throws anything else", &CreateObject<ThrowsOther>, E_UNEXPECTED},
  };
  for (const Case& c : cases) {
    ClassFactory* factory = new ClassFactory(c.create);
    // A non-null value, so the next check proves that a failure clears the out-parameter.
    IUnknown* object = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)), c.expected) << c.name;
    EXPECT_EQ(object, nullptr) << c.name;
    // Zero proves the factory began with one reference and the failed creation kept none on it.
    EXPECT_EQ(factory->Release(), 0u) << c.name;
    // Nothing made by the failed creation is still alive.
    EXPECT_EQ(LiveObjects(), baseline_) << c.name;
  }
}

}  // namespace
}  // namespace tw::com::test
