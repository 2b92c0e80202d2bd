#include "engine_calls.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tw::test {

Engine& LoadEngine() {
  static Engine e;
  if (!e.dll) {
    e.dll = LoadLibraryA("twEngine.dll");
    EXPECT_NE(e.dll, nullptr);
    BindExport(e.dll, e.SMARCFILE, "SMARCFILE");
    BindExport(e.dll, e.SMARCFILEEX, "SMARCFILEEX");
    BindExport(e.dll, e.SMMAKER, "SMMAKER");
    BindExport(e.dll, e.READUNICODE, "READUNICODE");
    BindExport(e.dll, e.LIBMAIN, "LIBMAIN");
  }
  return e;
}

HostResult RunTwhost(const std::vector<std::string>& args, const std::string& hostFolder) {
  std::string folder = hostFolder.empty() ? ProgramFolder() : hostFolder;
  if (folder.back() != '\\') folder += '\\';
  std::string cmd = "\"" + folder + "twhost.exe\"";
  for (const std::string& a : args) {
    // Backslashes before the closing quote are doubled, so that they stay backslashes.
    std::size_t last = a.find_last_not_of('\\');
    std::size_t trailing = a.size() - (last == std::string::npos ? 0 : last + 1);
    cmd += " \"" + a + std::string(trailing, '\\') + "\"";
  }
  // One start only: a host that ends without printing its line has failed, and starting
  // it again could turn a real fault into a pass. RunProgram fails the test by itself when
  // the host cannot be started or its output cannot be read.
  DWORD code = 0;
  std::string out = RunProgram(cmd, folder, &code);
  HostResult r;
  EXPECT_EQ(std::sscanf(out.c_str(), "%ld %ld", &r.result, &r.err), 2)
      << cmd << " printed: \"" << out << "\", exit code 0x" << std::hex << code;
  for (std::size_t at = out.find("\nbuffer "); at != std::string::npos; at = out.find("\nbuffer ", at + 1)) {
    std::size_t from = at + 8, end = out.find_first_of("\r\n", from);
    std::string line = out.substr(from, end - from);
    std::size_t blank = line.find(' ');
    r.buffers.push_back(HostBuffer{line.substr(0, blank) == "intact",
                                   blank == std::string::npos ? std::string() : line.substr(blank + 1)});
  }
  return r;
}

}  // namespace tw::test
