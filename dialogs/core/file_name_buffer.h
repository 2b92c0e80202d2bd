#pragma once
// The name buffers that the open and save dialogs write their answer into, and how the
// answer is read back out of them. The blank padding and the two different cuts are what
// callers of the exports have always seen, so they are kept byte for byte.
#include <cstddef>
#include <string>
#include <string_view>

namespace tw::dialogs {

// The length the open dialog is told its name buffer has.
inline constexpr std::size_t kOpenNameLength = 8192;
// The save dialog's names are cut to this many characters first.
inline constexpr std::size_t kSaveNameLength = 260;
// The file-title buffer of both dialogs; what the dialog writes there is not used.
inline constexpr std::size_t kFileTitleLength = 260;

// The name up to and including its first NUL (or the name and a NUL), padded with blanks
// to 8192 bytes. A name too long for that is kept whole.
std::string OpenNameBuffer(std::string_view name);

// The buffer up to its last NUL: with an initial name longer than the chosen path, what
// follows the path's NUL stays part of the answer, and callers may look for that NUL.
std::string OpenNameAnswer(std::string_view buffer);

// The name cut to 260 characters; then up to and including its first NUL padded with
// blanks to 260 bytes, or, holding no NUL, the name, a NUL and 260 minus its length
// blanks (261 bytes).
std::string SaveNameBuffer(std::string_view name);

// The buffer up to its first NUL.
std::string SaveNameAnswer(std::string_view buffer);

}  // namespace tw::dialogs
