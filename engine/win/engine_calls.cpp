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
  for (const std::string& a : args) cmd += " \"" + a + "\"";
  DWORD code = 0;
  std::string out = RunProgram(cmd, folder, &code);
  if (out.empty()) {
    // With many tests running at once under Wine, a new process now and then ends without
    // a word; a fault of ours would do so again, so one more start tells the two apart.
    std::fprintf(stderr, "twhost printed nothing (exit code %lu); starting it once more: %s\n", code, cmd.c_str());
    out = RunProgram(cmd, folder, &code);
  }
  HostResult r;
  EXPECT_EQ(std::sscanf(out.c_str(), "%ld %ld", &r.result, &r.err), 2)
      << cmd << " printed: " << out << " exit code " << code;
  return r;
}

}  // namespace tw::test
