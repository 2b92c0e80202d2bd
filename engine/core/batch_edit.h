#pragma once
// Edits applied to every record of a MnemonicText file, read line by line: a blank line
// ends a record. The caller writes the result in place of the file.
#include <string>
#include <vector>

#include "byte_stream.h"

namespace tw {

// The caller's TAB-separated list, cut into its pieces as given (blanks kept, empty pieces
// counted). For the additions the pieces are sorted byte-wise.
std::vector<std::string> EditPieces(std::string_view list, bool sorted);

// Appends the pieces as lines to the end of every record and returns the number of
// records written. A blank line that ends no lines is kept but gets nothing: the pieces
// alone would make a record of their own for every later reader.
int AddFields(ByteSource& source, ByteSink& destination, const std::vector<std::string>& pieces);

// Drops every line whose first four bytes (the whole line when it is shorter) equal one
// piece; returns the number of records written, every blank line ending one.
int DeleteFields(ByteSource& source, ByteSink& destination, const std::vector<std::string>& pieces);

}  // namespace tw
