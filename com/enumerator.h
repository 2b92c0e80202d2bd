#pragma once
// Enumerators of COM objects and connections (IEnumUnknown, IEnumConnectionPoints,
// IEnumConnections) over a list taken when the enumerator is made.
#include <ocidl.h>
#include <windows.h>

#include <vector>

#include "failure_boundary.h"
#include "ref_counted.h"

namespace tw::com {

// The enumerators hand out snapshots: each holds its own references to what it lists, so
// a connection made or broken meanwhile changes nothing under the client's feet.
inline void AddRefItem(IUnknown* p) { p->AddRef(); }
inline void ReleaseItem(IUnknown* p) { p->Release(); }
inline void AddRefItem(CONNECTDATA& c) { c.pUnk->AddRef(); }
inline void ReleaseItem(CONNECTDATA& c) { c.pUnk->Release(); }

template <class IEnum, class Item, const IID* Iid>
class Enumerator final : public RefCounted<IEnum> {
 public:
  explicit Enumerator(std::vector<Item> items, std::size_t position = 0)
      : items_(std::move(items)), position_(position) {
    for (Item& item : items_) AddRefItem(item);
  }
  Enumerator(const Enumerator&) = delete;
  Enumerator& operator=(const Enumerator&) = delete;

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, *Iid)) {
      *out = static_cast<IEnum*>(this);
      this->AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP Next(ULONG count, Item* out, ULONG* fetched) override {
    if (!out || (count != 1 && !fetched)) return E_POINTER;
    ULONG n = 0;
    for (; n < count && position_ < items_.size(); ++n, ++position_) {
      out[n] = items_[position_];
      AddRefItem(out[n]);
    }
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  STDMETHODIMP Skip(ULONG count) override {
    std::size_t left = items_.size() - position_;
    position_ += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
  }
  STDMETHODIMP Reset() override {
    position_ = 0;
    return S_OK;
  }
  STDMETHODIMP Clone(IEnum** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    return FailureAsHresult("IEnum::Clone", [&]() -> HRESULT {
      *out = new Enumerator(items_, position_);
      return S_OK;
    });
  }

 private:
  ~Enumerator() override {
    for (Item& item : items_) ReleaseItem(item);
  }

  std::vector<Item> items_;
  std::size_t position_;
};

}  // namespace tw::com
