#pragma once
// What the launcher's tests share: earlier installations registered in the test prefix's
// list of installed programs, the stand-in programs and their log, and the system's list of
// pending renames kept as it was.
#include <windows.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "test_support.h"

namespace tw::setup::test {

inline const char kInstalledPrograms[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Subkeys of the installed-programs list, each with text values, in the registry view
// given (KEY_WOW64_32KEY, KEY_WOW64_64KEY; 0 the test program's own); removed at the end.
class InstalledPrograms {
 public:
  InstalledPrograms() = default;
  InstalledPrograms(const InstalledPrograms&) = delete;
  InstalledPrograms& operator=(const InstalledPrograms&) = delete;
  ~InstalledPrograms();
  void Add(const std::string& subkey, const std::map<std::string, std::string>& values, REGSAM view = 0);

 private:
  std::vector<std::pair<std::string, REGSAM>> added_;
};

// The stand-in program copied to `path` under the name it takes there.
void PlaceStub(const std::string& path);

// The lines that the stand-ins wrote to their log: "name|begin|show|command line" when one
// starts, "name|end" when it ends.
std::vector<std::string> StubLog(const std::string& path);

// The entries of the system's pending rename list (source, target, source, target ...);
// Wine keeps the delayed moves there, as NT does.
std::vector<std::string> PendingRenames();

// Keeps the pending rename list as it was before the test: a test that leaves its entries
// would have the next start of the prefix delete files.
class PendingRenamesKept {
 public:
  PendingRenamesKept();
  ~PendingRenamesKept();
  PendingRenamesKept(const PendingRenamesKept&) = delete;
  PendingRenamesKept& operator=(const PendingRenamesKept&) = delete;

 private:
  std::string saved_;
  bool had_ = false;
};

// The short (8.3) form of an existing path.
std::string ShortPathOf(const std::string& path);

// The Unix path that Wine gives a Windows path (whose folder exists); empty when it gives none.
std::string UnixPath(const std::string& path);

// A folder made by its UTF-16 name, removed with everything in it at the end.
class WideFolder {
 public:
  explicit WideFolder(const std::wstring& path);
  ~WideFolder() { tw::test::RemoveTree(path_); }
  WideFolder(const WideFolder&) = delete;
  WideFolder& operator=(const WideFolder&) = delete;
  // With the trailing backslash.
  std::wstring Path() const { return path_ + L"\\"; }

 private:
  std::wstring path_;
};

// Another program that writes new files into a folder, one after another, without end:
// until it is stopped, or, as the last bound of a test whose launcher never ends, until a
// minute has passed.
class EndlessWriter {
 public:
  explicit EndlessWriter(const std::string& folder);
  ~EndlessWriter();
  EndlessWriter(const EndlessWriter&) = delete;
  EndlessWriter& operator=(const EndlessWriter&) = delete;
  // Stops it; true when it was still writing until then.
  bool Stop();
  int Written() const { return written_; }

 private:
  static DWORD WINAPI Run(void* self);
  std::string folder_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> gaveUp_{false};
  std::atomic<int> written_{0};
  HANDLE thread_ = nullptr;
};

// The same path through Wine's Z: drive, which holds the whole Unix file system, with no
// link on the way (a C: drive path through the prefix's drive_c).
std::string OnDriveZ(const std::string& path);

// A symbolic link at `link` to `target` (both Windows paths), made and removed as Wine's
// own links are, on the Unix side: Wine makes no link of its own. It is removed at the end
// as the link, before anything that would delete through it.
class UnixLink {
 public:
  UnixLink(const std::string& target, const std::string& link);
  ~UnixLink();
  UnixLink(const UnixLink&) = delete;
  UnixLink& operator=(const UnixLink&) = delete;

 private:
  std::string windowsLink_;
  std::string link_;  // its Unix path
};

}  // namespace tw::setup::test
