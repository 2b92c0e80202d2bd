/*
 * Implements the placed controls and the test container that holds them on a form window. Placing
 * a control creates the COM object and gives it a Site, setting that before or after InitNew or
 * Load as the control asks. It then connects the event and property-change sinks, sets the extent
 * from the pixel rectangle and activates it in place in its parent window. Remove undoes these
 * steps for the control and, before it, for any control placed inside it. PlacedControl reaches
 * properties by name through IDispatch and draws its image through IViewObject. The message pump
 * gives keys first to the active object's accelerators, then to the controls' access keys.
 */
#include "test_container.h"

#include <algorithm>

#include "container_parts.h"
#include "pixel_canvas.h"

namespace tw::container {
namespace {

const wchar_t kFormClass[] = L"twTestForm";

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The colour comes from the window's user data as an OLE_COLOR and is translated on each erase,
  // so a colour change needs only new user data and an invalidation.
  if (message == WM_ERASEBKGND) {
    auto colour = static_cast<OLE_COLOR>(GetWindowLongPtrW(window, GWLP_USERDATA));
    COLORREF rgb = 0;
    OleTranslateColor(colour, nullptr, &rgb);
    RECT r;
    GetClientRect(window, &r);
    HBRUSH brush = CreateSolidBrush(rgb);
    FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
    DeleteObject(brush);
    return 1;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int PerInch(int index) {
  HDC screen = GetDC(nullptr);
  const int n = GetDeviceCaps(screen, index);
  ReleaseDC(nullptr, screen);
  // Falls back to 96 when the device reports nothing, so later MulDiv calls never divide by zero.
  return n > 0 ? n : 96;
}

// `use` applied to the object's `Interface`.
template <class Interface, class Use>
HRESULT Through(IUnknown* object, REFIID iid, Use use) {
  com::ComPtr<Interface> part;
  HRESULT hr = object->QueryInterface(iid, part.PutVoid());
  // When the interface is missing, the QueryInterface failure is returned and `use` is not called.
  return SUCCEEDED(hr) ? use(part.Get()) : hr;
}

// The type information of the control's default source interface, for the names of its
// events.
com::ComPtr<ITypeInfo> EventInfo(IUnknown* object, IID& events) {
  com::ComPtr<ITypeInfo> info;
  com::ComPtr<IProvideClassInfo2> classInfo;
  // Without IProvideClassInfo2 or a default source, both the info and `events` stay empty. If only
  // the type library lookup fails, `events` is set while the info stays null.
  if (FAILED(object->QueryInterface(IID_IProvideClassInfo2, classInfo.PutVoid())) ||
      FAILED(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events)))
    return info;
  com::ComPtr<ITypeInfo> coclass;
  com::ComPtr<ITypeLib> lib;
  UINT index = 0;
  if (SUCCEEDED(classInfo->GetClassInfo(coclass.Put())) && SUCCEEDED(coclass->GetContainingTypeLib(lib.Put(), &index)))
    lib->GetTypeInfoOfGuid(events, info.Put());
  return info;
}

}  // namespace

// ---- PlacedControl

PlacedControl::PlacedControl(TestContainer& container, const Placement& placement)
    : container_(container),
      name_(placement.name),
      index_(placement.index),
      inside_(placement.inside),
      rect_(placement.rect) {}

PlacedControl::~PlacedControl() = default;

std::wstring PlacedControl::DisplayName() const {
  // Index -1 gives "Text1", and index 2 gives "Text1(2)".
  return index_ < 0 ? name_ : name_ + L"(" + std::to_wstring(index_) + L")";
}

HWND PlacedControl::Window() const {
  com::ComPtr<IOleWindow> window;
  HWND handle = nullptr;
  if (object_ && SUCCEEDED(object_->QueryInterface(IID_IOleWindow, window.PutVoid()))) window->GetWindow(&handle);
  return handle;
}

com::ComPtr<IDispatch> PlacedControl::Extender() const {
  com::ComPtr<IDispatch> extender;
  com::ComPtr<IOleControlSite> site;
  if (site_ && SUCCEEDED(site_->QueryInterface(IID_IOleControlSite, site.PutVoid())))
    site->GetExtendedControl(extender.Put());
  return extender;
}

SIZE PlacedControl::Size() const {
  SIZEL himetric = {};
  if (oleObject_) oleObject_->GetExtent(DVASPECT_CONTENT, &himetric);
  // The extent is in HIMETRIC. At 96 dpi, 2540x1270 becomes 96x48 pixels, and with no IOleObject
  // the size is 0x0.
  return {MulDiv(himetric.cx, PerInch(LOGPIXELSX), 2540), MulDiv(himetric.cy, PerInch(LOGPIXELSY), 2540)};
}

std::vector<COLORREF> PlacedControl::Image() const {
  const SIZE size = Size();
  com::ComPtr<IViewObject> view;
  // An empty vector stands for no size, no IViewObject, or a failed draw.
  if (size.cx <= 0 || size.cy <= 0 || FAILED(object_->QueryInterface(IID_IViewObject, view.PutVoid()))) return {};
  PixelCanvas canvas(size.cx, size.cy);
  const RECTL bounds = {0, 0, size.cx, size.cy};
  if (FAILED(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, canvas.Dc(), &bounds, nullptr, nullptr, 0)))
    return {};
  return canvas.Pixels();
}

HRESULT PlacedControl::Get(const wchar_t* property, VARIANT* value) const {
  return GetByName(dispatch_.Get(), property, value);
}

HRESULT PlacedControl::Put(const wchar_t* property, const VARIANT& value) const {
  return PutByName(dispatch_.Get(), property, value);
}

HRESULT PlacedControl::PutRef(const wchar_t* property, IDispatch* object) const {
  // No reference is added to `object`, and the VARIANT is not cleared, so the caller's reference
  // is only borrowed.
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_DISPATCH;
  value.pdispVal = object;
  return PutByName(dispatch_.Get(), property, value, DISPATCH_PROPERTYPUTREF);
}

std::wstring PlacedControl::GetString(const wchar_t* property) const {
  VARIANT value;
  // This text is returned when the get or the conversion fails; the conversion is done in place.
  std::wstring text = L"(failed)";
  if (SUCCEEDED(Get(property, &value)) && SUCCEEDED(VariantChangeType(&value, &value, 0, VT_BSTR)))
    text.assign(value.bstrVal, SysStringLen(value.bstrVal));
  VariantClear(&value);
  return text;
}

LONG PlacedControl::GetLong(const wchar_t* property) const {
  VARIANT value;
  // This number is returned when the get or the conversion to VT_I4 fails.
  LONG number = -12345678;
  if (SUCCEEDED(Get(property, &value)) && SUCCEEDED(VariantChangeType(&value, &value, 0, VT_I4))) number = value.lVal;
  VariantClear(&value);
  return number;
}

HRESULT PlacedControl::PutString(const wchar_t* property, const std::wstring& text) const {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  HRESULT hr = Put(property, value);
  // Frees the BSTR made above once the property has been put.
  VariantClear(&value);
  return hr;
}

HRESULT PlacedControl::PutLong(const wchar_t* property, LONG number) const {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I4;
  value.lVal = number;
  return Put(property, value);
}

HRESULT PlacedControl::PutBool(const wchar_t* property, bool flag) const {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BOOL;
  value.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
  return Put(property, value);
}

HRESULT PlacedControl::SaveToBag(PropertyBag& bag) const {
  return Through<IPersistPropertyBag>(object_.Get(), IID_IPersistPropertyBag,
                                      [&](auto* p) { return p->Save(bag.Bag(), TRUE, TRUE); });
}

HRESULT PlacedControl::SaveToStream(IStream* stream) const {
  return Through<IPersistStreamInit>(object_.Get(), IID_IPersistStreamInit,
                                     [&](auto* p) { return p->Save(stream, TRUE); });
}

void PlacedControl::AmbientChanged(DISPID id) const {
  com::ComPtr<IOleControl> control;
  if (SUCCEEDED(object_->QueryInterface(IID_IOleControl, control.PutVoid()))) control->OnAmbientPropertyChange(id);
}

// ---- TestContainer

TestContainer::TestContainer(ContainerOptions options) : options_(options) {
  HINSTANCE module = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof existing;
  // The window class is registered once per module, and later containers reuse it.
  if (!GetClassInfoExW(module, kFormClass, &existing)) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = FormProc;
    wc.hInstance = module;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kFormClass;
    RegisterClassExW(&wc);
  }
  form_ = CreateWindowExW(0, kFormClass, L"Form1", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 40, 40, 480, 360,
                          nullptr, nullptr, module, nullptr);
  // FormProc reads the background colour from here.
  SetWindowLongPtrW(form_, GWLP_USERDATA, static_cast<LONG_PTR>(backColor_));
  // The form's font: 8-point MS Sans Serif, as a new form has it.
  FONTDESC desc = {sizeof desc, const_cast<LPOLESTR>(L"MS Sans Serif"), {}, FW_NORMAL, ANSI_CHARSET, FALSE, FALSE,
                   FALSE};
  // A CY value is scaled by 10000, so 80000 is 8.0 points.
  desc.cySize.int64 = 80000;
  OleCreateFontIndirect(&desc, IID_IFontDisp, font_.PutVoid());
  // Both objects hold this container; the destructor detaches them before dropping its references,
  // as controls may still hold them.
  frame_ = com::ComPtr<IUnknown>(static_cast<IOleInPlaceFrame*>(new FormFrame(*this)));
  formObject_ = com::ComPtr<IDispatch>(new FormObject(*this));
}

TestContainer::~TestContainer() {
  // Controls held by others go after those that hold them.
  while (!controls_.empty()) Remove(controls_.back().get());
  activeObject_.Reset();
  uiActive_.Reset();
  static_cast<FormFrame*>(static_cast<IOleInPlaceFrame*>(frame_.Get()))->Detach();
  static_cast<FormObject*>(formObject_.Get())->Detach();
  frame_.Reset();
  formObject_.Reset();
  if (form_) DestroyWindow(form_);
}

void TestContainer::SetFormFont(IFontDisp* font) { font_ = com::ComPtr<IFontDisp>::Share(font); }

void TestContainer::SetFormBackColor(OLE_COLOR colour) {
  backColor_ = colour;
  SetWindowLongPtrW(form_, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
  InvalidateRect(form_, nullptr, TRUE);
}

// A null control means the form itself.
HWND TestContainer::WindowOf(const PlacedControl* control) const { return control ? control->Window() : form_; }

com::ComPtr<IUnknown> TestContainer::Create(const wchar_t* progId, HRESULT* result) {
  CLSID clsid;
  com::ComPtr<IUnknown> object;
  HRESULT hr = CLSIDFromProgID(progId, &clsid);
  // Only in-process servers are created.
  if (SUCCEEDED(hr)) hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.PutVoid());
  if (result) *result = hr;
  return object;
}

PlacedControl* TestContainer::Place(const wchar_t* progId, const Placement& placement, HRESULT* result) {
  com::ComPtr<IUnknown> object = Create(progId, result);
  // On a Create failure, *result already holds the reason.
  return object ? PlaceObject(object.Get(), placement, result) : nullptr;
}

PlacedControl* TestContainer::PlaceFromBag(const wchar_t* progId, const Placement& placement, PropertyBag& bag,
                                           HRESULT* result) {
  com::ComPtr<IUnknown> object = Create(progId, result);
  auto load = [&](IUnknown* o) {
    return Through<IPersistPropertyBag>(o, IID_IPersistPropertyBag,
                                        [&](auto* p) { return p->Load(bag.Bag(), nullptr); });
  };
  return object ? PlaceWith(object.Get(), placement, load, result) : nullptr;
}

PlacedControl* TestContainer::PlaceFromStream(const wchar_t* progId, const Placement& placement, IStream* stream,
                                              HRESULT* result) {
  com::ComPtr<IUnknown> object = Create(progId, result);
  auto load = [&](IUnknown* o) {
    return Through<IPersistStreamInit>(o, IID_IPersistStreamInit, [&](auto* p) { return p->Load(stream); });
  };
  return object ? PlaceWith(object.Get(), placement, load, result) : nullptr;
}

PlacedControl* TestContainer::PlaceObject(IUnknown* object, const Placement& placement, HRESULT* result) {
  auto initialise = [](IUnknown* o) {
    return Through<IPersistStreamInit>(o, IID_IPersistStreamInit, [](auto* p) { return p->InitNew(); });
  };
  return PlaceWith(object, placement, initialise, result);
}

PlacedControl* TestContainer::PlaceWith(IUnknown* object, const Placement& placement,
                                        const std::function<HRESULT(IUnknown*)>& initialise, HRESULT* result) {
  if (!object) return nullptr;
  auto control = std::unique_ptr<PlacedControl>(new PlacedControl(*this, placement));
  control->object_ = com::ComPtr<IUnknown>::Share(object);
  // The control must give both IOleObject and IDispatch; without either, no site is made and the
  // placement fails.
  HRESULT hr = object->QueryInterface(IID_IOleObject, control->oleObject_.PutVoid());
  if (SUCCEEDED(hr)) hr = object->QueryInterface(IID_IDispatch, control->dispatch_.PutVoid());
  Site* site = nullptr;
  if (SUCCEEDED(hr)) {
    site = new Site(*this, *control);
    control->site_ = com::ComPtr<IUnknown>(static_cast<IOleClientSite*>(site));
  }
  // The site comes first where the control asks for it, so that its initial values can
  // come from the ambient properties.
  DWORD misc = 0;
  if (SUCCEEDED(hr)) control->oleObject_->GetMiscStatus(DVASPECT_CONTENT, &misc);
  if (SUCCEEDED(hr) && (misc & OLEMISC_SETCLIENTSITEFIRST)) hr = control->oleObject_->SetClientSite(site);
  // The control joins the list before any step that can fail, so the failure path below can find
  // it through Remove.
  controls_.push_back(std::move(control));
  PlacedControl* placed = controls_.back().get();
  if (SUCCEEDED(hr)) hr = initialise(object);
  // Controls that did not ask for the site first get it only after their properties are loaded.
  if (SUCCEEDED(hr) && !(misc & OLEMISC_SETCLIENTSITEFIRST)) hr = placed->oleObject_->SetClientSite(site);
  if (SUCCEEDED(hr)) {
    IID events = IID_NULL;
    com::ComPtr<ITypeInfo> eventInfo = EventInfo(object, events);
    com::ComPtr<IConnectionPointContainer> points;
    // Events are connected only when a default source interface and its connection point exist,
    // and a failed Advise fails the placement. A failed property-sink Advise only drops the
    // connection point.
    if (!IsEqualIID(events, IID_NULL) &&
        SUCCEEDED(object->QueryInterface(IID_IConnectionPointContainer, points.PutVoid())) &&
        SUCCEEDED(points->FindConnectionPoint(events, placed->eventPoint_.Put()))) {
      com::ComPtr<IDispatch> sink(new EventSink(*this, placed->name_, events, eventInfo.Get()));
      hr = placed->eventPoint_->Advise(sink.Get(), &placed->eventCookie_);
    }
    // Property-changed notifications, from a control that gives them.
    if (SUCCEEDED(hr) && points &&
        SUCCEEDED(points->FindConnectionPoint(IID_IPropertyNotifySink, placed->propertyPoint_.Put()))) {
      com::ComPtr<IPropertyNotifySink> sink(new PropertySink(*this, placed->name_, placed->dispatch_.Get()));
      if (FAILED(placed->propertyPoint_->Advise(sink.Get(), &placed->propertyCookie_))) placed->propertyPoint_.Reset();
    }
  }
  if (SUCCEEDED(hr)) {
    const RECT& r = placed->rect_;
    // A 75x23 pixel rectangle at 96 dpi gives 1984x609 HIMETRIC, with MulDiv rounding 1984.375 and
    // 608.54.
    SIZEL size = {MulDiv(r.right - r.left, 2540, PerInch(LOGPIXELSX)),
                  MulDiv(r.bottom - r.top, 2540, PerInch(LOGPIXELSY))};
    hr = placed->oleObject_->SetExtent(DVASPECT_CONTENT, &size);
  }
  if (SUCCEEDED(hr))
    hr = placed->oleObject_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, WindowOf(placed->inside_),
                                    &placed->rect_);
  if (result) *result = hr;
  if (FAILED(hr)) {
    // The same removal as for a placed control: sinks unadvised, object closed, site released.
    Remove(placed);
    return nullptr;
  }
  return placed;
}

void TestContainer::Remove(PlacedControl* control) {
  auto it = std::find_if(controls_.begin(), controls_.end(), [&](const auto& c) { return c.get() == control; });
  // A pointer not in the list, such as one already removed, is ignored.
  if (it == controls_.end()) return;
  // Those inside it go first.
  for (PlacedControl* other : Controls())
    if (other->inside_ == control) Remove(other);
  // Searched again because the recursive removals may have moved or invalidated `it`.
  it = std::find_if(controls_.begin(), controls_.end(), [&](const auto& c) { return c.get() == control; });
  std::unique_ptr<PlacedControl> owned = std::move(*it);
  controls_.erase(it);
  // The cookies from PlaceWith end the event and property-change connections before the object
  // closes.
  if (owned->eventPoint_) owned->eventPoint_->Unadvise(owned->eventCookie_);
  if (owned->propertyPoint_) owned->propertyPoint_->Unadvise(owned->propertyCookie_);
  com::ComPtr<IOleInPlaceObject> inPlace;
  if (owned->object_ && SUCCEEDED(owned->object_->QueryInterface(IID_IOleInPlaceObject, inPlace.PutVoid())) &&
      inPlace.Get() == uiActive_.Get()) {
    uiActive_.Reset();
    activeObject_.Reset();
  }
  // After Detach the site answers late calls without reaching this control, which is destroyed
  // when `owned` leaves scope.
  if (owned->site_) static_cast<Site*>(static_cast<IOleClientSite*>(owned->site_.Get()))->Detach();
  if (owned->oleObject_) {
    owned->oleObject_->Close(OLECLOSE_NOSAVE);
    // Clearing the client site drops the control's reference to the site.
    owned->oleObject_->SetClientSite(nullptr);
  }
}

PlacedControl* TestContainer::Find(const std::wstring& name) const {
  for (const auto& control : controls_)
    if (control->name_ == name) return control.get();
  return nullptr;
}

std::vector<PlacedControl*> TestContainer::Controls() const {
  std::vector<PlacedControl*> list;
  for (const auto& control : controls_) list.push_back(control.get());
  return list;
}

void TestContainer::UIActivated(IOleInPlaceObject* object) {
  // One control at a time is UI active.
  com::ComPtr<IOleInPlaceObject> previous = std::move(uiActive_);
  // Activating the same object again does not deactivate it.
  if (previous && previous.Get() != object) previous->UIDeactivate();
  uiActive_ = com::ComPtr<IOleInPlaceObject>::Share(object);
}

void TestContainer::LogEvent(const std::wstring& control, const std::string& text, const std::string& event,
                             DISPPARAMS* args) {
  log_.push_back(text);
  // The entry is logged before the handler runs, so the log holds the event even if the handler
  // removes the control.
  if (onEvent) onEvent(control, event, args);
}

bool TestContainer::PreTranslate(MSG& msg) {
  // Only keyboard messages are ever taken.
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  // The Alt of an access key that a control took: let go, it would otherwise open the
  // form's system menu, as an Alt pressed alone does.
  if (altTaken_ && msg.message == WM_SYSKEYUP && msg.wParam == VK_MENU) {
    altTaken_ = false;
    return true;
  }
  if (activeObject_) {
    // The local copy keeps a reference for the call even if activeObject_ is reset during it.
    com::ComPtr<IOleInPlaceActiveObject> active = activeObject_;
    if (active->TranslateAccelerator(&msg) == S_OK) return true;
  }
  // Alt and a key: the control whose access keys hold it.
  if (msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSCHAR) {
    // Controls are tried in placement order, and the first whose accelerator table matches takes
    // the key.
    for (PlacedControl* control : Controls()) {
      com::ComPtr<IOleControl> ole;
      if (FAILED(control->Object()->QueryInterface(IID_IOleControl, ole.PutVoid()))) continue;
      CONTROLINFO info = {};
      info.cb = sizeof info;
      WORD command = 0;
      if (SUCCEEDED(ole->GetControlInfo(&info)) && info.hAccel && info.cAccel &&
          IsAccelerator(info.hAccel, info.cAccel, &msg, &command)) {
        ole->OnMnemonic(&msg);
        // Marks the Alt as taken, so its release is swallowed above.
        altTaken_ = true;
        return true;
      }
    }
  }
  return false;
}

bool TestContainer::PumpUntil(const std::function<bool()>& done, DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (PreTranslate(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // `done` is checked after each drain of the queue; with no `done`, the loop runs until the
    // time-out, as Pump uses it.
    if (done && done()) return true;
    // Unsigned DWORD subtraction keeps the elapsed time right across a GetTickCount wrap.
    if (GetTickCount() - start >= ms) return false;
    // Waits at most 10 ms for new input, so `done` and the time-out are checked at least that
    // often.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void TestContainer::Pump(DWORD ms) { PumpUntil(nullptr, ms); }

}  // namespace tw::container
