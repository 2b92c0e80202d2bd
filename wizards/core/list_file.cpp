/*
 * Keeps a wizard's list box and its vector of entries in step, with item i of the box being
 * entries_[i], and moves the list between them and one AddinList file. Load reads the file and
 * appends each entry through Append, and RemoveSelected drops the box's selection from both. Apply
 * writes the whole list back, or deletes the file when the list is empty, and reports any failure
 * through Fail.
 */
#include "list_file.h"

#include "wizard_error.h"

namespace tw::wizards {

// path_ is built from folder_, which the header declares first, so folder_ is already set here.
ListFile::ListFile(WizardView& view, DataFiles& files, int listControl, std::string folder, const char* name,
                   bool removeEmptyFolder)
    : view_(view),
      files_(files),
      list_(listControl),
      folder_(std::move(folder)),
      path_(folder_ + "\\" + name),
      removeEmptyFolder_(removeEmptyFolder) {}

std::vector<std::string> ListFile::Load() {
  if (!files_.Exists(path_)) return {};
  std::string bytes;
  FileOutcome read = files_.Read(path_, bytes);
  if (!read.ok) throw WizardException(kErrFileAccess, read.reason);
  AddinFile file = ReadAddinList(bytes);
  // Entries are appended to whatever the list already holds; nothing is cleared first.
  for (AddinEntry& entry : file.entries) Append(std::move(entry));
  return std::move(file.unreadable);
}

void ListFile::Append(AddinEntry entry) {
  view_.AddItem(list_, ItemText(entry));
  entries_.push_back(std::move(entry));
}

bool ListFile::RemoveSelected() {
  int index = view_.SelectedItem(list_);
  // A negative index means no selection. Removing the same index from the box and the vector keeps
  // item i matched to entries_[i].
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return false;
  view_.RemoveItem(list_, index);
  entries_.erase(entries_.begin() + index);
  return true;
}

bool ListFile::Fail(const std::string& what, const FileOutcome& outcome) {
  view_.Message("The file " + path_ + " " + what + ".\r\n\r\n" + outcome.reason, "Wizard");
  return false;
}

bool ListFile::Apply(const std::function<void()>& beforeWrite) {
  const bool existed = files_.Exists(path_);
  if (entries_.empty()) {
    if (existed) {
      FileOutcome deleted = files_.Delete(path_);
      if (!deleted.ok) return Fail("could not be deleted", deleted);
      // A file that another program holds open, or that the file system keeps, can be
      // reported deleted and stay: only a file that is gone is a list written.
      if (files_.Exists(path_))
        return Fail("could not be deleted",
                    FileOutcome{false, 0, "The system accepted the deletion, but the file is still there."});
    }
    // Its outcome is not checked: the list counts as written once the file is gone.
    if (removeEmptyFolder_) files_.RemoveFolder(folder_);
    return true;
  }
  if (!existed) {
    FileOutcome created = files_.CreateFolder(folder_);
    if (!created.ok) return Fail("could not be written: its folder could not be made", created);
  }
  // Runs after the folder exists and before the file is replaced, and never for an empty list.
  if (beforeWrite) beforeWrite();
  FileOutcome written = files_.Replace(path_, WriteAddinList(entries_));
  if (!written.ok) return Fail("could not be written", written);
  return true;
}

}  // namespace tw::wizards
