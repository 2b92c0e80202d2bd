// twEngine.dll under Wine, called in-process the way the host calls it: break and make
// of a file built from the shared records, with the process's peak memory.
//   dll_bench SIZE_MB [mode3]
//   dll_bench SIZE_MB write PATH     (only writes the input file, for timing twhost)
//   dll_bench peak EXPORT PATH       (one export on the file at PATH, and the process's
//                                     peak memory before and after the call)
#include <windows.h>
#include <objbase.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_input.h"

namespace {

// The temporary folder comes back ending in a backslash, so the name is joined on directly.
std::string TempPath(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name;
}

// Written record by record, so the benchmark itself never holds the file.
void WriteInput(const std::string& path, const std::vector<std::string>& records, std::size_t minBytes) {
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  std::size_t written = 0;
  // Each round writes the whole record list, so the file can pass minBytes by up to one round of
  // records. `written` adds up the bytes WriteFile reports.
  while (written < minBytes) {
    for (const std::string& r : records) {
      DWORD done;
      WriteFile(f, r.data(), static_cast<DWORD>(r.size()), &done, nullptr);
      written += done;
    }
  }
  CloseHandle(f);
}

std::size_t FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &d)) return 0;
  // The high and low 32-bit halves are joined; for example, high 1 and low 0 give 4294967296
  // bytes. A failed query gives 0.
  return static_cast<std::size_t>((static_cast<unsigned long long>(d.nFileSizeHigh) << 32) | d.nFileSizeLow);
}

std::string SharedRecordsFolder() {
  // Under Wine, drive Z: reaches the host's root, so the build's slash path becomes a drive path
  // with backslashes.
  std::string p = std::string("Z:") + TW_SHARED_DATA + "/records";
  for (char& c : p)
    if (c == '/') c = '\\';
  return p;
}

}  // namespace

double PeakMegabytes() {
  PROCESS_MEMORY_COUNTERS pmc{};
  pmc.cb = sizeof pmc;
  GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
  // Megabytes here are 10^6 bytes, while the input sizes are asked for in 2^20-byte units.
  return pmc.PeakWorkingSetSize / 1e6;
}

// One export on one input, in a process of its own, so that its peak is the export's.
int PeakOfOneExport(const std::string& name, const std::string& path) {
  HMODULE dll = LoadLibraryA("twEngine.dll");
  if (!dll) return 1;
  FARPROC f = GetProcAddress(dll, name.c_str());
  if (!f) return 1;
  std::string out = TempPath("twbench-peak.out");
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  // This is measured after the DLL is loaded, so the library's own memory is already in `before`.
  double before = PeakMegabytes();
  tw::bench::Stopwatch clock;
  long result = 0, err = 0;
  if (name == "SPLIT_MARCFILE") {
    std::string destination = std::string(folder) + "twbench-split\\";
    CreateDirectoryA(destination.c_str(), nullptr);
    // The folder text is copied into a writable buffer, followed by seven extra zero bytes.
    std::vector<char> buffer(destination.begin(), destination.end());
    buffer.resize(buffer.size() + 7, 0);
    result = reinterpret_cast<long(__stdcall*)(const char*, char*, long)>(f)(path.c_str(), buffer.data(), 1000);
    // RemoveDirectoryA succeeds only on an empty folder, so the folder goes away only if
    // msplit0.mrc was its sole file.
    DeleteFileA((destination + "msplit0.mrc").c_str());
    RemoveDirectoryA(destination.c_str());
  } else if (name == "SMMAKER") {
    result = reinterpret_cast<long(__stdcall*)(const char*, const char*, long*)>(f)(path.c_str(), out.c_str(), &err);
  } else if (name == "F_DELETE") {
    result = reinterpret_cast<long(__stdcall*)(const char*, const char*)>(f)(path.c_str(), "=650");
  } else if (name == "NORMALIZE_LC") {
    result = reinterpret_cast<long(__stdcall*)(const char*, const char*)>(f)(path.c_str(), out.c_str());
  } else if (name == "DELIMITED_OUTPUT") {
    std::vector<char> buffer(path.begin(), path.end());
    // The path gets a writable, zero-filled buffer of at least 256 bytes and at least one byte
    // past the path. For example, a 40-character path gets 256 bytes and a 300-character one gets
    // 301.
    buffer.resize(std::max<std::size_t>(256, buffer.size() + 1), 0);
    result = reinterpret_cast<long(__stdcall*)(char*, const char*, const char*)>(f)(buffer.data(), "=001,=520$a",
                                                                                    out.c_str());
  } else {
    // An export name not handled here gives 1 without any call.
    return 1;
  }
  double seconds = clock.Seconds();
  DeleteFileA(out.c_str());
  // Only SMMAKER is given `err`, so the code printed for every other export is 0.
  std::printf("%-18s peak working set %7.1f MB (%5.1f MB before the call; %.1f s; result %ld, code %ld)\n",
              name.c_str(), PeakMegabytes(), before, seconds, result, err);
  return 0;
}

int main(int argc, char** argv) {
  // "peak" is checked before the size is read, since strtoul would take "peak" as 0.
  if (argc > 3 && std::string(argv[1]) == "peak") return PeakOfOneExport(argv[2], argv[3]);
  std::size_t mb = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  bool mode3 = argc > 2 && std::string(argv[2]) == "mode3";
  // Write mode only builds the input file, of at least mb << 20 bytes, and returns without loading
  // the DLL.
  if (argc > 3 && std::string(argv[2]) == "write") {
    WriteInput(argv[3], tw::bench::SharedRecords(SharedRecordsFolder()), mb << 20);
    return 0;
  }
  CoInitialize(nullptr);
  HMODULE dll = LoadLibraryA("twEngine.dll");
  auto smarcfile =
      reinterpret_cast<long(__stdcall*)(const char*, const char*, long*, long, long)>(GetProcAddress(dll, "SMARCFILE"));
  auto smmaker = reinterpret_cast<long(__stdcall*)(const char*, const char*, long*)>(GetProcAddress(dll, "SMMAKER"));
  auto marcxml =
      reinterpret_cast<long(__stdcall*)(const char*, const char*, long, long*)>(GetProcAddress(dll, "SXMLMARCFILE"));
  auto fdelete = reinterpret_cast<long(__stdcall*)(const char*, const char*)>(GetProcAddress(dll, "F_DELETE"));
  auto delimited =
      reinterpret_cast<long(__stdcall*)(char*, const char*, const char*)>(GetProcAddress(dll, "DELIMITED_OUTPUT"));
  // Only SMARCFILE and SMMAKER are required; each of the other three is timed only when the DLL
  // exports it.
  if (!smarcfile || !smmaker) return 1;

  using tw::bench::Charset;
  std::string source = TempPath("twbench.mrc"), text = TempPath("twbench.txt"), made = TempPath("twbench2.mrc");
  std::size_t sourceBytes = 0;
  long err = 0;
  if (mode3) {
    // Western MARC-8 records, then all of them: every East Asian character is a call of
    // READUNICODE, so those records are much slower to convert.
    const std::pair<Charset, const char*> inputs[] = {
        {Charset::kMarc8Western, "twEngine break, mode 3, western MARC-8"},
        {Charset::kMarc8, "twEngine break, mode 3, all MARC-8 records"}};
    // Each character set writes its own input over the same source path, so the second run does
    // not reuse the first run's file.
    for (const auto& [charset, label] : inputs) {
      WriteInput(source, tw::bench::SharedRecords(SharedRecordsFolder(), charset), mb << 20);
      sourceBytes = FileSize(source);
      tw::bench::Stopwatch clock;
      long n = smarcfile(source.c_str(), text.c_str(), &err, 3, 0);
      tw::bench::Report(label, sourceBytes, clock.Seconds());
      // A non-positive record count or a non-zero error code ends the run with 1 before the
      // temporary files are deleted.
      if (n <= 0 || err) return 1;
    }
  } else {
    WriteInput(source, tw::bench::SharedRecords(SharedRecordsFolder()), mb << 20);
    sourceBytes = FileSize(source);
    {
      tw::bench::Stopwatch clock;
      // The mode 0 break writes the text file that make, DELIMITED_OUTPUT and F_DELETE then read,
      // so it has to run first.
      long n = smarcfile(source.c_str(), text.c_str(), &err, 0, 0);
      tw::bench::Report("twEngine break, mode 0 (binary MB)", sourceBytes, clock.Seconds());
      if (n <= 0 || err) return 1;
    }
    {
      tw::bench::Stopwatch clock;
      long n = smmaker(text.c_str(), made.c_str(), &err);
      tw::bench::Report("twEngine make (MnemonicText MB)", FileSize(text), clock.Seconds());
      if (n <= 0 || err) return 1;
    }
    if (marcxml) {
      std::string xml = TempPath("twbench.xml");
      tw::bench::Stopwatch clock;
      long n = marcxml(source.c_str(), xml.c_str(), 0, &err);
      tw::bench::Report("twEngine SXMLMARCFILE (binary MB)", sourceBytes, clock.Seconds());
      DeleteFileA(xml.c_str());
      if (n <= 0 || err) return 1;
    }
    if (delimited) {
      std::string table = TempPath("twbench.tab");
      // DELIMITED_OUTPUT takes a writable char*, so the text path is copied into a zero-terminated
      // vector.
      std::vector<char> sourceText(text.begin(), text.end());
      sourceText.push_back(0);
      tw::bench::Stopwatch clock;
      long n =
          delimited(sourceText.data(), "=001,=020$a,=100$a,=245$a,=245$c,=260$b,=260$c,=650$a,=700$a", table.c_str());
      tw::bench::Report("twEngine DELIMITED_OUTPUT (MnemonicText MB)", FileSize(text), clock.Seconds());
      DeleteFileA(table.c_str());
      // Only a negative result counts as failure; 0 is accepted.
      if (n < 0) return 1;
    }
    if (fdelete) {
      // The size is read before the call because F_DELETE is given only this one path. It runs
      // last so that the steps reading the text file see it unchanged.
      std::size_t before = FileSize(text);
      tw::bench::Stopwatch clock;
      long n = fdelete(text.c_str(), "=650\t=651\t=035\t=500");
      tw::bench::Report("twEngine F_DELETE (MnemonicText MB)", before, clock.Seconds());
      if (n <= 0) return 1;
    }
  }
  // sourceBytes >> 20 gives the source size in 2^20-byte megabytes, rounded down. After mode3, it
  // is the size of the last input written.
  std::printf("%-44s %8.1f MB  (for a %zu MB source)\n", "peak working set", PeakMegabytes(), sourceBytes >> 20);
  DeleteFileA(source.c_str());
  DeleteFileA(text.c_str());
  DeleteFileA(made.c_str());
  return 0;
}
