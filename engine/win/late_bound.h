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
  ~Variant() { VariantClear(&v_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT* operator&() { return &v_; }
  VARIANT& Get() { return v_; }
  static void Bool(VARIANT& v, bool value) {
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  }

 private:
  VARIANT v_;
};

// Owns one reference to an automation object.
class AutoObject {
 public:
  AutoObject() = default;
  explicit AutoObject(IDispatch* d) : d_(d) {}
  ~AutoObject() { Reset(); }
  AutoObject(const AutoObject&) = delete;
  AutoObject& operator=(const AutoObject&) = delete;
  AutoObject(AutoObject&& o) noexcept : d_(o.d_) { o.d_ = nullptr; }
  AutoObject& operator=(AutoObject&& o) noexcept {
    if (this != &o) {
      Reset();
      d_ = o.d_;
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

  // An in-process server by ProgID on the calling thread's apartment; empty when the
  // class is unknown, cannot be loaded or the thread has no apartment.
  static AutoObject Create(const wchar_t* progId);

  bool Put(const wchar_t* name, const VARIANT& value);
  bool PutBool(const wchar_t* name, bool value);
  bool PutObject(const wchar_t* name, const AutoObject& value);
  bool Get(const wchar_t* name, VARIANT& result);
  // A method; arguments in the order of the call.
  bool Call(const wchar_t* name, std::initializer_list<VARIANT> args, VARIANT* result = nullptr);

 private:
  bool Invoke(const wchar_t* name, WORD flags, DISPPARAMS& params, VARIANT* result);
  IDispatch* d_ = nullptr;
};

}  // namespace tw::win
