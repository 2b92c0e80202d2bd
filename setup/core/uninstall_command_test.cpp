// Finding the product among the installed programs and the command that removes it.
#include <gtest/gtest.h>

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

TEST(UninstallCommand, InstallerNamedWithoutAFolderRunsFromTheSystemFolder) {
  const char* system = "C:\\windows\\system32";
  const struct {
    const char* command;
    const char* run;
  } cases[] = {
      {"msiexec /q /x{C}", "\"C:\\windows\\system32\\msiexec.exe\" /q /x{C}"},
      {"MsiExec.exe /q /x{C}", "\"C:\\windows\\system32\\msiexec.exe\" /q /x{C}"},
      {"\"MSIEXEC.EXE\" /q /x{C}", "\"C:\\windows\\system32\\msiexec.exe\" /q /x{C}"},
      {"\"msiexec\"/q /x{C}", "\"C:\\windows\\system32\\msiexec.exe\"/q /x{C}"},
      {"  msiexec.exe\t/q /x{C}", "\"C:\\windows\\system32\\msiexec.exe\"\t/q /x{C}"},
      {"msiexec.exe", "\"C:\\windows\\system32\\msiexec.exe\""},
      // Programs named with a folder, or other programs, run as registered.
      {"C:\\windows\\system32\\msiexec.exe /q /x{C}", "C:\\windows\\system32\\msiexec.exe /q /x{C}"},
      {".\\msiexec.exe /q /x{C}", ".\\msiexec.exe /q /x{C}"},
      {"msiexec2.exe /q", "msiexec2.exe /q"},
      {"msiexec.exe.bat /q", "msiexec.exe.bat /q"},
      {"\"C:\\Old\\uninst.exe\" /q /x{C}", "\"C:\\Old\\uninst.exe\" /q /x{C}"},
      {"\"msiexec /q", "\"msiexec /q"},
      {"   ", "   "},
  };
  for (const auto& c : cases) EXPECT_EQ(InstallerByFullPath(c.command, system), c.run) << c.command;
  EXPECT_EQ(InstallerByFullPath("msiexec /x{C}", "C:\\"), "\"C:\\msiexec.exe\" /x{C}");
}

}  // namespace
}  // namespace tw::setup
