/*
 * Shows the system's open or save dialog on the caller's BSTR name variable. The name is unpacked
 * to bytes and laid into a buffer by OpenNameBuffer or SaveNameBuffer, and the filter is turned
 * into the dialog's list by FilterList. The dialog is called through the System() table.
 * Afterwards the filled buffer, or the prepared one when nothing was chosen, goes through
 * OpenNameAnswer or SaveNameAnswer and is packed into a new BSTR that replaces the caller's
 * string.
 */
#include "file_dialogs.h"

#include <string>

#include "bstr.h"
#include "file_name_buffer.h"
#include "filter_list.h"
#include "system_dialogs.h"

namespace tw::dialogs {

namespace {

enum class Kind { Open, Save };

// The first call returns the size the path needs, terminator included, and the second returns the
// length copied without it. For example, 12 for an 11-character path, then 11, so the resize to 11
// drops the terminator. A failed call (0), or a path that grew between the calls (a result not
// below the size), gives the empty text.
std::string CurrentFolder() {
  DWORD n = GetCurrentDirectoryA(0, nullptr);
  std::string folder(n, '\0');
  n = n ? GetCurrentDirectoryA(n, folder.data()) : 0;
  folder.resize(n < folder.size() ? n : 0);
  return folder;
}

int ShowFileDialog(Kind kind, HWND owner, std::string_view title, BSTR* name, std::string_view initialFolder,
                   std::string_view filter, std::string_view defaultExtension, DWORD* flags) {
  if (!name || !flags) return 0;
  bool open = kind == Kind::Open;
  std::string list = FilterList(filter);
  std::string folder = initialFolder.empty() ? CurrentFolder() : std::string(initialFolder);
  std::string titleText(title), extension(defaultExtension);
  std::string initial = com::PackedBytes(*name);
  const std::string prepared = open ? OpenNameBuffer(initial) : SaveNameBuffer(initial);
  // The dialog writes into this copy, while `prepared` stays untouched for the answer after a
  // cancel or failure.
  std::string buffer = prepared;
  char fileTitle[kFileTitleLength] = {};

  OPENFILENAMEA ofn{};
  ofn.lStructSize = kOpenFileNameSize;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = list.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<DWORD>(open ? kOpenNameLength : buffer.size());
  ofn.lpstrFileTitle = fileTitle;
  ofn.nMaxFileTitle = sizeof fileTitle;
  ofn.lpstrInitialDir = folder.c_str();
  ofn.lpstrTitle = titleText.empty() ? nullptr : titleText.c_str();
  ofn.Flags = *flags;
  ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  int result = open ? System().GetOpenFileNameA(&ofn) : System().GetSaveFileNameA(&ofn);

  // A dialog that failed may have left something else in the buffer (a buffer that is too
  // small gets the size it needs in its first bytes): without a choice the caller gets the
  // initial name back, as after a cancel.
  std::string_view answered = result ? std::string_view(buffer) : std::string_view(prepared);
  com::Bstr answer = com::Bstr::FromPackedBytes(open ? OpenNameAnswer(answered) : SaveNameAnswer(answered));
  // If the answer cannot be packed into a BSTR, the result is 0, and both the caller's string and
  // *flags stay as they were.
  if (!answer.Get()) return 0;
  // The old string is freed only once the new one exists, so *name never points at freed memory.
  SysFreeString(*name);
  *name = answer.Detach();
  *flags = ofn.Flags;
  return result;
}

}  // namespace

int ShowOpenFileDialog(HWND owner, std::string_view title, BSTR* name, std::string_view initialFolder,
                       std::string_view filter, std::string_view defaultExtension, DWORD* flags) {
  return ShowFileDialog(Kind::Open, owner, title, name, initialFolder, filter, defaultExtension, flags);
}

int ShowSaveFileDialog(HWND owner, std::string_view title, BSTR* name, std::string_view initialFolder,
                       std::string_view filter, std::string_view defaultExtension, DWORD* flags) {
  return ShowFileDialog(Kind::Save, owner, title, name, initialFolder, filter, defaultExtension, flags);
}

}  // namespace tw::dialogs
