/*
 * Carries the data of an OLE drag in both directions. DragData keeps a list of items keyed by
 * automation format number, and each item holds either text or only a format name with no data
 * yet. Its GetData turns a matching item into an HGLOBAL, and first asks the onSetData handler to
 * fill in an item that was only named. AutomationData wraps any IDataObject for the host. Reads go
 * through ReadText, preferring Unicode for the text format, while SetData and Clear pass only to
 * the DragData given as `own`, so a drop target's wrapper refuses them.
 */
#include "data_object.h"

#include <shlobj.h>

#include <cstring>

#include "ansi_text.h"
#include "failure_boundary.h"
#include "query_interface.h"
#include "variant.h"

namespace tw::controls {
namespace {

bool IsText(CLIPFORMAT format) { return format == CF_TEXT || format == CF_UNICODETEXT; }

// The clipboard format that an automation format number stands for.
CLIPFORMAT ClipFormat(short format) { return format == kFormatText ? CF_UNICODETEXT : static_cast<CLIPFORMAT>(format); }

// For CF_TEXT, the first conversion measures the ANSI size including the terminator (the length is
// -1), and the second converts into the locked block. Otherwise the wide characters and their
// terminator are copied, so "ab" takes 3 * 2 = 6 bytes. Returns null when the allocation fails.
HGLOBAL TextGlobal(const std::wstring& text, CLIPFORMAT format) {
  if (format == CF_TEXT) {
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(bytes));
    if (!global) return nullptr;
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, static_cast<char*>(GlobalLock(global)), bytes, nullptr, nullptr);
    GlobalUnlock(global);
    return global;
  }
  const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!global) return nullptr;
  std::memcpy(GlobalLock(global), text.c_str(), bytes);
  GlobalUnlock(global);
  return global;
}

HRESULT ReadText(IDataObject* data, CLIPFORMAT format, std::wstring& text) {
  FORMATETC wanted = {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium = {};
  HRESULT hr = data->GetData(&wanted, &medium);
  if (FAILED(hr)) return hr;
  // A medium of any other kind is released here rather than leaked, and is reported as DV_E_TYMED.
  if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) {
    ReleaseStgMedium(&medium);
    return DV_E_TYMED;
  }
  const void* bytes = GlobalLock(medium.hGlobal);
  const SIZE_T size = GlobalSize(medium.hGlobal);
  if (format == CF_UNICODETEXT) {
    const auto* chars = static_cast<const wchar_t*>(bytes);
    // The length is bounded by the block's size, so text without a terminator is never read past
    // the end of its block.
    text.assign(chars, wcsnlen(chars, size / sizeof(wchar_t)));
  } else {
    const auto* chars = static_cast<const char*>(bytes);
    text = tw::win::WideFromAnsi(std::string_view(chars, strnlen(chars, size)));
  }
  GlobalUnlock(medium.hGlobal);
  ReleaseStgMedium(&medium);
  return S_OK;
}

}  // namespace

// ---- DragData

void DragData::Set(short format, const std::wstring* text) {
  // An existing item of the same format is replaced, so each format appears at most once. A null
  // `text` marks the format as named without data and drops any earlier text.
  for (Item& item : items_)
    if (item.format == format) {
      item.hasData = text != nullptr;
      item.text = text ? *text : std::wstring();
      return;
    }
  items_.push_back({format, text != nullptr, text ? *text : std::wstring()});
}

bool DragData::Has(short format) const {
  for (const Item& item : items_)
    if (item.format == format) return true;
  return false;
}

// An item with kFormatText answers both CF_TEXT and CF_UNICODETEXT, while any other item matches
// only its own number. The first match in list order wins.
DragData::Item* DragData::Find(CLIPFORMAT format) {
  for (Item& item : items_)
    if ((item.format == kFormatText && IsText(format)) || (item.format != kFormatText && item.format == format))
      return &item;
  return nullptr;
}

STDMETHODIMP DragData::QueryInterface(REFIID riid, void** out) {
  return com::QueryInterfaceOf<IDataObject>(this, riid, out);
}

STDMETHODIMP DragData::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (!format || !medium) return E_POINTER;
  if (!(format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
  return FailureAsHresult("DragData::GetData", [&]() -> HRESULT {
    Item* item = Find(format->cfFormat);
    if (!item) return DV_E_FORMATETC;
    if (!item->hasData && onSetData) {
      const short named = item->format;
      onSetData(named);  // the host's handler may change the list
      // The handler may add items, and push_back can reallocate items_, which leaves the old
      // pointer dangling; hence the second lookup.
      item = Find(format->cfFormat);
    }
    if (!item || !item->hasData) return DV_E_FORMATETC;
    // A format that is not text is still rendered as ANSI text.
    HGLOBAL global = TextGlobal(item->text, IsText(format->cfFormat) ? format->cfFormat : CF_TEXT);
    if (!global) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = global;
    medium->pUnkForRelease = nullptr;
    return S_OK;
  });
}

STDMETHODIMP DragData::QueryGetData(FORMATETC* format) {
  if (!format) return E_POINTER;
  if (!(format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
  // S_OK is returned even for an item that is named without data, whose GetData can still fail if
  // the handler does not fill it in.
  return Find(format->cfFormat) ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP DragData::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
  if (out) out->ptd = nullptr;
  return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP DragData::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
  if (!formats) return E_POINTER;
  *formats = nullptr;
  if (direction != DATADIR_GET) return E_NOTIMPL;
  return FailureAsHresult("DragData::EnumFormatEtc", [&]() -> HRESULT {
    std::vector<FORMATETC> list;
    for (const Item& item : items_) {
      // A text item is offered twice, with Unicode listed first.
      if (item.format == kFormatText) {
        list.push_back({CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
        list.push_back({CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
      } else {
        list.push_back({static_cast<CLIPFORMAT>(item.format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
      }
    }
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(list.size()), list.data(), formats);
  });
}

// ---- AutomationData

AutomationData::AutomationData(IDataObject* data, DragData* own)
    : data_(com::ComPtr<IDataObject>::Share(data)), own_(own) {}

STDMETHODIMP AutomationData::QueryInterface(REFIID riid, void** out) {
  return com::QueryInterfaceOf<DataObject, IDispatch>(this, riid, out);
}

STDMETHODIMP AutomationData::Clear() {
  // A drop target reads what the source offers; only the source changes it.
  if (!own_) return E_ACCESSDENIED;
  own_->Clear();
  return S_OK;
}

STDMETHODIMP AutomationData::GetData(short format, VARIANT* data) {
  if (!data) return E_POINTER;
  VariantInit(data);
  if (!data_) return DV_E_FORMATETC;
  return FailureAsHresult("AutomationData::GetData", [&]() -> HRESULT {
    std::wstring text;
    // Any other format skips the Unicode attempt with E_FAIL, so only the second read runs, on
    // ClipFormat(format).
    HRESULT hr = format == kFormatText ? ReadText(data_.Get(), CF_UNICODETEXT, text) : E_FAIL;
    if (FAILED(hr)) hr = ReadText(data_.Get(), format == kFormatText ? CF_TEXT : ClipFormat(format), text);
    if (FAILED(hr)) return hr;
    data->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!data->bstrVal) return E_OUTOFMEMORY;
    // The type is set only after success, so a failure leaves the VT_EMPTY that VariantInit gave.
    data->vt = VT_BSTR;
    return S_OK;
  });
}

STDMETHODIMP AutomationData::GetFormat(short format, VARIANT_BOOL* has) {
  if (!has) return E_POINTER;
  *has = VARIANT_FALSE;
  if (!data_) return S_OK;
  FORMATETC wanted = {ClipFormat(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  // Only an exact S_OK counts; S_FALSE from the source reads as absent.
  bool found = data_->QueryGetData(&wanted) == S_OK;
  if (!found && format == kFormatText) {
    wanted.cfFormat = CF_TEXT;
    found = data_->QueryGetData(&wanted) == S_OK;
  }
  *has = found ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP AutomationData::SetData(VARIANT value, VARIANT format) {
  if (!own_) return E_ACCESSDENIED;
  const bool noValue = value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND;
  // An omitted automation argument arrives as VT_ERROR with DISP_E_PARAMNOTFOUND. Leaving out the
  // format means text, and leaving out the value names the format with no data.
  const bool noFormat = (format.vt == VT_ERROR && format.scode == DISP_E_PARAMNOTFOUND) || format.vt == VT_EMPTY;
  if (noValue && noFormat) return E_INVALIDARG;
  VARIANT number;
  VariantInit(&number);
  short chosen = kFormatText;
  if (!noFormat) {
    // The format is coerced to 16 bits, so the string "2" becomes 2. A value out of range fails
    // with the coercion's error.
    HRESULT hr = VariantChangeType(&number, &format, 0, VT_I2);
    if (FAILED(hr)) return hr;
    chosen = number.iVal;
  }
  return FailureAsHresult("AutomationData::SetData", [&]() -> HRESULT {
    if (noValue) {
      own_->Set(chosen, nullptr);
      return S_OK;
    }
    com::Variant text;
    // The value is coerced to a string, so the number 42 is stored as "42".
    HRESULT hr = VariantChangeType(text.Get(), &value, 0, VT_BSTR);
    if (FAILED(hr)) return hr;
    const std::wstring stored(text->bstrVal, SysStringLen(text->bstrVal));
    own_->Set(chosen, &stored);
    return S_OK;
  });
}

com::ComPtr<IDispatch> MakeAutomationData(IDataObject* data, DragData* own) {
  com::ComPtr<AutomationData> object(new (std::nothrow) AutomationData(data, own));
  if (!object || FAILED(object->Init())) return {};
  // The cast reaches IDispatch through DataObject, and Detach hands the single reference to the
  // returned pointer.
  return com::ComPtr<IDispatch>(static_cast<IDispatch*>(static_cast<DataObject*>(object.Detach())));
}

}  // namespace tw::controls
