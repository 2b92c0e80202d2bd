#pragma once
// The wizards' files and the system's programs they call: the data files written whole
// through a new file, the registration tool and the help viewer from the system folder,
// the common open dialog from the dialog library.
#include <windows.h>

#include <string>

#include "wizard_view.h"

namespace tw::wizards::win {

class WinDataFiles final : public DataFiles {
 public:
  bool Exists(const std::string& path) override;
  FileOutcome Read(const std::string& path, std::string& bytes) override;
  FileOutcome CreateFolder(const std::string& folder) override;
  FileOutcome Replace(const std::string& path, const std::string& bytes) override;
  FileOutcome Delete(const std::string& path) override;
  void RemoveFolder(const std::string& folder) override;
};

// The programs of the system that the services start, as they are started: a test puts
// its own in their place and sees exactly what each would have been given.
class SystemCalls {
 public:
  virtual ~SystemCalls() = default;
  // Starts `program` with `commandLine` (which names the program again, as its first word),
  // its window shown as `show`, without waiting for it.
  virtual void StartProgram(const std::string& program, const std::string& commandLine, WORD show) = 0;
  // The help viewer on `topic` ("file::/page>window"); false when it shows nothing.
  // Throws WizardException when the viewer cannot be loaded.
  virtual bool ShowHelpTopic(const std::string& topic) = 0;
  // The shell's open command on a web address. Throws as ShowHelpTopic does.
  virtual void OpenPage(const std::string& address) = 0;
};

// The system's own programs.
SystemCalls& RealSystemCalls();

class WinServices final : public WizardServices {
 public:
  explicit WinServices(HWND window, SystemCalls& calls = RealSystemCalls()) : window_(window), calls_(&calls) {}
  void RegisterComponent(const std::string& path) override;
  std::string GetOpenFile() override;
  void ShowHelp() override;

 private:
  HWND window_;
  SystemCalls* calls_;
};

// The folder of the system's own programs, without a trailing backslash.
std::string SystemFolder();
// The folder of this library, without a trailing backslash.
std::string LibraryFolder();

// Where the online help pages lie when the help file is missing.
inline constexpr const char* kOnlineHelpFolder = "https://help.tarnwick.example/wizards/";

// The filter of the plug-in file dialog, exactly as the dialog library receives it.
inline constexpr const char* kPluginFilter =
    "Dynamic Library (*.dll) | *.dll| Active X Controls (*.ocx)|*.ocx| Executable Programs (*.exe)|*.exe| "
    "VBScript Files (*.vbs)|*.vbs| JScript Files (*.js)|*.js|All Files|*.*|";

}  // namespace tw::wizards::win
