// twhost: plays the host program. It loads twEngine.dll by name, calls one export the
// way the host does (error variable preset to 0) and prints the result and the error
// code as two decimal numbers on one line. Nothing else goes to standard output.
//
//   twhost [--err=N] [--no-com] EXPORT ARGS...
//
// Text results (COM strings) are written to the file named by an extra last argument;
// the printed result is then their length in bytes.
#include <windows.h>
#include <oleauto.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One letter per argument: s text, n number, e error pointer, w text the export may
// write back into (a buffer of the text's own size plus its NUL), b COM string by value,
// v VARIANT holding a COM string (given as UTF-8). The result: l number, b COM string
// of packed bytes, c byte string (each character one byte).
struct Signature {
  const char* name;
  const char* args;
  char result;
};

const Signature kExports[] = {
    {"DELIMITED_OUTPUT", "wss", 'l'},
    {"F_ADDFIELD", "ss", 'l'},
    {"F_DELETE", "ss", 'l'},
    {"LIBMAIN", "nnn", 'l'},
    {"NORMALIZE_LC", "ss", 'l'},
    {"READUNICODE", "v", 'b'},
    {"REPLACEMULTI", "bb", 'c'},
    {"SMARCFILE", "ssenn", 'l'},
    {"SMARCFILEEX", "ss", 'l'},
    {"SMARCFROMMARCXMLTOXML", "ssse", 'l'},
    {"SMMAKER", "sse", 'l'},
    {"SPLIT_MARCFILE", "swn", 'l'},
    {"SXMLFROMMARCTOXML", "ssse", 'l'},
    {"SXMLFROMXMLTOMARC", "sssse", 'l'},
    {"SXMLFROMXMLTOXML", "ssse", 'l'},
    {"SXMLMARCFILE", "ssne", 'l'},
};

using Arg = std::intptr_t;
using Fn0 = Arg(__stdcall*)();
using Fn1 = Arg(__stdcall*)(Arg);
using Fn2 = Arg(__stdcall*)(Arg, Arg);
using Fn3 = Arg(__stdcall*)(Arg, Arg, Arg);
using Fn4 = Arg(__stdcall*)(Arg, Arg, Arg, Arg);
using Fn5 = Arg(__stdcall*)(Arg, Arg, Arg, Arg, Arg);

Arg Call(FARPROC f, const std::vector<Arg>& a) {
  switch (a.size()) {
    case 0: return reinterpret_cast<Fn0>(f)();
    case 1: return reinterpret_cast<Fn1>(f)(a[0]);
    case 2: return reinterpret_cast<Fn2>(f)(a[0], a[1]);
    case 3: return reinterpret_cast<Fn3>(f)(a[0], a[1], a[2]);
    case 4: return reinterpret_cast<Fn4>(f)(a[0], a[1], a[2], a[3]);
    default: return reinterpret_cast<Fn5>(f)(a[0], a[1], a[2], a[3], a[4]);
  }
}

BSTR Utf8ToBstr(const char* s) {
  int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
  BSTR b = SysAllocStringLen(nullptr, n > 0 ? n - 1 : 0);
  if (n > 1) MultiByteToWideChar(CP_UTF8, 0, s, -1, b, n);
  return b;
}

// A byte string: each byte of the argument one character (the ANSI code page of the
// tests is single-byte).
BSTR BytesToBstr(const char* s) {
  int len = static_cast<int>(std::strlen(s));
  BSTR b = SysAllocStringLen(nullptr, len);
  if (len) MultiByteToWideChar(CP_ACP, 0, s, len, b, len);
  return b;
}

int Usage() {
  std::fprintf(stderr, "usage: twhost [--err=N] [--no-com] EXPORT ARGS...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long err = 0;
  bool com = true;
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    if (std::strncmp(argv[i], "--err=", 6) == 0)
      err = std::strtol(argv[i] + 6, nullptr, 10);
    else if (std::strcmp(argv[i], "--no-com") == 0)
      com = false;
    else
      return Usage();
  }
  if (i >= argc) return Usage();
  const Signature* sig = nullptr;
  for (const Signature& s : kExports)
    if (std::strcmp(s.name, argv[i]) == 0) sig = &s;
  if (!sig) return Usage();
  int given = argc - i - 1;
  int wanted = static_cast<int>(std::strlen(sig->args)) - static_cast<int>(std::strchr(sig->args, 'e') != nullptr);
  const char* resultFile = nullptr;
  if (sig->result == 'b' || sig->result == 'c') {
    if (given != wanted + 1) return Usage();
    resultFile = argv[argc - 1];
  } else if (given != wanted) {
    return Usage();
  }

  if (com) CoInitialize(nullptr);
  HMODULE engine = LoadLibraryA("twEngine.dll");
  if (!engine) {
    std::fprintf(stderr, "twhost: cannot load twEngine.dll (%lu)\n", GetLastError());
    return 3;
  }
  FARPROC f = GetProcAddress(engine, sig->name);
  if (!f) {
    std::fprintf(stderr, "twhost: twEngine.dll has no %s\n", sig->name);
    return 3;
  }

  std::vector<Arg> args;
  std::vector<std::vector<char>> buffers;
  VARIANT variant;
  VariantInit(&variant);
  int next = i + 1;
  for (const char* a = sig->args; *a; ++a) {
    switch (*a) {
      case 'e': args.push_back(reinterpret_cast<Arg>(&err)); break;
      case 's': args.push_back(reinterpret_cast<Arg>(argv[next++])); break;
      case 'n': args.push_back(static_cast<Arg>(std::strtol(argv[next++], nullptr, 10))); break;
      case 'w': {
        const char* text = argv[next++];
        buffers.emplace_back(text, text + std::strlen(text) + 1);
        args.push_back(reinterpret_cast<Arg>(buffers.back().data()));
        break;
      }
      case 'b': args.push_back(reinterpret_cast<Arg>(BytesToBstr(argv[next++]))); break;
      case 'v':
        variant.vt = VT_BSTR;
        variant.bstrVal = Utf8ToBstr(argv[next++]);
        args.push_back(reinterpret_cast<Arg>(&variant));
        break;
    }
  }

  Arg raw = Call(f, args);
  long result = static_cast<long>(raw);
  if (sig->result == 'b') {
    BSTR b = reinterpret_cast<BSTR>(raw);
    UINT n = b ? SysStringByteLen(b) : 0;
    FILE* out = std::fopen(resultFile, "wb");
    if (out) {
      if (n) std::fwrite(b, 1, n, out);
      std::fclose(out);
    }
    SysFreeString(b);
    result = static_cast<long>(n);
  } else if (sig->result == 'c') {
    BSTR b = reinterpret_cast<BSTR>(raw);
    std::string bytes(b ? SysStringLen(b) : 0, '\0');
    if (!bytes.empty())
      WideCharToMultiByte(CP_ACP, 0, b, static_cast<int>(bytes.size()), bytes.data(), static_cast<int>(bytes.size()),
                          nullptr, nullptr);
    FILE* out = std::fopen(resultFile, "wb");
    if (out) {
      if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fclose(out);
    }
    SysFreeString(b);
    result = static_cast<long>(bytes.size());
  }
  std::printf("%ld %ld\n", result, err);
  std::fflush(stdout);
  VariantClear(&variant);
  return 0;
}
