/*
 * Acts as the container's side of one placed control, answering it through the client-site,
 * in-place-site, control-site and, when the options allow, ambient-property IDispatch interfaces.
 * Each call reaches the shared TestContainer for the form window, the frame object, the UI-active
 * object and the form's font and colour. It reaches the control's rectangle, name and COM object
 * through control_. When control_ is null, each method either fails or does nothing, so late calls
 * from a control find no control.
 */
#include "container_parts.h"

namespace tw::container {

Site::Site(TestContainer& container, PlacedControl& control) : container_(container), control_(&control) {}

STDMETHODIMP Site::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // IUnknown and IOleClientSite share one pointer, and IOleWindow is given as the IOleInPlaceSite
  // base. IDispatch is given only while the container's ambient option is on at the time of the
  // query, so a control checking for ambient properties gets E_NOINTERFACE without it.
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite))
    *out = static_cast<IOleClientSite*>(this);
  else if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceSite))
    *out = static_cast<IOleInPlaceSite*>(this);
  else if (IsEqualIID(riid, IID_IOleControlSite))
    *out = static_cast<IOleControlSite*>(this);
  else if (IsEqualIID(riid, IID_IDispatch) && container_.Options().ambient)
    *out = static_cast<IDispatch*>(this);
  else
    return E_NOINTERFACE;
  // The caller receives its own reference, as QueryInterface requires.
  AddRef();
  return S_OK;
}

STDMETHODIMP Site::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP Site::GetContainer(IOleContainer** container) {
  if (!container) return E_POINTER;
  // The frame object answers for the whole form as the IOleContainer.
  return container_.frame_->QueryInterface(IID_IOleContainer, reinterpret_cast<void**>(container));
}

STDMETHODIMP Site::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = control_ ? container_.WindowOf(control_->inside_) : nullptr;
  return *window ? S_OK : E_FAIL;
}

STDMETHODIMP Site::OnUIActivate() {
  if (!control_) return E_UNEXPECTED;
  com::ComPtr<IOleInPlaceObject> object;
  control_->Object()->QueryInterface(IID_IOleInPlaceObject, object.PutVoid());
  // The container records this control as UI active and UI-deactivates the one that was before it.
  container_.UIActivated(object.Get());
  return S_OK;
}

STDMETHODIMP Site::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT pos, LPRECT clip,
                                    LPOLEINPLACEFRAMEINFO info) {
  if (!frame || !document || !pos || !clip || !control_) return E_POINTER;
  *document = nullptr;
  // The frame's result is what the call returns, but the rectangles and frame info are filled
  // either way. Position and clip are both the control's own rectangle.
  HRESULT hr = container_.frame_->QueryInterface(IID_IOleInPlaceFrame, reinterpret_cast<void**>(frame));
  *pos = control_->rect_;
  *clip = control_->rect_;
  if (info) {
    info->fMDIApp = FALSE;
    info->hwndFrame = container_.Form();
    info->haccel = nullptr;
    info->cAccelEntries = 0;
  }
  return hr;
}

STDMETHODIMP Site::OnUIDeactivate(BOOL) {
  if (!control_) return S_OK;
  com::ComPtr<IOleInPlaceObject> object;
  control_->Object()->QueryInterface(IID_IOleInPlaceObject, object.PutVoid());
  // State is cleared only when this control is the one recorded as UI active, so a late
  // deactivation of an earlier control leaves a newer one in place.
  if (container_.uiActive_.Get() == object.Get()) {
    container_.uiActive_.Reset();
    container_.activeObject_.Reset();
  }
  return S_OK;
}

STDMETHODIMP Site::OnPosRectChange(LPCRECT pos) {
  if (!pos || !control_) return E_POINTER;
  // The new rectangle is kept for later in-place activation, then given back to the object as both
  // position and clip.
  control_->rect_ = *pos;
  com::ComPtr<IOleInPlaceObject> object;
  if (SUCCEEDED(control_->Object()->QueryInterface(IID_IOleInPlaceObject, object.PutVoid())))
    object->SetObjectRects(pos, pos);
  return S_OK;
}

STDMETHODIMP Site::GetExtendedControl(IDispatch** extender) {
  if (!extender) return E_POINTER;
  *extender = nullptr;
  if (!container_.Options().extender || !control_) return E_NOTIMPL;
  // The extender is made once and kept by the site, so its Parent follows the parent option as it
  // was on the first request.
  if (!extender_) {
    IDispatch* parent = container_.Options().parent ? container_.formObject_.Get() : nullptr;
    extender_ = com::ComPtr<IDispatch>(new Extender(control_->Name(), parent, control_->Dispatch()));
  }
  *extender = extender_.Get();
  extender_->AddRef();
  return S_OK;
}

// The container's own unit is the pixel.
STDMETHODIMP Site::TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) {
  if (!himetric || !container) return E_POINTER;
  HDC screen = GetDC(nullptr);
  const int x = GetDeviceCaps(screen, LOGPIXELSX), y = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // HIMETRIC is 2540 to the inch. At 96 dpi, 2540 HIMETRIC gives 96 pixels, and 96 pixels give
  // 96*2540/96 + 0.5 = 2540.5, truncated to 2540. The +0.5 rounds to nearest only for non-negative
  // values.
  if (flags & XFORMCOORDS_HIMETRICTOCONTAINER) {
    container->x = static_cast<float>(himetric->x) * x / 2540.0f;
    container->y = static_cast<float>(himetric->y) * y / 2540.0f;
  } else {
    himetric->x = static_cast<LONG>(container->x * 2540.0f / x + 0.5f);
    himetric->y = static_cast<LONG>(container->y * 2540.0f / y + 0.5f);
  }
  return S_OK;
}

STDMETHODIMP Site::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

STDMETHODIMP Site::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP Site::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) {
  // Only property gets are answered, and every ambient value is read-only.
  if (!(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_MEMBERNOTFOUND;
  VariantInit(result);
  switch (id) {
    case DISPID_AMBIENT_DISPLAYNAME: {
      if (!control_) return DISP_E_MEMBERNOTFOUND;
      const std::wstring name = control_->DisplayName();
      result->vt = VT_BSTR;
      // The BSTR belongs to the caller, who frees it with the VARIANT.
      result->bstrVal = SysAllocStringLen(name.data(), static_cast<UINT>(name.size()));
      return result->bstrVal ? S_OK : E_OUTOFMEMORY;
    }
    case DISPID_AMBIENT_USERMODE:
      result->vt = VT_BOOL;
      result->boolVal = VARIANT_TRUE;
      return S_OK;
    case DISPID_AMBIENT_UIDEAD:
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    case DISPID_AMBIENT_SHOWHATCHING:
    case DISPID_AMBIENT_MESSAGEREFLECT:
      result->vt = VT_BOOL;
      result->boolVal = VARIANT_FALSE;
      return S_OK;
    case DISPID_AMBIENT_SUPPORTSMNEMONICS:
      result->vt = VT_BOOL;
      result->boolVal = VARIANT_TRUE;
      return S_OK;
    case DISPID_AMBIENT_FONT:
      if (!container_.FormFont()) return DISP_E_MEMBERNOTFOUND;
      result->vt = VT_DISPATCH;
      result->pdispVal = container_.FormFont();
      // The caller's VariantClear releases this reference, so one is added here.
      result->pdispVal->AddRef();
      return S_OK;
    case DISPID_AMBIENT_BACKCOLOR:
      result->vt = VT_I4;
      result->lVal = static_cast<LONG>(container_.FormBackColor());
      return S_OK;
    case DISPID_AMBIENT_FORECOLOR:
      result->vt = VT_I4;
      result->lVal = static_cast<LONG>(0x80000012);
      return S_OK;
    case DISPID_AMBIENT_LOCALEID:
      result->vt = VT_I4;
      // The user's default locale, not the form's.
      result->lVal = static_cast<LONG>(GetUserDefaultLCID());
      return S_OK;
    default: return DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace tw::container
