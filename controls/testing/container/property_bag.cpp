/*
 * Implements an in-memory IPropertyBag for controls to save to and load from, and counts every
 * Read by name. Plain values are stored as VARIANT copies. Objects are stored as the bytes
 * OleSaveToStream writes, so each Read of an object loads a new instance from those bytes.
 * PropertyBag holds a BagObject and casts back to it to list the names, fetch values and report
 * the read counts.
 */
#include <map>
#include <vector>

#include "container_parts.h"
#include "query_interface.h"

namespace tw::container {
namespace {

// One value of the bag: a plain value, or an object kept as what it saved of itself.
struct Entry {
  std::wstring name;
  VARIANT value;  // VT_EMPTY for an object
  bool object = false;
  VARTYPE objectType = VT_DISPATCH;
  std::vector<BYTE> saved;  // class and data, as OleSaveToStream writes them
};

class BagObject final : public IPropertyBag, public Counted<BagObject> {
 public:
  ~BagObject() {
    for (Entry& e : entries_) VariantClear(&e.value);
  }

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    return com::QueryInterfaceOf<IPropertyBag>(this, riid, out);
  }
  STDMETHODIMP_(ULONG) AddRef() override { return AddRefCount(); }
  STDMETHODIMP_(ULONG) Release() override { return ReleaseCount(); }

  STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) override {
    if (!name || !value) return E_POINTER;
    // Every call counts as a read, including names the bag does not hold and calls made through
    // PropertyBag::Value.
    ++reads_[name];
    const Entry* entry = Find(name);
    if (!entry) {
      // A name the bag does not hold goes to the caller's error log, as a form's bag tells it.
      if (log) {
        EXCEPINFO missing = {};
        missing.scode = E_INVALIDARG;
        log->AddError(name, &missing);
      }
      return E_INVALIDARG;
    }
    // The caller's vt on entry is the type it asks for; VT_EMPTY means take the stored type as it
    // is.
    const VARTYPE wanted = value->vt;
    VariantInit(value);
    HRESULT hr = S_OK;
    if (entry->object) {
      hr = Load(*entry, value);
    } else {
      hr = VariantCopy(value, const_cast<VARIANT*>(&entry->value));
      // Plain values are coerced to the requested type. For example, a stored VT_I4 of 1 read with
      // VT_BSTR requested comes back as the string "1". Object entries are never coerced.
      if (SUCCEEDED(hr) && wanted != VT_EMPTY && wanted != value->vt) hr = VariantChangeType(value, value, 0, wanted);
    }
    if (FAILED(hr)) VariantClear(value);
    return hr;
  }

  STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override {
    if (!name || !value) return E_POINTER;
    Entry entry;
    entry.name = name;
    VariantInit(&entry.value);
    HRESULT hr = S_OK;
    if (value->vt == VT_DISPATCH || value->vt == VT_UNKNOWN) {
      entry.object = true;
      entry.objectType = value->vt;
      // A null object is recorded with no saved bytes, and Load hands it back as a null pointer of
      // the same VT.
      hr = value->punkVal ? SaveObject(value->punkVal, entry.saved) : S_OK;
    } else {
      hr = VariantCopy(&entry.value, value);
    }
    if (FAILED(hr)) return hr;
    // Writing an existing name replaces its entry in place, so the names keep the order in which
    // they were first written.
    for (Entry& e : entries_) {
      if (e.name != entry.name) continue;
      VariantClear(&e.value);
      // The assignment copies the VARIANT bitwise and the local entry is never cleared, so
      // ownership of the VariantCopy result passes to the stored entry, which the destructor later
      // clears.
      e = entry;
      return S_OK;
    }
    entries_.push_back(entry);
    return S_OK;
  }

  const Entry* Find(const std::wstring& name) const {
    for (const Entry& e : entries_)
      if (e.name == name) return &e;
    return nullptr;
  }
  const std::vector<Entry>& Entries() const { return entries_; }
  const std::map<std::wstring, int>& Reads() const { return reads_; }

 private:
  // Fails with the QueryInterface result if the object has no IPersistStream. After saving it
  // reads the stream's size from Stat, rewinds the stream and copies the whole stream into the
  // vector.
  static HRESULT SaveObject(IUnknown* object, std::vector<BYTE>& saved) {
    com::ComPtr<IPersistStream> persist;
    HRESULT hr = object->QueryInterface(IID_IPersistStream, persist.PutVoid());
    com::ComPtr<IStream> stream;
    if (SUCCEEDED(hr)) hr = CreateStreamOnHGlobal(nullptr, TRUE, stream.Put());
    if (SUCCEEDED(hr)) hr = OleSaveToStream(persist.Get(), stream.Get());
    STATSTG stat = {};
    if (SUCCEEDED(hr)) hr = stream->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(hr)) return hr;
    saved.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
    LARGE_INTEGER zero = {};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    ULONG got = 0;
    return stream->Read(saved.data(), static_cast<ULONG>(saved.size()), &got);
  }

  static HRESULT Load(const Entry& entry, VARIANT* value) {
    if (entry.saved.empty()) {
      value->vt = entry.objectType;
      value->punkVal = nullptr;
      return S_OK;
    }
    com::ComPtr<IStream> stream;
    // The saved bytes are written into a new stream and rewound, because OleLoadFromStream reads
    // from the current position.
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, stream.Put());
    ULONG put = 0;
    if (SUCCEEDED(hr)) hr = stream->Write(entry.saved.data(), static_cast<ULONG>(entry.saved.size()), &put);
    LARGE_INTEGER zero = {};
    if (SUCCEEDED(hr)) hr = stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    void* object = nullptr;
    if (SUCCEEDED(hr))
      hr = OleLoadFromStream(stream.Get(), entry.objectType == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &object);
    if (FAILED(hr)) return hr;
    value->vt = entry.objectType;
    value->punkVal = static_cast<IUnknown*>(object);
    return S_OK;
  }

  std::vector<Entry> entries_;
  std::map<std::wstring, int> reads_;
};

// This cast is valid because the constructor always creates bag_ as a BagObject.
BagObject* Inner(IPropertyBag* bag) { return static_cast<BagObject*>(bag); }

}  // namespace

PropertyBag::PropertyBag() : bag_(new BagObject()) {}

PropertyBag::~PropertyBag() = default;

std::vector<std::wstring> PropertyBag::Names() const {
  std::vector<std::wstring> names;
  for (const Entry& e : Inner(bag_.Get())->Entries()) names.push_back(e.name);
  return names;
}

bool PropertyBag::Value(const std::wstring& name, VARIANT* value) const {
  VariantInit(value);
  // A missing name returns false before Read is called, so it leaves no error-log entry and no
  // read count.
  if (!Inner(bag_.Get())->Find(name)) return false;
  return SUCCEEDED(bag_->Read(name.c_str(), value, nullptr));
}

std::map<std::wstring, int> PropertyBag::Reads() const { return Inner(bag_.Get())->Reads(); }

void PropertyBag::Set(const std::wstring& name, const VARIANT& value) {
  // Only a bitwise copy is made here; Write makes the bag's own copy, so the caller keeps
  // ownership of value.
  VARIANT copy = value;
  bag_->Write(name.c_str(), &copy);
}

}  // namespace tw::container
