/*
 * Reads the two values that a plug-in's descriptor text gives. Works out from a plug-in's path
 * whether it is a script or has a descriptor file beside it.
 */
#include "plugin_descriptor.h"

#include "addin_list.h"

namespace tw::wizards {

DescriptorValues ReadDescriptor(std::string_view bytes) {
  DescriptorValues values;
  std::size_t pos = 0;
  while (pos < bytes.size() && !(values.pluginName && values.component)) {
    // Lines end at a CR, and one LF right after it is skipped; an LF alone stays in the line.
    std::size_t cr = bytes.find('\r', pos);
    std::string_view line = bytes.substr(pos, cr == std::string_view::npos ? std::string_view::npos : cr - pos);
    pos = cr == std::string_view::npos ? bytes.size() : cr + 1;
    if (pos < bytes.size() && cr != std::string_view::npos && bytes[pos] == '\n') ++pos;
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string key(line.substr(0, colon));
    for (char& c : key)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // For the line plugin name: Tools: Extra the key is plugin name and the value is Extra.
    std::string value(TrimBlanks(line.substr(line.rfind(':') + 1)));
    if (key == "plugin name")
      values.pluginName = std::move(value);
    else if (key == "component")
      values.component = std::move(value);
  }
  return values;
}

PluginFile ExaminePluginPath(std::string_view path) {
  PluginFile file;
  std::size_t slash = path.rfind('\\');
  // Only the file name after the last backslash is searched for a dot, so C:\plug.d\tools is
  // unusable.
  if (slash == std::string_view::npos) return file;
  std::string_view name = path.substr(slash + 1);
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return file;
  file.baseName = std::string(name.substr(0, dot));
  // Scripts are told by the path's last three characters, compared exactly.
  std::string_view tail = path.size() >= 3 ? path.substr(path.size() - 3) : path;
  if (tail == "vbs" || tail == ".js") {
    file.kind = PluginKind::Script;
    return file;
  }
  file.kind = PluginKind::Descriptor;
  // For C:\plug\tools.dll this gives C:\plug\tools.txt.
  file.descriptorPath = std::string(path.substr(0, slash)) + "\\" + file.baseName + ".txt";
  return file;
}

}  // namespace tw::wizards
