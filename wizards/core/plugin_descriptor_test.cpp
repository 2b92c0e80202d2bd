// Plug-in descriptors and what a plug-in's path says about it.
#include <gtest/gtest.h>

#include "plugin_descriptor.h"

namespace tw::wizards {
namespace {

using Opt = std::optional<std::string>;

// Each case gives a file's bytes and the two values expected. nullopt means the key was never met;
// an empty string means it was met with nothing after the colon.
TEST(PluginDescriptor, KeysAndValues) {
  struct Case {
    const char* name;
    std::string file;
    Opt pluginName, component;
  };
  // In the later-value case, b is kept because plugin name then completes both keys, and reading
  // stops before c. In the blank case the key "component " matches nothing.
  const Case cases[] = {
      {"both keys, any case", "Plugin Name: My Tools\r\nComponent: tools.Main\r\n", "My Tools", "tools.Main"},
      {"empty value", "component:\r\n", std::nullopt, ""},
      {"a blank before the colon is another key", "component : x\r\nPLUGIN NAME:y\r\n", "y", std::nullopt},
      {"the value follows the last colon", "plugin name: Tools: Extra\r\n", "Extra", std::nullopt},
      {"a later value wins until both were met", "component: a\r\ncomponent: b\r\nplugin name: n\r\ncomponent: c\r\n",
       "n", "b"},
      {"lines without a colon and other keys ignored", "Version 2\r\nauthor: me\r\ncomponent:  c  \r\n", std::nullopt,
       "c"},
      {"leading blanks belong to the key", " component: c\r\n", std::nullopt, std::nullopt},
      {"tabs stay in the value", "component:\tc\t\r\n", std::nullopt, "\tc\t"},
      {"no line end at the end", "plugin name: n", "n", std::nullopt},
      {"empty file", "", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DescriptorValues v = ReadDescriptor(c.file);
    EXPECT_EQ(v.pluginName, c.pluginName);
    EXPECT_EQ(v.component, c.component);
  }
}

// Each case gives a path, its kind, the base name up to the last dot and the descriptor path.
// Scripts and unusable paths leave the descriptor path empty, and unusable ones leave the base
// name empty too.
TEST(PluginDescriptor, WhatAPathSays) {
  struct Case {
    const char* path;
    PluginKind kind;
    const char* base;
    const char* descriptor;
  };
  // my.tools.ocx keeps my.tools as its base name because only the last dot splits. report.VBS is
  // no script because the comparison is exact.
  const Case cases[] = {
      {"C:\\plug\\tools.dll", PluginKind::Descriptor, "tools", "C:\\plug\\tools.txt"},
      {"C:\\plug\\my.tools.ocx", PluginKind::Descriptor, "my.tools", "C:\\plug\\my.tools.txt"},
      {"C:\\plug\\report.vbs", PluginKind::Script, "report", ""},
      {"C:\\plug\\report.js", PluginKind::Script, "report", ""},
      {"C:\\plug\\report.VBS", PluginKind::Descriptor, "report", "C:\\plug\\report.txt"},  // exact comparison
      {"C:\\plug\\reportjs", PluginKind::Unusable, "", ""},                                // no dot
      {"C:\\plug.d\\tools", PluginKind::Unusable, "", ""},  // the dot of a folder is no extension
      {"tools.dll", PluginKind::Unusable, "", ""},          // no folder
      {"", PluginKind::Unusable, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    PluginFile f = ExaminePluginPath(c.path);
    EXPECT_EQ(f.kind, c.kind);
    EXPECT_EQ(f.baseName, c.base);
    EXPECT_EQ(f.descriptorPath, c.descriptor);
  }
}

}  // namespace
}  // namespace tw::wizards
