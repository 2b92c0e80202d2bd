#include "read_unicode.h"

#include "bstr.h"
#include "module.h"
#include "variant.h"

namespace tw::charset::win {

std::vector<std::string> EngineLibraryCandidates(const std::string& folder) {
  std::vector<std::string> libraries;
  // A folder on the search path may hold another copy of the engine; the one installed
  // with this library is the one it was built with.
  if (!folder.empty()) libraries.push_back(folder + "twEngine.dll");
  libraries.push_back("twengine.dll");
  return libraries;
}

ReadUnicodeFn ReadUnicodeBinding::Bind() {
  if (ReadUnicodeFn fn = bound_.load()) return fn;
  for (const std::string& library : libraries_) {
    HMODULE module = LoadLibraryA(library.c_str());
    if (!module) continue;
    auto fn = reinterpret_cast<ReadUnicodeFn>(reinterpret_cast<void*>(GetProcAddress(module, "READUNICODE")));
    if (!fn) {
      FreeLibrary(module);
      continue;
    }
    // The module is never freed: the binding holds for the life of the process.
    bound_.store(fn);
    return fn;
  }
  return nullptr;
}

bool ReadUnicodeBinding::ToUtf8(std::u16string_view text, std::string& out) {
  ReadUnicodeFn fn = Bind();
  if (!fn) return false;
  com::Variant value;
  value->vt = VT_BSTR;
  value->bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
  if (!value->bstrVal) return false;
  // The result is a byte-length string: its bytes are the UTF-8 bytes, no NUL counted.
  com::Bstr utf8(fn(value.Get()));
  out.append(reinterpret_cast<const char*>(utf8.Get()), SysStringByteLen(utf8.Get()));
  return true;
}

ReadUnicodeBinding& ProcessReadUnicode() {
  static ReadUnicodeBinding binding(EngineLibraryCandidates(com::ModuleFolder()));
  return binding;
}

}  // namespace tw::charset::win
