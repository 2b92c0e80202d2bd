#pragma once
// A control's properties on their way to and from the container: read from its property
// bag or from a stream, written the same two ways. A control writes and reads through one
// pair of routines whichever way the container chose.
#include <ocidl.h>
#include <oleauto.h>
#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "com_ptr.h"
#include "variant.h"

namespace tw::controls {

class PropertyReader {
 public:
  virtual ~PropertyReader() = default;
  // The value stored under `name`, read once and changed to `type` (VT_DISPATCH and
  // VT_UNKNOWN give an object made from what was stored, and a null one for VT_EMPTY), in
  // `value`: initialised, cleared first, and cleared by the caller after. S_FALSE, and
  // `value` empty, when nothing is stored under the name; a failure when a value is stored
  // that does not change to `type`.
  virtual HRESULT Read(const wchar_t* name, VARTYPE type, VARIANT* value) = 0;
};

class PropertyWriter {
 public:
  virtual ~PropertyWriter() = default;
  virtual HRESULT Write(const wchar_t* name, const VARIANT& value) = 0;
  // True where every value is written, a default too: a copy of a control's state rather
  // than a stored form, which leaves the defaults out.
  virtual bool KeepsDefaults() const { return false; }
};

// Values to read and write: `value` is cleared first and takes the new content.
HRESULT MakeString(VARIANT* value, std::u16string_view text);
void MakeBool(VARIANT* value, bool flag);
void MakeLong(VARIANT* value, LONG number);
// Shares `object` (a reference is added), or an empty object.
void MakeObject(VARIANT* value, IDispatch* object);

// A caption as the controls keep it, and back as a new COM string.
inline std::u16string CaptionOf(BSTR value) {
  return std::u16string(reinterpret_cast<const char16_t*>(value ? value : L""), SysStringLen(value));
}

inline HRESULT GetCaption(const std::u16string& caption, BSTR* value) {
  if (!value) return E_POINTER;
  *value = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(caption.data()), static_cast<UINT>(caption.size()));
  return *value ? S_OK : E_OUTOFMEMORY;
}

// `value` as stored under `name`, or a copy of `fallback` (whose type is the one asked for)
// when nothing is.
HRESULT ReadProperty(PropertyReader& reader, const wchar_t* name, const VARIANT& fallback, VARIANT* value);
// The font stored under `name` in `font`; S_FALSE and no font when none is stored.
HRESULT ReadFontProperty(PropertyReader& reader, const wchar_t* name, IFontDisp** font);
// Writes `value` unless it equals `fallback`, which a later read gives anyway (and for a
// writer that keeps defaults). Objects are always written.
HRESULT WriteProperty(PropertyWriter& writer, const wchar_t* name, const VARIANT& value, const VARIANT& fallback);

// The container's property bag.
class BagReader final : public PropertyReader {
 public:
  BagReader(IPropertyBag* bag, IErrorLog* log) : bag_(bag), log_(log) {}
  HRESULT Read(const wchar_t* name, VARTYPE type, VARIANT* value) override;

 private:
  IPropertyBag* bag_;
  IErrorLog* log_;
};

class BagWriter final : public PropertyWriter {
 public:
  explicit BagWriter(IPropertyBag* bag) : bag_(bag) {}
  HRESULT Write(const wchar_t* name, const VARIANT& value) override;

 private:
  IPropertyBag* bag_;
};

// The properties in the order they were written, kept in memory and saved to a stream in
// a format of this library's own: "TWCP", a version, the number of properties, then each
// one's name, type and value; an object is saved as its class and its own stream data.
class PropertyList final : public PropertyReader, public PropertyWriter {
 public:
  // A stored form leaves out what equals its default; a copy of a control's state keeps
  // every value.
  enum class Keeps { StoredForm, EveryValue };
  explicit PropertyList(Keeps keeps = Keeps::StoredForm) : keeps_(keeps) {}
  PropertyList(const PropertyList&) = delete;
  PropertyList& operator=(const PropertyList&) = delete;

  HRESULT Read(const wchar_t* name, VARTYPE type, VARIANT* value) override;
  HRESULT Write(const wchar_t* name, const VARIANT& value) override;
  bool KeepsDefaults() const override { return keeps_ == Keeps::EveryValue; }

  // Refuses (STG_E_CANTSAVE, nothing written) a name or text longer than Load takes.
  HRESULT Save(IStream* stream) const;
  // Reads exactly what Save wrote, so that whatever follows in the stream stays for its
  // next reader; a stream that is not in the format fails without reading further.
  HRESULT Load(IStream* stream);

 private:
  std::vector<std::pair<std::wstring, com::Variant>> items_;
  Keeps keeps_;
};

}  // namespace tw::controls
