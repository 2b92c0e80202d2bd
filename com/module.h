#pragma once
// What keeps a COM library loaded: its live objects and the locks its clients hold.
#include <windows.h>

#include <string>

namespace tw::com {

void ObjectCreated();
void ObjectDestroyed();
void LockModule();
void UnlockModule();
LONG LiveObjects();
LONG ModuleLocks();

// DllCanUnloadNow's answer: S_OK only when no object lives and no lock is held.
HRESULT CanUnloadNow();

// The library (or program) that this layer is linked into, found by an address of its
// own code, so that no DllMain has to hand the instance handle over.
HMODULE ThisModule();
// Its full path, and its folder with a trailing backslash; empty when Windows says nothing.
std::string ModulePath();
std::string ModuleFolder();

// A member of every COM object (class factories included): counts the object for as
// long as it lives.
class ObjectCount {
 public:
  ObjectCount() { ObjectCreated(); }
  ObjectCount(const ObjectCount&) = delete;
  ObjectCount& operator=(const ObjectCount&) = delete;
  ~ObjectCount() { ObjectDestroyed(); }
};

}  // namespace tw::com
