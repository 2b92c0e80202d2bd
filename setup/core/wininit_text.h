#pragma once
// The rename section of "\Wininit.ini", through which the 9x family deletes the stage
// programs at its next start: a line "NUL=" and a short path asks for that file's deletion.
#include <optional>
#include <string>
#include <string_view>

namespace tw::setup {

// A new file: "[rename]" and a "NUL=" line for each stage program, each followed by an
// empty line. It stops before the first program without a short path (one that does not
// exist), keeping the lines before it.
std::string NewRenameFile(std::string_view shortStageA, std::string_view shortStageB);

// An existing file's text rewritten: every line trimmed of blanks and ended with CR LF, the
// two "NUL=" lines right after every line that holds "[rename]" in any letter case, and one
// more CR LF at the end. None when such a line is there but a short path is empty: the
// file then stays as it was. A file without the section gets no new lines.
std::optional<std::string> WithRenameLines(std::string_view text, std::string_view shortStageA,
                                           std::string_view shortStageB);

}  // namespace tw::setup
