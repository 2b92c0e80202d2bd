#pragma once
// The data of an OLE drag and drop: what a drag that a control starts offers (DragData, an
// IDataObject of the control's own), and the automation object over any IDataObject that
// the controls' OLE events hand to the host as `Data`.
#include "twXPControls_h.h"

#include <functional>
#include <string>
#include <vector>

#include "com_ptr.h"
#include "dispatch.h"
#include "ref_counted.h"

namespace tw::controls {

// The text format of the automation data; any other number is a clipboard format.
inline constexpr short kFormatText = 1;

class DragData final : public com::RefCounted<IDataObject> {
 public:
  DragData() = default;
  // Asked for data of a format that was named without data: the source fills it in.
  std::function<void(short format)> onSetData;

  void Clear() { items_.clear(); }
  // Data of `format`, or (without a value) the format named alone.
  void Set(short format, const std::wstring* text);
  bool Has(short format) const;

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override;
  STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
  STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHODIMP QueryGetData(FORMATETC* format) override;
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
  STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
  STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
  STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  struct Item {
    short format;
    bool hasData;
    std::wstring text;
  };
  Item* Find(CLIPFORMAT format);

  std::vector<Item> items_;
};

class AutomationData final : public com::RefCounted<com::Dispatch<DataObject>> {
 public:
  // `own` is the source's own data, which the host may change; null for a drop target's.
  AutomationData(IDataObject* data, DragData* own);
  HRESULT Init() { return InitDispatch(IID_DataObject); }

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override;
  STDMETHODIMP Clear() override;
  STDMETHODIMP GetData(short format, VARIANT* data) override;
  STDMETHODIMP GetFormat(short format, VARIANT_BOOL* has) override;
  STDMETHODIMP SetData(VARIANT value, VARIANT format) override;

 private:
  com::ComPtr<IDataObject> data_;
  DragData* own_;
};

// A new automation object over `data`; null when it cannot be made.
com::ComPtr<IDispatch> MakeAutomationData(IDataObject* data, DragData* own);

}  // namespace tw::controls
