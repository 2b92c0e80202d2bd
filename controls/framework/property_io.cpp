#include "property_io.h"

#include <cstring>
#include <utility>

#include "bstr.h"
#include "failure_boundary.h"

namespace tw::controls {
namespace {

bool IsObject(VARTYPE type) { return type == VT_DISPATCH || type == VT_UNKNOWN; }

bool SameValue(const VARIANT& a, const VARIANT& b) {
  if (a.vt != b.vt || IsObject(a.vt)) return false;
  switch (a.vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_BSTR:
      return SysStringLen(a.bstrVal) == SysStringLen(b.bstrVal) &&
             std::memcmp(a.bstrVal ? a.bstrVal : L"", b.bstrVal ? b.bstrVal : L"",
                         SysStringLen(a.bstrVal) * sizeof(OLECHAR)) == 0;
    case VT_BOOL: return (a.boolVal != VARIANT_FALSE) == (b.boolVal != VARIANT_FALSE);
    case VT_I2: return a.iVal == b.iVal;
    case VT_UI2: return a.uiVal == b.uiVal;
    case VT_I4: return a.lVal == b.lVal;
    case VT_UI4: return a.ulVal == b.ulVal;
    case VT_R4: return a.fltVal == b.fltVal;
    case VT_R8: return a.dblVal == b.dblVal;
    default: return false;
  }
}

// A value as read from a bag or a stream, changed to `type`; cleared where it does not change.
// An object is asked for the interface that an object type names; nothing stored (VT_EMPTY)
// is no object, as a null one is.
HRESULT AsType(VARIANT* value, VARTYPE type) {
  if (value->vt == type) return S_OK;
  if (IsObject(type) && value->vt == VT_EMPTY) {
    value->vt = type;
    value->punkVal = nullptr;
    return S_OK;
  }
  HRESULT hr = S_OK;
  if (IsObject(type) && IsObject(value->vt)) {
    IUnknown* object = value->punkVal;
    void* wanted = nullptr;
    hr = object ? object->QueryInterface(type == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &wanted) : S_OK;
    if (SUCCEEDED(hr)) {
      VariantClear(value);
      value->vt = type;
      value->punkVal = static_cast<IUnknown*>(wanted);
    }
  } else {
    hr = VariantChangeType(value, value, 0, type);
  }
  if (FAILED(hr)) VariantClear(value);
  return hr;
}

// Stream primitives.
HRESULT ReadExact(IStream* stream, void* data, ULONG size) {
  ULONG got = 0;
  HRESULT hr = stream->Read(data, size, &got);
  if (FAILED(hr)) return hr;
  return got == size ? S_OK : STG_E_READFAULT;
}

HRESULT WriteExact(IStream* stream, const void* data, ULONG size) {
  ULONG put = 0;
  HRESULT hr = stream->Write(data, size, &put);
  if (FAILED(hr)) return hr;
  return put == size ? S_OK : STG_E_WRITEFAULT;
}

template <class T>
HRESULT ReadValue(IStream* stream, T& value) {
  return ReadExact(stream, &value, sizeof value);
}

template <class T>
HRESULT WriteValue(IStream* stream, const T& value) {
  return WriteExact(stream, &value, sizeof value);
}

constexpr char kMagic[4] = {'T', 'W', 'C', 'P'};
constexpr DWORD kVersion = 1;
// Names and texts of properties are short; a length beyond this is a stream that is not
// ours, refused before any memory is taken for it. Saving keeps to the same bound.
constexpr DWORD kMaxText = 1u << 20;
constexpr DWORD kMaxCount = 4096;

HRESULT WriteText(IStream* stream, const wchar_t* text, DWORD length) {
  HRESULT hr = WriteValue(stream, length);
  if (SUCCEEDED(hr) && length) hr = WriteExact(stream, text, length * sizeof(wchar_t));
  return hr;
}

HRESULT ReadText(IStream* stream, BSTR* text) {
  DWORD length = 0;
  HRESULT hr = ReadValue(stream, length);
  if (FAILED(hr)) return hr;
  if (length > kMaxText) return STG_E_INVALIDHEADER;
  *text = SysAllocStringLen(nullptr, length);
  if (!*text) return E_OUTOFMEMORY;
  hr = length ? ReadExact(stream, *text, length * sizeof(wchar_t)) : S_OK;
  if (FAILED(hr)) {
    SysFreeString(*text);
    *text = nullptr;
  }
  return hr;
}

// Sizes of the plain types saved as their bytes.
ULONG PlainSize(VARTYPE type) {
  switch (type) {
    case VT_EMPTY:
    case VT_NULL: return 0;
    case VT_BOOL:
    case VT_I2:
    case VT_UI2: return 2;
    case VT_I4:
    case VT_UI4:
    case VT_R4:
    case VT_ERROR: return 4;
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_I8:
    case VT_UI8: return 8;
    default: return ~0u;
  }
}

HRESULT WriteVariant(IStream* stream, const VARIANT& value) {
  HRESULT hr = WriteValue<VARTYPE>(stream, value.vt);
  if (FAILED(hr)) return hr;
  if (value.vt == VT_BSTR) return WriteText(stream, value.bstrVal, SysStringLen(value.bstrVal));
  if (IsObject(value.vt)) {
    if (!value.punkVal) return WriteClassStm(stream, CLSID_NULL);
    com::ComPtr<IPersistStream> persist;
    hr = value.punkVal->QueryInterface(IID_IPersistStream, persist.PutVoid());
    if (FAILED(hr)) return hr;
    return OleSaveToStream(persist.Get(), stream);
  }
  const ULONG size = PlainSize(value.vt);
  if (size == ~0u) return DISP_E_BADVARTYPE;
  return WriteExact(stream, &value.bVal, size);
}

HRESULT ReadVariant(IStream* stream, VARIANT* value) {
  VARTYPE type = VT_EMPTY;
  HRESULT hr = ReadValue(stream, type);
  if (FAILED(hr)) return hr;
  if (type == VT_BSTR) {
    BSTR text = nullptr;
    hr = ReadText(stream, &text);
    if (FAILED(hr)) return hr;
    value->vt = VT_BSTR;
    value->bstrVal = text;
    return S_OK;
  }
  if (IsObject(type)) {
    // Peek at the class first: a null object was saved as no class at all.
    LARGE_INTEGER zero{};
    ULARGE_INTEGER start{};
    hr = stream->Seek(zero, STREAM_SEEK_CUR, &start);
    CLSID clsid{};
    if (SUCCEEDED(hr)) hr = ReadClassStm(stream, &clsid);
    if (FAILED(hr)) return hr;
    value->vt = type;
    value->punkVal = nullptr;
    if (IsEqualCLSID(clsid, CLSID_NULL)) return S_OK;
    LARGE_INTEGER back{};
    back.QuadPart = static_cast<LONGLONG>(start.QuadPart);
    hr = stream->Seek(back, STREAM_SEEK_SET, nullptr);
    if (SUCCEEDED(hr))
      hr = OleLoadFromStream(stream, type == VT_DISPATCH ? IID_IDispatch : IID_IUnknown,
                             reinterpret_cast<void**>(&value->punkVal));
    if (FAILED(hr)) value->vt = VT_EMPTY;
    return hr;
  }
  const ULONG size = PlainSize(type);
  if (size == ~0u) return STG_E_INVALIDHEADER;
  value->vt = type;
  return ReadExact(stream, &value->bVal, size);
}

}  // namespace

HRESULT MakeString(VARIANT* value, std::u16string_view text) {
  VariantClear(value);
  value->bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
  if (!value->bstrVal) return E_OUTOFMEMORY;
  value->vt = VT_BSTR;
  return S_OK;
}

void MakeBool(VARIANT* value, bool flag) {
  VariantClear(value);
  value->vt = VT_BOOL;
  value->boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
}

void MakeLong(VARIANT* value, LONG number) {
  VariantClear(value);
  value->vt = VT_I4;
  value->lVal = number;
}

void MakeObject(VARIANT* value, IDispatch* object) {
  VariantClear(value);
  value->vt = VT_DISPATCH;
  value->pdispVal = object;
  if (object) object->AddRef();
}

HRESULT ReadProperty(PropertyReader& reader, const wchar_t* name, const VARIANT& fallback, VARIANT* value) {
  VariantClear(value);
  HRESULT hr = reader.Read(name, fallback.vt, value);
  if (FAILED(hr)) return hr;
  if (hr == S_FALSE) return VariantCopy(value, const_cast<VARIANT*>(&fallback));  // only read
  return S_OK;
}

HRESULT ReadFontProperty(PropertyReader& reader, const wchar_t* name, IFontDisp** font) {
  if (!font) return E_POINTER;
  *font = nullptr;
  com::Variant value;
  HRESULT hr = reader.Read(name, VT_DISPATCH, value.Get());
  if (hr == S_OK && value->pdispVal)
    hr = value->pdispVal->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(font));
  else if (SUCCEEDED(hr))
    hr = S_FALSE;
  return hr;
}

HRESULT WriteProperty(PropertyWriter& writer, const wchar_t* name, const VARIANT& value, const VARIANT& fallback) {
  if (!writer.KeepsDefaults() && SameValue(value, fallback)) return S_OK;
  return writer.Write(name, value);
}

HRESULT BagReader::Read(const wchar_t* name, VARTYPE type, VARIANT* value) {
  if (!bag_) return E_POINTER;
  VariantClear(value);
  // The value is asked for as it is stored (VT_EMPTY), once: a bag answers a name it does not
  // hold and a value it cannot change to a type alike, but asked for the value as stored it
  // fails only for the name it lacks, a property that simply was never written. A value
  // there that does not change to the type is a stored form that does not hold, and its
  // error goes to the container like any other. Nothing else of the variant may look like
  // something to free, should the bag leave it as it was.
  ZeroMemory(value, sizeof *value);
  if (FAILED(bag_->Read(name, value, log_))) {
    ZeroMemory(value, sizeof *value);
    return S_FALSE;
  }
  return AsType(value, type);
}

HRESULT BagWriter::Write(const wchar_t* name, const VARIANT& value) {
  if (!bag_) return E_POINTER;
  VARIANT copy = value;  // the bag takes a non-const pointer but must not change it
  return bag_->Write(name, &copy);
}

HRESULT PropertyList::Read(const wchar_t* name, VARTYPE type, VARIANT* value) {
  VariantClear(value);
  for (auto& item : items_) {
    if (item.first != name) continue;
    HRESULT hr = VariantCopy(value, item.second.Get());
    return SUCCEEDED(hr) ? AsType(value, type) : hr;
  }
  return S_FALSE;
}

HRESULT PropertyList::Write(const wchar_t* name, const VARIANT& value) {
  return FailureAsHresult("PropertyList::Write", [&]() -> HRESULT {
    com::Variant copy;
    HRESULT hr = VariantCopy(copy.Get(), const_cast<VARIANT*>(&value));  // only read
    if (FAILED(hr)) return hr;
    for (auto& item : items_) {
      if (item.first != name) continue;
      item.second = std::move(copy);
      return S_OK;
    }
    items_.emplace_back(name, std::move(copy));
    return S_OK;
  });
}

HRESULT PropertyList::Save(IStream* stream) const {
  if (!stream) return E_POINTER;
  // Whatever is saved must load again: a text longer than a load takes is refused before
  // anything is written, so that the stream never holds a form that cannot be opened.
  for (const auto& item : items_)
    if (item.first.size() > kMaxText || (item.second->vt == VT_BSTR && SysStringLen(item.second->bstrVal) > kMaxText))
      return STG_E_CANTSAVE;
  HRESULT hr = WriteExact(stream, kMagic, sizeof kMagic);
  if (SUCCEEDED(hr)) hr = WriteValue(stream, kVersion);
  if (SUCCEEDED(hr)) hr = WriteValue(stream, static_cast<DWORD>(items_.size()));
  for (const auto& item : items_) {
    if (SUCCEEDED(hr)) hr = WriteText(stream, item.first.c_str(), static_cast<DWORD>(item.first.size()));
    if (SUCCEEDED(hr)) hr = WriteVariant(stream, *item.second.Get());
  }
  return hr;
}

HRESULT PropertyList::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  return FailureAsHresult("PropertyList::Load", [&]() -> HRESULT {
    char magic[sizeof kMagic] = {};
    DWORD version = 0, count = 0;
    HRESULT hr = ReadExact(stream, magic, sizeof magic);
    if (SUCCEEDED(hr)) hr = ReadValue(stream, version);
    if (SUCCEEDED(hr)) hr = ReadValue(stream, count);
    if (FAILED(hr)) return hr;
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0 || version != kVersion || count > kMaxCount)
      return STG_E_INVALIDHEADER;
    for (DWORD i = 0; i < count; ++i) {
      com::Bstr name;
      hr = ReadText(stream, name.Put());
      if (FAILED(hr)) return hr;
      const std::wstring key(name.Get(), name.Length());
      com::Variant value;
      hr = ReadVariant(stream, value.Get());
      if (SUCCEEDED(hr)) hr = Write(key.c_str(), *value.Get());
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  });
}

}  // namespace tw::controls
