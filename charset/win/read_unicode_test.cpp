// Binding the engine's READUNICODE: where it is looked for, and a failed binding that is
// tried again once the engine library is there.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "module.h"
#include "read_unicode.h"

namespace tw::charset::win {
namespace {

// A folder of its own in the temporary folder; files that an earlier run left loaded are gone
// by now and removed first.
std::string EmptyFolder(const char* name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string folder = std::string(temp) + name + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  DeleteFileA((folder + "twEngine.dll").c_str());
  return folder;
}

std::string Utf8Of(ReadUnicodeBinding& binding, std::u16string_view text, bool* ok = nullptr) {
  std::string out = "x";  // appended to, never replaced
  bool done = binding.ToUtf8(text, out);
  if (ok) *ok = done;
  return out;
}

TEST(ReadUnicode, TheEngineBesideThisLibraryComesFirst) {
  EXPECT_EQ(EngineLibraryCandidates("C:\\Program Files\\Tarnwick\\"),
            (std::vector<std::string>{"C:\\Program Files\\Tarnwick\\twEngine.dll", "twengine.dll"}));
  EXPECT_EQ(EngineLibraryCandidates(""), std::vector<std::string>{"twengine.dll"});
}

TEST(ReadUnicode, MissingEngineIsTriedAgainAtTheNextCall) {
  const std::string folder = EmptyFolder("tw_readunicode_missing");
  ReadUnicodeBinding binding({folder + "twEngine.dll"});
  bool ok = true;
  EXPECT_EQ(binding.Bind(), nullptr);
  EXPECT_EQ(Utf8Of(binding, u"\u4E00", &ok), "x");
  EXPECT_FALSE(ok);

  // The library turns up: the very next call binds it.
  ASSERT_TRUE(CopyFileA((com::ModuleFolder() + "twEngine.dll").c_str(), (folder + "twEngine.dll").c_str(), FALSE));
  EXPECT_NE(binding.Bind(), nullptr);
  EXPECT_EQ(Utf8Of(binding, u"\u4E00", &ok), "x\xE4\xB8\x80");
  EXPECT_TRUE(ok);
}

TEST(ReadUnicode, LibrariesAreTriedInOrder) {
  // A library without the export does not count as a binding; a missing one is skipped.
  const std::string missing = EmptyFolder("tw_readunicode_order") + "twEngine.dll";
  const std::string engine = com::ModuleFolder() + "twEngine.dll";
  ReadUnicodeBinding none({missing, "kernel32.dll"});
  EXPECT_EQ(none.Bind(), nullptr);
  ReadUnicodeBinding later({missing, "kernel32.dll", engine});
  ASSERT_NE(later.Bind(), nullptr);
  EXPECT_EQ(later.Bind(), later.Bind());
  EXPECT_EQ(reinterpret_cast<void*>(later.Bind()),
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(engine.c_str()), "READUNICODE")));
}

TEST(ReadUnicode, ConvertsThroughTheEngine) {
  ReadUnicodeBinding binding({com::ModuleFolder() + "twEngine.dll"});
  EXPECT_EQ(Utf8Of(binding, u"\u3000"), "x\xE3\x80\x80");
  EXPECT_EQ(Utf8Of(binding, u"\xD844\xDEC4"), "x\xF0\xA1\x8B\x84");  // U+212C4
  EXPECT_EQ(Utf8Of(binding, u"\u00E9"), "x\xC3\xA9");
}

}  // namespace
}  // namespace tw::charset::win
