#pragma once
// The setup launcher's one run: remove an earlier installation of the product quietly,
// clear the product's temporary folders, run the next installer stage and schedule the
// stage programs for deletion at the next restart.
#include <string>

namespace tw::setup {

// Where and on what the launcher runs.
struct LauncherPlace {
  std::string windows;  // the Windows folder, without a trailing backslash
  std::string temp;     // the temporary folder, with one
  std::string own;      // the launcher's own folder, with one, by a name that names it; or empty
  std::string system;   // the system folder, without one
  int platform = 0;     // as OsPlatform gives it
  std::string path;     // the folders of the PATH variable, as it holds them
  std::string current;  // the current folder
};

// The folders and the platform of this machine and of this program.
LauncherPlace ThisMachine();

// What the launcher asks of the system that a test wants to watch or replace: starting a
// program and waiting for it, and the beat of the clearing loops.
class LauncherSeam {
 public:
  virtual ~LauncherSeam() = default;
  // 1 when the program was started and has ended, 0 when it could not be started.
  virtual int RunAndWait(const std::string& commandLine, int show) = 0;
  // Once after every pass of a clearing loop.
  virtual void AfterPass() = 0;
};

// The real system: RunAndWait below, and one pending window message let through per pass.
class SystemSeam : public LauncherSeam {
 public:
  int RunAndWait(const std::string& commandLine, int show) override;
  void AfterPass() override;
};

// Starts the command line (program and arguments in one text) in the show state given and
// waits, without a time limit, until it is idle and then until it has ended. 1 when it was
// started and has ended, 0 when it was not started.
int RunAndWait(std::string& commandLine, int show);

// 1 for the 9x family, 2 for the NT family, 0 for Win32s or when the version cannot be
// read, -1 for any other platform.
int OsPlatform();

// How long the clearing of one folder goes on at most, whatever another program does
// there: this many passes, and this many milliseconds, within a pass too.
struct ClearingBound {
  int passes = 50;
  unsigned long long milliseconds = 5000;
};

// Deletes the files of `folder` pass after pass while files go (within the bound), then
// removes the folder if it is empty by then; what cannot be deleted stays. A folder that
// is a link, or reached through one, is not cleared, and a link in it is removed as the
// link or not at all: nothing is deleted where a link points.
void ClearProductFolder(const std::string& folder, LauncherSeam& seam, const ClearingBound& bound = {});

// Asks for "stagea.exe" and "stageb.exe" in `ownFolder` to be deleted at the next restart:
// through "\Wininit.ini" in `windowsFolder` on the 9x family (1), through the system's
// delayed move on the NT family (2); nothing on other platforms.
void ScheduleStageDeletion(const std::string& windowsFolder, const std::string& ownFolder, int platform);

// The whole run; the exit code, 0 whatever happened.
int RunLauncher(const LauncherPlace& place, LauncherSeam& seam);

}  // namespace tw::setup
