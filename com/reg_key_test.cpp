// Registry keys: values in and out, and deleting a whole tree.
#include <gtest/gtest.h>

#include "reg_key.h"

namespace tw::com {
namespace {

// The test root is under HKEY_CURRENT_USER, so the tests write only to the current user's hive.
const char kRoot[] = "Software\\twComTest";

TEST(RegKey, StringValues) {
  RegKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kRoot), ERROR_SUCCESS);
  // An empty name `{}` stands for the key's default value.
  EXPECT_EQ(key.SetString({}, "default"), ERROR_SUCCESS);
  EXPECT_EQ(key.SetString("Named", "caf\xE9"), ERROR_SUCCESS);
  std::string value;
  EXPECT_TRUE(key.GetString({}, value));
  EXPECT_EQ(value, "default");
  EXPECT_TRUE(key.GetString("Named", value));
  EXPECT_EQ(value, "caf\xE9");
  // A missing value returns false.
  EXPECT_FALSE(key.GetString("Missing", value));
  key.Close();
  EXPECT_EQ(DeleteKeyTree(HKEY_CURRENT_USER, kRoot), ERROR_SUCCESS);
}

TEST(RegKey, DeleteKeyTreeTakesEverySubkey) {
  const std::string root = kRoot;
  // These paths give a chain three deep, a sibling under "a" and a second child of the root. That
  // covers both the recursion and the first-index loop.
  for (const char* path : {"\\a\\b\\c", "\\a\\d", "\\e"}) {
    RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, root + path), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("v", "x"), ERROR_SUCCESS);
  }
  EXPECT_EQ(DeleteKeyTree(HKEY_CURRENT_USER, root), ERROR_SUCCESS);
  RegKey gone;
  // After deletion, opening the root reports ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(gone.Open(HKEY_CURRENT_USER, root), ERROR_FILE_NOT_FOUND);
  // Nothing there is nothing to delete.
  EXPECT_EQ(DeleteKeyTree(HKEY_CURRENT_USER, root), ERROR_SUCCESS);
}

}  // namespace
}  // namespace tw::com
