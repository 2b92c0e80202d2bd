/*
 * Delivers outgoing events: each ConnectionPoint keeps the sinks advised for one event interface,
 * and the ConnectionPointContainer owns the points, built by Add, and lends them its owner's
 * reference count. Advise stores what a sink answers for the point's interface under a new cookie;
 * Fire and NotifyChanged copy that list before calling out, so handlers may unadvise or advise.
 */
#include "connection_point.h"

#include "enumerator.h"
#include "failure_boundary.h"
#include "module.h"
#include "query_interface.h"

namespace tw::com {
namespace {

using ConnectionPointEnum = Enumerator<IEnumConnectionPoints, IConnectionPoint*, &IID_IEnumConnectionPoints>;
using ConnectionEnum = Enumerator<IEnumConnections, CONNECTDATA, &IID_IEnumConnections>;

// The sinks to call, held apart from the list that a sink's handler may change; false
// when there was no memory for them.
template <class Sinks>
bool CopyTargets(const char* where, const Sinks& sinks, std::vector<ComPtr<IDispatch>>& targets) {
  // On failure the partly filled `targets` is dropped by the caller, which returns without calling
  // anyone.
  return FailureAsValue(where, false, [&] {
    // Each copy takes a reference, so a sink unadvised during the event stays alive until
    // `targets` goes.
    for (const auto& sink : sinks) targets.push_back(sink.dispatch);
    return true;
  });
}

}  // namespace

ConnectionPoint::ConnectionPoint(ConnectionPointContainer& container, REFIID events)
    : container_(container), events_(events) {}

STDMETHODIMP ConnectionPoint::QueryInterface(REFIID riid, void** out) {
  return QueryInterfaceOf<IConnectionPoint>(this, riid, out);
}

// No count of its own: references go through the container to the owner, so holding a point keeps
// the owner alive.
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
  // The cookie is zeroed before the sink is checked, so every failure reports cookie 0.
  if (!cookie) return E_POINTER;
  *cookie = 0;
  if (!sink) return E_POINTER;
  // The sink must implement the event dispinterface itself; any IDispatch will not do,
  // since its dispatch ids would mean something else.
  ComPtr<IDispatch> dispatch;
  if (FAILED(sink->QueryInterface(events_, dispatch.PutVoid()))) return CONNECT_E_CANNOTCONNECT;
  return FailureAsHresult("IConnectionPoint::Advise", [&]() -> HRESULT {
    // The cookie is written only after the push succeeds; cookies start at 1 and are not reused
    // after Unadvise.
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
  return FailureAsHresult("IConnectionPoint::EnumConnections", [&]() -> HRESULT {
    std::vector<CONNECTDATA> items;
    // These are the stored dispatch pointers, taken here without an AddRef.
    for (const Sink& sink : sinks_) items.push_back(CONNECTDATA{sink.dispatch.Get(), sink.cookie});
    *connections = new ConnectionEnum(std::move(items));
    return S_OK;
  });
}

void ConnectionPoint::Fire(DISPID id, DISPPARAMS* params) {
  // Given to every Invoke when the caller passes no arguments.
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  std::vector<ComPtr<IDispatch>> targets;
  // No memory for the list: the event is lost, the object goes on.
  if (!CopyTargets("ConnectionPoint::Fire", sinks_, targets)) return;
  // The loop walks the copy, so a handler's Unadvise erasing from `sinks_` does not disturb it;
  // each Invoke result is ignored.
  for (const ComPtr<IDispatch>& target : targets)
    target->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, params ? params : &none, nullptr, nullptr,
                   nullptr);
}

void ConnectionPoint::NotifyChanged(DISPID id) {
  // Only the point made for IPropertyNotifySink notifies; any other point returns at once.
  if (!IsEqualIID(events_, IID_IPropertyNotifySink)) return;
  std::vector<ComPtr<IDispatch>> targets;
  if (!CopyTargets("ConnectionPoint::NotifyChanged", sinks_, targets)) return;
  // Advise kept the pointer that the sink gave for IPropertyNotifySink.
  for (const ComPtr<IDispatch>& target : targets) reinterpret_cast<IPropertyNotifySink*>(target.Get())->OnChanged(id);
}

ConnectionPoint& ConnectionPointContainer::Add(REFIID events) {
  // The points sit behind unique_ptr, so the returned reference stays valid while more points are
  // added.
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
  return FailureAsHresult("IConnectionPointContainer::EnumConnectionPoints", [&]() -> HRESULT {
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
  // The AddRef reaches the owner, so the caller's point keeps the object alive.
  found->AddRef();
  *point = found;
  return S_OK;
}

}  // namespace tw::com
