#pragma once
// What one COM library serves, and the bodies of its four standard entry points
// (DllGetClassObject, DllRegisterServer, DllUnregisterServer; DllCanUnloadNow is
// CanUnloadNow of module.h).
#include <windows.h>
#include <objbase.h>

#include <span>

#include "class_factory.h"
#include "registration.h"

namespace tw::com {

struct ServerClass {
  ClassRegistration registration;
  CreateInstanceFn create;
};

struct ComServer {
  const GUID* libid;  // the type library embedded as resource 1
  std::span<const ServerClass> classes;
};

HRESULT ServerGetClassObject(const ComServer& server, REFCLSID clsid, REFIID riid, void** out);
// Registers the type library and then every class; a failure undoes what was written,
// so a library is never left half registered.
HRESULT ServerRegister(const ComServer& server);
// Removes every class and the type library, going on past failures; returns the first.
HRESULT ServerUnregister(const ComServer& server);

}  // namespace tw::com

// The four standard entry points of a library that serves `server`, exported undecorated
// through its .def file.
#define TW_COM_SERVER_ENTRY_POINTS(server)                               \
  STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* out) {   \
    return tw::com::ServerGetClassObject(server, clsid, riid, out);      \
  }                                                                      \
  STDAPI DllCanUnloadNow() { return tw::com::CanUnloadNow(); }           \
  STDAPI DllRegisterServer() { return tw::com::ServerRegister(server); } \
  STDAPI DllUnregisterServer() { return tw::com::ServerUnregister(server); }
