#pragma once
// The COM objects through which the test container meets its controls.
#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <string>
#include <vector>

#include "com_ptr.h"
#include "test_container.h"

namespace tw::container {

// A plain reference count for the container's objects, which live in the test program:
// `Self` is the object, deleted as itself at its last release.
template <class Self>
class Counted {
 public:
  ULONG AddRefCount() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG ReleaseCount() {
    const LONG refs = InterlockedDecrement(&refs_);
    if (refs == 0) delete static_cast<Self*>(this);
    return static_cast<ULONG>(refs);
  }

 private:
  LONG refs_ = 1;
};

// An IDispatch of the container's own, without type information: `Self` answers its names
// and calls, and may be asked for by one interface more (AlsoAnswers: an event interface).
template <class Self>
class PlainDispatch : public IDispatch, public Counted<Self> {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IDispatch) &&
        !static_cast<Self*>(this)->AlsoAnswers(riid))
      return E_NOINTERFACE;
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return this->AddRefCount(); }
  STDMETHODIMP_(ULONG) Release() override { return this->ReleaseCount(); }
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  bool AlsoAnswers(REFIID) const { return false; }
};

// One control's place on the form: client site, in-place site, control site and, unless
// the container lacks them, its ambient properties.
class Site final : public IOleClientSite,
                   public IOleInPlaceSite,
                   public IOleControlSite,
                   public IDispatch,
                   public Counted<Site> {
 public:
  Site(TestContainer& container, PlacedControl& control);
  void Detach() { control_ = nullptr; }

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override;
  STDMETHODIMP_(ULONG) AddRef() override { return AddRefCount(); }
  STDMETHODIMP_(ULONG) Release() override { return ReleaseCount(); }

  // IOleClientSite
  STDMETHODIMP SaveObject() override { return S_OK; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override;
  STDMETHODIMP GetContainer(IOleContainer** container) override;
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow, IOleInPlaceSite
  STDMETHODIMP GetWindow(HWND* window) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnUIActivate() override;
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT pos, LPRECT clip,
                                LPOLEINPLACEFRAMEINFO info) override;
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override;
  STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
  STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
  STDMETHODIMP OnPosRectChange(LPCRECT pos) override;

  // IOleControlSite
  STDMETHODIMP OnControlInfoChanged() override { return S_OK; }
  STDMETHODIMP LockInPlaceActive(BOOL) override { return S_OK; }
  STDMETHODIMP GetExtendedControl(IDispatch** extender) override;
  STDMETHODIMP TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) override;
  STDMETHODIMP TranslateAccelerator(MSG*, DWORD) override { return S_FALSE; }
  STDMETHODIMP OnFocus(BOOL) override { return S_OK; }
  STDMETHODIMP ShowPropertyFrame() override { return E_NOTIMPL; }

  // IDispatch: the ambient properties.
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* argError) override;

 private:
  TestContainer& container_;
  PlacedControl* control_;
  com::ComPtr<IDispatch> extender_;
};

// The form as the controls' in-place frame and as the OLE container that enumerates them.
class FormFrame final : public IOleInPlaceFrame, public IOleContainer, public Counted<FormFrame> {
 public:
  explicit FormFrame(TestContainer& container) : container_(&container) {}
  void Detach() { container_ = nullptr; }

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override;
  STDMETHODIMP_(ULONG) AddRef() override { return AddRefCount(); }
  STDMETHODIMP_(ULONG) Release() override { return ReleaseCount(); }

  // IOleWindow, IOleInPlaceUIWindow, IOleInPlaceFrame
  STDMETHODIMP GetWindow(HWND* window) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) override;
  STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
  STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
  STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

  // IParseDisplayName, IOleContainer
  STDMETHODIMP ParseDisplayName(IBindCtx*, LPOLESTR, ULONG*, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP EnumObjects(DWORD flags, IEnumUnknown** objects) override;
  STDMETHODIMP LockContainer(BOOL) override { return S_OK; }

 private:
  TestContainer* container_;
};

// The form as the controls' parent object: Name, Font and BackColor by name.
class FormObject final : public PlainDispatch<FormObject> {
 public:
  explicit FormObject(TestContainer& container) : container_(&container) {}
  void Detach() { container_ = nullptr; }

  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* argError) override;

 private:
  TestContainer* container_;
};

// What the container wraps a control in: Name and Parent of its own, everything else passed
// on to the control.
class Extender final : public PlainDispatch<Extender> {
 public:
  Extender(std::wstring name, IDispatch* parent, IDispatch* control);

  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* argError) override;

 private:
  std::wstring name_;
  com::ComPtr<IDispatch> parent_;
  com::ComPtr<IDispatch> control_;
};

// Receives one control's events and writes them into the container's log.
class EventSink final : public PlainDispatch<EventSink> {
 public:
  EventSink(TestContainer& container, std::wstring control, REFIID events, ITypeInfo* eventInfo);
  bool AlsoAnswers(REFIID riid) const { return IsEqualIID(riid, events_); }

  STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* argError) override;

 private:
  TestContainer* container_;
  std::wstring control_;
  IID events_;
  com::ComPtr<ITypeInfo> eventInfo_;
};

// Hears a control's property-changed notifications and logs each as
// "Name.PropertyChanged(Property)", the property named by the control's type information.
class PropertySink final : public IPropertyNotifySink, public Counted<PropertySink> {
 public:
  PropertySink(TestContainer& container, std::wstring control, IDispatch* object);
  void Detach() { container_ = nullptr; }

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override;
  STDMETHODIMP_(ULONG) AddRef() override { return AddRefCount(); }
  STDMETHODIMP_(ULONG) Release() override { return ReleaseCount(); }
  STDMETHODIMP OnChanged(DISPID id) override;
  STDMETHODIMP OnRequestEdit(DISPID) override { return S_OK; }

 private:
  TestContainer* container_;
  std::wstring control_;
  com::ComPtr<ITypeInfo> info_;
};

std::string Narrow(const std::wstring& text);

}  // namespace tw::container
