/*
 * Serves a library's class table: it finds the class whose CLSID matches and wraps its creation
 * function in a fresh class factory, and it writes or removes the registry entries and type
 * library for every class.
 */
#include "com_server.h"

#include "failure_boundary.h"
#include "module.h"

namespace tw::com {

HRESULT ServerGetClassObject(const ComServer& server, REFCLSID clsid, REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  for (const ServerClass& cls : server.classes) {
    if (!IsEqualCLSID(clsid, *cls.registration.clsid)) continue;
    ClassFactory* factory = new (std::nothrow) ClassFactory(cls.create);
    if (!factory) return E_OUTOFMEMORY;
    // The new factory holds one reference; QueryInterface adds the caller's and Release drops the
    // first, so a refused interface deletes the factory.
    HRESULT hr = factory->QueryInterface(riid, out);
    factory->Release();
    return hr;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ServerRegister(const ComServer& server) {
  return FailureAsHresult("DllRegisterServer", [&]() -> HRESULT {
    const std::string path = ModulePath();
    if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
    HRESULT hr = RegisterModuleTypeLib(path);
    for (std::size_t i = 0; SUCCEEDED(hr) && i < server.classes.size(); ++i)
      hr = RegisterClassKeys(server.classes[i].registration, path, *server.libid);
    // Undoes by unregistering everything, even classes never written; its result is dropped so the
    // caller sees the first failure.
    if (FAILED(hr)) ServerUnregister(server);
    return hr;
  });
}

HRESULT ServerUnregister(const ComServer& server) {
  return FailureAsHresult("DllUnregisterServer", [&]() -> HRESULT {
    HRESULT first = S_OK;
    for (const ServerClass& cls : server.classes) {
      HRESULT hr = UnregisterClassKeys(cls.registration);
      if (SUCCEEDED(first)) first = hr;
    }
    const std::string path = ModulePath();
    HRESULT hr = path.empty() ? HRESULT_FROM_WIN32(GetLastError()) : UnregisterModuleTypeLib(path);
    return FAILED(first) ? first : hr;
  });
}

}  // namespace tw::com
