#pragma once
// The XML declaration at the front of a transformation's output.
#include <string>

namespace tw {

// The output is written as UTF-8 bytes; a declaration that names another encoding
// ("UTF-16" is what the XML component's text output says) would make a parser misread
// the file, so it is made to name UTF-8. A declaration without an encoding means UTF-8
// already and stays as it is, as does everything after the declaration.
void DeclareUtf8(std::string& xml);

}  // namespace tw
