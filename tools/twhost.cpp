// twhost: plays the host program. It loads twEngine.dll by name, calls one export the
// way the host does (error variable preset to 0) and prints the result and the error
// code as two decimal numbers on one line. Nothing else goes to standard output.
//
//   twhost [--err=N] [--no-com] EXPORT ARGS...
//
// Text results (COM strings) are written to the file named by an extra last argument;
// the printed result is then their length in bytes. For every text the export may write
// back into, one more line follows: "buffer intact" or "buffer overrun" (whether the
// guard bytes behind the buffer are as they were) and the text the buffer then holds.
#include <windows.h>
#include <oleauto.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One letter per argument: s text, n number, e error pointer, b COM string of packed
// bytes by value, v VARIANT holding a COM string (given as UTF-8), and two texts the
// export may write back into, each in a buffer of exactly the size the export's contract
// gives: w 256 bytes, or the text and its NUL when that is longer; p the text's length
// and seven bytes more. The result: l number, b COM string of packed bytes.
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
    {"REPLACEMULTI", "bb", 'b'},
    {"SMARCFILE", "ssenn", 'l'},
    {"SMARCFILEEX", "ss", 'l'},
    {"SMARCFROMMARCXMLTOXML", "ssse", 'l'},
    {"SMMAKER", "sse", 'l'},
    {"SPLIT_MARCFILE", "spn", 'l'},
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

// A COM string of packed bytes, as the host passes text: the argument's bytes as they are.
BSTR PackedBytes(const char* s) { return SysAllocStringByteLen(s, static_cast<UINT>(std::strlen(s))); }

// A buffer that an export may write into, followed by guard bytes that it must not touch.
struct GuardedBuffer {
  static constexpr std::size_t kGuard = 64;
  static constexpr char kGuardByte = '\xA5';
  GuardedBuffer(const char* text, std::size_t size) : bytes(size + kGuard, kGuardByte), size(size) {
    std::memcpy(bytes.data(), text, std::strlen(text) + 1);
  }
  bool Intact() const {
    for (std::size_t i = size; i < bytes.size(); ++i)
      if (bytes[i] != kGuardByte) return false;
    return true;
  }
  std::string Text() const { return std::string(bytes.data(), strnlen(bytes.data(), size)); }
  std::vector<char> bytes;
  std::size_t size;
};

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
  if (sig->result == 'b') {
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
  std::vector<GuardedBuffer> buffers;
  buffers.reserve(2);
  VARIANT variant;
  VariantInit(&variant);
  int next = i + 1;
  for (const char* a = sig->args; *a; ++a) {
    switch (*a) {
      case 'e': args.push_back(reinterpret_cast<Arg>(&err)); break;
      case 's': args.push_back(reinterpret_cast<Arg>(argv[next++])); break;
      case 'n': args.push_back(static_cast<Arg>(std::strtol(argv[next++], nullptr, 10))); break;
      case 'w':
      case 'p': {
        const char* text = argv[next++];
        std::size_t length = std::strlen(text);
        buffers.emplace_back(text, *a == 'p' ? length + 7 : std::max<std::size_t>(256, length + 1));
        args.push_back(reinterpret_cast<Arg>(buffers.back().bytes.data()));
        break;
      }
      case 'b': args.push_back(reinterpret_cast<Arg>(PackedBytes(argv[next++]))); break;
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
  }
  std::printf("%ld %ld\n", result, err);
  for (const GuardedBuffer& b : buffers)
    std::printf("buffer %s %s\n", b.Intact() ? "intact" : "overrun", b.Text().c_str());
  std::fflush(stdout);
  VariantClear(&variant);
  return 0;
}
