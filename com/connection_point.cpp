#include "connection_point.h"

#include "com_guard.h"
#include "module.h"
#include "ref_counted.h"

namespace tw::com {
namespace {

// The enumerators hand out snapshots: each holds its own references to what it lists, so
// a connection made or broken meanwhile changes nothing under the client's feet.
void AddRefItem(IConnectionPoint* p) { p->AddRef(); }
void ReleaseItem(IConnectionPoint* p) { p->Release(); }
void AddRefItem(CONNECTDATA& c) { c.pUnk->AddRef(); }
void ReleaseItem(CONNECTDATA& c) { c.pUnk->Release(); }

template <class IEnum, class Item, const IID* Iid>
class Enumerator final : public RefCounted<IEnum> {
 public:
  explicit Enumerator(std::vector<Item> items, std::size_t position = 0)
      : items_(std::move(items)), position_(position) {
    for (Item& item : items_) AddRefItem(item);
  }
  Enumerator(const Enumerator&) = delete;
  Enumerator& operator=(const Enumerator&) = delete;

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, *Iid)) {
      *out = static_cast<IEnum*>(this);
      this->AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP Next(ULONG count, Item* out, ULONG* fetched) override {
    if (!out || (count != 1 && !fetched)) return E_POINTER;
    ULONG n = 0;
    for (; n < count && position_ < items_.size(); ++n, ++position_) {
      out[n] = items_[position_];
      AddRefItem(out[n]);
    }
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  STDMETHODIMP Skip(ULONG count) override {
    std::size_t left = items_.size() - position_;
    position_ += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
  }
  STDMETHODIMP Reset() override {
    position_ = 0;
    return S_OK;
  }
  STDMETHODIMP Clone(IEnum** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    return Guarded([&]() -> HRESULT {
      *out = new Enumerator(items_, position_);
      return S_OK;
    });
  }

 private:
  ~Enumerator() override {
    for (Item& item : items_) ReleaseItem(item);
  }

  std::vector<Item> items_;
  std::size_t position_;
};

using ConnectionPointEnum = Enumerator<IEnumConnectionPoints, IConnectionPoint*, &IID_IEnumConnectionPoints>;
using ConnectionEnum = Enumerator<IEnumConnections, CONNECTDATA, &IID_IEnumConnections>;

}  // namespace

ConnectionPoint::ConnectionPoint(ConnectionPointContainer& container, REFIID events)
    : container_(container), events_(events) {}

STDMETHODIMP ConnectionPoint::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IConnectionPoint)) {
    *out = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) ConnectionPoint::AddRef() { return container_.AddRef(); }
STDMETHODIMP_(ULONG) ConnectionPoint::Release() { return container_.Release(); }

STDMETHODIMP ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = events_;
  return S_OK;
}

STDMETHODIMP ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  container_.AddRef();
  *container = &container_;
  return S_OK;
}

STDMETHODIMP ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!cookie) return E_POINTER;
  *cookie = 0;
  if (!sink) return E_POINTER;
  // The sink must implement the event dispinterface itself; any IDispatch will not do,
  // since its dispatch ids would mean something else.
  ComPtr<IDispatch> dispatch;
  if (FAILED(sink->QueryInterface(events_, dispatch.PutVoid()))) return CONNECT_E_CANNOTCONNECT;
  return Guarded([&]() -> HRESULT {
    sinks_.push_back(Sink{nextCookie_, dispatch});
    *cookie = nextCookie_++;
    return S_OK;
  });
}

STDMETHODIMP ConnectionPoint::Unadvise(DWORD cookie) {
  for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
    if (it->cookie != cookie) continue;
    // Erase first, release after: the sink's Release may call back into this object.
    ComPtr<IDispatch> dropped = std::move(it->dispatch);
    sinks_.erase(it);
    return S_OK;
  }
  return CONNECT_E_NOCONNECTION;
}

STDMETHODIMP ConnectionPoint::EnumConnections(IEnumConnections** connections) {
  if (!connections) return E_POINTER;
  *connections = nullptr;
  return Guarded([&]() -> HRESULT {
    std::vector<CONNECTDATA> items;
    for (const Sink& sink : sinks_) items.push_back(CONNECTDATA{sink.dispatch.Get(), sink.cookie});
    *connections = new ConnectionEnum(std::move(items));
    return S_OK;
  });
}

void ConnectionPoint::Fire(DISPID id, DISPPARAMS* params) {
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  std::vector<ComPtr<IDispatch>> targets;
  try {
    for (const Sink& sink : sinks_) targets.push_back(sink.dispatch);
  } catch (...) {
    return;  // no memory for the list: the event is lost, the object goes on
  }
  for (const ComPtr<IDispatch>& target : targets)
    target->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, params ? params : &none, nullptr, nullptr,
                   nullptr);
}

ConnectionPoint& ConnectionPointContainer::Add(REFIID events) {
  points_.push_back(std::make_unique<ConnectionPoint>(*this, events));
  return *points_.back();
}

ConnectionPoint* ConnectionPointContainer::Find(REFIID events) const {
  for (const auto& point : points_)
    if (IsEqualIID(point->Events(), events)) return point.get();
  return nullptr;
}

STDMETHODIMP ConnectionPointContainer::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (!points) return E_POINTER;
  *points = nullptr;
  return Guarded([&]() -> HRESULT {
    std::vector<IConnectionPoint*> items;
    for (const auto& point : points_) items.push_back(point.get());
    *points = new ConnectionPointEnum(std::move(items));
    return S_OK;
  });
}

STDMETHODIMP ConnectionPointContainer::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  ConnectionPoint* found = Find(riid);
  if (!found) return CONNECT_E_NOCONNECTION;
  found->AddRef();
  *point = found;
  return S_OK;
}

}  // namespace tw::com
