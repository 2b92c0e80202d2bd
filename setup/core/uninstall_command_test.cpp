// Finding the product among the installed programs and the command that removes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "uninstall_command.h"

namespace tw::setup {
namespace {

using namespace std::string_literals;

TEST(UninstallCommand, OnlyKeysThatBeginWithABrace) {
  EXPECT_EQ(ProductCodeKeys("Wine\0{B1}\0 {C2}\0{A0}\0\0"s), (std::vector<std::string>{"{B1}", "{A0}"}));
  EXPECT_TRUE(ProductCodeKeys("\0\0"s).empty());
  EXPECT_TRUE(ProductCodeKeys("").empty());
  // A "|" inside a key name cuts it as the NULs do.
  EXPECT_EQ(ProductCodeKeys("x|{D}\0\0"s), (std::vector<std::string>{"{D}"}));
}

TEST(UninstallCommand, ProductNamedInAnyLetterCase) {
  const struct {
    std::string values;
    bool product;
  } cases[] = {
      {"DisplayName=Tarnwick 2.0\0\0"s, true},
      {"DisplayName=TARNWICK\0\0"s, true},
      {"Publisher=x\0Comments=see tarnwick.org\0\0"s, true},
      {"tarnwick= 1\0\0"s, true},
      {"DisplayName=Tarn wick\0\0"s, false},
      {"DisplayName=Tarn\0wick\0\0"s, false},
      {"\0\0"s, false},
  };
  for (const auto& c : cases) EXPECT_EQ(NamesProduct(c.values), c.product) << c.values;
}

TEST(UninstallCommand, InstallBecomesQuietRemoval) {
  const struct {
    const char* registered;
    const char* run;
  } cases[] = {
      {"MsiExec.exe /I{1234-AB}", "MsiExec.exe /q /x{1234-AB}"},
      {"MsiExec.exe /i{1234-AB}", "MsiExec.exe /q /x{1234-AB}"},
      {"msiexec /X{1234-AB}", "msiexec /X{1234-AB}"},
      {"msiexec /x{1234-AB} /I", "msiexec /x{1234-AB} /q /x"},
      {"\"C:\\Old\\uninst.exe\" /I{C} /i", "\"C:\\Old\\uninst.exe\" /q /x{C} /q /x"},
      {"C:\\Old\\uninst.exe /S", "C:\\Old\\uninst.exe /S"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuietRemoval(c.registered), c.run) << c.registered;
}

TEST(UninstallCommand, BareNamesAreLookedForInTheSystemsFoldersAndPathOnly) {
  const struct {
    const char* what;
    std::string path;
    std::vector<std::string> folders;
  } cases[] = {
      {"no PATH", "", {"C:\\win\\system32", "C:\\win"}},
      {"PATH in order",
       "D:\\tools;\"E:\\quoted dir\";\\\\server\\share\\bin",
       {"C:\\win\\system32", "C:\\win", "D:\\tools", "E:\\quoted dir", "\\\\server\\share\\bin"}},
      // The launcher's own folder and the current folder, however written, and entries
      // that only the current folder completes, are passed over.
      {"own and current folders",
       "c:/setup/;C:\\SETUP;.;bin;;\\root-relative;C:drive-relative;C:\\Here\\;D:\\ok",
       {"C:\\win\\system32", "C:\\win", "D:\\ok"}},
  };
  // Every text a folder of its own: only the texts tell them apart here.
  auto byText = [](const std::string& folder) { return std::optional<std::string>(folder); };
  for (const auto& c : cases)
    EXPECT_EQ(ProgramFolders("C:\\win\\system32", "C:\\win", c.path, "C:\\Setup\\", "C:\\here", byText), c.folders)
        << c.what;
  EXPECT_EQ(ProgramFolders("", "", "", "", "", byText), std::vector<std::string>{});
}

// What each spelling names is the system's to say (here a table of it): a PATH entry that
// names the launcher's folder or the current folder, however it is spelled, is not
// searched, and neither is one that names nothing the system can open.
TEST(UninstallCommand, PathEntriesAreToldApartByWhatTheyName) {
  const std::map<std::string, std::string> named = {
      {"C:\\Setup\\", "own"},
      {"C:\\here", "current"},
      {"D:\\ok", "ok"},
      {"E:\\other", "other"},
      // A drive substituted for the folder, the form that no text folding reads, and
      // the usual other spellings.
      {"S:\\", "current"},
      {"T:\\", "own"},
      {"\\\\?\\C:\\here", "current"},
      {"\\\\?\\C:\\Setup", "own"},
      {"\\\\?\\UNC\\server\\share\\setup", "own"},
      {"\\\\server\\share\\setup", "own"},
      {"C:\\here.", "current"},
      {"C:\\.\\here", "current"},
      {"C:\\x\\..\\here", "current"},
      {"C:\\\\here", "current"},
      {"C:\\SETUPF~1", "own"},
      {"C:\\Setup\\\\", "own"},
  };
  auto identity = [&](const std::string& folder) -> std::optional<std::string> {
    auto at = named.find(folder);
    if (at == named.end()) return std::nullopt;
    return at->second;
  };
  const struct {
    const char* path;
    std::vector<std::string> searched;  // after the system and Windows folders
  } cases[] = {
      {"D:\\ok;E:\\other", {"D:\\ok", "E:\\other"}},
      {"S:\\;D:\\ok;T:\\", {"D:\\ok"}},
      {"\\\\?\\C:\\here;\\\\?\\C:\\Setup;D:\\ok", {"D:\\ok"}},
      {"\\\\?\\UNC\\server\\share\\setup;\\\\server\\share\\setup;E:\\other", {"E:\\other"}},
      {"C:\\here.;C:\\.\\here;C:\\x\\..\\here;C:\\\\here;D:\\ok", {"D:\\ok"}},
      {"C:\\SETUPF~1;\"C:\\Setup\\\\\";E:\\other", {"E:\\other"}},
      // Folders that cannot be opened.
      {"F:\\missing;D:\\ok;\\\\offline\\share", {"D:\\ok"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> expected = {"C:\\win\\system32", "C:\\win"};
    expected.insert(expected.end(), c.searched.begin(), c.searched.end());
    EXPECT_EQ(ProgramFolders("C:\\win\\system32", "C:\\win", c.path, "C:\\Setup\\", "C:\\here", identity), expected)
        << c.path;
  }
  // Where nothing can be opened, no folder of PATH is searched; the system's folders are.
  auto nothing = [](const std::string&) { return std::optional<std::string>(); };
  EXPECT_EQ(ProgramFolders("C:\\win\\system32", "C:\\win", "D:\\ok;E:\\other", "C:\\Setup\\", "C:\\here", nothing),
            (std::vector<std::string>{"C:\\win\\system32", "C:\\win"}));
}

TEST(UninstallCommand, ProgramNamedByAFullPath) {
  const std::vector<std::string> folders = {"C:\\win\\system32", "C:\\win\\", "D:\\tools"};
  const std::vector<std::string> files = {"C:\\win\\system32\\msiexec.exe", "C:\\win\\uninst.exe",
                                          "D:\\tools\\uninst.exe", "D:\\tools\\remove.app", "D:\\tools\\only.exe"};
  // Names in any letter case, as the file system finds them.
  auto exists = [&](const std::string& path) {
    auto same = [&](const std::string& file) {
      return std::equal(path.begin(), path.end(), file.begin(), file.end(),
                        [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    };
    return std::any_of(files.begin(), files.end(), same);
  };
  const struct {
    const char* command;
    std::optional<std::string> run;
  } cases[] = {
      {"msiexec /q /x{C}", "\"C:\\win\\system32\\msiexec.exe\" /q /x{C}"},
      {"MsiExec.exe /q /x{C}", "\"C:\\win\\system32\\MsiExec.exe\" /q /x{C}"},
      {"\"msiexec\"/q /x{C}", "\"C:\\win\\system32\\msiexec.exe\"/q /x{C}"},
      {"  msiexec.exe\t/q /x{C}", "\"C:\\win\\system32\\msiexec.exe\"\t/q /x{C}"},
      // The first folder that holds the name, a folder's backslash not doubled.
      {"uninst.exe /q /x{C}", "\"C:\\win\\uninst.exe\" /q /x{C}"},
      {"\"only\" /S", "\"D:\\tools\\only.exe\" /S"},
      {"remove.app", "\"D:\\tools\\remove.app\""},
      // Found nowhere: not run, whatever lies beside the launcher or in the current folder.
      {"missing.exe /q", std::nullopt},
      {"remove /q", std::nullopt},
      {"\"msiexec /q", std::nullopt},
      {"   ", std::nullopt},
      {"\"\" /q", std::nullopt},
      // A full path runs as registered; a relative one does not run.
      {"C:\\Old\\uninst.exe /q /x{C}", "C:\\Old\\uninst.exe /q /x{C}"},
      {"\"C:\\Old Files\\uninst.exe\" /q", "\"C:\\Old Files\\uninst.exe\" /q"},
      {"\\\\server\\share\\uninst.exe /q", "\\\\server\\share\\uninst.exe /q"},
      {".\\msiexec.exe /q /x{C}", std::nullopt},
      {"sub\\uninst.exe /q", std::nullopt},
      {"C:uninst.exe /q", std::nullopt},
      {"\\Old\\uninst.exe /q", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandByFullPath(c.command, folders, exists), c.run) << c.command;
}

}  // namespace
}  // namespace tw::setup
