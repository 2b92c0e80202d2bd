#pragma once
// Self-registration: the keys of an apartment-threaded in-process class under
// HKEY_CLASSES_ROOT, and the module's embedded type library.
#include <windows.h>

#include <string>

namespace tw::com {

// What an ActiveX control registers besides the class: the Control key, its OLE misc
// status, its toolbox picture (a bitmap resource of the server) and the component
// categories it implements.
struct ControlRegistration {
  DWORD miscStatus;
  int toolboxBitmap;
  const GUID* const* categories;  // null-terminated list
};

struct ClassRegistration {
  const CLSID* clsid;
  const char* progId;       // also written as the version-independent ProgID
  const char* description;  // the class's and the ProgID's default value
  const ControlRegistration* control = nullptr;
};

std::string GuidString(REFGUID guid);

// CLSID\{clsid} with InprocServer32 (`serverPath`, ThreadingModel=Apartment), ProgID,
// VersionIndependentProgID and TypeLib (`libid`), and the ProgID key naming the class; for
// a control also Control, MiscStatus (its value for the content aspect, under "1"),
// ToolboxBitmap32 ("path, id") and Implemented Categories.
HRESULT RegisterClassKeys(const ClassRegistration& cls, const std::string& serverPath, REFGUID libid);
// Removes CLSID\{clsid}, and the ProgID key when it still names this class, so that
// another server that took the name over keeps it.
HRESULT UnregisterClassKeys(const ClassRegistration& cls);

// Registers or unregisters the type library embedded in the module at `modulePath`.
// Unregistering a library that is not registered succeeds.
HRESULT RegisterModuleTypeLib(const std::string& modulePath);
HRESULT UnregisterModuleTypeLib(const std::string& modulePath);

}  // namespace tw::com
