#pragma once
// A control's stored properties as one table: each property's name in the bag or stream,
// its dispatch id, its stored type, its default and how the control gives and takes it. A
// new control takes the defaults, a load reads and a save writes the properties, all three
// in the order of the table, so that the stored form keeps the same order however the
// control changes.
#include <ocidl.h>
#include <oleauto.h>
#include <windows.h>

#include <span>

#include "com_ptr.h"
#include "property_io.h"
#include "variant.h"

namespace tw::controls {

template <class Control>
struct StoredProperty {
  const wchar_t* name;
  DISPID id;
  // VT_BSTR, VT_BOOL or VT_I4, or VT_DISPATCH for a font: an IFontDisp in the variant, read
  // where one is stored and always written.
  VARTYPE type;
  // The default, asked for only where it is needed: a load asks only where nothing is
  // stored, a save to compare (a value equal to it is not written, a later load gives it).
  HRESULT (*fallback)(Control& control, VARIANT* value);
  HRESULT (*get)(Control& control, VARIANT* value);
  // Takes a value of `type`; a stored value that the property does not hold fails the load.
  HRESULT (*set)(Control& control, const VARIANT& value);
  // False for a property that a new control leaves as it was made.
  bool initialised = true;
};

template <class Control>
using StoredProperties = std::span<const StoredProperty<Control>>;

// A newly placed control: each default, in the table's order.
template <class Control>
HRESULT InitStoredProperties(StoredProperties<Control> table, Control& control) {
  for (const StoredProperty<Control>& p : table) {
    if (!p.initialised) continue;
    com::Variant value;
    HRESULT hr = p.fallback(control, value.Get());
    if (SUCCEEDED(hr)) hr = p.set(control, *value.Get());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

template <class Control>
HRESULT ReadStoredProperties(StoredProperties<Control> table, Control& control, PropertyReader& bag) {
  for (const StoredProperty<Control>& p : table) {
    com::Variant value;
    HRESULT hr = S_OK;
    if (p.type == VT_DISPATCH) {
      com::ComPtr<IFontDisp> font;
      hr = ReadFontProperty(bag, p.name, font.Put());
      if (hr == S_OK) MakeObject(value.Get(), font.Get());
    } else {
      hr = bag.Read(p.name, p.type, value.Get());
    }
    if (hr == S_FALSE) {
      value.Clear();
      hr = p.fallback(control, value.Get());
    }
    if (SUCCEEDED(hr)) hr = p.set(control, *value.Get());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

template <class Control>
HRESULT WriteStoredProperties(StoredProperties<Control> table, Control& control, PropertyWriter& bag) {
  for (const StoredProperty<Control>& p : table) {
    com::Variant value, fallback;
    HRESULT hr = p.get(control, value.Get());
    if (SUCCEEDED(hr) && p.type != VT_DISPATCH && !bag.KeepsDefaults()) hr = p.fallback(control, fallback.Get());
    if (SUCCEEDED(hr)) hr = WriteProperty(bag, p.name, *value.Get(), *fallback.Get());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// The font of a value of a VT_DISPATCH property.
inline IFontDisp* FontOf(const VARIANT& value) { return static_cast<IFontDisp*>(value.pdispVal); }

// Values for the table's defaults and accessors.
inline HRESULT LongValue(VARIANT* value, LONG number) {
  MakeLong(value, number);
  return S_OK;
}
inline HRESULT BoolValue(VARIANT* value, bool flag) {
  MakeBool(value, flag);
  return S_OK;
}
// Shares `font` where `hr`, the result of getting it, is a success.
inline HRESULT FontValue(VARIANT* value, HRESULT hr, com::ComPtr<IFontDisp>& font) {
  if (SUCCEEDED(hr)) MakeObject(value, font.Get());
  return hr;
}

}  // namespace tw::controls
