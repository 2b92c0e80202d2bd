/*
 * Implements the tests' host and the helpers that drive the wizard windows. WizardHost creates the
 * wizard object by ProgID and advises an EventSink on the object's event connection point. The
 * sink records each event's name, and the host unadvises it on destruction. The free functions
 * send simulated input and then wait until the window shows its effect, because input arrives late
 * under load. WizardTest gives each test its own COM apartment and closes any wizard windows a
 * test left behind. Message boxes are told apart from wizard windows with the same title by a text
 * control that only a box has.
 */
#include "wizard_test_host.h"

#include <oleauto.h>

#include "bstr.h"

namespace tw::test {

// Answers for IUnknown, IDispatch and the wizards' event interface with the same IDispatch
// pointer, so the connection point can hold it as its sink.
STDMETHODIMP EventSink::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, DIID___Wizards)) {
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP EventSink::GetTypeInfoCount(UINT* count) {
  // Zero type infos: the object calls the sink by DISPID through Invoke only.
  if (count) *count = 0;
  return S_OK;
}

STDMETHODIMP EventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  // DISPID 1 is recorded as WizardComplete and 2 as RefreshMenu; any other is kept as "event
  // <id>", so an unexpected event still appears. Arguments are ignored.
  events.push_back(id == 1 ? "WizardComplete" : id == 2 ? "RefreshMenu" : "event " + std::to_string(id));
  return S_OK;
}

WizardHost::WizardHost() {
  CLSID clsid;
  // Each step is checked without stopping the test, and the next step runs only when the previous
  // one produced its pointer.
  EXPECT_EQ(CLSIDFromProgID(L"Wizard.Wizards", &clsid), S_OK);
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID__Wizards, wizards_.PutVoid()), S_OK);
  if (!wizards_) return;
  com::ComPtr<IConnectionPointContainer> container;
  EXPECT_EQ(wizards_->QueryInterface(IID_IConnectionPointContainer, container.PutVoid()), S_OK);
  if (!container) return;
  EXPECT_EQ(container->FindConnectionPoint(DIID___Wizards, point_.Put()), S_OK);
  if (point_) {
    // Advise stores cookie_, which the destructor hands back to Unadvise.
    EXPECT_EQ(point_->Advise(&sink_, &cookie_), S_OK);
  }
}

WizardHost::~WizardHost() {
  // Unadvised in the destructor body, before the member sink_ is destroyed, so no event reaches a
  // dead sink.
  if (point_) point_->Unadvise(cookie_);
}

void WizardHost::SetAddinPath(const std::string& folder) {
  // On failure, ASSERT ends only this helper, not the calling test body.
  ASSERT_EQ(wizards_->put_ADDIN_PATH(com::Bstr::FromAnsi(folder).Get()), S_OK);
}

void WizardHost::SetPluginPath(const std::string& folder) {
  ASSERT_EQ(wizards_->put_PLUGIN_PATH(com::Bstr::FromAnsi(folder).Get()), S_OK);
}

bool WizardHost::PluginlistChanged() const {
  VARIANT_BOOL changed = VARIANT_FALSE;
  EXPECT_EQ(wizards_->get_Pluginlist_changed(&changed), S_OK);
  // Only VARIANT_TRUE counts as true; any other value reads as false.
  return changed == VARIANT_TRUE;
}

// A thread that is already initialized gets S_FALSE, which fails the test.
void WizardTest::SetUp() { ASSERT_EQ(CoInitialize(nullptr), S_OK); }

void WizardTest::TearDown() {
  // A test that failed half-way leaves no window for the next one.
  for (const char* caption : {"Diacritics Wizard", "Plugin Wizard"})
    if (HWND w = WaitForWindow(nullptr, caption, 0)) PostMessageA(w, WM_CLOSE, 0, 0);
  // Allows up to 3000 ms for both windows to go before the apartment is closed.
  PumpUntil(
      [] { return !WaitForWindow(nullptr, "Diacritics Wizard", 0) && !WaitForWindow(nullptr, "Plugin Wizard", 0); },
      3000);
  CoUninitialize();
}

std::string LastErrorDescription() {
  com::ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.Put()) != S_OK || !info) return {};
  com::Bstr description;
  info->GetDescription(description.Put());
  std::string text;
  // Each UTF-16 unit is cut to a char, which keeps ASCII text intact; without error info the
  // result is empty.
  for (UINT i = 0; i < description.Length(); ++i) text += static_cast<char>(description.Get()[i]);
  return text;
}

HWND WaitForWizard(const char* caption, DWORD ms) {
  HWND w = WaitForWindow(nullptr, caption, ms);
  if (w) Activate(w);
  return w;
}

void DriveWizard(const char* caption, const std::function<void(HWND)>& script) {
  // The script runs on another thread while this one pumps the window's messages; the ASSERT ends
  // only the lambda.
  DriveModeless([&] {
    HWND w = WaitForWizard(caption);
    ASSERT_NE(w, nullptr) << caption;
    script(w);
  });
}

void ClickControl(HWND wizard, int id) {
  HWND control = FindChild(wizard, id);
  ASSERT_NE(control, nullptr) << id;
  // The click before this one may still be on its way through the display under load:
  // the panel that holds this control shows once it has arrived.
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(control) != FALSE; }, 5000)) << id;
  Click(control);
  Settle(wizard);
}

namespace {

// One key at a time, each waited for: under load the keys arrive well after they were
// sent, and a long burst of them may not arrive whole.
void TypeKeys(HWND box, std::size_t already, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    TypeText(std::wstring(1, static_cast<wchar_t>(static_cast<unsigned char>(text[i]))));
    // Each byte is widened without sign so values above 127 keep their value; then the wait is for
    // already + i + 1 characters, e.g. typing "ab" into an empty box waits for 1, then 2.
    WaitUntil([&] { return WindowText(box).size() > already + i; });
  }
}

}  // namespace

void TypeInto(HWND wizard, int id, const std::string& text) {
  HWND box = FindChild(wizard, id);
  ASSERT_NE(box, nullptr) << id;
  Click(box);
  // Everything is selected and deleted, then the wait is for an empty box, so counting starts from
  // 0.
  SendMessageA(box, EM_SETSEL, 0, -1);
  PressKey(VK_DELETE);
  WaitUntil([&] { return WindowText(box).empty(); });
  TypeKeys(box, 0, text);
  Settle(wizard);
}

void TypeIntoFocus(HWND window, const std::string& text) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // Waits until the window's thread reports a focused control; that control's current text length
  // is TypeKeys' starting count.
  WaitUntil([&] { return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus; });
  ASSERT_NE(info.hwndFocus, nullptr);
  TypeKeys(info.hwndFocus, WindowText(info.hwndFocus).size(), text);
}

bool Enabled(HWND wizard, int id) { return IsWindowEnabled(FindChild(wizard, id)) != FALSE; }

std::vector<std::string> ListItems(HWND wizard, int list) {
  HWND box = FindChild(wizard, list);
  std::vector<std::string> items;
  LRESULT n = SendMessageA(box, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    // One extra char for the terminator; the count that LB_GETTEXT returns sizes the item, and a
    // negative (error) result gives an empty item.
    std::string text(static_cast<std::size_t>(SendMessageA(box, LB_GETTEXTLEN, i, 0)) + 1, '\0');
    LRESULT got = SendMessageA(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got < 0 ? 0 : got));
    items.push_back(text);
  }
  return items;
}

void SelectItem(HWND wizard, int list, int index) {
  HWND box = FindChild(wizard, list);
  RECT item{};
  SendMessageA(box, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  // Clicks 5 pixels in from the item's left edge at its vertical middle, so the list reacts as it
  // would to a user rather than to a selection message.
  ClickAt(box, item.left + 5, (item.top + item.bottom) / 2);
  Settle(wizard);
}

namespace {

struct BoxSearch {
  const char* title;
  HWND found;
};

BOOL CALLBACK IsTheBox(HWND w, LPARAM p) {
  auto* s = reinterpret_cast<BoxSearch*>(p);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  char cls[16], caption[256];
  GetClassNameA(w, cls, sizeof cls);
  GetWindowTextA(w, caption, sizeof caption);
  // Skips windows of other processes, hidden windows, classes other than "#32770", other captions
  // and windows without control 0xFFFF; returning FALSE stops the enumeration at the first match.
  if (pid != GetCurrentProcessId() || !IsWindowVisible(w) || lstrcmpA(cls, "#32770") != 0 ||
      lstrcmpA(caption, s->title) != 0 || !GetDlgItem(w, 0xFFFF))
    return TRUE;
  s->found = w;
  return FALSE;
}

// A message box, not the wizard window of the same title: only a box has the message text.
HWND WaitForBox(const char* title, std::string* text) {
  // Polls every 20 ms for up to 10 seconds; the unsigned tick difference stays correct across
  // GetTickCount's wrap-around.
  for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(20)) {
    BoxSearch s{title, nullptr};
    EnumWindows(IsTheBox, reinterpret_cast<LPARAM>(&s));
    if (s.found) {
      *text = WindowText(GetDlgItem(s.found, 0xFFFF));
      return s.found;
    }
  }
  return nullptr;
}

}  // namespace

std::string AnswerBox(const char* title, const std::string& expected) {
  std::string text;
  HWND box = WaitForBox(title, &text);
  EXPECT_NE(box, nullptr) << "no message box titled " << title;
  if (!box) return {};
  // An empty expected skips the text check.
  if (!expected.empty()) {
    EXPECT_NE(text.find(expected), std::string::npos) << text;
  }
  HWND owner = GetWindow(box, GW_OWNER);
  AnswerMessageBox(box, IDOK);
  // Answered, the box is hidden and its owner usable again once the system has taken the
  // box off the screen (without a window manager, Wine waits up to two seconds for that).
  for (int i = 0; i < 250 && IsWindow(box) && (IsWindowVisible(box) || (owner && !IsWindowEnabled(owner))); ++i)
    Sleep(20);
  // Runs after the owner is enabled again or the 250 × 20 ms wait has run out.
  if (owner) Settle(owner);
  return text;
}

int CurrentPanel(HWND wizard) {
  // The panels are controls Frame1 to Frame1 + 3; the first visible one gives 1 to 4, and 0 means
  // none is visible.
  for (int i = 0; i < 4; ++i) {
    HWND panel = FindChild(wizard, Frame1 + i);
    if (panel && IsWindowVisible(panel)) return i + 1;
  }
  return 0;
}

void Screenshot(HWND wizard, const std::string& name) {
  // The window is settled first so that it is fully drawn when captured.
  Settle(wizard, 150);
  EXPECT_TRUE(SaveWindowPng(wizard, ScreenshotFolder() + name + ".png")) << name;
}

}  // namespace tw::test
