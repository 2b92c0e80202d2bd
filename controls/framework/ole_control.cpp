#include "ole_control.h"

#include <climits>
#include <utility>

#include "by_name.h"
#include "com_guard.h"
#include "font_object.h"
#include "pass_events.h"
#include "variant.h"

namespace tw::controls {
namespace {

// A control that has not been given a size yet: 75 by 23 pixels, a push button's size.
constexpr int kDefaultWidth = 75;
constexpr int kDefaultHeight = 23;

int PixelsPerInch(int index) {
  HDC screen = GetDC(nullptr);
  int n = screen ? GetDeviceCaps(screen, index) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return n > 0 ? n : 96;
}

LONG PixelsToHimetric(int pixels, int perInch) { return MulDiv(pixels, 2540, perInch); }
int HimetricToPixels(LONG himetric, int perInch) { return MulDiv(himetric, perInch, 2540); }

// A variant holding an object that is there.
bool IsObject(const VARIANT& value) { return (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) && value.punkVal; }

const wchar_t kWindowClass[] = L"twControlSurface";

// The shift keys held now: 1 Shift, 2 Ctrl, 4 Alt.
short ShiftState() {
  short shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
  if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
  if (GetKeyState(VK_MENU) < 0) shift |= 4;
  return shift;
}

}  // namespace

LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* control = reinterpret_cast<OleControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  LRESULT result = 0;
  // The control may be gone when HandleMessage returns: nothing of it is touched after.
  if (control && control->HandleMessage(message, wParam, lParam, result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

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
  return com::Guarded([&]() -> HRESULT {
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
  Unknown()->AddRef();
  return S_OK;
}

// ---- IOleObject

STDMETHODIMP OleControl::SetClientSite(IOleClientSite* site) {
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
  if (site && !site_) site_ = com::ComPtr<IOleClientSite>::Share(site);
  KeepAlive alive(*this);
  switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
    case OLEIVERB_UIACTIVATE:
      return InPlaceActivate(verb, posRect);
    case OLEIVERB_HIDE:
      UIDeactivate();
      if (window_) ShowWindow(window_, SW_HIDE);
      return S_OK;
    default:
      return verb < 0 ? E_NOTIMPL : OLEOBJ_S_INVALIDVERB;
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
  const int w = HimetricToPixels(size->cx, PixelsPerInch(LOGPIXELSX));
  const int h = HimetricToPixels(size->cy, PixelsPerInch(LOGPIXELSY));
  if (!ControlSurface::SizeAllowed(w, h)) return E_INVALIDARG;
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
  if (!site_) return E_UNEXPECTED;
  if (!inPlaceActive_) {
    com::ComPtr<IOleInPlaceSite> site;
    HRESULT hr = site_->QueryInterface(IID_IOleInPlaceSite, site.PutVoid());
    if (FAILED(hr)) return hr;
    if (site->CanInPlaceActivate() != S_OK) return E_FAIL;
    hr = site->OnInPlaceActivate();
    if (FAILED(hr)) return hr;
    inPlaceSite_ = site;
    inPlaceActive_ = true;
    HWND parent = nullptr;
    RECT pos = {}, clip = {};
    OLEINPLACEFRAMEINFO frameInfo = {};
    frameInfo.cb = sizeof frameInfo;
    site->GetWindow(&parent);
    hr = site->GetWindowContext(frame_.Put(), uiWindow_.Put(), &pos, &clip, &frameInfo);
    if (posRect) pos = *posRect;
    if (FAILED(hr) && !posRect) pos = {0, 0, surface_.Width(), surface_.Height()};
    if (!CreateControlWindow(parent, pos)) {
      InPlaceDeactivate();
      return E_FAIL;
    }
  }
  if (window_ && !IsWindowVisible(window_)) ShowWindow(window_, SW_SHOWNA);
  if (verb == OLEIVERB_UIACTIVATE) UIActivate(true);
  return S_OK;
}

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
  com::ComPtr<IOleInPlaceSite> site = std::move(inPlaceSite_);
  frame_.Reset();
  uiWindow_.Reset();
  if (site) site->OnInPlaceDeactivate();
  return S_OK;
}

STDMETHODIMP OleControl::UIDeactivate() {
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
  const long long wide = static_cast<long long>(pos->right) - pos->left;
  const long long high = static_cast<long long>(pos->bottom) - pos->top;
  // Too large a control is refused whole: its window stays where and as large as it was.
  if (wide > INT_MAX || high > INT_MAX || !ControlSurface::SizeAllowed(static_cast<int>(wide), static_cast<int>(high)))
    return E_INVALIDARG;
  const int w = static_cast<int>(wide), h = static_cast<int>(high);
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
  if (info->cb < sizeof(CONTROLINFO)) return E_INVALIDARG;
  info->hAccel = accelerators_;
  info->cAccel = static_cast<USHORT>(acceleratorCount_);
  info->dwFlags = ControlInfoFlags();
  return S_OK;
}

STDMETHODIMP OleControl::OnMnemonic(MSG* msg) {
  if (!msg) return E_POINTER;
  // The container found the key in our table; it comes as a key or as a character.
  wchar_t key = 0;
  if (msg->message == WM_SYSCHAR || msg->message == WM_CHAR) {
    key = static_cast<wchar_t>(msg->wParam);
  } else {
    for (char16_t c : accessKeys_) {
      const SHORT scan = VkKeyScanW(static_cast<wchar_t>(c));
      if (scan != -1 && LOBYTE(scan) == static_cast<BYTE>(msg->wParam)) key = static_cast<wchar_t>(c);
    }
  }
  KeepAlive alive(*this);
  OnAccessKeyPress(key);
  return S_OK;
}

STDMETHODIMP OleControl::OnAmbientPropertyChange(DISPID id) {
  KeepAlive alive(*this);
  OnAmbientChanged(id);
  return S_OK;
}

STDMETHODIMP OleControl::FreezeEvents(BOOL freeze) {
  if (freeze)
    ++frozen_;
  else if (frozen_ > 0)
    --frozen_;
  return S_OK;
}

void OleControl::SetAccessKeys(const std::u16string& keys) {
  if (keys == accessKeys_) return;
  accessKeys_ = keys;
  RebuildAccelerators();
  if (com::ComPtr<IOleControlSite> site = ControlSite()) site->OnControlInfoChanged();
}

void OleControl::RebuildAccelerators() {
  if (accelerators_) DestroyAcceleratorTable(accelerators_);
  accelerators_ = nullptr;
  acceleratorCount_ = 0;
  std::vector<ACCEL> table;
  for (char16_t c : accessKeys_) {
    // The key that types the character, with Alt; a character that no key of the layout
    // types is matched as a character.
    const SHORT scan = VkKeyScanW(static_cast<wchar_t>(c));
    if (scan != -1)
      table.push_back({static_cast<BYTE>(FVIRTKEY | FALT), static_cast<WORD>(LOBYTE(scan)), 0});
    else
      table.push_back({static_cast<BYTE>(FALT), static_cast<WORD>(c), 0});
  }
  if (table.empty()) return;
  accelerators_ = CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
  if (accelerators_) acceleratorCount_ = static_cast<int>(table.size());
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
  if (colours) *colours = nullptr;
  return S_FALSE;
}

STDMETHODIMP OleControl::Freeze(DWORD, LONG, void*, DWORD*) { return E_NOTIMPL; }
STDMETHODIMP OleControl::Unfreeze(DWORD) { return E_NOTIMPL; }

STDMETHODIMP OleControl::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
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
  if (initialised_) return CO_E_ALREADYINITIALIZED;
  initialised_ = true;
  dirty_ = true;
  KeepAlive alive(*this);
  return com::Guarded([&] { return InitProperties(); });
}

STDMETHODIMP OleControl::Load(LPSTREAM stream) {
  if (initialised_) return CO_E_ALREADYINITIALIZED;
  KeepAlive alive(*this);
  return com::Guarded([&]() -> HRESULT {
    PropertyList list;
    HRESULT hr = list.Load(stream);
    if (FAILED(hr)) return hr;
    initialised_ = true;
    return ReadProperties(list);
  });
}

STDMETHODIMP OleControl::Save(LPSTREAM stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  KeepAlive alive(*this);
  return com::Guarded([&]() -> HRESULT {
    PropertyList list;
    HRESULT hr = WriteProperties(list);
    if (SUCCEEDED(hr)) hr = list.Save(stream);
    if (SUCCEEDED(hr) && clearDirty) dirty_ = false;
    return hr;
  });
}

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
  initialised_ = true;
  KeepAlive alive(*this);
  return com::Guarded([&] {
    BagReader reader(bag, log);
    return ReadProperties(reader);
  });
}

STDMETHODIMP OleControl::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
  if (!bag) return E_POINTER;
  KeepAlive alive(*this);
  return com::Guarded([&]() -> HRESULT {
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
  if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
  *guid = *class_.events;
  return S_OK;
}

// ---- The window

bool OleControl::CreateControlWindow(HWND parent, const RECT& pos) {
  HINSTANCE module = com::ThisModule();
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof existing;
  if (!GetClassInfoExW(module, kWindowClass, &existing)) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    // Double clicks come as such, so that a control can tell them from a press.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ControlWindowProc;
    wc.hInstance = module;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  }
  const int w = pos.right - pos.left, h = pos.bottom - pos.top;
  HWND window = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP,
                                pos.left, pos.top, w, h, parent, nullptr, module, this);
  if (!window) return false;
  window_ = window;
  if (!surfaceEnabled_) EnableWindow(window, FALSE);
  surface_.AttachWindow(window);
  if (acceptDrops_) AcceptDrops(true);
  ApplySize(w, h);
  return true;
}

void OleControl::DestroyControlWindow() {
  RevokeDropTarget();
  HWND window = std::exchange(window_, nullptr);
  surface_.AttachWindow(nullptr);
  if (!window) return;
  // Cut the window loose first: what it still receives while it goes is not ours.
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  if (GetCapture() == window) ReleaseCapture();
  DestroyWindow(window);
}

void OleControl::ApplySize(int width, int height) {
  if (surface_.Resize(width, height)) OnResize();
}

MouseArgs OleControl::MouseArgsOf(WPARAM wParam, LPARAM lParam, std::int16_t button) {
  MouseArgs args;
  if (button == 0) {
    if (wParam & MK_LBUTTON) args.button |= 1;
    if (wParam & MK_RBUTTON) args.button |= 2;
    if (wParam & MK_MBUTTON) args.button |= 4;
  } else {
    args.button = button;
  }
  args.shift = ShiftState();
  // Signed: while the mouse is captured, positions left of or above the window are negative.
  args.x = static_cast<float>(static_cast<short>(LOWORD(lParam)));
  args.y = static_cast<float>(static_cast<short>(HIWORD(lParam)));
  return args;
}

bool OleControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_NCDESTROY) {
    // The container destroyed the window under us (with its own, for example).
    RevokeDropTarget();
    window_ = nullptr;
    surface_.AttachWindow(nullptr);
    return false;
  }
  KeepAlive alive(*this);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      if (dc) BitBlt(dc, 0, 0, surface_.Width(), surface_.Height(), surface_.Dc(), 0, 0, SRCCOPY);
      EndPaint(window_, &paint);
      return true;
    }
    case WM_PARENTNOTIFY:
      if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY) surface_.ChildrenChanged();
      return false;
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_SIZE:
      ApplySize(LOWORD(lParam), HIWORD(lParam));
      return true;
    case WM_SHOWWINDOW:
      if (wParam) OnShow();
      return false;
    case WM_SETFOCUS: {
      UIActivate(false);
      if (com::ComPtr<IOleControlSite> site = ControlSite()) site->OnFocus(TRUE);
      OnEnterFocus();
      return true;
    }
    case WM_KILLFOCUS: {
      OnExitFocus();
      if (com::ComPtr<IOleControlSite> site = ControlSite()) site->OnFocus(FALSE);
      return true;
    }
    case WM_GETDLGCODE:
      result = DLGC_WANTCHARS;
      return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
      // A press takes the focus, as a click on a button does.
      if (window_ && GetFocus() != window_) SetFocus(window_);
      const std::int16_t button =
          message == WM_LBUTTONDOWN ? 1 : (message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK ? 2 : 4);
      if (button == 1) clickArmed_ = true;
      MouseArgs args = MouseArgsOf(wParam, lParam, button);
      OnMouseDown(args);
      return true;
    }
    case WM_LBUTTONDBLCLK:
      if (window_ && GetFocus() != window_) SetFocus(window_);
      clickArmed_ = false;
      OnDblClick();
      return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const std::int16_t button = message == WM_LBUTTONUP ? 1 : (message == WM_RBUTTONUP ? 2 : 4);
      MouseArgs args = MouseArgsOf(wParam, lParam, button);
      const bool click = button == 1 && std::exchange(clickArmed_, false) && args.x >= 0 && args.y >= 0 &&
                         args.x < surface_.ScaleWidth() && args.y < surface_.ScaleHeight();
      OnMouseUp(args);
      if (click) OnClick();
      return true;
    }
    case WM_MOUSEMOVE: {
      MouseArgs args = MouseArgsOf(wParam, lParam, 0);
      OnMouseMove(args);
      return true;
    }
    case WM_KEYDOWN:
      OnKeyDown(static_cast<short>(wParam), ShiftState());
      return true;
    case WM_KEYUP:
      OnKeyUp(static_cast<short>(wParam), ShiftState());
      return true;
    case WM_CHAR:
      OnKeyPress(static_cast<short>(wParam));
      return true;
    default:
      return false;
  }
}

// ---- What the framework gives a control

void OleControl::CaptureMouse() {
  if (window_) SetCapture(window_);
}

void OleControl::ReleaseMouse() {
  if (window_ && GetCapture() == window_) ReleaseCapture();
}

void OleControl::PropertyChanged(DISPID id) {
  KeepAlive alive(*this);
  dirty_ = true;
  if (propertyNotify_) propertyNotify_->NotifyChanged(id);
}

void OleControl::EnableSurface(bool enabled) {
  surfaceEnabled_ = enabled;
  if (window_) EnableWindow(window_, enabled);
}

HRESULT OleControl::AcceptDrops(bool accept) {
  acceptDrops_ = accept;
  if (!window_) return S_OK;
  if (accept && !dropTarget_) {
    auto* target = new (std::nothrow) ControlDropTarget(*this);
    if (!target) return E_OUTOFMEMORY;
    HRESULT hr = RegisterDragDrop(window_, target);
    if (FAILED(hr)) {
      target->Release();
      return hr;
    }
    dropTarget_ = target;
  } else if (!accept) {
    RevokeDropTarget();
  }
  return S_OK;
}

void OleControl::RevokeDropTarget() {
  if (!dropTarget_) return;
  if (window_) RevokeDragDrop(window_);
  dropTarget_->Detach();
  std::exchange(dropTarget_, nullptr)->Release();
}

HRESULT OleControl::StartDrag(IDataObject* data, DWORD allowed, DWORD* effect) {
  KeepAlive alive(*this);
  *effect = DROPEFFECT_NONE;
  com::ComPtr<IDropSource> source(new (std::nothrow) ControlDropSource(*this));
  if (!source) return E_OUTOFMEMORY;
  // A drag runs its own loop until the buttons are released or Escape is pressed.
  ReleaseMouse();
  HRESULT hr = DoDragDrop(data, source.Get(), allowed, effect);
  return FAILED(hr) ? hr : S_OK;
}

void OleControl::DragOverControl(IDataObject* data, DWORD& effect, DWORD keyState, POINTL point, short state) {
  KeepAlive alive(*this);
  MouseArgs args = DragArgs(keyState, window_, point);
  OnOleDragOver(data, effect, args, state);
}

void OleControl::DropOnControl(IDataObject* data, DWORD& effect, DWORD keyState, POINTL point) {
  KeepAlive alive(*this);
  MouseArgs args = DragArgs(keyState, window_, point);
  OnOleDragDrop(data, effect, args);
}

void OleControl::PassPendingMessages() {
  // A message run here may be a release of this or another control, which lets the pending
  // messages run in its turn: nested, a flood of releases would deepen the stack until it
  // overflows. Only the outermost call runs them, one after the other, the flood included.
  static thread_local bool running = false;
  if (running) return;
  KeepAlive alive(*this);
  running = true;
  win::PassPendingEvents();
  running = false;
}

void OleControl::RaiseEvent(DISPID id, VARIANT* args, UINT count) {
  if (frozen_ > 0 || !events_) return;
  KeepAlive alive(*this);
  DISPPARAMS params = {args, nullptr, count, 0};
  events_->Fire(id, &params);
}

void OleControl::RaiseMouseEvent(DISPID id, MouseArgs& a) {
  VARIANT args[4];
  for (VARIANT& arg : args) VariantInit(&arg);
  args[3].vt = VT_BYREF | VT_I2;
  args[3].piVal = &a.button;
  args[2].vt = VT_BYREF | VT_I2;
  args[2].piVal = &a.shift;
  args[1].vt = VT_BYREF | VT_R4;
  args[1].pfltVal = &a.x;
  args[0].vt = VT_BYREF | VT_R4;
  args[0].pfltVal = &a.y;
  RaiseEvent(id, args, 4);
}

com::ComPtr<IOleControlSite> OleControl::ControlSite() {
  com::ComPtr<IOleControlSite> site;
  if (site_) site_->QueryInterface(IID_IOleControlSite, site.PutVoid());
  return site;
}

HRESULT OleControl::Ambient(DISPID id, VARIANT* value) {
  VariantClear(value);
  if (!site_) return E_NOINTERFACE;
  com::ComPtr<IDispatch> ambient;
  HRESULT hr = site_->QueryInterface(IID_IDispatch, ambient.PutVoid());
  if (FAILED(hr)) return hr;
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  return ambient->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value, nullptr, nullptr);
}

bool OleControl::AmbientDisplayName(std::u16string& name) {
  com::Variant value;
  if (FAILED(Ambient(DISPID_AMBIENT_DISPLAYNAME, value.Get()))) return false;
  const bool ok = SUCCEEDED(VariantChangeType(value.Get(), value.Get(), 0, VT_BSTR));
  if (ok) name.assign(reinterpret_cast<const char16_t*>(value->bstrVal), SysStringLen(value->bstrVal));
  return ok;
}

std::u16string OleControl::DisplayName() {
  std::u16string name;
  AmbientDisplayName(name);
  return name;
}

bool OleControl::AmbientUserMode() {
  com::Variant value;
  if (SUCCEEDED(Ambient(DISPID_AMBIENT_USERMODE, value.Get())) &&
      SUCCEEDED(VariantChangeType(value.Get(), value.Get(), 0, VT_BOOL)))
    return value->boolVal != VARIANT_FALSE;
  return true;
}

HRESULT OleControl::AmbientFont(IFontDisp** font) {
  if (!font) return E_POINTER;
  *font = nullptr;
  com::Variant value;
  HRESULT hr = Ambient(DISPID_AMBIENT_FONT, value.Get());
  if (FAILED(hr)) return hr;
  return IsObject(*value.Get()) ? value->punkVal->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(font))
                                : E_NOINTERFACE;
}

bool OleControl::AmbientColour(DISPID id, OLE_COLOR& colour) {
  com::Variant value;
  const bool ok =
      SUCCEEDED(Ambient(id, value.Get())) && SUCCEEDED(VariantChangeType(value.Get(), value.Get(), 0, VT_UI4));
  if (ok) colour = value->ulVal;
  return ok;
}

com::ComPtr<IDispatch> OleControl::Extender() {
  com::ComPtr<IDispatch> extender;
  if (com::ComPtr<IOleControlSite> site = ControlSite()) site->GetExtendedControl(extender.Put());
  return extender;
}

com::ComPtr<IDispatch> OleControl::Parent() {
  com::ComPtr<IDispatch> parent;
  com::ComPtr<IDispatch> extender = Extender();
  if (!extender) return parent;
  com::Variant value;
  if (SUCCEEDED(com::GetByName(extender.Get(), L"Parent", value.Get())) && IsObject(*value.Get()))
    value->punkVal->QueryInterface(IID_IDispatch, parent.PutVoid());
  return parent;
}

HRESULT OleControl::ParentProperty(const wchar_t* name, VARIANT* value) {
  VariantClear(value);
  com::ComPtr<IDispatch> parent = Parent();
  if (!parent) return S_FALSE;
  // Whatever keeps the parent from naming the property, it has none to give.
  DISPID id = 0;
  if (FAILED(com::MemberId(parent.Get(), name, &id))) return DISP_E_UNKNOWNNAME;
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  return com::InvokeMember(parent.Get(), id, DISPATCH_PROPERTYGET, none, value);
}

HRESULT OleControl::ParentFont(IFontDisp** font) {
  if (!font) return E_POINTER;
  *font = nullptr;
  com::Variant value;
  HRESULT hr = ParentProperty(L"Font", value.Get());
  // Many containers have no parent object, or one without a Font: the placement goes on
  // with the container's ambient font, or failing that the system's.
  const bool none = hr == S_FALSE || hr == DISP_E_UNKNOWNNAME ||
                    (hr == S_OK && (value->vt == VT_EMPTY || value->vt == VT_NULL ||
                                    ((value->vt == VT_DISPATCH || value->vt == VT_UNKNOWN) && !value->punkVal)));
  if (FAILED(hr) && !none) return hr;
  if (!none)
    return IsObject(*value.Get()) ? value->punkVal->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(font))
                                  : DISP_E_TYPEMISMATCH;
  if (SUCCEEDED(AmbientFont(font))) return S_OK;
  return DefaultGuiFont(font);
}

HRESULT OleControl::ParentControls(std::vector<ParentControl>& controls) {
  controls.clear();
  if (!site_) return E_UNEXPECTED;
  com::ComPtr<IOleContainer> container;
  HRESULT hr = site_->GetContainer(container.Put());
  if (FAILED(hr)) return hr;
  com::ComPtr<IEnumUnknown> items;
  hr = container->EnumObjects(OLECONTF_EMBEDDINGS, items.Put());
  if (FAILED(hr)) return hr;
  return com::Guarded([&]() -> HRESULT {
    for (;;) {
      com::ComPtr<IUnknown> item;
      ULONG got = 0;
      if (items->Next(1, item.Put(), &got) != S_OK || got != 1) return S_OK;
      // Each control as its extender where its site gives one, else as itself.
      com::ComPtr<IDispatch> control;
      com::ComPtr<IOleObject> object;
      com::ComPtr<IOleClientSite> site;
      com::ComPtr<IOleControlSite> controlSite;
      if (SUCCEEDED(item->QueryInterface(IID_IOleObject, object.PutVoid())) &&
          SUCCEEDED(object->GetClientSite(site.Put())) && site &&
          SUCCEEDED(site->QueryInterface(IID_IOleControlSite, controlSite.PutVoid())))
        controlSite->GetExtendedControl(control.Put());
      if (!control) item->QueryInterface(IID_IDispatch, control.PutVoid());
      if (control) controls.push_back({item, control});
    }
  });
}

}  // namespace tw::controls
