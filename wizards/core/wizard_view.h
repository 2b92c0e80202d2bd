#pragma once
// What the wizards' logic needs of a window and of the system, so that the logic is the
// same under test and on screen.
#include <string>

namespace tw::wizards {

class WizardView {
 public:
  virtual ~WizardView() = default;
  virtual void Enable(int control, bool enabled) = 0;
  virtual std::string Text(int control) const = 0;
  virtual void SetText(int control, const std::string& text) = 0;
  // The light grey of a disabled box, or the system's window background.
  virtual void SetGrey(int control, bool grey) = 0;
  virtual void Focus(int control) = 0;
  virtual bool Checked(int control) const = 0;
  virtual void SetChecked(int control, bool checked) = 0;
  virtual void AddItem(int list, const std::string& text) = 0;
  virtual void RemoveItem(int list, int index) = 0;
  virtual int SelectedItem(int list) const = 0;  // -1: none
  // A message box with an OK button.
  virtual void Message(const std::string& text, const std::string& title) = 0;
  // An entry of the library's string table.
  virtual std::string String(int id) const = 0;
};

struct FileOutcome {
  bool ok = true;
  unsigned long code = 0;  // the system's error code of a failure
  std::string reason;      // and its words for it
};

class DataFiles {
 public:
  virtual ~DataFiles() = default;
  virtual bool Exists(const std::string& path) = 0;
  virtual FileOutcome Read(const std::string& path, std::string& bytes) = 0;
  // One level; a folder that is already there is no failure.
  virtual FileOutcome CreateFolder(const std::string& folder) = 0;
  // Writes a new file in the same folder and puts it in place of `path` only once it is
  // whole, so that a failure leaves the old file as it was.
  virtual FileOutcome Replace(const std::string& path, const std::string& bytes) = 0;
  virtual FileOutcome Delete(const std::string& path) = 0;
  // Removes the folder when it is empty; a failure is no failure.
  virtual void RemoveFolder(const std::string& folder) = 0;
};

// What the plug-in and diacritics windows ask of the system besides files.
class WizardServices {
 public:
  virtual ~WizardServices() = default;
  // Starts the system's registration tool on `path` without waiting.
  virtual void RegisterComponent(const std::string& path) = 0;
  // The common open-file dialog; the name it leaves (empty or blank when cancelled).
  virtual std::string GetOpenFile() = 0;
  virtual void ShowHelp() = 0;
};

}  // namespace tw::wizards
