#pragma once
// The reference count of every object of this layer: an object starts with one
// reference, deletes itself at its last Release and keeps the library loaded while it
// lives. `Base` is the interface (or Dispatch<Interface>) the object implements.
#include <windows.h>

#include "module.h"

namespace tw::com {

template <class Base>
class RefCounted : public Base {
 public:
  STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&refs_); }
  STDMETHODIMP_(ULONG) Release() override {
    ULONG refs = InterlockedDecrement(&refs_);
    if (refs == 0) delete this;
    return refs;
  }

 protected:
  RefCounted() = default;
  virtual ~RefCounted() = default;

 private:
  LONG refs_ = 1;
  ObjectCount count_;
};

}  // namespace tw::com
