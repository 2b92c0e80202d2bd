#pragma once
// Late-bound automation on the system's XML component: objects created by ProgID and
// their members reached by name, as the component's version may differ from machine to
// machine. Every failed step returns false; nothing throws.
#include <windows.h>
#include <oleauto.h>

#include <initializer_list>

namespace tw::win {

// Owns one VARIANT and clears it.
class Variant {
 public:
  Variant() { VariantInit(&v_); }
  explicit Variant(const wchar_t* text) {
    VariantInit(&v_);
    v_.vt = VT_BSTR;
    v_.bstrVal = SysAllocString(text);
  }
  explicit Variant(bool value) {
    VariantInit(&v_);
    v_.vt = VT_BOOL;
    v_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  }
  ~Variant() { VariantClear(&v_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT& Get() { return v_; }
  const VARIANT& Get() const { return v_; }

 private:
  VARIANT v_;
};

// Sees every member that the engine uses on an object: a test can check what is asked
// of a component whose answers it cannot read back.
class AutomationObserver {
 public:
  virtual ~AutomationObserver() = default;
  virtual void Invoked(const wchar_t* member, WORD flags, const DISPPARAMS& params) = 0;
};

// Owns one reference to an automation object.
class AutoObject {
 public:
  AutoObject() = default;
  explicit AutoObject(IDispatch* d) : d_(d) {}
  ~AutoObject() { Reset(); }
  AutoObject(const AutoObject&) = delete;
  AutoObject& operator=(const AutoObject&) = delete;
  AutoObject(AutoObject&& o) noexcept : d_(o.d_), observer_(o.observer_) { o.d_ = nullptr; }
  AutoObject& operator=(AutoObject&& o) noexcept {
    if (this != &o) {
      Reset();
      d_ = o.d_;
      observer_ = o.observer_;
      o.d_ = nullptr;
    }
    return *this;
  }
  void Reset() {
    if (d_) d_->Release();
    d_ = nullptr;
  }
  explicit operator bool() const { return d_ != nullptr; }
  IDispatch* Get() const { return d_; }
  void Watch(AutomationObserver* observer) { observer_ = observer; }

  // An in-process server by ProgID on the calling thread's apartment; empty when the
  // class is unknown, cannot be loaded or the thread has no apartment.
  static AutoObject Create(const wchar_t* progId);
  // The object a VARIANT holds (a new reference), or empty.
  static AutoObject From(const VARIANT& value);

  bool Put(const wchar_t* name, const VARIANT& value);
  bool PutBool(const wchar_t* name, bool value);
  bool PutObject(const wchar_t* name, const AutoObject& value);
  bool Get(const wchar_t* name, Variant& result);
  // A method; arguments in the order of the call, owned by the caller.
  bool Call(const wchar_t* name, std::initializer_list<const Variant*> args, Variant* result = nullptr);

 private:
  bool Invoke(const wchar_t* name, WORD flags, DISPPARAMS& params, VARIANT* result);
  IDispatch* d_ = nullptr;
  AutomationObserver* observer_ = nullptr;
};

// Where the objects come from: the system, or a test that wants to see or refuse them.
class AutomationFactory {
 public:
  virtual ~AutomationFactory() = default;
  virtual AutoObject Create(const wchar_t* progId) = 0;
};

class SystemAutomation : public AutomationFactory {
 public:
  AutoObject Create(const wchar_t* progId) override { return AutoObject::Create(progId); }
};

}  // namespace tw::win
