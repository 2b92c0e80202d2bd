// The batch exports: edits of every record of a MnemonicText file, replacement lists,
// the split of a binary file and the delimited export. Each converts its arguments, runs
// the portable core and turns the outcome into the code the host expects; no exception
// leaves.
#include <windows.h>
#include <oleauto.h>

#include <cstring>
#include <new>

#include "batch_edit.h"
#include "batch_files.h"
#include "byte_string.h"
#include "delimited_output.h"
#include "engine_failure.h"
#include "engine_state.h"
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

// The new text goes to a temporary file, which takes the place of the file in one move
// only when it is complete: no failure can leave the file half written or gone.
long EditInPlace(const char* file, const char* list, bool add) {
  if (!file || !FileExists(file)) return -99;
  std::string_view pieces = list ? list : "";
  if (TrimBlanks(pieces).empty()) return 1;
  // A read-only file is never replaced; not every file system refuses the move itself.
  DWORD attributes = GetFileAttributesA(file);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return kEditFailed;
  try {
    TempFile temp;
    temp.Create();
    int count;
    {
      LockedFileSource in(file, 0);
      FileSink out(temp.Path().c_str());
      count = add ? AddFields(in, out, EditPieces(pieces, true)) : DeleteFields(in, out, EditPieces(pieces, false));
      out.Close();
    }
    return temp.MoveOver(file) ? count : kEditFailed;
  } catch (...) {
    return kEditFailed;
  }
}

// Writes `text` into the caller's buffer only when it fits where the caller's own text
// stood (its length and its NUL): the engine cannot know how large the buffer is.
bool FitsInPlaceOf(const std::string& text, const char* callerText) {
  return text.size() <= std::strlen(callerText);
}

// The first line that is not blank decides: a MnemonicText file starts with "=".
bool LooksLikeMnemonicText(const char* path) {
  LockedFileSource in(path, FILE_SHARE_READ);
  LineReader reader(in);
  std::string line;
  while (reader.Next(line)) {
    std::string_view text = TrimBlanks(line);
    if (!text.empty()) return text[0] == '=';
  }
  Fail(kInputPastEnd);
}

long FailureCode(auto&& body) {
  try {
    return body();
  } catch (const EngineFailure& f) {
    return -f.number;
  } catch (const std::bad_alloc&) {
    return -kOutOfMemory;
  } catch (...) {
    return -kInternal;
  }
}

}  // namespace

extern "C" {

long __stdcall F_ADDFIELD(const char* file, const char* lines) { return EditInPlace(file, lines, true); }

long __stdcall F_DELETE(const char* file, const char* tags) { return EditInPlace(file, tags, false); }

long __stdcall NORMALIZE_LC(const char* source, const char* destination) {
  if (!source || !FileMatches(source)) return -4;
  try {
    if (!destination) Fail(kInvalidCall);
    // The source is locked, so a destination naming the same file cannot be created.
    LockedFileSource in(source, 0);
    FileSink out(destination);
    ThrottledInputPoll poll;
    NormalizeWrappedLines(in, out, &poll);
    out.Close();
    return 1;
  } catch (...) {
    return -99;
  }
}

// Takes over both strings and frees them before it returns.
BSTR __stdcall REPLACEMULTI(BSTR text, BSTR pairs) {
  struct Owned {
    BSTR s;
    ~Owned() { SysFreeString(s); }
  } ownedText{text}, ownedPairs{pairs};
  try {
    std::string result = ReplaceMulti(com::ByteStringToBytes(text, SysStringLen(text)),
                                      com::ByteStringToBytes(pairs, SysStringLen(pairs)));
    return com::BytesToByteString(result);
  } catch (...) {
    return nullptr;
  }
}

long __stdcall SPLIT_MARCFILE(const char* source, char* destination, long perFile) {
  if (!source || !FileMatches(source)) return -4;
  if (!destination || TrimBlanks(destination).empty()) return -4;
  return FailureCode([&]() -> long {
    std::string prefix = SplitPrefix(destination);
    if (!FitsInPlaceOf(prefix, destination)) Fail(kPathFileAccess);
    std::memcpy(destination, prefix.c_str(), prefix.size() + 1);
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
  long result = FailureCode([&]() -> long {
    if (!destination) Fail(kInvalidCall);
    std::string path = source;
    if (!LooksLikeMnemonicText(path.c_str())) {
      state.engineStatus = 0;
      temp.Create();
      if (!FitsInPlaceOf(temp.Path(), source)) Fail(kPathFileAccess);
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
