// twtest_prefix_setup: readies the tests' Wine prefix for window tests, once per test run
// (the fixture wine_desktop). Changes nothing that is already in place.
//
// - Wine's own fonts: Debian's Wine looks for them beside its data folder under a path that
//   it cannot open, so without help the dialogs fall back to other faces and the caption
//   buttons show letters instead of their glyphs. The fonts folder is named in Wine's own
//   list of extra font folders.
// - A printer: the print dialog refuses to open without one. A PostScript printer on the
//   port "FILE:" never prints anywhere unless someone asks for a file. Its description is
//   the generic PostScript printer description that Wine carries for printers without one
//   of their own (a resource of its winspool.drv); without it the dialog cannot read the
//   printer's settings and never closes with OK.
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <string>

namespace {

const char kPrinter[] = "Tarnwick Test Printer";
const char kDriver[] = "Wine PostScript Driver";

// Wine's data folder in Windows form ("\??\Z:\usr\share\wine" becomes "Z:\usr\share\wine").
std::string WineDataFolder() {
  char buf[MAX_PATH] = {};
  DWORD n = GetEnvironmentVariableA("WINEDATADIR", buf, sizeof buf);
  std::string folder(buf, n < sizeof buf ? n : 0);
  if (folder.rfind("\\??\\", 0) == 0) folder.erase(0, 4);
  return folder;
}

bool AddWineFonts() {
  std::string fonts = WineDataFolder() + "\\fonts";
  if (GetFileAttributesA(fonts.c_str()) == INVALID_FILE_ATTRIBUTES) {
    std::printf("no Wine fonts at %s (Debian package fonts-wine)\n", fonts.c_str());
    return false;
  }
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Fonts", 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  char buf[4096] = {};
  DWORD size = sizeof buf - 1, type = 0;
  std::string path;
  if (RegQueryValueExA(key, "Path", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) == ERROR_SUCCESS &&
      type == REG_SZ)
    path = buf;
  bool ok = true;
  if ((";" + path + ";").find(";" + fonts + ";") == std::string::npos) {
    path = path.empty() ? fonts : path + ";" + fonts;
    ok = RegSetValueExA(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                        static_cast<DWORD>(path.size() + 1)) == ERROR_SUCCESS;
  }
  RegCloseKey(key);
  return ok;
}

// The generic printer description where the driver's data file is looked for.
bool InstallGenericDescription() {
  char folder[MAX_PATH] = {};
  DWORD size = 0;
  if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &size))
    return false;
  std::string dir = std::string(folder) + "\\3";
  std::string path = dir + "\\generic.ppd";
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  HMODULE spooler = GetModuleHandleA("winspool.drv");
  HRSRC resource = spooler ? FindResourceA(spooler, MAKEINTRESOURCEA(1), "PPDFILE") : nullptr;
  HGLOBAL loaded = resource ? LoadResource(spooler, resource) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) {
    std::printf("no generic printer description in winspool.drv\n");
    return false;
  }
  CreateDirectoryA(dir.c_str(), nullptr);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(file, bytes, SizeofResource(spooler, resource), &written, nullptr);
  CloseHandle(file);
  return ok && written == SizeofResource(spooler, resource);
}

bool HasPrinter() {
  HANDLE printer = nullptr;
  if (!OpenPrinterA(const_cast<char*>(kPrinter), &printer, nullptr)) return false;
  ClosePrinter(printer);
  return true;
}

bool AddTestPrinter() {
  if (!InstallGenericDescription()) return false;
  if (!HasPrinter()) {
    DRIVER_INFO_3A driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(kDriver);
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>("generic.ppd");
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    driver.pDefaultDataType = const_cast<char*>("RAW");
    if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver), 0)) {
      std::printf("AddPrinterDriverEx failed: %lu\n", GetLastError());
      return false;
    }
    PRINTER_INFO_2A info{};
    info.pPrinterName = const_cast<char*>(kPrinter);
    info.pPortName = const_cast<char*>("FILE:");
    info.pDriverName = const_cast<char*>(kDriver);
    info.pPrintProcessor = const_cast<char*>("WinPrint");
    info.pDatatype = const_cast<char*>("RAW");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (!printer && GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) {
      std::printf("AddPrinter failed: %lu\n", GetLastError());
      return false;
    }
    if (printer) ClosePrinter(printer);
  }
  char current[256] = {};
  DWORD size = sizeof current;
  if (GetDefaultPrinterA(current, &size) && std::string(current) == kPrinter) return true;
  return SetDefaultPrinterA(kPrinter) != FALSE;
}

}  // namespace

int main() {
  bool fonts = AddWineFonts();
  bool printer = AddTestPrinter();
  std::printf("fonts %s, printer %s\n", fonts ? "ready" : "missing", printer ? "ready" : "missing");
  if (fonts && printer) std::printf("prefix ready\n");
  return fonts && printer ? 0 : 1;
}
