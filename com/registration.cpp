/*
 * Registers and removes a COM class and the module's embedded type library. All class keys go
 * under HKEY_CLASSES_ROOT through RegKey. Each registration step runs only if the one before it
 * succeeded, so the first failing HRESULT is returned and the remaining keys are not written.
 * Unregistering deletes the ProgID only when it still names this CLSID, but it always tries the
 * CLSID tree. The type library is loaded from the module path with LoadTypeLibEx; unregistering
 * reads the library's attributes first.
 */
#include "registration.h"

#include <oleauto.h>

#include <cstdio>
#include <string>

#include "bstr.h"
#include "com_ptr.h"
#include "reg_key.h"

namespace tw::com {
namespace {

// Maps Win32 errors with HRESULT_FROM_WIN32; for example, ERROR_ACCESS_DENIED (5) becomes
// 0x80070005.
HRESULT FromRegistry(LONG rc) { return rc == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(rc); }

// Writes `path` with a default value and, when `name` is given, one named value more.
HRESULT WriteKey(const std::string& path, const std::string& value, const std::string& name = {},
                 const std::string& namedValue = {}) {
  RegKey key;
  LONG rc = key.Create(HKEY_CLASSES_ROOT, path);
  // The named value is written only after the key and its default value have succeeded.
  if (rc == ERROR_SUCCESS) rc = key.SetString({}, value);
  if (rc == ERROR_SUCCESS && !name.empty()) rc = key.SetString(name, namedValue);
  return FromRegistry(rc);
}

HRESULT LoadTypeLibAt(const std::string& modulePath, REGKIND kind, ITypeLib** lib) {
  Bstr widePath = Bstr::FromAnsi(modulePath);
  // A null widened path is reported as out of memory.
  if (!widePath.Get()) return E_OUTOFMEMORY;
  // REGKIND_REGISTER loads and registers the library; REGKIND_NONE only loads it.
  return LoadTypeLibEx(widePath.Get(), kind, lib);
}

HRESULT RegisterControlKeys(const std::string& classKey, const ControlRegistration& control,
                            const std::string& serverPath) {
  HRESULT hr = WriteKey(classKey + "\\Control", "");
  // The default value serves every aspect that has no key of its own; containers ask for
  // the content aspect, 1.
  const std::string status = std::to_string(control.miscStatus);
  // The MiscStatus default is "0", and the real status goes under "1" as a decimal number; for
  // example, 0x20191 is written as "131473".
  if (SUCCEEDED(hr)) hr = WriteKey(classKey + "\\MiscStatus", "0");
  if (SUCCEEDED(hr)) hr = WriteKey(classKey + "\\MiscStatus\\1", status);
  if (SUCCEEDED(hr))
    hr = WriteKey(classKey + "\\ToolboxBitmap32", serverPath + ", " + std::to_string(control.toolboxBitmap));
  // Walks the list up to its null entry. A null list writes no categories, and the loop stops at
  // the first failed write.
  for (const GUID* const* category = control.categories; SUCCEEDED(hr) && category && *category; ++category)
    hr = WriteKey(classKey + "\\Implemented Categories\\" + GuidString(**category), "");
  return hr;
}

}  // namespace

std::string GuidString(REFGUID guid) {
  wchar_t wide[40];
  // The returned count includes the NUL, so a braced GUID gives 39. The loop stops before the NUL,
  // and a failed call (n = 0) gives an empty string.
  int n = StringFromGUID2(guid, wide, 40);
  // The digits and braces are ASCII: narrowing them char by char is exact.
  std::string text;
  for (int i = 0; i + 1 < n; ++i) text += static_cast<char>(wide[i]);
  return text;
}

HRESULT RegisterClassKeys(const ClassRegistration& cls, const std::string& serverPath, REFGUID libid) {
  const std::string clsid = GuidString(*cls.clsid);
  const std::string classKey = "CLSID\\" + clsid;
  HRESULT hr = WriteKey(classKey, cls.description);
  if (SUCCEEDED(hr)) hr = WriteKey(classKey + "\\InprocServer32", serverPath, "ThreadingModel", "Apartment");
  if (SUCCEEDED(hr)) hr = WriteKey(classKey + "\\ProgID", cls.progId);
  if (SUCCEEDED(hr)) hr = WriteKey(classKey + "\\VersionIndependentProgID", cls.progId);
  if (SUCCEEDED(hr)) hr = WriteKey(classKey + "\\TypeLib", GuidString(libid));
  if (SUCCEEDED(hr) && cls.control) hr = RegisterControlKeys(classKey, *cls.control, serverPath);
  // The ProgID key is written last; its CLSID subkey is what lets CLSIDFromProgID find the class.
  if (SUCCEEDED(hr)) hr = WriteKey(cls.progId, cls.description);
  if (SUCCEEDED(hr)) hr = WriteKey(std::string(cls.progId) + "\\CLSID", clsid);
  return hr;
}

HRESULT UnregisterClassKeys(const ClassRegistration& cls) {
  const std::string clsid = GuidString(*cls.clsid);
  HRESULT hr = S_OK;
  std::string named;
  RegKey progIdClsid;
  // Compares without regard to case, so a stored GUID in lower-case hex still matches.
  if (progIdClsid.Open(HKEY_CLASSES_ROOT, std::string(cls.progId) + "\\CLSID") == ERROR_SUCCESS &&
      progIdClsid.GetString({}, named) && lstrcmpiA(named.c_str(), clsid.c_str()) == 0) {
    // Closes this handle before the tree that contains the key is deleted.
    progIdClsid.Close();
    hr = FromRegistry(DeleteKeyTree(HKEY_CLASSES_ROOT, cls.progId));
  }
  // The CLSID tree is deleted even when the ProgID deletion failed. The ProgID error is the one
  // returned.
  HRESULT classHr = FromRegistry(DeleteKeyTree(HKEY_CLASSES_ROOT, "CLSID\\" + clsid));
  return FAILED(hr) ? hr : classHr;
}

HRESULT RegisterModuleTypeLib(const std::string& modulePath) {
  ComPtr<ITypeLib> lib;
  return LoadTypeLibAt(modulePath, REGKIND_REGISTER, lib.Put());
}

HRESULT UnregisterModuleTypeLib(const std::string& modulePath) {
  ComPtr<ITypeLib> lib;
  HRESULT hr = LoadTypeLibAt(modulePath, REGKIND_NONE, lib.Put());
  if (FAILED(hr)) return hr;
  TLIBATTR* attr = nullptr;
  hr = lib->GetLibAttr(&attr);
  if (FAILED(hr)) return hr;
  // Nothing registered is nothing to remove; asked anyway, systems differ in the error they give.
  char version[16];
  // The version key is hexadecimal major.minor; for example, version 1.10 becomes "1.a".
  std::snprintf(version, sizeof version, "%x.%x", attr->wMajorVerNum, attr->wMinorVerNum);
  RegKey registered;
  // When no key exists, `hr` stays as the success from GetLibAttr.
  if (registered.Open(HKEY_CLASSES_ROOT, "TypeLib\\" + GuidString(attr->guid) + "\\" + version) == ERROR_SUCCESS) {
    registered.Close();
    hr = UnRegisterTypeLib(attr->guid, attr->wMajorVerNum, attr->wMinorVerNum, attr->lcid, attr->syskind);
  }
  // Released only after the last read of `attr`.
  lib->ReleaseTLibAttr(attr);
  return hr;
}

}  // namespace tw::com
