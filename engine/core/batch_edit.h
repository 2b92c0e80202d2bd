#pragma once
// Edits applied to every record of a MnemonicText file, read line by line: a blank line
// ends a record. The caller writes the result in place of the file.
#include <memory>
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

// The new text of an in-place edit, in a file beside the edited one (its folder, its
// volume). A NewText that goes without ReplaceEdited() is deleted.
class NewText : public ByteSink {
 public:
  // Puts everything written on the disk, then puts the file in the place of the edited
  // one in one step. Until this returns the edited file is as it was.
  virtual void ReplaceEdited() = 0;
};

// What an in-place edit needs from the platform; every step throws on failure.
class InPlaceFiles {
 public:
  virtual ~InPlaceFiles() = default;
  // The edited file, read from its start, with no other program let in meanwhile.
  virtual std::unique_ptr<ByteSource> OpenEdited() = 0;
  virtual std::unique_ptr<NewText> CreateNewText() = 0;
};

// Adds (sorted pieces) or deletes lines in every record of the edited file and returns
// the number of records written. The edited file is replaced only once its whole new
// text is written: a failure anywhere leaves it byte for byte as it was.
int EditInPlace(InPlaceFiles& files, bool add, const std::vector<std::string>& pieces);

}  // namespace tw
