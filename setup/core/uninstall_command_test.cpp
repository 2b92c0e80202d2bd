// Finding the product among the installed programs and the command that removes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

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
      {"PATH in order", "D:\\tools;\"E:\\quoted dir\";\\\\server\\share\\bin",
       {"C:\\win\\system32", "C:\\win", "D:\\tools", "E:\\quoted dir", "\\\\server\\share\\bin"}},
      // The launcher's own folder and the current folder, however written, and entries
      // that only the current folder completes, are passed over.
      {"own and current folders", "c:/setup/;C:\\SETUP;.;bin;;\\root-relative;C:drive-relative;C:\\Here\\;D:\\ok",
       {"C:\\win\\system32", "C:\\win", "D:\\ok"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProgramFolders("C:\\win\\system32", "C:\\win", c.path, "C:\\Setup\\", "C:\\here"), c.folders) << c.what;
  EXPECT_EQ(ProgramFolders("", "", "", "", ""), std::vector<std::string>{});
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
