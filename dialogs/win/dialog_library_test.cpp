// twDialog.dll as a host uses it: loaded by name, its exports bound by name and by ordinal,
// PASSEVENTS on the test's own queue, and the six system dialogs shown for real, owned by a
// host window, driven from a second thread as a person would drive them, and photographed.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <oleauto.h>
#include <shlobj.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "font_choice.h"
#include "test_support.h"
#include "ui_driver.h"

namespace tw::dialogs {
namespace {

using test::Activate;
using test::Click;
using test::ClickAt;
using test::DialogScript;
using test::FindChild;
using test::FindChildByText;
using test::ReplaceText;
using test::SaveWindowPng;
using test::ScreenshotFolder;
using test::WaitUntil;
using test::WindowText;

using FileFn = std::int32_t(__stdcall*)(HWND, const char*, const char*, const char*, BSTR*);
using PrintFn = std::int32_t(__stdcall*)(HWND, std::int32_t*, WORD*, WORD*, WORD*, DWORD, DWORD);
using ColourFn = std::int32_t(__stdcall*)(HWND, BSTR*);
using FontFn = std::int32_t(__stdcall*)(HWND, FontChoice*);
using FolderFn = BSTR(__stdcall*)(HWND, const char*, const char*);
using PassEventsFn = void(__stdcall*)();

// The library and its exports, bound once by name as a host binds them.
struct Library {
  HMODULE module = LoadLibraryA("twDialog.dll");
  FileFn open = nullptr, save = nullptr;
  PrintFn print = nullptr;
  ColourFn colour = nullptr;
  FontFn font = nullptr;
  FolderFn folder = nullptr;
  PassEventsFn passEvents = nullptr;
  Library() {
    test::BindExport(module, open, "GETOPENDIALOG");
    test::BindExport(module, save, "GETSAVEDIALOG");
    test::BindExport(module, print, "GETPRINTDIALOG");
    test::BindExport(module, colour, "GETCOLORDIALOG");
    test::BindExport(module, font, "GETFONTDIALOG");
    test::BindExport(module, folder, "BROWSEFORFOLDER");
    test::BindExport(module, passEvents, "PASSEVENTS");
  }
};

const Library& Dll() {
  static Library library;
  return library;
}

// A COM string variable as a host holds it: ANSI text packed one byte per byte.
class NameVariable {
 public:
  explicit NameVariable(const std::string& text)
      : s_(SysAllocStringByteLen(text.data(), static_cast<UINT>(text.size()))) {}
  ~NameVariable() { SysFreeString(s_); }
  BSTR* operator&() { return &s_; }
  std::string Text() const {
    return s_ ? std::string(reinterpret_cast<const char*>(s_), SysStringByteLen(s_)) : std::string();
  }

 private:
  BSTR s_;
};

TEST(DialogLibrary, ExportsByNameAndOrdinal) {
  ASSERT_NE(Dll().module, nullptr);
  const char* names[] = {"BROWSEFORFOLDER", "GETCOLORDIALOG", "GETFONTDIALOG", "GETOPENDIALOG",
                         "GETPRINTDIALOG",  "GETSAVEDIALOG",  "LIBMAIN",       "PASSEVENTS"};
  for (int ordinal = 1; ordinal <= 8; ++ordinal) {
    FARPROC byName = GetProcAddress(Dll().module, names[ordinal - 1]);
    EXPECT_NE(byName, nullptr) << names[ordinal - 1];
    EXPECT_EQ(GetProcAddress(Dll().module, MAKEINTRESOURCEA(ordinal)), byName) << ordinal;
  }
  EXPECT_EQ(GetProcAddress(Dll().module, MAKEINTRESOURCEA(9)), nullptr);
}

// --- PASSEVENTS -----------------------------------------------------------------------

std::vector<UINT>* received = nullptr;

LRESULT CALLBACK RecordingProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (received && (message >= WM_APP || message == WM_KEYDOWN || message == WM_CHAR))
    received->push_back(message == WM_CHAR ? static_cast<UINT>(wParam) : message);
  return DefWindowProcA(w, message, wParam, lParam);
}

class PassEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TwPassEventsTest";
    RegisterClassA(&wc);
    window_ =
        CreateWindowA("TwPassEventsTest", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window_, nullptr);
    Drain();
    received = &received_;
  }
  void TearDown() override {
    received = nullptr;
    DestroyWindow(window_);
    Drain();
  }
  // Whatever the window's creation left in the queue.
  static void Drain() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  HWND window_ = nullptr;
  std::vector<UINT> received_;
};

TEST_F(PassEvents, EmptyQueueReturnsAtOnce) {
  Dll().passEvents();
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_TRUE(received_.empty());
}

TEST_F(PassEvents, DispatchesOneMessagePerCall) {
  PostMessageA(window_, WM_APP + 1, 0, 0);
  PostThreadMessageA(GetCurrentThreadId(), WM_APP + 9, 0, 0);  // no window: removed all the same
  PostMessageA(window_, WM_APP + 2, 0, 0);
  Dll().passEvents();
  EXPECT_EQ(received_, std::vector<UINT>{WM_APP + 1});
  Dll().passEvents();
  Dll().passEvents();
  EXPECT_EQ(received_, (std::vector<UINT>{WM_APP + 1, WM_APP + 2}));
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(PassEvents, TranslatesKeys) {
  UINT scan = MapVirtualKeyA('A', MAPVK_VK_TO_VSC);
  PostMessageA(window_, WM_KEYDOWN, 'A', static_cast<LPARAM>(1 | (scan << 16)));
  Dll().passEvents();  // the key, and the character it makes is posted
  Dll().passEvents();  // the character
  EXPECT_EQ(received_, (std::vector<UINT>{WM_KEYDOWN, 'a'}));
}

// The quit message is not swallowed: however often a long loop lets messages through, the
// caller's own loop still sees it, with its exit code, and the program ends.
TEST_F(PassEvents, QuitMessageStaysForTheCallersLoop) {
  PostMessageA(window_, WM_APP + 1, 0, 0);
  PostQuitMessage(7);
  for (int i = 0; i < 3; ++i) Dll().passEvents();
  EXPECT_EQ(received_, std::vector<UINT>{WM_APP + 1});
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

// --- The system dialogs ---------------------------------------------------------------

// A host's main window owns every dialog, and a catalogue folder with a few record files
// gives the file dialogs something to show. The folder lies among the public documents:
// nothing else makes or removes folders beside it while the dialogs run.
class SystemDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Dll().module, nullptr);
    GetCurrentDirectoryA(MAX_PATH, startFolder_);
    char documents[MAX_PATH] = {};
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_COMMON_DOCUMENTS, nullptr, SHGFP_TYPE_CURRENT, documents), S_OK);
    folder_ = std::string(documents) + "\\Catalogue";
    CreateDirectoryA(folder_.c_str(), nullptr);
    for (const char* name : {"authorities.mrc", "records.mrc", "records.txt", "serials.mrc"})
      test::WriteFile(folder_ + "\\" + name, "00026     2200025   4500\036\035");
    ReadFolders(folder_);
    owner_ = CreateWindowA("STATIC", "Tarnwick", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 80, 900, 700, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(owner_, nullptr);
    Activate(owner_);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    // The open and save dialogs make the chosen file's folder the current one; a folder
    // that is current cannot be removed.
    SetCurrentDirectoryA(startFolder_);
    test::RemoveTree(folder_);
  }

  // Wine's folder picker walks down to its start folder comparing what it read of each
  // folder on the way twice; a folder changed since it was last read (a new entry) reads
  // differently the second time, and the walk stops above it. Reading every folder of the
  // path once beforehand settles them.
  static void ReadFolders(std::string path) {
    for (std::size_t cut = path.size(); cut != std::string::npos && cut >= 2; cut = path.rfind('\\', cut - 1)) {
      WIN32_FIND_DATAA data;
      HANDLE find = FindFirstFileA((path.substr(0, cut) + "\\*").c_str(), &data);
      if (find == INVALID_HANDLE_VALUE) continue;
      while (FindNextFileA(find, &data)) {
      }
      FindClose(find);
    }
  }

  static void Photograph(HWND dialog, const char* name) {
    Activate(dialog);
    EXPECT_TRUE(SaveWindowPng(dialog, ScreenshotFolder() + name)) << name;
  }
  // The edit box inside the file dialogs' name combo box.
  static HWND FileNameEdit(HWND dialog) {
    HWND combo = FindChild(dialog, 0x47C);
    return combo ? FindChildByText(combo, "Edit", nullptr) : nullptr;
  }

  char startFolder_[MAX_PATH] = {};
  std::string folder_;
  HWND owner_ = nullptr;
};

const char kFilter[] = "MARC Records (*.mrc)|*.mrc|Text (*.txt)|*.txt|All Files|*.*|";

// A name typed into the file dialogs: the open dialog gives exactly the chosen path, the
// save dialog adds the default extension.
TEST_F(SystemDialogs, FileDialogsConfirmed) {
  struct Case {
    const char* title;
    FileFn Library::*call;
    const wchar_t* typed;
    const char* picture;
    const char* chosen;
  };
  const Case cases[] = {
      {"Open File", &Library::open, L"records.mrc", "open_dialog.png", "\\records.mrc"},
      {"Save File", &Library::save, L"new records", "save_dialog.png", "\\new records.mrc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    DialogScript script(c.title, [&](HWND dialog) {
      ReplaceText(FileNameEdit(dialog), c.typed);
      Photograph(dialog, c.picture);
      Click(FindChild(dialog, IDOK));
    });
    NameVariable name("");
    EXPECT_NE((Dll().*c.call)(owner_, folder_.c_str(), kFilter, "mrc", &name), 0);
    EXPECT_EQ(name.Text(), folder_ + c.chosen);
  }
}

TEST_F(SystemDialogs, OpenCancelledGivesTheEmptyText) {
  DialogScript script("Open File", [&](HWND dialog) { Click(FindChild(dialog, IDCANCEL)); });
  NameVariable name("");
  EXPECT_EQ(Dll().open(owner_, folder_.c_str(), kFilter, "mrc", &name), 0);
  EXPECT_EQ(name.Text(), "");
}

TEST_F(SystemDialogs, PrintConfirmed) {
  DialogScript script("Print", [&](HWND dialog) {
    // The Help button is always there; the copies start at the caller's number.
    EXPECT_TRUE(IsWindowVisible(FindChild(dialog, 0x40E)));
    HWND copies = FindChild(dialog, 0x482);
    ReplaceText(copies, L"3");
    Photograph(dialog, "print_dialog.png");
    Click(FindChild(dialog, IDOK));
  });
  std::int32_t deviceContext = 12345;
  WORD copies = 2, first = 0, last = 20;
  EXPECT_EQ(Dll().print(owner_, &deviceContext, &copies, &first, &last, 1, 10), 1);
  EXPECT_EQ(deviceContext, 0);
  EXPECT_EQ(copies, 3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 10);
}

TEST_F(SystemDialogs, ColourConfirmedOnPureBlue) {
  DialogScript script("Color", [&](HWND dialog) {
    ReplaceText(FindChild(dialog, 0x2C2), L"0");
    ReplaceText(FindChild(dialog, 0x2C3), L"0");
    ReplaceText(FindChild(dialog, 0x2C4), L"255");
    Photograph(dialog, "colour_dialog.png");
    Click(FindChild(dialog, IDOK));
  });
  NameVariable colour("");
  EXPECT_EQ(Dll().colour(owner_, &colour), 1);
  EXPECT_EQ(colour.Text(), "FF0000");
}

TEST_F(SystemDialogs, FontConfirmedBoldTwelvePoints) {
  DialogScript script("Font", [&](HWND dialog) {
    // A click on "Bold" in the style list, and the size typed.
    HWND styles = FindChildByText(FindChild(dialog, 0x471), "ComboLBox", nullptr);
    LRESULT bold = SendMessageA(styles, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Bold"));
    RECT item{};
    SendMessageA(styles, LB_GETITEMRECT, static_cast<WPARAM>(bold), reinterpret_cast<LPARAM>(&item));
    ClickAt(styles, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    EXPECT_TRUE(WaitUntil([&] { return SendMessageA(styles, LB_GETCURSEL, 0, 0) == bold; }));
    ReplaceText(FindChildByText(FindChild(dialog, 0x472), "Edit", nullptr), L"12");
    Photograph(dialog, "font_dialog.png");
    Click(FindChild(dialog, IDOK));
  });
  FontChoice choice{};
  std::strcpy(choice.faceName, "Tahoma");
  EXPECT_EQ(Dll().font(owner_, &choice), 1);
  EXPECT_EQ(std::string(choice.faceName), "Tahoma");
  EXPECT_EQ(choice.size, 12);
  EXPECT_EQ(choice.bold, kBold);
  EXPECT_EQ(choice.italic, 0);
}

TEST_F(SystemDialogs, FolderOpensOnTheStartFolder) {
  DialogScript script("Browse for Folder", [&](HWND dialog) {
    // The start folder is selected: its name is in the edit box and highlighted in the tree.
    // The picker walks down to it step by step once it is up.
    HWND edit = FindChildByText(dialog, "Edit", nullptr);
    EXPECT_TRUE(WaitUntil([&] { return WindowText(edit) == "Catalogue"; })) << WindowText(edit);
    HWND tree = FindChildByText(dialog, "SysTreeView32", nullptr);
    char text[MAX_PATH] = {};
    TVITEMA item{};
    item.mask = TVIF_TEXT;
    item.hItem = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, "Catalogue");
    Photograph(dialog, "folder_dialog.png");
    Click(FindChild(dialog, IDOK));
  });
  BSTR path = Dll().folder(owner_, "Choose the folder of the records", folder_.c_str());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(path), SysStringByteLen(path)), folder_);
  SysFreeString(path);
}

TEST_F(SystemDialogs, FolderCancelledGivesTheEmptyText) {
  DialogScript script("Browse for Folder", [&](HWND dialog) { Click(FindChild(dialog, IDCANCEL)); });
  BSTR path = Dll().folder(owner_, "Choose the folder of the records", folder_.c_str());
  EXPECT_EQ(SysStringByteLen(path), 0u);
  SysFreeString(path);
}

}  // namespace
}  // namespace tw::dialogs
