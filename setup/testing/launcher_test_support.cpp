#include "launcher_test_support.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tw::setup::test {

namespace {

const char kSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";
const char kPending[] = "PendingFileRenameOperations";

// The raw bytes of the pending rename list; false when there is none.
bool ReadPending(std::string& bytes) {
  DWORD size = 0;
  // The first call only asks the size. The second reads into a buffer of that size and sets `size`
  // to the bytes written, which the resize keeps.
  if (RegGetValueA(HKEY_LOCAL_MACHINE, kSessionManager, kPending, RRF_RT_REG_MULTI_SZ, nullptr, nullptr, &size) != 0)
    return false;
  bytes.assign(size, '\0');
  if (RegGetValueA(HKEY_LOCAL_MACHINE, kSessionManager, kPending, RRF_RT_REG_MULTI_SZ, nullptr, bytes.data(), &size) !=
      0)
    return false;
  bytes.resize(size);
  return true;
}

}  // namespace

InstalledPrograms::~InstalledPrograms() {
  for (const auto& [subkey, view] : added_) {
    HKEY list;
    // Each subkey is deleted in the registry view it was made in. If the list cannot be opened,
    // that subkey is left in place.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kInstalledPrograms, 0, KEY_ALL_ACCESS | view, &list) != 0) continue;
    RegDeleteTreeA(list, subkey.c_str());
    RegCloseKey(list);
  }
}

void InstalledPrograms::Add(const std::string& subkey, const std::map<std::string, std::string>& values, REGSAM view) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, (std::string(kInstalledPrograms) + "\\" + subkey).c_str(), 0, nullptr,
                            0, KEY_SET_VALUE | view, nullptr, &key, nullptr),
            0);
  // Noted as soon as the key exists and before any value is set, so the destructor removes it even
  // when a value fails. If the ASSERT above fails, it returns before anything is noted.
  added_.emplace_back(subkey, view);
  for (const auto& [name, value] : values)
    EXPECT_EQ(RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1)),
              0);
  RegCloseKey(key);
}

void PlaceStub(const std::string& path) {
  ASSERT_TRUE(CopyFileA((tw::test::ProgramFolder() + "twsetup_stub.exe").c_str(), path.c_str(), FALSE)) << path;
}

std::vector<std::string> StubLog(const std::string& path) {
  std::vector<std::string> lines;
  std::string text = tw::test::ReadFile(path);
  // Each line runs to the next CR LF, and the search resumes two characters on. A last line
  // without CR LF is kept, and an empty log gives no lines.
  for (std::size_t at = 0, end; at < text.size(); at = end + 2) {
    end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

std::vector<std::string> PendingRenames() {
  std::string bytes;
  std::vector<std::string> entries;
  if (!ReadPending(bytes)) return entries;
  // Sources and targets alternate; an empty target (no new name) is an entry too.
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\0', at);
    if (end == std::string::npos) end = bytes.size();
    entries.push_back(bytes.substr(at, end - at));
    at = end + 1;
  }
  // The list ends with one more NUL, which is no entry.
  while (!entries.empty() && entries.back().empty() && entries.size() % 2 == 1) entries.pop_back();
  return entries;
}

PendingRenamesKept::PendingRenamesKept() { had_ = ReadPending(saved_); }

PendingRenamesKept::~PendingRenamesKept() {
  HKEY key;
  // Restores the bytes read at construction, or removes the value if there was none. Nothing is
  // restored if the key cannot be opened for writing.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_SET_VALUE, &key) != 0) return;
  if (had_)
    RegSetValueExA(key, kPending, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(saved_.data()),
                   static_cast<DWORD>(saved_.size()));
  else
    RegDeleteValueA(key, kPending);
  RegCloseKey(key);
}

std::string ShortPathOf(const std::string& path) {
  char shortPath[MAX_PATH];
  DWORD n = GetShortPathNameA(path.c_str(), shortPath, sizeof shortPath);
  // A result of 0 means failure, and one of the buffer size or more is the size needed; both give
  // an empty string.
  return n > 0 && n < sizeof shortPath ? std::string(shortPath, n) : std::string();
}

std::string UnixPath(const std::string& path) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  // Looked up at run time: outside Wine, kernel32 has no such export and the result is empty.
  auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixName) return "";
  std::wstring wide(path.begin(), path.end());
  char* name = unixName(wide.c_str());
  if (!name) return "";
  std::string unix(name);
  HeapFree(GetProcessHeap(), 0, name);
  return unix;
}

WideFolder::WideFolder(const std::wstring& path) : path_(path) {
  while (!path_.empty() && path_.back() == L'\\') path_.pop_back();
  EXPECT_TRUE(CreateDirectoryW(path_.c_str(), nullptr)) << "error " << GetLastError();
}

std::string OnDriveZ(const std::string& path) {
  // Wine gives the C: drive's paths through the link that is the drive; the folder of
  // the drive itself is drive_c beside it.
  std::string unix = UnixPath(path);
  // 14 is the length of "/dosdevices/c:", so ".../dosdevices/c:/x" becomes ".../drive_c/x" and
  // then "Z:\...\drive_c\x". An empty Unix path gives just "Z:".
  if (const std::size_t at = unix.find("/dosdevices/c:"); at != std::string::npos) unix.replace(at, 14, "/drive_c");
  std::string onZ = "Z:" + unix;
  for (char& c : onZ)
    if (c == '/') c = '\\';
  return onZ;
}

EndlessWriter::EndlessWriter(const std::string& folder) : folder_(folder) {
  thread_ = CreateThread(nullptr, 0, &Run, this, 0, nullptr);
  if (!thread_) ADD_FAILURE() << "no writer thread";
}

EndlessWriter::~EndlessWriter() {
  Stop();
  if (thread_) CloseHandle(thread_);
}

bool EndlessWriter::Stop() {
  stop_ = true;
  if (thread_) WaitForSingleObject(thread_, INFINITE);
  // The thread has ended here, so gaveUp_ is final. The destructor calls this again, and waiting
  // on an ended thread returns at once.
  return !gaveUp_;
}

DWORD WINAPI EndlessWriter::Run(void* self) {
  auto* writer = static_cast<EndlessWriter*>(self);
  // The one-minute bound counts from the thread's start. Each pass writes one file named by the
  // running count: "new0.tmp", "new1.tmp" and so on.
  const ULONGLONG end = GetTickCount64() + 60000;
  while (!writer->stop_) {
    if (GetTickCount64() >= end) {
      writer->gaveUp_ = true;
      break;
    }
    tw::test::WriteFile(writer->folder_ + "\\new" + std::to_string(writer->written_++) + ".tmp", "x");
  }
  return 0;
}

UnixLink::UnixLink(const std::string& target, const std::string& link) : windowsLink_(link), link_(UnixPath(link)) {
  const std::string unixTarget = UnixPath(target);
  if (link_.empty() || unixTarget.empty()) {
    ADD_FAILURE() << "no Unix path for " << link << " or " << target;
    link_.clear();
    return;
  }
  // Wine neither waits for a Unix program nor gives its exit code: the link is awaited.
  tw::test::RunProgram("Z:\\bin\\ln -s \"" + unixTarget + "\" \"" + link_ + "\"", "");
  // Polls up to 100 times at 50 ms, about 5 seconds, for the link to appear on the Windows side,
  // and goes on without failing if it never does.
  for (int waited = 0; waited < 100 && GetFileAttributesA(link.c_str()) == INVALID_FILE_ATTRIBUTES; ++waited) Sleep(50);
}

UnixLink::~UnixLink() {
  if (link_.empty()) return;
  tw::test::RunProgram("Z:\\bin\\rm -f \"" + link_ + "\"", "");
  for (int waited = 0; waited < 100 && GetFileAttributesA(windowsLink_.c_str()) != INVALID_FILE_ATTRIBUTES; ++waited)
    Sleep(50);
}

}  // namespace tw::setup::test
