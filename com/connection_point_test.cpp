// Events: advising sinks, firing through their IDispatch::Invoke, and the references held.
#include <functional>
#include <string>
#include <vector>

#include "bstr.h"
#include "com_test_support.h"
#include "connection_point.h"
#include "variant.h"

namespace tw::com::test {
namespace {

// An event sink as a host builds one: IDispatch answering to the event dispinterface.
class Sink final : public IDispatch {
 public:
  // Answers only IUnknown, IDispatch and the one event interface it is built for, so Advise on
  // another point refuses it.
  explicit Sink(REFIID events) : events_(events) {}

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, events_)) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
  // Never deletes; `refs` starts at 1 for the test's own hold, so anything above 1 is a reference
  // someone else keeps.
  STDMETHODIMP_(ULONG) Release() override { return --refs; }  // lives on the test's stack
  STDMETHODIMP GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Records the event as text, e.g. DISPID 1 with the string "first" gives "#1 first", then runs
  // `onEvent` and answers E_FAIL when `failing` is set.
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    std::wstring text = L"#" + std::to_wstring(id);
    if (params->cArgs == 1 && params->rgvarg[0].vt == VT_BSTR) text += L" " + std::wstring(params->rgvarg[0].bstrVal);
    heard.push_back(text);
    if (onEvent) onEvent();
    return failing ? E_FAIL : S_OK;
  }

  ULONG refs = 1;
  std::vector<std::wstring> heard;
  std::function<void()> onEvent;
  bool failing = false;

 private:
  IID events_;
};

class ConnectionPointTest : public ComTest {
 protected:
  // Every test starts with a fresh object and its two points.
  void SetUp() override {
    ComTest::SetUp();
    object_ = NewObject();
    ASSERT_EQ(object_->QueryInterface(IID_IConnectionPointContainer, container_.PutVoid()), S_OK);
    ASSERT_EQ(container_->FindConnectionPoint(DIID__TestEvents, events_.Put()), S_OK);
    ASSERT_EQ(container_->FindConnectionPoint(DIID__OtherEvents, other_.Put()), S_OK);
  }
  // The points and container hold the object through its count, so all are dropped before the base
  // teardown.
  void TearDown() override {
    events_.Reset();
    other_.Reset();
    container_.Reset();
    object_.Reset();
    ComTest::TearDown();
  }
  // The object's Raise fires the event; the tests expect it to arrive as DISPID 1 carrying `text`.
  void Raise(const wchar_t* text) {
    Bstr s(SysAllocString(text));
    EXPECT_EQ(object_->Raise(s.Get()), S_OK);
  }

  ComPtr<ITestObject> object_;
  ComPtr<IConnectionPointContainer> container_;
  ComPtr<IConnectionPoint> events_;
  ComPtr<IConnectionPoint> other_;
};

TEST_F(ConnectionPointTest, OnePointPerEventInterface) {
  IID iid{};
  EXPECT_EQ(events_->GetConnectionInterface(&iid), S_OK);
  EXPECT_TRUE(IsEqualIID(iid, DIID__TestEvents));
  EXPECT_EQ(other_->GetConnectionInterface(&iid), S_OK);
  EXPECT_TRUE(IsEqualIID(iid, DIID__OtherEvents));
  ComPtr<IConnectionPoint> none;
  // IDispatch is not an event interface of this object, so it has no point.
  EXPECT_EQ(container_->FindConnectionPoint(IID_IDispatch, none.Put()), CONNECT_E_NOCONNECTION);
  EXPECT_FALSE(none);

  // The point leads back to the same object.
  ComPtr<IConnectionPointContainer> back;
  ASSERT_EQ(events_->GetConnectionPointContainer(back.Put()), S_OK);
  ComPtr<IUnknown> a, b;
  object_->QueryInterface(IID_IUnknown, a.PutVoid());
  back->QueryInterface(IID_IUnknown, b.PutVoid());
  // Identity is compared through IUnknown, as COM requires.
  EXPECT_EQ(a.Get(), b.Get());

  ComPtr<IEnumConnectionPoints> points;
  ASSERT_EQ(container_->EnumConnectionPoints(points.Put()), S_OK);
  IConnectionPoint* got[3] = {};
  ULONG fetched = 0;
  // Asking for 3 of 2 points gives S_FALSE with 2 fetched; the test releases each fetched point.
  EXPECT_EQ(points->Next(3, got, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(got[0], events_.Get());
  EXPECT_EQ(got[1], other_.Get());
  got[0]->Release();
  got[1]->Release();
  EXPECT_EQ(points->Reset(), S_OK);
  EXPECT_EQ(points->Skip(1), S_OK);
  ComPtr<IEnumConnectionPoints> clone;
  // The clone starts at the original's position, one past the first point.
  ASSERT_EQ(points->Clone(clone.Put()), S_OK);
  ComPtr<IConnectionPoint> second;
  EXPECT_EQ(clone->Next(1, second.Put(), nullptr), S_OK);
  EXPECT_EQ(second.Get(), other_.Get());
  // Skipping past the last point answers S_FALSE.
  EXPECT_EQ(clone->Skip(1), S_FALSE);
}

TEST_F(ConnectionPointTest, EventsReachTheSinksOfTheirInterfaceOnly) {
  Sink a(DIID__TestEvents), b(DIID__TestEvents), c(DIID__OtherEvents);
  DWORD ca = 0, cb = 0, cc = 0;
  ASSERT_EQ(events_->Advise(&a, &ca), S_OK);
  ASSERT_EQ(events_->Advise(&b, &cb), S_OK);
  ASSERT_EQ(other_->Advise(&c, &cc), S_OK);
  EXPECT_NE(ca, 0u);
  // Cookies are nonzero and differ between sinks.
  EXPECT_NE(ca, cb);

  Raise(L"first");
  EXPECT_EQ(a.heard, std::vector<std::wstring>{L"#1 first"});
  EXPECT_EQ(b.heard, std::vector<std::wstring>{L"#1 first"});
  EXPECT_TRUE(c.heard.empty());

  EXPECT_EQ(events_->Unadvise(ca), S_OK);
  EXPECT_EQ(events_->Unadvise(ca), CONNECT_E_NOCONNECTION);
  // A cookie is known only to the point that issued it.
  EXPECT_EQ(other_->Unadvise(cb), CONNECT_E_NOCONNECTION);
  Raise(L"second");
  // `a` heard only the first event.
  EXPECT_EQ(a.heard.size(), 1u);
  EXPECT_EQ(b.heard.back(), L"#1 second");
  EXPECT_EQ(events_->Unadvise(cb), S_OK);
  EXPECT_EQ(other_->Unadvise(cc), S_OK);
}

TEST_F(ConnectionPointTest, ASinkMustImplementTheEventInterface) {
  Sink wrong(DIID__OtherEvents);
  DWORD cookie = 99;
  EXPECT_EQ(events_->Advise(&wrong, &cookie), CONNECT_E_CANNOTCONNECT);
  // Refused: the cookie is zeroed and no reference on the sink is kept.
  EXPECT_EQ(cookie, 0u);
  EXPECT_EQ(wrong.refs, 1u);
  EXPECT_EQ(events_->Advise(nullptr, &cookie), E_POINTER);
}

TEST_F(ConnectionPointTest, TheConnectionHoldsOneReferenceOnTheSink) {
  Sink a(DIID__TestEvents), b(DIID__TestEvents);
  DWORD ca = 0, cb = 0;
  ASSERT_EQ(events_->Advise(&a, &ca), S_OK);
  ASSERT_EQ(events_->Advise(&b, &cb), S_OK);
  // One reference held by the test, one by the connection.
  EXPECT_EQ(a.refs, 2u);
  EXPECT_EQ(events_->Unadvise(ca), S_OK);
  EXPECT_EQ(a.refs, 1u);

  ComPtr<IEnumConnections> connections;
  ASSERT_EQ(events_->EnumConnections(connections.Put()), S_OK);
  CONNECTDATA data[2] = {};
  ULONG fetched = 0;
  EXPECT_EQ(connections->Next(2, data, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 1u);
  EXPECT_EQ(data[0].dwCookie, cb);
  EXPECT_EQ(data[0].pUnk, static_cast<IUnknown*>(&b));
  // Next handed out a reference on the sink, which the test gives back.
  data[0].pUnk->Release();
  connections.Reset();
  // Once the enumerator is gone only the test and the connection hold `b`.
  EXPECT_EQ(b.refs, 2u);

  // An object that ends lets its sinks go.
  events_.Reset();
  other_.Reset();
  container_.Reset();
  object_.Reset();
  // Ending the object lets its point release `b`.
  EXPECT_EQ(b.refs, 1u);
}

TEST_F(ConnectionPointTest, AConnectionPointKeepsItsObjectAlive) {
  ComPtr<IConnectionPoint> kept = events_;
  other_.Reset();
  events_.Reset();
  container_.Reset();
  object_.Reset();
  // The object lives on only through the kept point.
  EXPECT_EQ(LiveObjects(), baseline_ + 1);
  Sink a(DIID__TestEvents);
  DWORD cookie = 0;
  EXPECT_EQ(kept->Advise(&a, &cookie), S_OK);
  EXPECT_EQ(kept->Unadvise(cookie), S_OK);
  kept.Reset();
  EXPECT_EQ(LiveObjects(), baseline_);
}

TEST_F(ConnectionPointTest, SinksMayDisconnectOrFailInsideTheirHandler) {
  Sink a(DIID__TestEvents), b(DIID__TestEvents);
  DWORD ca = 0, cb = 0;
  ASSERT_EQ(events_->Advise(&a, &ca), S_OK);
  ASSERT_EQ(events_->Advise(&b, &cb), S_OK);
  // `a` unadvises during its own event and then fails; `b` must still hear the same event.
  a.onEvent = [&] { EXPECT_EQ(events_->Unadvise(ca), S_OK); };
  a.failing = true;
  b.onEvent = [&] { EXPECT_EQ(events_->Unadvise(cb), S_OK); };
  Raise(L"last");
  EXPECT_EQ(a.heard, std::vector<std::wstring>{L"#1 last"});
  EXPECT_EQ(b.heard, std::vector<std::wstring>{L"#1 last"});
  // Both are back to 1: the connections are gone and Fire's copies were released after the event.
  EXPECT_EQ(a.refs, 1u);
  EXPECT_EQ(b.refs, 1u);
  Raise(L"nobody");
  // With no sinks left, a second event reaches nobody.
  EXPECT_EQ(a.heard.size(), 1u);
}

}  // namespace
}  // namespace tw::com::test
