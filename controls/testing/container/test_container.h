#pragma once
// A container of the project's own for testing controls: a form window that holds controls
// placed by ProgID, as a form of the host would. For each control it is the client site,
// the in-place site, the control site and the ambient properties; it wraps each control in
// an extender with Name and Parent, offers the form as the parent object with Font and
// BackColor, enumerates its controls, keeps property bags and streams, and sinks every
// event of every control into one log, in order. A control can be placed inside another
// (a control that holds others, such as a group box). What a container may lack (ambient
// properties, extenders, a parent, the parent's Font) can be switched off.
#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "com_ptr.h"

namespace tw::container {

// Calls a property getter (or setter) by name.
HRESULT GetByName(IDispatch* object, const wchar_t* name, VARIANT* value);
HRESULT PutByName(IDispatch* object, const wchar_t* name, const VARIANT& value, WORD kind = DISPATCH_PROPERTYPUT);

class PlacedControl;
class PropertyBag;
class TestContainer;

struct ContainerOptions {
  bool ambient = true;     // the sites answer ambient properties
  bool extender = true;    // the control sites hand out extender objects
  bool parent = true;      // the extenders have a Parent, the form
  bool parentFont = true;  // the form has a Font
};

struct Placement {
  std::wstring name;                // the extender's Name
  RECT rect = {0, 0, 75, 23};       // pixels in the client area of the form or of `inside`
  int index = -1;                   // an element of a control array: display name "name(index)"
  PlacedControl* inside = nullptr;  // the control that holds this one; null: the form
};

class PlacedControl {
 public:
  ~PlacedControl();
  PlacedControl(const PlacedControl&) = delete;
  PlacedControl& operator=(const PlacedControl&) = delete;

  const std::wstring& Name() const { return name_; }
  // The name the container gives the control: its Name, with the index of a control array.
  std::wstring DisplayName() const;
  IUnknown* Object() const { return object_.Get(); }
  IDispatch* Dispatch() const { return dispatch_.Get(); }
  IOleObject* OleObject() const { return oleObject_.Get(); }
  // The extender its site wraps it in; null where the container has none.
  com::ComPtr<IDispatch> Extender() const;
  // The control's window while it is in-place active.
  HWND Window() const;
  // The pixels of the control's kept image, drawn through IViewObject: 0x00BBGGRR, row by row.
  std::vector<COLORREF> Image() const;
  SIZE Size() const;

  // Properties by name through IDispatch, as a late-bound host reaches them.
  HRESULT Get(const wchar_t* property, VARIANT* value) const;
  HRESULT Put(const wchar_t* property, const VARIANT& value) const;
  HRESULT PutRef(const wchar_t* property, IDispatch* object) const;
  // The same for a few common kinds of values.
  std::wstring GetString(const wchar_t* property) const;
  LONG GetLong(const wchar_t* property) const;
  HRESULT PutString(const wchar_t* property, const std::wstring& value) const;
  HRESULT PutLong(const wchar_t* property, LONG value) const;
  HRESULT PutBool(const wchar_t* property, bool value) const;

  HRESULT SaveToBag(PropertyBag& bag) const;
  HRESULT SaveToStream(IStream* stream) const;
  // Tells the control that an ambient property changed.
  void AmbientChanged(DISPID id) const;

 private:
  friend class TestContainer;
  friend class Site;
  PlacedControl(TestContainer& container, const Placement& placement);

  TestContainer& container_;
  std::wstring name_;
  int index_;
  PlacedControl* inside_;
  RECT rect_;
  com::ComPtr<IUnknown> object_;
  com::ComPtr<IDispatch> dispatch_;
  com::ComPtr<IOleObject> oleObject_;
  com::ComPtr<IUnknown> site_;
  com::ComPtr<IConnectionPoint> eventPoint_;
  DWORD eventCookie_ = 0;
  com::ComPtr<IConnectionPoint> propertyPoint_;
  DWORD propertyCookie_ = 0;
};

class TestContainer {
 public:
  explicit TestContainer(ContainerOptions options = {});
  ~TestContainer();
  TestContainer(const TestContainer&) = delete;
  TestContainer& operator=(const TestContainer&) = delete;

  HWND Form() const { return form_; }
  // What the container offers; a change holds for the controls placed after it.
  const ContainerOptions& Options() const { return options_; }
  void SetOptions(const ContainerOptions& options) { options_ = options; }

  // Places a new control of `progId` (InitNew), or one loaded from a property bag or a
  // stream; an object made otherwise is placed as it is. Null on failure, with the reason
  // in *result.
  PlacedControl* Place(const wchar_t* progId, const Placement& placement, HRESULT* result = nullptr);
  PlacedControl* PlaceFromBag(const wchar_t* progId, const Placement& placement, PropertyBag& bag,
                              HRESULT* result = nullptr);
  PlacedControl* PlaceFromStream(const wchar_t* progId, const Placement& placement, IStream* stream,
                                 HRESULT* result = nullptr);
  PlacedControl* PlaceObject(IUnknown* object, const Placement& placement, HRESULT* result = nullptr);
  // An object placed after `initialise` gave it its properties (InitNew or a Load).
  PlacedControl* PlaceWith(IUnknown* object, const Placement& placement,
                           const std::function<HRESULT(IUnknown*)>& initialise, HRESULT* result = nullptr);
  // Takes the control off the form: events unadvised, closed, its site released.
  void Remove(PlacedControl* control);
  PlacedControl* Find(const std::wstring& name) const;
  std::vector<PlacedControl*> Controls() const;

  // The form's properties, which the parent object gives and the ambient properties follow.
  IFontDisp* FormFont() const { return font_.Get(); }
  void SetFormFont(IFontDisp* font);
  OLE_COLOR FormBackColor() const { return backColor_; }
  void SetFormBackColor(OLE_COLOR colour);

  // Every event of every control, in order: "Name.Event" with its arguments in brackets,
  // as "cmdOK.MouseDown(1,0,10,5)".
  std::vector<std::string>& Log() { return log_; }
  // Called after an event is logged; a handler may remove the control or write into the
  // arguments passed by reference (`args` in Invoke's order, last first).
  std::function<void(const std::wstring& control, const std::string& event, DISPPARAMS* args)> onEvent;

  // Runs the thread's messages as a host's loop does (the active control's accelerators,
  // then the controls' access keys) until `done` says so or `ms` milliseconds passed;
  // false on the time-out.
  bool PumpUntil(const std::function<bool()>& done, DWORD ms = 5000);
  // Runs them for `ms` milliseconds.
  void Pump(DWORD ms);
  // Runs one message through the loop's key handling; true when it was used up.
  bool PreTranslate(MSG& msg);

 private:
  friend class PlacedControl;
  friend class Site;
  friend class FormFrame;
  friend class EventSink;
  friend class PropertySink;
  friend class FormObject;

  com::ComPtr<IUnknown> Create(const wchar_t* progId, HRESULT* result);
  void UIActivated(IOleInPlaceObject* object);
  void LogEvent(const std::wstring& control, const std::string& text, const std::string& event, DISPPARAMS* args);
  HWND WindowOf(const PlacedControl* control) const;

  ContainerOptions options_;
  HWND form_ = nullptr;
  com::ComPtr<IFontDisp> font_;
  OLE_COLOR backColor_ = 0x8000000F;
  com::ComPtr<IUnknown> frame_;        // the form as frame and as IOleContainer
  com::ComPtr<IDispatch> formObject_;  // the form as the controls' parent
  com::ComPtr<IOleInPlaceActiveObject> activeObject_;
  com::ComPtr<IOleInPlaceObject> uiActive_;
  std::vector<std::unique_ptr<PlacedControl>> controls_;
  std::vector<std::string> log_;
  bool altTaken_ = false;
};

// A property bag as a container keeps one for a control: values in the order written; an
// object (a font) is kept as its class and saved data and made anew for each read.
class PropertyBag {
 public:
  PropertyBag();
  ~PropertyBag();
  PropertyBag(const PropertyBag&) = delete;
  PropertyBag& operator=(const PropertyBag&) = delete;

  IPropertyBag* Bag() const { return bag_.Get(); }
  // The names written, in order.
  std::vector<std::wstring> Names() const;
  // A stored value as it was written (an object made anew); false when there is none.
  bool Value(const std::wstring& name, VARIANT* value) const;
  void Set(const std::wstring& name, const VARIANT& value);
  // How often each name was read through the bag, those it does not hold included; a name
  // that it does not hold goes to the reader's error log at each read.
  std::map<std::wstring, int> Reads() const;

 private:
  com::ComPtr<IPropertyBag> bag_;
};

}  // namespace tw::container
