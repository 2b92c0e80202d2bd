#pragma once
// Late-bound automation on the system's XML component: objects created by ProgID and
// their members reached by name, as the component's version may differ from machine to
// machine. Every failed step returns false; nothing throws.
#include <windows.h>
#include <oleauto.h>

#include <initializer_list>

#include "com_ptr.h"
#include "variant.h"

namespace tw::win {

using Variant = com::Variant;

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
  AutoObject(const AutoObject&) = delete;
  AutoObject& operator=(const AutoObject&) = delete;
  AutoObject(AutoObject&&) = default;
  AutoObject& operator=(AutoObject&&) = default;
  void Reset() { d_.Reset(); }
  explicit operator bool() const { return static_cast<bool>(d_); }
  IDispatch* Get() const { return d_.Get(); }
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
  com::ComPtr<IDispatch> d_;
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
