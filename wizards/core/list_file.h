#pragma once
// A wizard's list of entries, shown in its list box and kept in an AddinList file.
#include <functional>
#include <string>
#include <vector>

#include "addin_list.h"
#include "wizard_view.h"

namespace tw::wizards {

class ListFile {
 public:
  // `folder` holds the file `name`; `removeEmptyFolder`: an empty list also takes away
  // the folder when nothing else is in it.
  ListFile(WizardView& view, DataFiles& files, int listControl, std::string folder, const char* name,
           bool removeEmptyFolder);

  const std::string& Path() const { return path_; }
  // Fills the list from the file; a missing file is an empty list. Throws
  // WizardException when the file cannot be read. Returns the unreadable lines.
  std::vector<std::string> Load();

  void Append(AddinEntry entry);
  // Removes the selected entry; false when none is selected.
  bool RemoveSelected();
  bool Empty() const { return entries_.empty(); }

  // Writes the list (an empty one deletes the file). `beforeWrite` runs when there is a
  // list to write, before it is written. On failure the window says which file and why
  // and false comes back: the list stays pending.
  bool Apply(const std::function<void()>& beforeWrite = {});

 private:
  bool Fail(const std::string& what, const FileOutcome& outcome);

  WizardView& view_;
  DataFiles& files_;
  int list_;
  std::string folder_;
  std::string path_;
  bool removeEmptyFolder_;
  std::vector<AddinEntry> entries_;
};

}  // namespace tw::wizards
