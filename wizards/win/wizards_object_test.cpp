// The class Wizards as the host sees it: created by its ProgID, called through its dual
// interface and by name, its events heard through a connection point.
#include "wizard_test_host.h"

#include <oleauto.h>

#include "bstr.h"
#include "variant.h"

namespace tw::test {
namespace {

using WizardsClass = WizardTest;

TEST_F(WizardsClass, MembersDispatchIdsAndArgumentNames) {
  WizardHost host;
  com::ComPtr<ITypeInfo> info;
  ASSERT_EQ(host->GetTypeInfo(0, 0, info.Put()), S_OK);
  // Every name that the type library gives for each member's id: the member's own, then
  // its arguments'. A host calls none of these members with an argument it names: the
  // methods take none, and a get gives its value as the call's result. A put is found by
  // its id as its get is, and a type library leaves the value argument of a put unnamed
  // (the system's type library writer takes no name for it), so the put's argument names
  // `NewPath` and `ini_NewChange` are those of the interface's declaration only.
  struct Member {
    std::vector<std::wstring> names;
    MEMBERID id;
    INVOKEKIND kind;
  };
  const Member members[] = {
      {{L"DiacriticsWizard_Show"}, 0x60030003, INVOKE_FUNC},
      {{L"PluginWizard_Show"}, 0x60030004, INVOKE_FUNC},
      {{L"ADDIN_PATH"}, 0x68030002, INVOKE_PROPERTYGET},
      {{L"ADDIN_PATH"}, 0x68030002, INVOKE_PROPERTYPUT},
      {{L"PLUGIN_PATH"}, 0x68030001, INVOKE_PROPERTYGET},
      {{L"PLUGIN_PATH"}, 0x68030001, INVOKE_PROPERTYPUT},
      {{L"Pluginlist_changed"}, 0x68030000, INVOKE_PROPERTYGET},
      {{L"Pluginlist_changed"}, 0x68030000, INVOKE_PROPERTYPUT},
      {{L"Quit"}, 0x60030006, INVOKE_FUNC},
  };
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  // The dual interface's own functions follow IDispatch's seven.
  ASSERT_EQ(attr->cFuncs, 7 + std::size(members));
  info->ReleaseTypeAttr(attr);
  for (UINT i = 0; i < std::size(members); ++i) {
    FUNCDESC* desc = nullptr;
    ASSERT_EQ(info->GetFuncDesc(7 + i, &desc), S_OK);
    BSTR names[4] = {};
    UINT count = 0;
    EXPECT_EQ(info->GetNames(desc->memid, names, 4, &count), S_OK);
    std::vector<std::wstring> got;
    for (UINT n = 0; n < count; ++n) got.emplace_back(names[n] ? names[n] : L"(none)");
    EXPECT_EQ(got, members[i].names) << i;
    EXPECT_EQ(desc->memid, members[i].id) << i;
    EXPECT_EQ(desc->invkind, members[i].kind) << i;
    if (members[i].kind != INVOKE_PROPERTYGET) {
      EXPECT_EQ(desc->cParams, members[i].kind == INVOKE_FUNC ? 0 : 1) << i;
    }
    for (UINT n = 0; n < count; ++n) SysFreeString(names[n]);
    info->ReleaseFuncDesc(desc);
  }
}

TEST_F(WizardsClass, EventInterfaceHasBothEvents) {
  WizardHost host;
  com::ComPtr<ITypeLib> lib;
  UINT index = 0;
  com::ComPtr<ITypeInfo> info;
  ASSERT_EQ(host->GetTypeInfo(0, 0, info.Put()), S_OK);
  ASSERT_EQ(info->GetContainingTypeLib(lib.Put(), &index), S_OK);
  com::ComPtr<ITypeInfo> events;
  ASSERT_EQ(lib->GetTypeInfoOfGuid(DIID___Wizards, events.Put()), S_OK);
  for (auto [name, id] : {std::pair{L"WizardComplete", 1}, std::pair{L"RefreshMenu", 2}}) {
    LPOLESTR lookup[] = {const_cast<LPOLESTR>(name)};
    MEMBERID found = 0;
    EXPECT_EQ(events->GetIDsOfNames(lookup, 1, &found), S_OK);
    EXPECT_EQ(found, id);
  }
}

TEST_F(WizardsClass, NewObjectAndItsProperties) {
  WizardHost host;
  com::Bstr text;
  ASSERT_EQ(host->get_ADDIN_PATH(text.Put()), S_OK);
  EXPECT_EQ(text.Length(), 0u);
  ASSERT_EQ(host->get_PLUGIN_PATH(text.Put()), S_OK);
  EXPECT_EQ(text.Length(), 0u);
  EXPECT_FALSE(host.PluginlistChanged());

  // Stored as given, nothing tested; and by name, as a late-bound host sets them.
  host.SetAddinPath("C:\\any where\\addin\\");
  ASSERT_EQ(host->get_ADDIN_PATH(text.Put()), S_OK);
  EXPECT_STREQ(text.Get(), L"C:\\any where\\addin\\");
  LPOLESTR name[] = {const_cast<LPOLESTR>(L"PLUGIN_PATH")};
  DISPID id = 0;
  ASSERT_EQ(host->GetIDsOfNames(IID_NULL, name, 1, 0, &id), S_OK);
  com::Variant value;
  value->vt = VT_BSTR;
  value->bstrVal = SysAllocString(L"D:\\plugins");
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{value.Get(), &put, 1, 1};
  ASSERT_EQ(host->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr), S_OK);
  ASSERT_EQ(host->get_PLUGIN_PATH(text.Put()), S_OK);
  EXPECT_STREQ(text.Get(), L"D:\\plugins");
  ASSERT_EQ(host->put_Pluginlist_changed(VARIANT_TRUE), S_OK);
  EXPECT_TRUE(host.PluginlistChanged());
  EXPECT_TRUE(host.Events().empty());
}

TEST_F(WizardsClass, QuitRaisesRefreshMenuOnlyWhenTheListChanged) {
  for (bool changed : {true, false}) {
    WizardHost host;
    host->put_Pluginlist_changed(changed ? VARIANT_TRUE : VARIANT_FALSE);
    EXPECT_EQ(host->Quit(), S_OK);
    EXPECT_EQ(host.Events(), (changed ? std::vector<std::string>{"RefreshMenu", "WizardComplete"}
                                      : std::vector<std::string>{"WizardComplete"}));
  }
}

TEST_F(WizardsClass, RunningObjectTableUntilQuit) {
  CLSID clsid;
  ASSERT_EQ(CLSIDFromProgID(L"Wizard.Wizards", &clsid), S_OK);
  WizardHost host;
  com::ComPtr<IUnknown> active, mine;
  ASSERT_EQ(GetActiveObject(clsid, nullptr, active.Put()), S_OK);
  host->QueryInterface(IID_IUnknown, mine.PutVoid());
  com::ComPtr<_Wizards> asWizards;
  ASSERT_EQ(active->QueryInterface(IID__Wizards, asWizards.PutVoid()), S_OK);
  // The table hands out the object itself or a proxy of it: either answers as the object.
  host.SetAddinPath("C:\\seen");
  com::Bstr seen;
  ASSERT_EQ(asWizards->get_ADDIN_PATH(seen.Put()), S_OK);
  EXPECT_STREQ(seen.Get(), L"C:\\seen");
  asWizards.Reset();
  active.Reset();
  host->Quit();
  EXPECT_NE(GetActiveObject(clsid, nullptr, active.Put()), S_OK);
  // A second Quit raises the events again and fails at nothing.
  EXPECT_EQ(host->Quit(), S_OK);
  EXPECT_EQ(host.Events(), (std::vector<std::string>{"WizardComplete", "WizardComplete"}));
}

TEST_F(WizardsClass, ShowAfterQuitFailsWith429) {
  WizardHost host;
  host->Quit();
  for (HRESULT (__stdcall _Wizards::*show)() : {&_Wizards::DiacriticsWizard_Show, &_Wizards::PluginWizard_Show}) {
    EXPECT_EQ((host.Get()->*show)(), static_cast<HRESULT>(0x800A01AD));
    EXPECT_EQ(LastErrorDescription(), "ActiveX component can't create object");
  }
  EXPECT_EQ(WaitForWindow(nullptr, "Diacritics Wizard", 0), nullptr);
  EXPECT_EQ(WaitForWindow(nullptr, "Plugin Wizard", 0), nullptr);
  // By name the host sees the same number.
  LPOLESTR name[] = {const_cast<LPOLESTR>(L"DiacriticsWizard_Show")};
  DISPID id = 0;
  ASSERT_EQ(host->GetIDsOfNames(IID_NULL, name, 1, 0, &id), S_OK);
  DISPPARAMS none{};
  EXCEPINFO excep{};
  EXPECT_EQ(host->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, &excep, nullptr), DISP_E_EXCEPTION);
  EXPECT_EQ(excep.scode, static_cast<HRESULT>(0x800A01AD));
  SysFreeString(excep.bstrSource);
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrHelpFile);
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

// Refuses every dialog window this thread would make, as a system out of window memory
// would.
LRESULT CALLBACK RefuseDialogs(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND) {
    const char* cls = reinterpret_cast<CBT_CREATEWNDA*>(lparam)->lpcs->lpszClass;
    const bool atom = reinterpret_cast<ULONG_PTR>(cls) < 0x10000;
    if ((atom && reinterpret_cast<ULONG_PTR>(cls) == 32770) || (!atom && lstrcmpA(cls, "#32770") == 0)) return 1;
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// The thread's windows that a wizard makes for itself (the system may add its own, such as
// an input method's, to a thread's first window).
BOOL CALLBACK CountWindow(HWND window, LPARAM count) {
  char cls[16] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (lstrcmpiA(cls, "Static") == 0 || lstrcmpA(cls, "#32770") == 0) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

int ThreadWindows() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST_F(WizardsClass, ShowWhoseWindowCannotBeMadeFailsAndLeavesNoWindow) {
  WizardHost host;
  const int before = ThreadWindows();
  HHOOK hook = SetWindowsHookExA(WH_CBT, RefuseDialogs, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  for (HRESULT (__stdcall _Wizards::*show)() : {&_Wizards::DiacriticsWizard_Show, &_Wizards::PluginWizard_Show})
    for (int i = 0; i < 3; ++i) EXPECT_EQ((host.Get()->*show)(), static_cast<HRESULT>(0x800A0007));
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(ThreadWindows(), before);
  // The next show, with the system willing, makes its window.
  ASSERT_EQ(host->DiacriticsWizard_Show(), S_OK);
  EXPECT_NE(WaitForWindow(nullptr, "Diacritics Wizard", 5000), nullptr);
}

TEST_F(WizardsClass, ReleasedObjectLeavesTheTable) {
  CLSID clsid;
  ASSERT_EQ(CLSIDFromProgID(L"Wizard.Wizards", &clsid), S_OK);
  { WizardHost host; }
  com::ComPtr<IUnknown> active;
  EXPECT_NE(GetActiveObject(clsid, nullptr, active.Put()), S_OK);
}

}  // namespace
}  // namespace tw::test
