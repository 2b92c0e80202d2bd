// A GoogleTest program that behaves as asked, so that the verdict on test runs can itself be
// tested: --gtest_filter picks what its tests do, and TW_PROBE_AT_EXIT what happens once
// GoogleTest has printed its summary ("crash" or "exit").
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

TEST(Probe, Passes) { EXPECT_EQ(1 + 1, 2); }

TEST(Probe, Skips) { GTEST_SKIP() << "skipped on purpose"; }

TEST(Probe, Fails) { EXPECT_EQ(1 + 1, 3) << "failed on purpose"; }

// Ends the process before GoogleTest can print a summary, with the exit code 0.
TEST(Probe, EndsTheProcess) { std::_Exit(0); }

// Runs after main has returned and the summary is out.
struct AtExit {
  ~AtExit() {
    const char* what = std::getenv("TW_PROBE_AT_EXIT");
    if (!what) return;
    if (std::strcmp(what, "exit") == 0) std::_Exit(3);
    if (std::strcmp(what, "crash") == 0) {
      volatile int* nowhere = nullptr;
      *nowhere = 1;
    }
  }
} atExit;

}  // namespace
