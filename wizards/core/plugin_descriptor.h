#pragma once
// A plug-in's descriptor: the text file beside the plug-in file, named after it with the
// extension ".txt", whose "Plugin Name:" and "Component:" lines fill the wizard's boxes.
#include <optional>
#include <string>
#include <string_view>

namespace tw::wizards {

struct DescriptorValues {
  std::optional<std::string> pluginName;
  std::optional<std::string> component;
};

// A line takes part only when it holds a colon: its key is the text before the first
// colon in lower case, untrimmed; its value the text after the last colon, trimmed of
// blanks. Reading stops once both keys were met; until then a later value wins.
DescriptorValues ReadDescriptor(std::string_view bytes);

enum class PluginKind {
  Unusable,    // no folder or no extension: nothing is read
  Script,      // the name is the file's base name, the component its path
  Descriptor,  // the values come from the descriptor, when there is one
};

struct PluginFile {
  PluginKind kind = PluginKind::Unusable;
  std::string baseName;        // the file name up to its last dot
  std::string descriptorPath;  // for PluginKind::Descriptor
};

PluginFile ExaminePluginPath(std::string_view path);

}  // namespace tw::wizards
