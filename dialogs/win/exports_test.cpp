// The exports in this process with the system's dialogs replaced: what each export asks of
// the system (structure sizes, flags, buffers, texts) and what it makes of each answer.
#include "exports.h"

#include <gtest/gtest.h>

#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bstr.h"
#include "folder_dialog.h"
#include "print_dialog.h"
#include "system_dialogs.h"

namespace tw::dialogs {
namespace {

using namespace std::string_literals;

// How the replaced entry points answer; each counts its calls.
struct Fakes {
  // Counts only the dialog entry points. FakePath does not count, so calls tells whether any
  // dialog was shown.
  int calls = 0;
  // Each member is what one replaced entry point does when it is reached; a test sets the ones its
  // exports will call, since calling an empty std::function throws.
  std::function<BOOL(OPENFILENAMEA&)> open, save;
  std::function<BOOL(PRINTDLGA&)> print;
  std::function<BOOL(CHOOSECOLORA&)> colour;
  std::function<BOOL(CHOOSEFONTA&)> font;
  std::function<PIDLIST_ABSOLUTE(BROWSEINFOA&)> folder;
  std::function<BOOL(PCIDLIST_ABSOLUTE, LPSTR)> path;
};
// A global because the replaced entry points are plain function pointers and cannot capture; SetUp
// points it at the fixture's instance and TearDown clears it.
Fakes* fakes = nullptr;

// The comma operator bumps the count first, then returns what the member answers for the structure
// the export built.
BOOL WINAPI FakeOpen(LPOPENFILENAMEA o) { return ++fakes->calls, fakes->open(*o); }
BOOL WINAPI FakeSave(LPOPENFILENAMEA o) { return ++fakes->calls, fakes->save(*o); }
BOOL WINAPI FakePrint(LPPRINTDLGA p) { return ++fakes->calls, fakes->print(*p); }
BOOL WINAPI FakeColour(LPCHOOSECOLORA c) { return ++fakes->calls, fakes->colour(*c); }
BOOL WINAPI FakeFont(LPCHOOSEFONTA f) { return ++fakes->calls, fakes->font(*f); }
PIDLIST_ABSOLUTE WINAPI FakeFolder(LPBROWSEINFOA b) { return ++fakes->calls, fakes->folder(*b); }
BOOL WINAPI FakePath(PCIDLIST_ABSOLUTE item, LPSTR path) { return fakes->path(item, path); }

class ExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakes = &fakes_;
    // Every export's worker reaches the system through System(), so after this line each dialog
    // call in a test lands in the matching member of fakes_.
    System() = {FakeOpen, FakeSave, FakePrint, FakeColour, FakeFont, FakeFolder, FakePath};
  }
  void TearDown() override {
    // Puts the system's own entry points back before fakes is cleared, so nothing after the test
    // reaches this fixture's members once it is destroyed.
    System() = RealSystemDialogs();
    fakes = nullptr;
  }
  Fakes fakes_;
  // A non-null handle value that is only passed through and compared; no window is ever created
  // with it.
  HWND owner_ = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x12345678));
};

// A COM string variable as a host holds it: 8-bit text packed one byte per byte.
class NameVariable {
 public:
  // Builds the COM string the way a host stores text, one byte per character, and owns it from
  // here on.
  explicit NameVariable(const std::string& text) : s_(com::Bstr::FromPackedBytes(text).Detach()) {}
  ~NameVariable() { SysFreeString(s_); }
  // Overloading unary & lets &name go straight where an export takes BSTR*, so the export frees
  // and replaces s_ itself; the destructor frees whichever string is left.
  BSTR* operator&() { return &s_; }
  BSTR Get() const { return s_; }
  std::string Text() const { return com::PackedBytes(s_); }

 private:
  BSTR s_;
};

// A filter list as the dialog reads it: up to and including its two closing NUL bytes.
std::string FilterBytes(const char* list) {
  std::string bytes;
  // p[1] is read only when p[0] is NUL, so the loop stops at the first pair of NULs: "a\0b\0\0"
  // collects "a\0b", and the two NULs are appended after it.
  for (const char* p = list; p[0] || p[1]; ++p) bytes += *p;
  return bytes + "\0\0"s;
}

// Marks a null pointer with a text no export passes, so a check can tell null apart from the empty
// text.
std::string OrNull(const char* s) { return s ? s : "(null)"; }

// --- Open and save --------------------------------------------------------------------

struct FileDialogSeen {
  OPENFILENAMEA ofn{};
  std::string filter, buffer, folder, title, extension;
};

// Copies the structure and every text it points to while the export's buffers are still alive,
// then answers FALSE, which the export takes as a cancel.
BOOL See(FileDialogSeen& seen, OPENFILENAMEA& o) {
  seen.ofn = o;
  seen.filter = FilterBytes(o.lpstrFilter);
  // Takes all nMaxFile bytes, past the first NUL, so the checks can see how the rest of the buffer
  // is filled.
  seen.buffer.assign(o.lpstrFile, o.nMaxFile);
  seen.folder = OrNull(o.lpstrInitialDir);
  seen.title = OrNull(o.lpstrTitle);
  seen.extension = OrNull(o.lpstrDefExt);
  return FALSE;
}

using FileExport = std::int32_t(__stdcall*)(HWND, const char*, const char*, const char*, BSTR*);

TEST_F(ExportsTest, FileDialogStructures) {
  struct Case {
    FileExport call;
    // A pointer to a member picks which entry point the case installs, so one loop body covers
    // both exports.
    std::function<BOOL(OPENFILENAMEA&)> Fakes::*entry;
    const char* title;
    DWORD flags;
    DWORD nameLength;
  };
  const Case cases[] = {
      {GETOPENDIALOG, &Fakes::open, "Open File", 0x382000, 8192},
      {GETSAVEDIALOG, &Fakes::save, "Save File", 0x280006, 261},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    FileDialogSeen seen;
    fakes_.*c.entry = [&](OPENFILENAMEA& o) { return See(seen, o); };
    NameVariable name("");
    // The filter uses '|' as its separator; the expected filter shows each '|' turned into a NUL,
    // with the list ended by two NULs.
    c.call(owner_, "C:\\data", "Text (*.txt)|*.txt|All Files|*.*|", "txt", &name);
    const OPENFILENAMEA& o = seen.ofn;
    // The expected size follows the pointer width of the build, 136 bytes on 64-bit and 76 on
    // 32-bit.
    EXPECT_EQ(o.lStructSize, sizeof(void*) == 8 ? 136u : 76u);
    EXPECT_EQ(o.hwndOwner, owner_);
    EXPECT_EQ(o.hInstance, nullptr);
    EXPECT_EQ(seen.filter, "Text (*.txt)\0*.txt\0All Files\0*.*\0\0"s);
    EXPECT_EQ(o.lpstrCustomFilter, nullptr);
    EXPECT_EQ(o.nMaxCustFilter, 0u);
    EXPECT_EQ(o.nFilterIndex, 1u);
    EXPECT_EQ(o.nMaxFile, c.nameLength);
    // An empty name gives a NUL first and spaces in every other byte: for save, 261 bytes are one
    // NUL followed by 260 spaces.
    EXPECT_EQ(seen.buffer, "\0"s + std::string(c.nameLength - 1, ' '));
    EXPECT_NE(o.lpstrFileTitle, nullptr);
    EXPECT_EQ(o.nMaxFileTitle, 260u);
    EXPECT_EQ(seen.folder, "C:\\data");
    EXPECT_EQ(seen.title, c.title);
    EXPECT_EQ(o.Flags, c.flags);
    EXPECT_EQ(seen.extension, "txt");
    EXPECT_EQ(o.lCustData, 0);
    EXPECT_EQ(o.lpfnHook, nullptr);
    EXPECT_EQ(o.lpTemplateName, nullptr);
  }
}

TEST_F(ExportsTest, FileDialogsWithEmptyTexts) {
  char current[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, current);
  // Both exports, each with a null pointer and with "" for every text, must give the same
  // structure.
  for (FileExport call : {GETOPENDIALOG, GETSAVEDIALOG}) {
    for (const char* empty : {static_cast<const char*>(nullptr), ""}) {
      FileDialogSeen seen;
      fakes_.open = fakes_.save = [&](OPENFILENAMEA& o) { return See(seen, o); };
      NameVariable name("");
      call(owner_, empty, empty, empty, &name);
      // An empty initial folder is the process's current folder; no default extension.
      EXPECT_EQ(seen.folder, current);
      // An empty filter still reaches the dialog as a well-formed list: just the two closing NULs.
      EXPECT_EQ(seen.filter, "\0\0"s);
      EXPECT_EQ(seen.extension, "(null)");
      // The title comes from the export and not from the caller, so it is present even when every
      // argument is empty.
      EXPECT_NE(seen.title, "(null)");
    }
  }
}

// The caller's name variable through the dialog: confirmed, cancelled and failed.
TEST_F(ExportsTest, FileNameVariable) {
  // kBufferTooSmall answers FALSE after writing into the buffer, which is how a failed dialog, as
  // opposed to a cancelled one, is played out here.
  enum Answer { kConfirm, kCancel, kBufferTooSmall };
  struct Case {
    const char* what;
    FileExport call;
    std::string initial;
    Answer answer;
    std::string chosen;
    bool chose;
    std::string name;
  };
  // 300 characters: 40 'y' followed by 260 'x'. The save buffer takes the first 260, so the dialog
  // sees all 40 'y' and 220 'x', and the cancelled variable comes back cut to those 260.
  const std::string longName = std::string(40, 'y') + std::string(260, 'x');
  const Case cases[] = {
      {"open, empty name, confirmed", GETOPENDIALOG, "", kConfirm, "C:\\data\\a.mrc", true, "C:\\data\\a.mrc"},
      {"open, empty name, cancelled", GETOPENDIALOG, "", kCancel, "", false, ""},
      // The open answer keeps what followed the path's NUL in the buffer; the save
      // answer is the path alone.
      {"open, longer initial name", GETOPENDIALOG, "C:\\records\\longer-name.mrc", kConfirm, "C:\\a.mrc", true,
       "C:\\a.mrc\0s\\longer-name.mrc"s},
      {"save, longer initial name", GETSAVEDIALOG, "C:\\records\\longer-name.mrc", kConfirm, "C:\\a.mrc", true,
       "C:\\a.mrc"},
      {"save, empty name, cancelled", GETSAVEDIALOG, "", kCancel, "", false, ""},
      {"save, 300 characters, cancelled", GETSAVEDIALOG, longName, kCancel, "", false, longName.substr(0, 260)},
      {"open, name holding a NUL", GETOPENDIALOG, "a.mrc\0old"s, kCancel, "", false, "a.mrc"},
      // A failed dialog gives the initial name back, whatever it left in the buffer.
      {"open, failed", GETOPENDIALOG, "old.mrc", kBufferTooSmall, "", false, "old.mrc"},
      {"save, failed", GETSAVEDIALOG, "old.mrc", kBufferTooSmall, "", false, "old.mrc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string given;
    // Records what the export put in the buffer up to its first NUL, before answering as the case
    // says.
    fakes_.open = fakes_.save = [&](OPENFILENAMEA& o) -> BOOL {
      given.assign(o.lpstrFile, std::strlen(o.lpstrFile));
      switch (c.answer) {
        // The copy includes the NUL. With the initial name C:\records\longer-name.mrc and the
        // 8-character choice C:\a.mrc, the NUL lands at index 8, and from index 9 the buffer still
        // holds s\longer-name.mrc.
        case kConfirm: std::memcpy(o.lpstrFile, c.chosen.c_str(), c.chosen.size() + 1); return TRUE;
        // Leaves two non-text bytes at the start of the buffer; the expected name shows they are
        // not taken into the variable.
        case kBufferTooSmall: o.lpstrFile[0] = 0x10, o.lpstrFile[1] = 0x27; return FALSE;
        default: return FALSE;
      }
    };
    NameVariable name(c.initial);
    BSTR before = name.Get();
    std::int32_t result = c.call(owner_, "C:\\", "All|*.*", "", &name);
    EXPECT_EQ(result != 0, c.chose);
    // The export cuts the initial name at its first NUL and then at the buffer size, 260 for save
    // and 8192 for open; "a.mrc\0old" therefore arrives as "a.mrc".
    EXPECT_EQ(given, c.initial.substr(0, c.initial.find('\0')).substr(0, c.call == GETSAVEDIALOG ? 260 : 8192));
    EXPECT_EQ(name.Text(), c.name);
    EXPECT_NE(name.Get(), before);  // freed and replaced
  }
}

// A host's string variable that was never given a text holds the null string: the empty
// name.
TEST_F(ExportsTest, NullStringInTheVariableIsTheEmptyName) {
  for (BOOL confirmed : {TRUE, FALSE}) {
    std::string given = "(not called)";
    fakes_.open = fakes_.save = [&](OPENFILENAMEA& o) {
      given = o.lpstrFile;
      if (confirmed) std::strcpy(o.lpstrFile, "C:\\a.mrc");
      return confirmed;
    };
    for (FileExport call : {GETOPENDIALOG, GETSAVEDIALOG}) {
      // A null BSTR is how a host passes a variable that was never given a text.
      BSTR name = nullptr;
      EXPECT_EQ(call(owner_, "", "", "", &name) != 0, confirmed != FALSE);
      EXPECT_EQ(given, "");
      // A cancel still leaves a readable empty string in the variable, which is freed below like
      // any other.
      EXPECT_EQ(com::PackedBytes(name), confirmed ? "C:\\a.mrc" : "");
      SysFreeString(name);
    }
  }
}

TEST_F(ExportsTest, FileDialogsWithoutAVariableShowNothing) {
  // Both answer TRUE, so a dialog that had been shown would make the export return non-zero; the
  // call count shows none was.
  fakes_.open = fakes_.save = [](OPENFILENAMEA&) { return TRUE; };
  EXPECT_EQ(GETOPENDIALOG(owner_, "", "", "", nullptr), 0);
  EXPECT_EQ(GETSAVEDIALOG(owner_, "", "", "", nullptr), 0);
  EXPECT_EQ(fakes_.calls, 0);
}

// --- Print ----------------------------------------------------------------------------

struct PrintArguments {
  // Starting values that differ from anything the dialog answers, so a pointer the export did not
  // write keeps a value that can be spotted.
  std::int32_t deviceContext = 12345;
  WORD copies = 2, first = 0, last = 20;
  std::int32_t Call(HWND owner, DWORD minimum = 1, DWORD maximum = 10) {
    return GETPRINTDIALOG(owner, &deviceContext, &copies, &first, &last, minimum, maximum);
  }
};

TEST_F(ExportsTest, PrintDialogStructure) {
  // Clears any printer setup a confirmed dialog in an earlier test left behind, so the handles
  // given to the dialog start out null.
  SavedPrinterSetup() = {};
  PRINTDLGA seen{};
  // Copies the structure and answers FALSE, a cancel, so the arguments are not written back.
  fakes_.print = [&](PRINTDLGA& p) { return seen = p, FALSE; };
  PrintArguments args;
  EXPECT_EQ(args.Call(owner_), 0);
  EXPECT_EQ(seen.lStructSize, sizeof(PRINTDLGA));
  EXPECT_EQ(seen.hwndOwner, owner_);
  EXPECT_EQ(seen.hDevMode, nullptr);
  EXPECT_EQ(seen.hDevNames, nullptr);
  EXPECT_EQ(seen.hDC, nullptr);
  // The flags of the export, and the Help button the worker always adds.
  EXPECT_EQ(seen.Flags, 0x10001Cu | 0x800u);
  EXPECT_EQ(seen.nCopies, 2);
  EXPECT_EQ(seen.nMinPage, 1);
  EXPECT_EQ(seen.nMaxPage, 10);
  EXPECT_EQ(seen.hInstance, nullptr);
  EXPECT_EQ(seen.lCustData, 0);
  EXPECT_EQ(seen.lpfnPrintHook, nullptr);
  EXPECT_EQ(seen.lpfnSetupHook, nullptr);
  EXPECT_EQ(seen.lpPrintTemplateName, nullptr);
  EXPECT_EQ(seen.lpSetupTemplateName, nullptr);
  EXPECT_EQ(seen.hPrintTemplate, nullptr);
  EXPECT_EQ(seen.hSetupTemplate, nullptr);
}

TEST_F(ExportsTest, PrintDialogPageRange) {
  struct Case {
    WORD first, last;
    DWORD minimum, maximum;
    WORD givenFirst, givenLast, givenMinimum, givenMaximum;
  };
  // Within 1 to 10, a first page of 0 becomes the minimum and a last page of 20 becomes the
  // maximum: 0–20 gives 1–10, 0–5 gives 1–5, and 4–6 is kept.
  const Case cases[] = {
      {0, 20, 1, 10, 1, 10, 1, 10},
      {0, 5, 1, 10, 1, 5, 1, 10},
      {4, 6, 1, 10, 4, 6, 1, 10},
      // The limits are 16-bit numbers in 32-bit slots: only the low halves count.
      {0, 20, 0x00010001, 0xFFFF000A, 1, 10, 1, 10},
  };
  for (const Case& c : cases) {
    PRINTDLGA seen{};
    fakes_.print = [&](PRINTDLGA& p) { return seen = p, FALSE; };
    PrintArguments args;
    args.first = c.first, args.last = c.last;
    args.Call(owner_, c.minimum, c.maximum);
    EXPECT_EQ(seen.nFromPage, c.givenFirst) << c.first << '-' << c.last;
    EXPECT_EQ(seen.nToPage, c.givenLast) << c.first << '-' << c.last;
    EXPECT_EQ(seen.nMinPage, c.givenMinimum);
    EXPECT_EQ(seen.nMaxPage, c.givenMaximum);
  }
}

TEST_F(ExportsTest, PrintDialogAnswers) {
  // Confirmed: what the dialog returns comes back through the pointers. Cancelled: nothing.
  for (BOOL confirmed : {TRUE, FALSE}) {
    // The answer sets a null device context and 3 copies; when confirmed, these come back through
    // the pointers together with the range 1–10 that was given to the dialog.
    fakes_.print = [&](PRINTDLGA& p) {
      p.hDC = nullptr;
      p.nCopies = 3;
      p.Flags |= PD_COLLATE;
      return confirmed;
    };
    PrintArguments args;
    EXPECT_EQ(args.Call(owner_), confirmed ? 1 : 0);
    EXPECT_EQ(args.deviceContext, confirmed ? 0 : 12345);
    EXPECT_EQ(args.copies, confirmed ? 3 : 2);
    EXPECT_EQ(args.first, confirmed ? 1 : 0);
    EXPECT_EQ(args.last, confirmed ? 10 : 20);
  }
}

TEST_F(ExportsTest, PrintDialogWithoutAPointerShowsNothing) {
  fakes_.print = [](PRINTDLGA&) { return TRUE; };
  std::int32_t dc = 0;
  WORD copies = 1, first = 1, last = 1;
  // Each call leaves a different one of the four pointers null; any null one stops the export
  // before a dialog is shown.
  EXPECT_EQ(GETPRINTDIALOG(owner_, nullptr, &copies, &first, &last, 1, 1), 0);
  EXPECT_EQ(GETPRINTDIALOG(owner_, &dc, nullptr, &first, &last, 1, 1), 0);
  EXPECT_EQ(GETPRINTDIALOG(owner_, &dc, &copies, nullptr, &last, 1, 1), 0);
  EXPECT_EQ(GETPRINTDIALOG(owner_, &dc, &copies, &first, nullptr, 1, 1), 0);
  EXPECT_EQ(fakes_.calls, 0);
}

// The printer confirmed in one dialog is where the next one starts; a cancelled or failed
// dialog leaves it as it was.
TEST_F(ExportsTest, PrinterSetupKeptBetweenDialogs) {
  SavedPrinterSetup() = {};
  // Four distinct movable blocks, used only as handle values for the dialog to hand back; all four
  // are freed at the end.
  HGLOBAL mode1 = GlobalAlloc(GMEM_MOVEABLE, 16), names1 = GlobalAlloc(GMEM_MOVEABLE, 16);
  HGLOBAL mode2 = GlobalAlloc(GMEM_MOVEABLE, 16), names2 = GlobalAlloc(GMEM_MOVEABLE, 16);
  struct Step {
    BOOL confirmed;
    HGLOBAL returnedMode, returnedNames;
    HGLOBAL givenMode, givenNames;
  };
  const Step steps[] = {
      {TRUE, mode1, names1, nullptr, nullptr},  // the first dialog starts on the default printer
      {FALSE, mode2, names2, mode1, names1},    // cancelled
      {TRUE, mode1, names1, mode1, names1},     // the second confirmed dialog opens on the first's
  };
  for (const Step& s : steps) {
    // A sentinel that no step expects, so a dialog that was never called fails the checks.
    HGLOBAL givenMode = reinterpret_cast<HGLOBAL>(1), givenNames = givenMode;
    fakes_.print = [&](PRINTDLGA& p) {
      givenMode = p.hDevMode, givenNames = p.hDevNames;
      // Every step hands back its own handles, but only a confirmed step's are kept: step two
      // returns mode2 and names2, yet step three still starts on mode1 and names1.
      p.hDevMode = s.returnedMode, p.hDevNames = s.returnedNames;
      return s.confirmed;
    };
    PrintArguments args;
    args.Call(owner_);
    EXPECT_EQ(givenMode, s.givenMode);
    EXPECT_EQ(givenNames, s.givenNames);
  }
  EXPECT_EQ(SavedPrinterSetup().devMode, mode1);
  EXPECT_EQ(SavedPrinterSetup().devNames, names1);
  // Cleared before the handles are freed, so no later test finds freed handles in the saved setup.
  SavedPrinterSetup() = {};
  for (HGLOBAL h : {mode1, names1, mode2, names2}) GlobalFree(h);
}

// --- Colour ---------------------------------------------------------------------------

TEST_F(ExportsTest, ColourDialogStructure) {
  CHOOSECOLORA seen{};
  std::vector<COLORREF> custom;
  // Reads the 16 custom colours the export supplied, then overwrites them with non-zero values, so
  // the second call shows whether those writes were kept.
  fakes_.colour = [&](CHOOSECOLORA& c) {
    seen = c;
    custom.assign(c.lpCustColors, c.lpCustColors + 16);
    // Custom colours are made anew for every call: what this dialog leaves is not kept.
    for (int i = 0; i < 16; ++i) c.lpCustColors[i] = 0x00FFFFFF;
    return FALSE;
  };
  // Two calls in a row: the second still sees 16 zero custom colours and a zero result colour.
  for (int call = 0; call < 2; ++call) {
    BSTR colour = nullptr;
    EXPECT_EQ(GETCOLORDIALOG(owner_, &colour), -1);
    EXPECT_EQ(seen.lStructSize, sizeof(CHOOSECOLORA));
    EXPECT_EQ(seen.hwndOwner, owner_);
    EXPECT_EQ(seen.hInstance, nullptr);
    EXPECT_EQ(seen.rgbResult, 0u);
    EXPECT_EQ(custom, std::vector<COLORREF>(16, 0));
    EXPECT_EQ(seen.Flags, static_cast<DWORD>(CC_FULLOPEN));
    EXPECT_EQ(seen.lCustData, 0);
    EXPECT_EQ(seen.lpfnHook, nullptr);
    EXPECT_EQ(seen.lpTemplateName, nullptr);
  }
}

TEST_F(ExportsTest, ColourDialogAnswers) {
  struct Case {
    BOOL confirmed;
    COLORREF chosen;
    std::int32_t result;
    std::string text;
  };
  const Case cases[] = {
      {TRUE, 0x00FF0000, 1, "FF0000"},  // pure blue
      {TRUE, 0x000000FF, 1, "0000FF"},  // pure red
      {TRUE, 0x00123456, 1, "123456"},
      {FALSE, 0x00FF0000, -1, "before"},  // cancelled: the variable is left alone
  };
  for (const Case& c : cases) {
    // Sets the chosen colour whether the dialog is confirmed or not; only a confirmed answer
    // reaches the variable.
    fakes_.colour = [&](CHOOSECOLORA& cc) { return cc.rgbResult = c.chosen, c.confirmed; };
    NameVariable colour("before");
    BSTR before = colour.Get();
    EXPECT_EQ(GETCOLORDIALOG(owner_, &colour), c.result);
    // The text is the COLORREF written as six hex digits in its stored order, so 0x00123456 gives
    // "123456" and 0x000000FF gives "0000FF".
    EXPECT_EQ(colour.Text(), c.text);
    // One byte per character: the string's byte length equals the text's length, six for a chosen
    // colour.
    EXPECT_EQ(SysStringByteLen(colour.Get()), c.text.size());
    if (!c.confirmed) {
      EXPECT_EQ(colour.Get(), before);
    }
  }
  fakes_.calls = 0;
  // A null variable gives -1 without a dialog being shown.
  EXPECT_EQ(GETCOLORDIALOG(owner_, nullptr), -1);
  EXPECT_EQ(fakes_.calls, 0);
}

// --- Font -----------------------------------------------------------------------------

FontChoice Record(const std::string& faceBytes) {
  FontChoice choice;
  // A filler byte in every field first, so a field the export fails to set, or writes when it
  // should not, shows up as a difference.
  std::memset(&choice, 0x5A, sizeof choice);
  std::memcpy(choice.faceName, faceBytes.data(), faceBytes.size());
  // The NUL is written only when there is room, which lets a face name fill the whole field with
  // no terminator.
  if (faceBytes.size() < sizeof choice.faceName) choice.faceName[faceBytes.size()] = '\0';
  return choice;
}

TEST_F(ExportsTest, FontDialogStructure) {
  struct Case {
    std::string faceBytes, logicalFace;
  };
  const Case cases[] = {
      {"Tahoma", "Tahoma"},
      {"", ""},
      // 32 bytes without a NUL: the logical font gets the first 31.
      {std::string(32, 'F'), std::string(31, 'F')},
  };
  for (const Case& c : cases) {
    CHOOSEFONTA seen{};
    LOGFONTA font{};
    // Copies both the structure and the LOGFONTA it points to, because the export's logical font
    // lives only for the duration of the call.
    fakes_.font = [&](CHOOSEFONTA& cf) { return seen = cf, font = *cf.lpLogFont, FALSE; };
    FontChoice choice = Record(c.faceBytes);
    EXPECT_EQ(GETFONTDIALOG(owner_, &choice), -1);
    EXPECT_EQ(seen.lStructSize, sizeof(CHOOSEFONTA));
    EXPECT_EQ(seen.hwndOwner, owner_);
    EXPECT_EQ(seen.hDC, nullptr);
    EXPECT_EQ(seen.iPointSize, 100);
    EXPECT_EQ(seen.Flags, 0x12143u);
    EXPECT_EQ(seen.rgbColors, 0u);
    EXPECT_EQ(seen.lCustData, 0);
    EXPECT_EQ(seen.lpfnHook, nullptr);
    EXPECT_EQ(seen.lpTemplateName, nullptr);
    EXPECT_EQ(seen.hInstance, nullptr);
    EXPECT_EQ(seen.lpszStyle, nullptr);
    EXPECT_EQ(seen.nFontType, 0x400);
    EXPECT_EQ(seen.nSizeMin, 10);
    EXPECT_EQ(seen.nSizeMax, 72);
    EXPECT_EQ(font.lfHeight, 0);
    EXPECT_EQ(font.lfWidth, 0);
    EXPECT_EQ(font.lfEscapement, 0);
    EXPECT_EQ(font.lfOrientation, 0);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(font.lfUnderline, 0);
    EXPECT_EQ(font.lfStrikeOut, 0);
    EXPECT_EQ(font.lfCharSet, 1);
    EXPECT_EQ(font.lfOutPrecision, 0);
    EXPECT_EQ(font.lfClipPrecision, 0);
    EXPECT_EQ(font.lfQuality, 0);
    EXPECT_EQ(font.lfPitchAndFamily, 0x10);
    EXPECT_EQ(std::string(font.lfFaceName), c.logicalFace);
  }
}

TEST_F(ExportsTest, FontDialogAnswers) {
  struct Case {
    int pointSize, weight;
    std::int32_t size;
    std::uint8_t bold;
  };
  // Point sizes are in tenths: 120 gives 12 and 240 gives 24, while 105 gives 10 and 115 gives 12.
  // Weights 700 and 800 give the bold value 188; 400 and 600 give 0.
  const Case cases[] = {{120, 700, 12, 188}, {105, 400, 10, 0}, {115, 600, 12, 0}, {240, 800, 24, 188}};
  for (const Case& c : cases) {
    fakes_.font = [&](CHOOSEFONTA& cf) {
      std::strcpy(cf.lpLogFont->lfFaceName, "Courier New");
      cf.lpLogFont->lfWeight = c.weight;
      cf.lpLogFont->lfItalic = 1;
      cf.lpLogFont->lfStrikeOut = 0;
      cf.lpLogFont->lfUnderline = 1;
      cf.iPointSize = c.pointSize;
      cf.rgbColors = 0x000000FF;
      return TRUE;
    };
    FontChoice choice = Record("Tahoma");
    EXPECT_EQ(GETFONTDIALOG(owner_, &choice), 1);
    EXPECT_EQ(FaceNameOf(choice), "Courier New");
    EXPECT_EQ(choice.size, c.size) << c.pointSize;
    EXPECT_EQ(choice.bold, c.bold) << c.weight;
    EXPECT_EQ(choice.italic, 1);
    EXPECT_EQ(choice.strikeOut, 0);
    EXPECT_EQ(choice.underline, 1);
    EXPECT_EQ(choice.colour, 0x000000FFu);
  }
  // Cancelled or failed: the record is not touched.
  fakes_.font = [](CHOOSEFONTA& cf) { return cf.iPointSize = 240, FALSE; };
  FontChoice choice = Record("Tahoma"), before = choice;
  EXPECT_EQ(GETFONTDIALOG(owner_, &choice), -1);
  // Compares the whole record, filler bytes included, so a write to any field would fail the
  // check.
  EXPECT_EQ(std::memcmp(&choice, &before, sizeof choice), 0);
  fakes_.calls = 0;
  EXPECT_EQ(GETFONTDIALOG(owner_, nullptr), -1);
  EXPECT_EQ(fakes_.calls, 0);
}

// --- Folder ---------------------------------------------------------------------------

// An empty item list (the desktop), allocated as the system allocates one.
PIDLIST_ABSOLUTE NewItem() {
  // Two zero bytes: a list that ends at once. It is allocated with CoTaskMemAlloc so the export
  // can free it the way it frees an item the system returns.
  auto item = static_cast<PIDLIST_ABSOLUTE>(CoTaskMemAlloc(sizeof(USHORT)));
  std::memset(item, 0, sizeof(USHORT));
  return item;
}

// Runs the export, reads its packed bytes and frees the returned string, so each check gets a
// plain text.
std::string Folder(HWND owner, const char* title, const char* start) {
  BSTR path = BROWSEFORFOLDER(owner, title, start);
  std::string text = com::PackedBytes(path);
  SysFreeString(path);
  return text;
}

TEST_F(ExportsTest, FolderDialogStructure) {
  BROWSEINFOA seen{};
  std::string title, start;
  fakes_.folder = [&](BROWSEINFOA& b) -> PIDLIST_ABSOLUTE {
    seen = b;
    // The start folder reaches the dialog as a text pointer in lParam, which the callback later
    // hands on to the dialog.
    title = b.lpszTitle, start = reinterpret_cast<const char*>(b.lParam);
    return nullptr;
  };
  EXPECT_EQ(Folder(owner_, "Pick a folder", "C:\\data"), "");
  EXPECT_EQ(seen.hwndOwner, owner_);
  EXPECT_EQ(seen.pidlRoot, nullptr);
  EXPECT_EQ(seen.pszDisplayName, nullptr);
  EXPECT_EQ(title, "Pick a folder");
  EXPECT_EQ(seen.ulFlags, 0x53u);
  EXPECT_EQ(seen.lpfn, &BrowseFolderCallback);
  EXPECT_EQ(start, "C:\\data");
  EXPECT_EQ(seen.iImage, 0);
  // Null texts are empty texts.
  EXPECT_EQ(Folder(owner_, nullptr, nullptr), "");
  EXPECT_EQ(title, "");
  EXPECT_EQ(start, "");
}

TEST_F(ExportsTest, FolderDialogAnswers) {
  struct Case {
    bool chosen;
    BOOL hasPath;
    std::string result;
  };
  const Case cases[] = {
      {true, TRUE, "C:\\data\\records"},
      {false, TRUE, ""},  // cancelled
      {true, FALSE, ""},  // an item without a file-system path
  };
  for (const Case& c : cases) {
    std::string bufferBefore;
    fakes_.folder = [&](BROWSEINFOA&) { return c.chosen ? NewItem() : nullptr; };
    // Records what the path buffer held on entry; for a chosen item it must be empty, and a FALSE
    // answer must leave the result empty.
    fakes_.path = [&](PCIDLIST_ABSOLUTE, LPSTR path) {
      bufferBefore = path;
      if (c.hasPath) std::strcpy(path, "C:\\data\\records");
      return c.hasPath;
    };
    EXPECT_EQ(Folder(owner_, "t", "C:\\data"), c.result);
    if (c.chosen) {
      EXPECT_EQ(bufferBefore, "");
    }
  }
}

// The callback selects the start folder once the dialog is up, and answers 0 always.
LRESULT CALLBACK RecordingProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  // Appends wParam and the lParam text of each selection request to the string stored in the
  // window's user data; every other message goes to the default handler.
  if (message == BFFM_SETSELECTIONA) {
    auto* seen = reinterpret_cast<std::string*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    *seen += std::to_string(wParam) + ":" + reinterpret_cast<const char*>(lParam) + ";";
    return 0;
  }
  return DefWindowProcA(w, message, wParam, lParam);
}

TEST_F(ExportsTest, FolderCallbackSelectsTheStartFolder) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TwFolderCallbackTest";
  RegisterClassA(&wc);
  // A plain, never-shown window that receives the callback's selection message in place of the
  // dialog.
  HWND w = CreateWindowA("TwFolderCallbackTest", "", 0, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(w, nullptr);
  std::string seen;
  SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&seen));
  const char start[] = "C:\\data";
  LPARAM value = reinterpret_cast<LPARAM>(start);
  // A selection change sends nothing; only initialisation selects the start folder.
  EXPECT_EQ(BrowseFolderCallback(w, BFFM_SELCHANGED, 0, value), 0);
  EXPECT_EQ(seen, "");
  EXPECT_EQ(BrowseFolderCallback(w, BFFM_INITIALIZED, 0, value), 0);
  // wParam 1 tells the dialog that lParam is a path text and not an item list.
  EXPECT_EQ(seen, "1:C:\\data;");
  DestroyWindow(w);
}

// The new-style picker needs COM: a thread without it has it during the call only, a
// thread with it keeps it as it was.
TEST_F(ExportsTest, FolderDialogBringsComForTheCallOnly) {
  struct Case {
    const char* what;
    DWORD init;  // how the thread has COM before the call; ~0u for not at all
    HRESULT during, after;
  };
  const Case cases[] = {
      {"no COM", ~0u, S_OK, CO_E_NOTINITIALIZED},
      {"single-threaded apartment", COINIT_APARTMENTTHREADED, S_OK, S_OK},
      {"multithreaded apartment", COINIT_MULTITHREADED, S_OK, S_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    APTTYPE typeDuring{}, typeAfter{};
    HRESULT during = E_FAIL, after = E_FAIL;
    fakes_.folder = [&](BROWSEINFOA&) -> PIDLIST_ABSOLUTE {
      APTTYPEQUALIFIER q;
      during = CoGetApartmentType(&typeDuring, &q);
      return nullptr;
    };
    // A new thread for each case, so every case starts with its own COM state and the test
    // thread's is never touched.
    std::thread([&] {
      if (c.init != ~0u) CoInitializeEx(nullptr, c.init);
      Folder(nullptr, "", "");
      APTTYPEQUALIFIER q;
      // For the thread without COM this is CO_E_NOTINITIALIZED, showing that the export undid
      // exactly the initialisation it made itself.
      after = CoGetApartmentType(&typeAfter, &q);
      if (c.init != ~0u) {
        // One uninitialisation ends the caller's own COM: the call left the count as it was.
        CoUninitialize();
        EXPECT_EQ(CoGetApartmentType(&typeAfter, &q), CO_E_NOTINITIALIZED);
      }
    }).join();
    EXPECT_EQ(during, c.during);
    EXPECT_EQ(after, c.after);
    // During the call the apartment is the caller's when the caller had one: multithreaded stays
    // multithreaded, and otherwise it is a single-threaded apartment.
    if (c.init == COINIT_MULTITHREADED)
      EXPECT_EQ(typeDuring, APTTYPE_MTA);
    else
      EXPECT_TRUE(typeDuring == APTTYPE_STA || typeDuring == APTTYPE_MAINSTA);
  }
}

// --- Entry ----------------------------------------------------------------------------

TEST(LibMain, AnswersOneForTheFourReasons) {
  struct Case {
    DWORD reason;
    BOOL answer;
  };
  // Reasons 0 to 3 are the four that LIBMAIN lists; 4 and the largest DWORD fall to its default
  // and give 0.
  const Case cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 0}, {0xFFFFFFFF, 0}};
  for (const Case& c : cases) EXPECT_EQ(LIBMAIN(nullptr, c.reason, nullptr), c.answer) << c.reason;
}

}  // namespace
}  // namespace tw::dialogs
