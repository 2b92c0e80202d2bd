#pragma once
// One class factory for every creatable class: it hands creation to the class's own
// function and keeps the library loaded while a client locks it.
#include <windows.h>
#include <objbase.h>

#include <new>

#include "failure_boundary.h"
#include "com_ptr.h"
#include "module.h"
#include "ref_counted.h"

namespace tw::com {

// Creates a new object and returns its `riid` interface through `out`.
using CreateInstanceFn = HRESULT (*)(REFIID riid, void** out);

class ClassFactory final : public RefCounted<IClassFactory> {
 public:
  explicit ClassFactory(CreateInstanceFn create) : create_(create) {}
  ClassFactory(const ClassFactory&) = delete;
  ClassFactory& operator=(const ClassFactory&) = delete;

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override;
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** out) override;
  STDMETHODIMP LockServer(BOOL lock) override;

 private:
  ~ClassFactory() override = default;

  CreateInstanceFn create_;
};

// The creation function of a class T: T starts with one reference and has
// `HRESULT Init()` for whatever can fail after construction.
template <class T>
HRESULT CreateObject(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return FailureAsHresult("IClassFactory::CreateInstance", [&]() -> HRESULT {
    ComPtr<T> object(new (std::nothrow) T());
    if (!object) return E_OUTOFMEMORY;
    HRESULT hr = object->Init();
    if (SUCCEEDED(hr)) hr = object->QueryInterface(riid, out);
    return hr;
  });
}

}  // namespace tw::com
