/*
 * Implements the OLE embedding side of a framework control. The container reaches IOleObject,
 * in-place activation, IOleControl, the view, persistence and class info through
 * QueryControlInterface, which hands out this object, its connection points or its error info.
 * DoVerb leads to InPlaceActivate, which negotiates with the in-place site and then creates and
 * shows the window. InPlaceDeactivate undoes those steps, and UIActivate and UIDeactivate switch
 * the UI state in between. SetExtent and SetObjectRects check a new size through SizeTaken before
 * storing extent_ and resizing the surface through ApplySize.
 */
#include "ole_control.h"

#include <climits>
#include <utility>

#include "failure_boundary.h"
#include "scope_exit.h"

namespace tw::controls {
namespace {

// A control that has not been given a size yet: 75 by 23 pixels, a push button's size.
constexpr int kDefaultWidth = 75;
constexpr int kDefaultHeight = 23;

// Asks the screen for LOGPIXELSX or LOGPIXELSY. A missing DC or a non-positive answer falls back
// to 96, so the MulDiv calls that follow never divide by zero.
int PixelsPerInch(int index) {
  HDC screen = GetDC(nullptr);
  int n = screen ? GetDeviceCaps(screen, index) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return n > 0 ? n : 96;
}

// HIMETRIC counts hundredths of a millimetre, 2540 to the inch. For example, 75 pixels at 96 per
// inch give MulDiv(75, 2540, 96) = 1984, rounded from 1984.375.
LONG PixelsToHimetric(int pixels, int perInch) { return MulDiv(pixels, 2540, perInch); }
// This is the inverse, with rounding: 1984 HIMETRIC at 96 per inch give 75 pixels, from 74.99.
int HimetricToPixels(LONG himetric, int perInch) { return MulDiv(himetric, perInch, 2540); }

// A size in pixels, where the surface takes it. Too large a control is refused whole,
// whichever way the size comes in: its window stays where and as large as it was. So is a
// negative side, which a rectangle turned inside out gives: the control would answer a
// negative extent, and a side cut to an int could turn it into a small positive one. The
// sides come in wide, so that nothing is cut before it is checked.
bool SizeTaken(long long wide, long long high, int& width, int& height) {
  if (wide < 0 || high < 0 || wide > INT_MAX || high > INT_MAX ||
      !ControlSurface::SizeAllowed(static_cast<int>(wide), static_cast<int>(high)))
    return false;
  width = static_cast<int>(wide);
  height = static_cast<int>(high);
  return true;
}

// The size of a position rectangle, where the control takes it.
bool RectSize(const RECT& pos, int& width, int& height) {
  // The subtraction is done in long long, so right minus left cannot overflow even at the extremes
  // of LONG.
  return SizeTaken(static_cast<long long>(pos.right) - pos.left, static_cast<long long>(pos.bottom) - pos.top, width,
                   height);
}

// Only the verdict is wanted; the computed sizes are discarded.
bool RectAllowed(const RECT& pos) {
  int width = 0, height = 0;
  return RectSize(pos, width, height);
}

}  // namespace

// Starts at 75 by 23 pixels, and extent_ holds the same size in HIMETRIC at the screen's
// resolution. GetExtent therefore has an answer before any SetExtent.
OleControl::OleControl(const ControlClass& cls) : class_(cls), errorInfo_(*Unknown(), *cls.dispatch) {
  const int w = kDefaultWidth, h = kDefaultHeight;
  extent_.cx = PixelsToHimetric(w, PixelsPerInch(LOGPIXELSX));
  extent_.cy = PixelsToHimetric(h, PixelsPerInch(LOGPIXELSY));
  surface_.Resize(w, h);
}

OleControl::~OleControl() {
  DestroyControlWindow();
  if (accelerators_) DestroyAcceleratorTable(accelerators_);
}

HRESULT OleControl::InitControl() {
  // events_ and propertyNotify_ point into points_, and RaiseEvent and PropertyChanged use them.
  // If the type library or the class's type info is not found, classInfo_ stays empty and
  // GetClassInfo answers E_UNEXPECTED.
  return FailureAsHresult("OleControl::InitControl", [&]() -> HRESULT {
    events_ = &points_.Add(*class_.events);
    propertyNotify_ = &points_.Add(IID_IPropertyNotifySink);
    com::ComPtr<ITypeLib> lib;
    HRESULT hr = com::LoadModuleTypeLib(lib.Put());
    if (SUCCEEDED(hr)) hr = lib->GetTypeInfoOfGuid(*class_.clsid, classInfo_.Put());
    return hr;
  });
}

HRESULT OleControl::QueryControlInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // IOleWindow and IOleInPlaceObject share one cast, as do the two IViewObject interfaces,
  // IPersist with IPersistStreamInit, and the IProvideClassInfo pair. In each pair the second
  // interface derives from the first.
  if (IsEqualIID(riid, IID_IOleObject))
    *out = static_cast<IOleObject*>(this);
  else if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceObject))
    *out = static_cast<IOleInPlaceObject*>(this);
  else if (IsEqualIID(riid, IID_IOleInPlaceActiveObject))
    *out = static_cast<IOleInPlaceActiveObject*>(this);
  else if (IsEqualIID(riid, IID_IOleControl))
    *out = static_cast<IOleControl*>(this);
  else if (IsEqualIID(riid, IID_IViewObject) || IsEqualIID(riid, IID_IViewObject2))
    *out = static_cast<IViewObject2*>(this);
  else if (IsEqualIID(riid, IID_IPersist) || IsEqualIID(riid, IID_IPersistStreamInit))
    *out = static_cast<IPersistStreamInit*>(this);
  else if (IsEqualIID(riid, IID_IPersistPropertyBag))
    *out = static_cast<IPersistPropertyBag*>(this);
  else if (IsEqualIID(riid, IID_IProvideClassInfo) || IsEqualIID(riid, IID_IProvideClassInfo2))
    *out = static_cast<IProvideClassInfo2*>(this);
  else if (IsEqualIID(riid, IID_IConnectionPointContainer))
    *out = static_cast<IConnectionPointContainer*>(&points_);
  else if (IsEqualIID(riid, IID_ISupportErrorInfo))
    *out = static_cast<ISupportErrorInfo*>(&errorInfo_);
  else
    return E_NOINTERFACE;
  // The reference is taken through Unknown(), not through the returned pointer. This holds for
  // every interface, including those served by points_ and errorInfo_.
  Unknown()->AddRef();
  return S_OK;
}

// ---- IOleObject

STDMETHODIMP OleControl::SetClientSite(IOleClientSite* site) {
  // This is the site that InPlaceActivate needs; without one, activation answers E_UNEXPECTED.
  site_ = com::ComPtr<IOleClientSite>::Share(site);
  return S_OK;
}

STDMETHODIMP OleControl::GetClientSite(IOleClientSite** site) {
  if (!site) return E_POINTER;
  *site = site_.Get();
  if (*site) (*site)->AddRef();
  return S_OK;
}

STDMETHODIMP OleControl::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

// Deactivation comes first: the window is destroyed and the in-place site is told before the
// advise sinks receive SendOnClose.
STDMETHODIMP OleControl::Close(DWORD) {
  KeepAlive alive(*this);
  InPlaceDeactivate();
  if (adviseHolder_) adviseHolder_->SendOnClose();
  return S_OK;
}

STDMETHODIMP OleControl::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }

STDMETHODIMP OleControl::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP OleControl::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }

STDMETHODIMP OleControl::GetClipboardData(DWORD, IDataObject** data) {
  if (data) *data = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP OleControl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND, LPCRECT posRect) {
  const bool activates = verb == OLEIVERB_PRIMARY || verb == OLEIVERB_SHOW || verb == OLEIVERB_INPLACEACTIVATE ||
                         verb == OLEIVERB_UIACTIVATE;
  // The rectangle is checked before anything changes, so a refused activation keeps no site and
  // creates no window.
  if (activates && posRect && !RectAllowed(*posRect)) return E_INVALIDARG;
  // A site passed with the verb is kept only when SetClientSite has set none.
  if (site && !site_) site_ = com::ComPtr<IOleClientSite>::Share(site);
  KeepAlive alive(*this);
  switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
    case OLEIVERB_UIACTIVATE: return InPlaceActivate(verb, posRect);
    case OLEIVERB_HIDE:
      UIDeactivate();
      if (window_) ShowWindow(window_, SW_HIDE);
      return S_OK;
    // Negative verbs are OLE's predefined ones, and those not handled above give E_NOTIMPL.
    // Positive verbs give OLEOBJ_S_INVALIDVERB.
    default: return verb < 0 ? E_NOTIMPL : OLEOBJ_S_INVALIDVERB;
  }
}

STDMETHODIMP OleControl::EnumVerbs(IEnumOLEVERB** verbs) { return OleRegEnumVerbs(*class_.clsid, verbs); }
STDMETHODIMP OleControl::Update() { return S_OK; }
STDMETHODIMP OleControl::IsUpToDate() { return S_OK; }

STDMETHODIMP OleControl::GetUserClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = *class_.clsid;
  return S_OK;
}

STDMETHODIMP OleControl::GetUserType(DWORD form, LPOLESTR* type) {
  return OleRegGetUserType(*class_.clsid, form, type);
}

STDMETHODIMP OleControl::SetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!size) return E_POINTER;
  // A negative extent of a few HIMETRIC is no pixel at all, but it would be answered back.
  if (size->cx < 0 || size->cy < 0) return E_INVALIDARG;
  int w = 0, h = 0;
  // Example: 2000 HIMETRIC at 96 per inch are MulDiv(2000, 96, 2540) = 76 pixels, rounded from
  // 75.59. Only the pixel size is checked; extent_ keeps the exact HIMETRIC given.
  if (!SizeTaken(HimetricToPixels(size->cx, PixelsPerInch(LOGPIXELSX)),
                 HimetricToPixels(size->cy, PixelsPerInch(LOGPIXELSY)), w, h))
    return E_INVALIDARG;
  extent_ = *size;
  KeepAlive alive(*this);
  ApplySize(w, h);
  return S_OK;
}

STDMETHODIMP OleControl::GetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!size) return E_POINTER;
  *size = extent_;
  return S_OK;
}

STDMETHODIMP OleControl::Advise(IAdviseSink* sink, DWORD* connection) {
  // The advise holder is created on the first Advise only. Before that, Unadvise answers
  // OLE_E_NOCONNECTION and EnumAdvise answers S_OK with a null enumerator.
  if (!adviseHolder_) {
    HRESULT hr = CreateOleAdviseHolder(adviseHolder_.Put());
    if (FAILED(hr)) return hr;
  }
  return adviseHolder_->Advise(sink, connection);
}

STDMETHODIMP OleControl::Unadvise(DWORD connection) {
  return adviseHolder_ ? adviseHolder_->Unadvise(connection) : OLE_E_NOCONNECTION;
}

STDMETHODIMP OleControl::EnumAdvise(IEnumSTATDATA** advise) {
  if (!advise) return E_POINTER;
  *advise = nullptr;
  return adviseHolder_ ? adviseHolder_->EnumAdvise(advise) : S_OK;
}

STDMETHODIMP OleControl::GetMiscStatus(DWORD, DWORD* status) {
  if (!status) return E_POINTER;
  *status = class_.miscStatus;
  return S_OK;
}

STDMETHODIMP OleControl::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

// ---- In-place activation

HRESULT OleControl::InPlaceActivate(LONG verb, const RECT* posRect) {
  // Without a client site there is no way to reach the in-place site.
  if (!site_) return E_UNEXPECTED;
  if (!inPlaceActive_) {
    com::ComPtr<IOleInPlaceSite> site;
    HRESULT hr = site_->QueryInterface(IID_IOleInPlaceSite, site.PutVoid());
    if (FAILED(hr)) return hr;
    // Any answer other than S_OK, S_FALSE included, refuses the activation.
    if (site->CanInPlaceActivate() != S_OK) return E_FAIL;
    hr = site->OnInPlaceActivate();
    if (FAILED(hr)) return hr;
    // The control is marked active before its window exists. A later failure then goes through
    // InPlaceDeactivate's full undo, and the site hears OnInPlaceDeactivate.
    inPlaceSite_ = site;
    inPlaceActive_ = true;
    HWND parent = nullptr;
    RECT pos = {}, clip = {};
    OLEINPLACEFRAMEINFO frameInfo = {};
    frameInfo.cb = sizeof frameInfo;
    site->GetWindow(&parent);
    hr = site->GetWindowContext(frame_.Put(), uiWindow_.Put(), &pos, &clip, &frameInfo);
    // The caller's rectangle takes precedence over the site's. When neither is available, the
    // window takes the surface's current size at the origin.
    if (posRect) pos = *posRect;
    if (FAILED(hr) && !posRect) pos = {0, 0, surface_.Width(), surface_.Height()};
    if (!RectAllowed(pos)) {
      InPlaceDeactivate();
      return E_INVALIDARG;
    }
    if (!CreateControlWindow(parent, pos)) {
      InPlaceDeactivate();
      return E_FAIL;
    }
  }
  // This runs on every activating verb, also when the control is already active, so a window
  // hidden by OLEIVERB_HIDE comes back. SW_SHOWNA shows it without activating it.
  if (window_ && !IsWindowVisible(window_)) ShowWindow(window_, SW_SHOWNA);
  // Only OLEIVERB_UIACTIVATE goes on to UI activation and takes the focus. PRIMARY, SHOW and
  // INPLACEACTIVATE stop at in-place activation.
  if (verb == OLEIVERB_UIACTIVATE) UIActivate(true);
  return S_OK;
}

// The site, then the frame, then the document window are told once per activation. Later calls
// only move the focus.
void OleControl::UIActivate(bool takeFocus) {
  if (!inPlaceActive_) return;
  if (!uiActive_) {
    uiActive_ = true;
    if (inPlaceSite_) inPlaceSite_->OnUIActivate();
    auto* active = static_cast<IOleInPlaceActiveObject*>(this);
    if (frame_) frame_->SetActiveObject(active, nullptr);
    if (uiWindow_) uiWindow_->SetActiveObject(active, nullptr);
  }
  if (takeFocus && window_ && GetFocus() != window_) SetFocus(window_);
}

STDMETHODIMP OleControl::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = window_;
  return window_ ? S_OK : E_FAIL;
}

STDMETHODIMP OleControl::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

STDMETHODIMP OleControl::InPlaceDeactivate() {
  if (!inPlaceActive_) return S_OK;
  KeepAlive alive(*this);
  UIDeactivate();
  inPlaceActive_ = false;
  DestroyControlWindow();
  // The site is moved out of inPlaceSite_ before OnInPlaceDeactivate, so the control no longer
  // holds it during that call. A nested deactivation already finds inPlaceActive_ false.
  com::ComPtr<IOleInPlaceSite> site = std::move(inPlaceSite_);
  frame_.Reset();
  uiWindow_.Reset();
  if (site) site->OnInPlaceDeactivate();
  return S_OK;
}

STDMETHODIMP OleControl::UIDeactivate() {
  // uiActive_ is cleared before any call out, so a nested UIDeactivate returns at once. The
  // document window and the frame are told in the reverse of UIActivate's order.
  if (!uiActive_) return S_OK;
  KeepAlive alive(*this);
  uiActive_ = false;
  if (uiWindow_) uiWindow_->SetActiveObject(nullptr, nullptr);
  if (frame_) frame_->SetActiveObject(nullptr, nullptr);
  if (inPlaceSite_) inPlaceSite_->OnUIDeactivate(FALSE);
  return S_OK;
}

STDMETHODIMP OleControl::SetObjectRects(LPCRECT pos, LPCRECT) {
  if (!pos) return E_POINTER;
  int w = 0, h = 0;
  // A refused size changes nothing: neither extent_, nor the window, nor the surface.
  if (!RectSize(*pos, w, h)) return E_INVALIDARG;
  // Example: 150 by 46 pixels at 96 per inch become 3969 by 1217 HIMETRIC.
  extent_.cx = PixelsToHimetric(w, PixelsPerInch(LOGPIXELSX));
  extent_.cy = PixelsToHimetric(h, PixelsPerInch(LOGPIXELSY));
  KeepAlive alive(*this);
  if (window_) SetWindowPos(window_, nullptr, pos->left, pos->top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  ApplySize(w, h);
  return S_OK;
}

STDMETHODIMP OleControl::ReactivateAndUndo() { return E_NOTIMPL; }

// ---- IOleInPlaceActiveObject: keys go on to the window; accelerators are the container's.

STDMETHODIMP OleControl::TranslateAccelerator(LPMSG) { return S_FALSE; }
STDMETHODIMP OleControl::OnFrameWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP OleControl::OnDocWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP OleControl::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }
STDMETHODIMP OleControl::EnableModeless(BOOL) { return S_OK; }

// ---- IOleControl

STDMETHODIMP OleControl::GetControlInfo(CONTROLINFO* info) {
  if (!info) return E_POINTER;
  // A caller's structure smaller than CONTROLINFO is refused, so the writes below stay within it.
  if (info->cb < sizeof(CONTROLINFO)) return E_INVALIDARG;
  info->hAccel = accelerators_;
  info->cAccel = static_cast<USHORT>(acceleratorCount_);
  info->dwFlags = ControlInfoFlags();
  return S_OK;
}

STDMETHODIMP OleControl::OnAmbientPropertyChange(DISPID id) {
  KeepAlive alive(*this);
  OnAmbientChanged(id);
  return S_OK;
}

STDMETHODIMP OleControl::FreezeEvents(BOOL freeze) {
  // Nested freezes count up. An unfreeze with none pending is ignored, so frozen_ never goes below
  // zero.
  if (freeze)
    ++frozen_;
  else if (frozen_ > 0)
    --frozen_;
  return S_OK;
}

// ---- IViewObject2

STDMETHODIMP OleControl::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                              BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!dc || !bounds) return E_INVALIDARG;
  const RECT target = {bounds->left, bounds->top, bounds->right, bounds->bottom};
  surface_.CopyTo(dc, target);
  return S_OK;
}

STDMETHODIMP OleControl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colours) {
  // S_FALSE with a null palette means the control offers no colour set.
  if (colours) *colours = nullptr;
  return S_FALSE;
}

STDMETHODIMP OleControl::Freeze(DWORD, LONG, void*, DWORD*) { return E_NOTIMPL; }
STDMETHODIMP OleControl::Unfreeze(DWORD) { return E_NOTIMPL; }

STDMETHODIMP OleControl::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
  // Only one view sink is held; each call replaces the previous one.
  viewSink_ = com::ComPtr<IAdviseSink>::Share(sink);
  viewAspects_ = aspects;
  viewFlags_ = flags;
  return S_OK;
}

STDMETHODIMP OleControl::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
  if (aspects) *aspects = viewAspects_;
  if (flags) *flags = viewFlags_;
  if (sink) {
    *sink = viewSink_.Get();
    if (*sink) (*sink)->AddRef();
  }
  return S_OK;
}

STDMETHODIMP OleControl::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) {
  return GetExtent(aspect, size);
}

// ---- Persistence

STDMETHODIMP OleControl::GetClassID(CLSID* clsid) { return GetUserClassID(clsid); }

STDMETHODIMP OleControl::IsDirty() { return dirty_ ? S_OK : S_FALSE; }

STDMETHODIMP OleControl::InitNew() {
  // Refused once InitNew or a load has succeeded. A fresh control starts dirty because its values
  // have never been saved.
  if (initialised_) return CO_E_ALREADYINITIALIZED;
  initialised_ = true;
  dirty_ = true;
  KeepAlive alive(*this);
  return FailureAsHresult("OleControl::InitNew", [&] { return InitProperties(); });
}

STDMETHODIMP OleControl::Load(LPSTREAM stream) {
  // initialised_ is set inside LoadProperties and cleared there on failure, so a failed load can
  // be followed by another attempt.
  if (initialised_) return CO_E_ALREADYINITIALIZED;
  KeepAlive alive(*this);
  constexpr char kWhere[] = "OleControl::Load from a stream";
  PropertyList list;
  // A stream that fails to parse leaves the control as it was, because the properties are read
  // only after a successful parse.
  const HRESULT hr = FailureAsHresult(kWhere, [&] { return list.Load(stream); });
  return SUCCEEDED(hr) ? LoadProperties(kWhere, list) : hr;
}

STDMETHODIMP OleControl::Save(LPSTREAM stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  KeepAlive alive(*this);
  return FailureAsHresult("OleControl::Save to a stream", [&]() -> HRESULT {
    PropertyList list;
    HRESULT hr = WriteProperties(list);
    if (SUCCEEDED(hr)) hr = list.Save(stream);
    // The dirty flag is cleared only after the stream write has succeeded.
    if (SUCCEEDED(hr) && clearDirty) dirty_ = false;
    return hr;
  });
}

// The size is found by saving into a memory stream and measuring it. clearDirty is FALSE so that
// measuring does not touch the dirty state.
STDMETHODIMP OleControl::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  com::ComPtr<IStream> memory;
  HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, memory.Put());
  if (SUCCEEDED(hr)) hr = Save(memory.Get(), FALSE);
  STATSTG stat = {};
  if (SUCCEEDED(hr)) hr = memory->Stat(&stat, STATFLAG_NONAME);
  if (SUCCEEDED(hr)) *size = stat.cbSize;
  return hr;
}

STDMETHODIMP OleControl::Load(IPropertyBag* bag, IErrorLog* log) {
  if (!bag) return E_POINTER;
  if (initialised_) return CO_E_ALREADYINITIALIZED;
  KeepAlive alive(*this);
  BagReader reader(bag, log);
  return LoadProperties("OleControl::Load from a property bag", reader);
}

HRESULT OleControl::LoadProperties(const char* where, PropertyReader& reader) {
  // A load that fails part of the way leaves a control that the container cannot use nor
  // start again. The control goes back to what it was made with and takes InitNew's values,
  // not initialised, so that InitNew or another load can follow. Only the control itself
  // can be put back: what a value does to the other controls of the form waits until every
  // value has been read.
  auto reading = [&](auto read) {
    loading_ = true;
    ScopeExit done([&] { loading_ = false; });
    return FailureAsHresult(where, read);
  };
  // asMade records every current value before reading, so that the control can be put back from
  // it.
  PropertyList asMade(PropertyList::Keeps::EveryValue);
  const bool wasDirty = dirty_;
  // initialised_ is set before reading, so an InitNew or Load that arrives during the read is
  // refused.
  initialised_ = true;
  HRESULT hr = reading([&] {
    HRESULT kept = WriteProperties(asMade);
    return SUCCEEDED(kept) ? ReadProperties(reader) : kept;
  });
  // OnLoaded runs only after every property has been read without failure.
  if (SUCCEEDED(hr)) hr = FailureAsHresult(where, [&] { return OnLoaded(); });
  if (SUCCEEDED(hr)) return hr;
  // The restore's own result is dropped, so the caller receives the first failure.
  reading([&] {
    HRESULT back = ReadProperties(asMade);
    return SUCCEEDED(back) ? InitProperties() : back;
  });
  initialised_ = false;
  dirty_ = wasDirty;
  return hr;
}

STDMETHODIMP OleControl::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
  if (!bag) return E_POINTER;
  KeepAlive alive(*this);
  return FailureAsHresult("OleControl::Save to a property bag", [&]() -> HRESULT {
    BagWriter writer(bag);
    HRESULT hr = WriteProperties(writer);
    if (SUCCEEDED(hr) && clearDirty) dirty_ = false;
    return hr;
  });
}

// ---- IProvideClassInfo2

STDMETHODIMP OleControl::GetClassInfo(ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = classInfo_.Get();
  if (!*info) return E_UNEXPECTED;
  (*info)->AddRef();
  return S_OK;
}

STDMETHODIMP OleControl::GetGUID(DWORD kind, GUID* guid) {
  if (!guid) return E_POINTER;
  // Only the default source dispinterface is answered, and that is the class's event interface.
  if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
  *guid = *class_.events;
  return S_OK;
}

// ---- What the container hears of: events and changed properties

void OleControl::PropertyChanged(DISPID id) {
  KeepAlive alive(*this);
  // Every change marks the control dirty, even when no sink is listening.
  dirty_ = true;
  if (propertyNotify_) propertyNotify_->NotifyChanged(id);
}

void OleControl::RaiseEvent(DISPID id, VARIANT* args, UINT count) {
  // Events raised while frozen are dropped, not queued.
  if (frozen_ > 0 || !events_) return;
  KeepAlive alive(*this);
  DISPPARAMS params = {args, nullptr, count, 0};
  events_->Fire(id, &params);
}

void OleControl::RaiseMouseEvent(DISPID id, MouseArgs& a) {
  // The arguments go in the order button, shift, x, y, each given to ByRef as an address inside
  // the caller's MouseArgs.
  RaiseEventWith(id, ByRef(&a.button), ByRef(&a.shift), ByRef(&a.x), ByRef(&a.y));
}

}  // namespace tw::controls
