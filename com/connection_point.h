#pragma once
// Outgoing events: one connection point per event dispinterface, held in a container that
// is part of the object raising the events. Both answer to the owner's reference count,
// so a client holding a connection point keeps the whole object alive.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <memory>
#include <vector>

#include "com_ptr.h"

namespace tw::com {

class ConnectionPointContainer;

class ConnectionPoint final : public IConnectionPoint {
 public:
  ConnectionPoint(ConnectionPointContainer& container, REFIID events);
  ConnectionPoint(const ConnectionPoint&) = delete;
  ConnectionPoint& operator=(const ConnectionPoint&) = delete;

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP GetConnectionInterface(IID* iid) override;
  STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
  STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
  STDMETHODIMP Unadvise(DWORD cookie) override;
  STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

  REFIID Events() const { return events_; }

  // Calls `id` on every sink through IDispatch::Invoke; `params` in Invoke's order (last
  // argument first). A sink may unadvise (or advise another) from inside its handler.
  // What a sink answers is its own business: one failing sink stops neither the others nor
  // the object that raised the event.
  void Fire(DISPID id, DISPPARAMS* params);
  // The same for the point of IPropertyNotifySink: tells every sink that property `id`
  // changed.
  void NotifyChanged(DISPID id);

 private:
  // What the sink answered for the point's interface: IDispatch for an event
  // dispinterface, IPropertyNotifySink for that point.
  struct Sink {
    DWORD cookie;
    ComPtr<IDispatch> dispatch;
  };

  ConnectionPointContainer& container_;
  IID events_;
  std::vector<Sink> sinks_;
  DWORD nextCookie_ = 1;
};

class ConnectionPointContainer final : public IConnectionPointContainer {
 public:
  explicit ConnectionPointContainer(IUnknown& owner) : owner_(owner) {}
  ConnectionPointContainer(const ConnectionPointContainer&) = delete;
  ConnectionPointContainer& operator=(const ConnectionPointContainer&) = delete;

  // Adds the connection point of one event dispinterface (at the owner's creation).
  ConnectionPoint& Add(REFIID events);
  ConnectionPoint* Find(REFIID events) const;

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override { return owner_.QueryInterface(riid, out); }
  STDMETHODIMP_(ULONG) AddRef() override { return owner_.AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return owner_.Release(); }
  STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
  STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

 private:
  IUnknown& owner_;
  std::vector<std::unique_ptr<ConnectionPoint>> points_;
};

}  // namespace tw::com
