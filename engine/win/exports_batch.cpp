// The batch exports: edits of every record of a MnemonicText file, replacement lists,
// the split of a binary file and the delimited export. Each converts its arguments, runs
// the portable core and turns the outcome into the code the host expects; no exception
// leaves.
#include <windows.h>
#include <oleauto.h>

#include <algorithm>
#include <cstring>

#include "batch_edit.h"
#include "batch_files.h"
#include "bstr.h"
#include "delimited_output.h"
#include "engine_state.h"
#include "failure_boundary.h"
#include "line_reader.h"
#include "normalize_lines.h"
#include "replace_multi.h"
#include "run_host.h"
#include "split_files.h"
#include "split_run.h"
#include "text_util.h"
#include "win_files.h"

using namespace tw;
using namespace tw::win;

extern "C" long __stdcall SMARCFILE(const char* source, const char* destination, long* err, long mode,
                                    long lengthCheckOff);

namespace {

// The code of any failure of an in-place edit: the host cannot tell it from a count.
constexpr long kEditFailed = 2;

long EditInPlace(const char* where, const char* file, const char* list, bool add) {
  if (!file || !FileExists(file)) return -99;
  std::string_view pieces = list ? list : "";
  if (TrimBlanks(pieces).empty()) return 1;
  if (TextMarkOfFile(file) == TextMark::kUtf16) return kEditFailed;
  // A read-only file is never replaced; not every file system refuses the rename itself.
  DWORD attributes = GetFileAttributesA(file);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return kEditFailed;
  return FailureAsValue(where, kEditFailed, [&] {
    EditedFiles files(file);
    return tw::EditInPlace(files, add, EditPieces(pieces, add));
  });
}

// DELIMITED_OUTPUT's source buffer holds 256 bytes, or the caller's text and its NUL when
// that is longer.
std::size_t SourceBufferSize(const char* source) { return std::max<std::size_t>(256, std::strlen(source) + 1); }

// The shortest path GetTempFileName can give in `folder`: "mrc", one hexadecimal digit
// and ".tmp".
std::size_t ShortestTempPath(const std::string& folder) { return folder.size() + 3 + 1 + 4; }

// Whether the split would write over its own source: the report, or a split file that
// the source is (its long name "msplit", a number as the split writes it and ".mrc" in
// the folder of the prefix). Another spelling of either counts too.
bool SplitWouldReplaceSource(const char* source, const std::string& prefix) {
  if (SameFile(source, SplitReportPath().c_str())) return true;
  WIN32_FIND_DATAA data;
  {
    FindHandle found(FindFirstFileA(source, &data));
    if (!found.Valid()) return false;
  }
  std::string_view name = data.cFileName;
  auto startsWith = [](std::string_view s, std::string_view head) {
    return s.size() >= head.size() &&
           CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, s.data(), static_cast<int>(head.size()), head.data(),
                          static_cast<int>(head.size())) == CSTR_EQUAL;
  };
  if (!startsWith(name, "msplit") || name.size() < 11 || !startsWith(name.substr(name.size() - 4), ".mrc"))
    return false;
  std::string_view number = name.substr(6, name.size() - 10);
  if (IsAllDigits(number) != 1 || (number.size() > 1 && number[0] == '0')) return false;
  return SameFile(source, (prefix + std::string(number) + ".mrc").c_str());
}

// The first line that is not blank decides: a MnemonicText file starts with "=".
bool LooksLikeMnemonicText(const char* path) {
  LockedFileSource in(path, FILE_SHARE_READ);
  LineReader reader(in);
  reader.SkipUtf8Mark();
  TextLine line;
  while (reader.Next(line)) {
    if (line.blank) continue;
    std::string_view text = TrimBlanks(line.head);
    if (!text.empty()) return text[0] == '=';
    std::string_view rest;  // blanks fill the part of the line that was read
    return reader.MoreOfLine(rest) && !rest.empty() && rest[0] == '=';
  }
  Fail(kInputPastEnd);
}

}  // namespace

extern "C" {

long __stdcall F_ADDFIELD(const char* file, const char* lines) { return EditInPlace("F_ADDFIELD", file, lines, true); }

long __stdcall F_DELETE(const char* file, const char* tags) { return EditInPlace("F_DELETE", file, tags, false); }

long __stdcall NORMALIZE_LC(const char* source, const char* destination) {
  if (!source || !FileMatches(source)) return -4;
  // Read as bytes, a UTF-16 text would be joined into nonsense.
  if (TextMarkOfFile(source) == TextMark::kUtf16) return -99;
  return FailureAsValue("NORMALIZE_LC", -99L, [&] {
    if (!destination) Fail(kInvalidCall);
    // The source is locked, so a destination naming the same file cannot be created.
    LockedFileSource in(source, 0);
    FileSink out(destination);
    ThrottledInputPoll poll;
    NormalizeWrappedLines(in, out, &poll);
    out.Close();
    return 1L;
  });
}

// Takes over both strings and frees them before it returns. The host packs its text one
// byte per character into its COM strings, and reads the result the same way.
BSTR __stdcall REPLACEMULTI(BSTR text, BSTR pairs) {
  com::Bstr ownedText(text), ownedPairs(pairs);
  auto bytes = [](BSTR s) { return std::string_view(reinterpret_cast<const char*>(s), s ? SysStringByteLen(s) : 0); };
  return FailureAsValue<BSTR>("REPLACEMULTI", nullptr, [&] {
    std::string result = ReplaceMulti(bytes(text), bytes(pairs));
    return SysAllocStringByteLen(result.data(), static_cast<UINT>(result.size()));
  });
}

long __stdcall SPLIT_MARCFILE(const char* source, char* destination, long perFile) {
  if (!source || !FileMatches(source)) return -4;
  if (!destination || TrimBlanks(destination).empty()) return -4;
  return FailureAsNegativeCode("SPLIT_MARCFILE", [&]() -> long {
    // The folder part is never longer than the caller's text, so the prefix and its NUL
    // fit in the seven bytes the caller's buffer has beyond it.
    std::string prefix = SplitPrefix(destination);
    std::memcpy(destination, prefix.c_str(), prefix.size() + 1);
    if (SplitWouldReplaceSource(source, prefix)) return -5;
    SplitFiles files(source, SplitReportPath());
    ThrottledInputPoll poll;
    return RunSplit(files, prefix, perFile, &poll);
  });
}

long __stdcall DELIMITED_OUTPUT(char* source, const char* columnList, const char* destination) {
  EngineState& state = State();
  state.delimitedHeaderDone = 0;
  if (!source || !FileMatches(source)) return -4;
  TempFile temp;  // a break of a binary source; gone whatever the outcome
  long result = FailureAsNegativeCode("DELIMITED_OUTPUT", [&]() -> long {
    if (!destination) Fail(kInvalidCall);
    // The destination is deleted before it is written: it must never be the source.
    if (SameFile(source, destination)) return -5;
    // A UTF-16 text is neither MnemonicText nor binary MARC.
    if (TextMarkOfFile(source) == TextMark::kUtf16) return -3;
    std::string path = source;
    if (!LooksLikeMnemonicText(path.c_str())) {
      state.engineStatus = 0;
      // The temporary file's path goes back in the caller's buffer: a path that cannot
      // fit is refused before any file is made.
      std::size_t room = SourceBufferSize(source);
      if (ShortestTempPath(TempFolder()) + 1 > room) Fail(kPathFileAccess);
      temp = MakeTempFile();
      if (temp.Path().size() + 1 > room) Fail(kPathFileAccess);
      SMARCFILE(path.c_str(), temp.Path().c_str(), &state.engineStatus, 0, 0);
      if (state.engineStatus != 0) return state.engineStatus;
      std::memcpy(source, temp.Path().c_str(), temp.Path().size() + 1);
      path = temp.Path();
    }
    // Opened without delete sharing, so a destination naming the source cannot delete it.
    LockedFileSource in(path.c_str(), FILE_SHARE_READ);
    DeleteIfExists(destination);
    FileSink out(destination);
    ThrottledInputPoll poll;
    RunDelimited(in, out, columnList ? columnList : "", state.delimitedHeaderDone, &poll);
    out.Close();
    return 1;
  });
  state.delimitedHeaderDone = 0;
  return result;
}

}  // extern "C"
