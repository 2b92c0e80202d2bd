#pragma once
// The ActiveX control framework, written once for every control of the library. A control
// is a windowed OLE control, in-place active while it is visible, that draws on a surface
// of its own (control_surface.h) and keeps its properties in its container's property bag
// or stream. The framework does the OLE side (activation, the window and its input,
// persistence, events through connection points, class information) and turns what
// happens into notifications; a control adds its properties, its events and its drawing:
//
//   class MyControl final : public ControlObject<_MyControl> {
//    public:
//     MyControl() : ControlObject(kMyControlClass) {}
//     // the _MyControl methods, and the notifications it wants:
//     HRESULT InitProperties() override;
//     HRESULT ReadProperties(PropertyReader& bag) override;
//     HRESULT WriteProperties(PropertyWriter& bag) override;
//     void OnMouseDown(MouseArgs& args) override;
//   };
//
// and is served by CreateObject<MyControl> of the COM layer.
#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "com_ptr.h"
#include "connection_point.h"
#include "control_surface.h"
#include "dispatch.h"
#include "error_info.h"
#include "mouse_args.h"
#include "ole_drag_drop.h"
#include "property_io.h"
#include "ref_counted.h"

namespace tw::controls {

// What every control of the library tells its container of itself: it wants its client site
// before it loads, is active while visible and in place at once, has nothing to link to
// inside, and lays itself out again when resized. A control that holds others adds
// OLEMISC_SIMPLEFRAME.
inline constexpr DWORD kControlMiscStatus = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE |
                                            OLEMISC_INSIDEOUT | OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;

// An event's argument by reference: what the host's handler writes into it comes back.
inline VARIANT ByRef(VARTYPE type, void* value) {
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_BYREF | type;
  arg.byref = value;
  return arg;
}
inline VARIANT ByRef(short* value) { return ByRef(VT_I2, value); }
inline VARIANT ByRef(LONG* value) { return ByRef(VT_I4, value); }
inline VARIANT ByRef(float* value) { return ByRef(VT_R4, value); }
inline VARIANT ByRef(IDispatch** value) { return ByRef(VT_DISPATCH, value); }
// A VARIANT_BOOL is a short to C++: its own name.
inline VARIANT ByRefBool(VARIANT_BOOL* value) { return ByRef(VT_BOOL, value); }

// What the framework needs to know of a control class.
struct ControlClass {
  const CLSID* clsid;
  const IID* dispatch;  // the default interface, dual, in the module's type library
  const IID* events;    // the default source dispinterface
  DWORD miscStatus;
};

// One control of the parent as the container hands it out, with the control object itself
// beside it: an extender need not answer for the control's own interfaces, the object tells
// its kind.
struct ParentControl {
  com::ComPtr<IUnknown> object;
  com::ComPtr<IDispatch> control;  // the extender, or the object's IDispatch
};

class OleControl : public IOleObject,
                   public IOleInPlaceObject,
                   public IOleInPlaceActiveObject,
                   public IOleControl,
                   public IViewObject2,
                   public IPersistStreamInit,
                   public IPersistPropertyBag,
                   public IProvideClassInfo2 {
 public:
  OleControl(const OleControl&) = delete;
  OleControl& operator=(const OleControl&) = delete;

  // IOleObject
  STDMETHODIMP SetClientSite(IOleClientSite* site) override;
  STDMETHODIMP GetClientSite(IOleClientSite** site) override;
  STDMETHODIMP SetHostNames(LPCOLESTR app, LPCOLESTR object) override;
  STDMETHODIMP Close(DWORD saveOption) override;
  STDMETHODIMP SetMoniker(DWORD which, IMoniker* moniker) override;
  STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
  STDMETHODIMP InitFromData(IDataObject* data, BOOL creation, DWORD reserved) override;
  STDMETHODIMP GetClipboardData(DWORD reserved, IDataObject** data) override;
  STDMETHODIMP DoVerb(LONG verb, LPMSG msg, IOleClientSite* site, LONG index, HWND parent, LPCRECT posRect) override;
  STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override;
  STDMETHODIMP Update() override;
  STDMETHODIMP IsUpToDate() override;
  STDMETHODIMP GetUserClassID(CLSID* clsid) override;
  STDMETHODIMP GetUserType(DWORD form, LPOLESTR* type) override;
  STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override;
  STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;
  STDMETHODIMP Advise(IAdviseSink* sink, DWORD* connection) override;
  STDMETHODIMP Unadvise(DWORD connection) override;
  STDMETHODIMP EnumAdvise(IEnumSTATDATA** advise) override;
  STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;
  STDMETHODIMP SetColorScheme(LOGPALETTE* palette) override;

  // IOleWindow, IOleInPlaceObject
  STDMETHODIMP GetWindow(HWND* window) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL enter) override;
  STDMETHODIMP InPlaceDeactivate() override;
  STDMETHODIMP UIDeactivate() override;
  STDMETHODIMP SetObjectRects(LPCRECT pos, LPCRECT clip) override;
  STDMETHODIMP ReactivateAndUndo() override;

  // IOleInPlaceActiveObject
  STDMETHODIMP TranslateAccelerator(LPMSG msg) override;
  STDMETHODIMP OnFrameWindowActivate(BOOL activate) override;
  STDMETHODIMP OnDocWindowActivate(BOOL activate) override;
  STDMETHODIMP ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frame) override;
  STDMETHODIMP EnableModeless(BOOL enable) override;

  // IOleControl
  STDMETHODIMP GetControlInfo(CONTROLINFO* info) override;
  STDMETHODIMP OnMnemonic(MSG* msg) override;
  STDMETHODIMP OnAmbientPropertyChange(DISPID id) override;
  STDMETHODIMP FreezeEvents(BOOL freeze) override;

  // IViewObject2
  STDMETHODIMP Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device, HDC targetDevice, HDC dc,
                    LPCRECTL bounds, LPCRECTL metafileBounds, BOOL(STDMETHODCALLTYPE* goOn)(ULONG_PTR),
                    ULONG_PTR goOnArgument) override;
  STDMETHODIMP GetColorSet(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device, HDC targetDevice,
                           LOGPALETTE** colours) override;
  STDMETHODIMP Freeze(DWORD aspect, LONG index, void* aspectInfo, DWORD* freeze) override;
  STDMETHODIMP Unfreeze(DWORD freeze) override;
  STDMETHODIMP SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
  STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
  STDMETHODIMP GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device, LPSIZEL size) override;

  // IPersist, IPersistStreamInit, IPersistPropertyBag
  STDMETHODIMP GetClassID(CLSID* clsid) override;
  STDMETHODIMP IsDirty() override;
  STDMETHODIMP Load(LPSTREAM stream) override;
  STDMETHODIMP Save(LPSTREAM stream, BOOL clearDirty) override;
  STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;
  STDMETHODIMP InitNew() override;
  STDMETHODIMP Load(IPropertyBag* bag, IErrorLog* log) override;
  STDMETHODIMP Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) override;

  // IProvideClassInfo2
  STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
  STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override;

 protected:
  explicit OleControl(const ControlClass& cls);
  virtual ~OleControl();

  // Called once by the creation, before the control is handed out.
  HRESULT InitControl();
  // The interfaces above, the connection points and the error info; E_NOINTERFACE for
  // any other.
  HRESULT QueryControlInterface(REFIID riid, void** out);
  IUnknown* Unknown() { return static_cast<IOleObject*>(this); }
  const ControlClass& Class() const { return class_; }

  // ---- What a control implements.

  // A newly placed control takes its first values; a loaded one reads them from the bag
  // or stream; saving writes them.
  virtual HRESULT InitProperties() = 0;
  virtual HRESULT ReadProperties(PropertyReader& bag) = 0;
  virtual HRESULT WriteProperties(PropertyWriter& bag) = 0;
  // What a load does to the other controls of the form, once every value has been read:
  // a failure fails the load. While the values are read (Loading), a setter leaves the
  // other controls alone, so that a load that fails later leaves them as they were. Only a
  // failure here, part way through changing them, leaves those already changed as changed.
  virtual HRESULT OnLoaded() { return S_OK; }
  // Flags of CONTROLINFO (CTRLINFO_EATS_RETURN, CTRLINFO_EATS_ESCAPE).
  virtual DWORD ControlInfoFlags() { return 0; }

  // Notifications. The mouse's press, release and move come with the button and shift
  // masks and the position in pixels; a left press released over the control is also a
  // click, and a second left press soon after the first is a double click in place of a
  // press. Focus entered and left, keys down and up with their key code and shift mask,
  // characters typed, the access key (Alt and a character of the access keys), a change of
  // the control's size, the window shown, an ambient property changed.
  virtual void OnMouseDown(MouseArgs&) {}
  virtual void OnMouseMove(MouseArgs&) {}
  virtual void OnMouseUp(MouseArgs&) {}
  virtual void OnClick() {}
  virtual void OnDblClick() {}
  virtual void OnEnterFocus() {}
  virtual void OnExitFocus() {}
  virtual void OnKeyDown(short, short) {}
  virtual void OnKeyUp(short, short) {}
  virtual void OnKeyPress(short) {}
  virtual void OnAccessKeyPress(wchar_t) {}
  virtual void OnResize() {}
  virtual void OnShow() {}
  virtual void OnAmbientChanged(DISPID) {}
  // OLE drag and drop, while the control accepts drops: the data passing over the window
  // (state 0 entering, 2 over it, 1 leaving) and the data dropped, each with the effect
  // the control allows, which it may change. As a drag's source: the feedback asked for
  // during the drag; clearing `defaultCursors` keeps the system's cursors away.
  virtual void OnOleDragOver(IDataObject*, DWORD&, MouseArgs&, short) {}
  virtual void OnOleDragDrop(IDataObject*, DWORD&, MouseArgs&) {}
  virtual void OnOleGiveFeedback(DWORD, bool&) {}

  // ---- What the framework gives a control.

  ControlSurface& Surface() { return surface_; }
  // The characters that, pressed with Alt, reach the control as its access key.
  void SetAccessKeys(const std::u16string& keys);
  void CaptureMouse();
  void ReleaseMouse();
  // The surface's own enabled state: a disabled surface, and every window inside it, takes
  // no input (a control's Enabled property need not follow it).
  void EnableSurface(bool enabled);
  // Lets every window message now pending on this thread run; called again from one of
  // those messages, it returns at once and leaves the rest to the call already running.
  void PassPendingMessages();
  // Raises event `id` of the default source interface; `args` in Invoke's order (last
  // first). Nothing is raised while the container has frozen the events.
  void RaiseEvent(DISPID id, VARIANT* args = nullptr, UINT count = 0);
  // Raises event `id` with its arguments (ByRef gives each) in the event's own order.
  template <class... Args>
  void RaiseEventWith(DISPID id, Args... args) {
    VARIANT list[] = {args...};
    std::reverse(std::begin(list), std::end(list));  // Invoke takes the last first
    RaiseEvent(id, list, static_cast<UINT>(sizeof...(args)));
  }
  // Raises a mouse event with its four arguments by reference.
  void RaiseMouseEvent(DISPID id, MouseArgs& args);
  // True while a load reads the stored values, or puts the control back after one that
  // failed.
  bool Loading() const { return loading_; }
  // A property changed in a way the container should save.
  void MarkDirty() { dirty_ = true; }
  // Tells the container that property `id` changed (IPropertyNotifySink), and marks the
  // control as changed.
  void PropertyChanged(DISPID id);
  // The window as an OLE drop target (kept for a window made later), and a drag with the
  // control as its source; `effect` gives what the target did.
  HRESULT AcceptDrops(bool accept);
  HRESULT StartDrag(IDataObject* data, DWORD allowed, DWORD* effect);

  // From the container: ambient properties (false or a failure when it gives none), the
  // extender object the container wraps the control in, the control's parent (the form or
  // other object that holds it, the extender's Parent) and a property of it by name, and the
  // controls of the parent, each as its extender with the control object beside it.
  bool AmbientDisplayName(std::u16string& name);
  // The container's name for the control, empty where it gives none: a new control's caption.
  std::u16string DisplayName();
  bool AmbientUserMode();  // true when the container does not say
  HRESULT AmbientFont(IFontDisp** font);
  bool AmbientColour(DISPID id, OLE_COLOR& colour);
  com::ComPtr<IDispatch> Extender();
  com::ComPtr<IDispatch> Parent();
  // `value` is cleared first. S_FALSE when there is no parent, DISP_E_UNKNOWNNAME when it
  // has no such property.
  HRESULT ParentProperty(const wchar_t* name, VARIANT* value);
  // The parent's Font; where there is no parent or it has no Font, the ambient font, and
  // where the container has none either, the system's default font.
  HRESULT ParentFont(IFontDisp** font);
  HRESULT ParentControls(std::vector<ParentControl>& controls);

  // Holds a reference to the control for as long as it lives: around anything that can
  // run the host's code, which may release the control's last other reference.
  class KeepAlive {
   public:
    explicit KeepAlive(OleControl& control) : control_(control) { control_.Unknown()->AddRef(); }
    ~KeepAlive() { control_.Unknown()->Release(); }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

   private:
    OleControl& control_;
  };

 private:
  friend LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  friend class ControlDropTarget;
  friend class ControlDropSource;

  // What the drop target reports (ole_drag_drop.cpp).
  void DragOverControl(IDataObject* data, DWORD& effect, DWORD keyState, POINTL point, short state);
  void DropOnControl(IDataObject* data, DWORD& effect, DWORD keyState, POINTL point);

  // Reads the properties of a control that is not initialised yet; where that fails, the
  // control is as a new one again, with InitNew's values, and not initialised.
  HRESULT LoadProperties(const char* where, PropertyReader& reader);
  HRESULT InPlaceActivate(LONG verb, const RECT* pos);
  void UIActivate(bool takeFocus);
  bool CreateControlWindow(HWND parent, const RECT& pos);
  void DestroyControlWindow();
  void ApplySize(int width, int height);
  void RevokeDropTarget();
  HRESULT Ambient(DISPID id, VARIANT* value);
  com::ComPtr<IOleControlSite> ControlSite();
  // The window's messages; false for those left to the default procedure.
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  MouseArgs MouseArgsOf(WPARAM wParam, LPARAM lParam, std::int16_t button);
  void RebuildAccelerators();

  const ControlClass& class_;
  ControlSurface surface_;
  com::ConnectionPointContainer points_{*Unknown()};
  com::ConnectionPoint* events_ = nullptr;
  com::ConnectionPoint* propertyNotify_ = nullptr;
  bool acceptDrops_ = false;
  com::ComPtr<ControlDropTarget> dropTarget_;
  com::ErrorInfoSupport errorInfo_;
  com::ComPtr<ITypeInfo> classInfo_;

  com::ComPtr<IOleClientSite> site_;
  com::ComPtr<IOleInPlaceSite> inPlaceSite_;
  com::ComPtr<IOleInPlaceFrame> frame_;
  com::ComPtr<IOleInPlaceUIWindow> uiWindow_;
  com::ComPtr<IOleAdviseHolder> adviseHolder_;
  com::ComPtr<IAdviseSink> viewSink_;
  DWORD viewAspects_ = 0;
  DWORD viewFlags_ = 0;
  SIZEL extent_ = {};  // HIMETRIC
  HWND window_ = nullptr;
  bool inPlaceActive_ = false;
  bool uiActive_ = false;
  bool initialised_ = false;
  bool loading_ = false;
  bool dirty_ = false;
  LONG frozen_ = 0;
  bool clickArmed_ = false;
  bool surfaceEnabled_ = true;
  std::u16string accessKeys_;
  HACCEL accelerators_ = nullptr;
  int acceleratorCount_ = 0;
};

// A control class: the COM object of a control whose default interface is `Interface`.
template <class Interface>
class ControlObject : public com::RefCounted<com::Dispatch<Interface>>, public OleControl {
  using Base = com::RefCounted<com::Dispatch<Interface>>;

 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, *Class().dispatch)) {
      *out = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    return QueryControlInterface(riid, out);
  }
  STDMETHODIMP_(ULONG) AddRef() override { return Base::AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return Base::Release(); }

  // The COM layer's creation calls this once.
  HRESULT Init() {
    HRESULT hr = this->InitDispatch(*Class().dispatch);
    return SUCCEEDED(hr) ? InitControl() : hr;
  }

 protected:
  explicit ControlObject(const ControlClass& cls) : OleControl(cls) {}
};

}  // namespace tw::controls
