// twXPControls.dll as a control server: its exports and registration as Wine's regsvr32
// made it, its toolbox picture, its type library, and the interfaces a container asks for.
#include <gtest/gtest.h>
#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <string>
#include <vector>

#include "com_ptr.h"
#include "reg_key.h"
#include "registration.h"
#include "test_support.h"
#include "twXPControls_h.h"

namespace tw::controls {
namespace {

using com::ComPtr;

// Each test loads the DLL itself and binds version 1.0 of its registered type library, so the
// server must be registered before the tests run. TearDown undoes SetUp in reverse: the type
// library first, then the module, then COM.
class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The form of the other tests keeps OLE initialised on this thread already.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // The module handle serves GetProcAddress, the resource lookups and GetModuleFileNameA, whose
    // path the registry entries are compared against.
    library_ = LoadLibraryW(L"twXPControls.dll");
    ASSERT_NE(library_, nullptr);
    ASSERT_EQ(LoadRegTypeLib(LIBID_twXPControls, 1, 0, LOCALE_NEUTRAL, lib_.Put()), S_OK);
  }
  void TearDown() override {
    // The type library reference is dropped while COM is still initialised and the module still
    // loaded.
    lib_.Reset();
    FreeLibrary(library_);
    CoUninitialize();
  }
  // Reads a string under HKEY_CLASSES_ROOT, where an empty name reads the key's default value. A
  // missing key or value yields the text "(missing)", so an expected empty string still tells an
  // empty entry apart from an absent one.
  static std::string Value(const std::string& key, const std::string& name = {}) {
    com::RegKey k;
    std::string value;
    if (k.Open(HKEY_CLASSES_ROOT, key) != ERROR_SUCCESS || !k.GetString(name, value)) return "(missing)";
    return value;
  }
  // A lookup failure is recorded without ending the test, and the returned pointer is then empty.
  ComPtr<ITypeInfo> Info(REFGUID guid) {
    ComPtr<ITypeInfo> info;
    EXPECT_EQ(lib_->GetTypeInfoOfGuid(guid, info.Put()), S_OK);
    return info;
  }
  // Asks for one name only, which for a member id is the member's own name, not its parameters'.
  // If nothing is returned, name stays null and the result is an empty string.
  static std::wstring Name(ITypeInfo* info, MEMBERID id) {
    BSTR name = nullptr;
    UINT got = 0;
    info->GetNames(id, &name, 1, &got);
    std::wstring text(name ? name : L"");
    SysFreeString(name);
    return text;
  }

  HMODULE library_ = nullptr;
  ComPtr<ITypeLib> lib_;
};

// DllCanUnloadNow must answer S_OK with no objects alive, S_FALSE while one command button lives,
// and S_OK again once it is released, so the server's object count follows each creation and
// release.
TEST_F(ServerTest, EntryPointsAndUnloading) {
  for (const char* name : {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"})
    EXPECT_NE(GetProcAddress(library_, name), nullptr) << name;
  // GetProcAddress returns a generic function pointer; the cast through void* turns it into the
  // export's stdcall signature with no arguments.
  auto canUnloadNow =
      reinterpret_cast<HRESULT(__stdcall*)()>(reinterpret_cast<void*>(GetProcAddress(library_, "DllCanUnloadNow")));
  ASSERT_EQ(canUnloadNow(), S_OK);
  ComPtr<IUnknown> button;
  ASSERT_EQ(CoCreateInstance(CLSID_CommandButton, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, button.PutVoid()), S_OK);
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  button.Reset();
  EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST_F(ServerTest, RegisteredAsAControl) {
  // The class's key sits under CLSID, named by the class's GUID as text; every value below is read
  // relative to it.
  const std::string key = "CLSID\\" + com::GuidString(CLSID_CommandButton);
  char path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(library_, path, MAX_PATH), 0u);
  // The server path is compared without regard to case, as Windows file names are.
  EXPECT_EQ(lstrcmpiA(Value(key + "\\InprocServer32").c_str(), path), 0);
  EXPECT_EQ(Value(key + "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(Value(key + "\\ProgID"), "twXPControls.CommandButton");
  EXPECT_EQ(Value(key + "\\TypeLib"), com::GuidString(LIBID_twXPControls));
  // The Control key and the category key are expected to exist with empty default values; Value
  // would give "(missing)" if they were absent.
  EXPECT_EQ(Value(key + "\\Control"), "");
  // MiscStatus\1 holds the flags for DVASPECT_CONTENT (aspect 1) as decimal text: 131473 is
  // 0x20191, the value OleRegGetMiscStatus must read back below.
  EXPECT_EQ(Value(key + "\\MiscStatus\\1"), "131473");
  // The toolbox entry is the module path, a comma and a space, then the bitmap's resource number:
  // 30003 for the command button.
  EXPECT_EQ(lstrcmpiA(Value(key + "\\ToolboxBitmap32").c_str(), (std::string(path) + ", 30003").c_str()), 0);
  EXPECT_EQ(Value(key + "\\Implemented Categories\\{40FC6ED4-2438-11CF-A3DB-080036F12502}"), "");
  CLSID clsid = {};
  // The ProgID must lead back through the registry to the same class.
  ASSERT_EQ(CLSIDFromProgID(L"twXPControls.CommandButton", &clsid), S_OK);
  EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_CommandButton));
  DWORD status = 0;
  EXPECT_EQ(OleRegGetMiscStatus(CLSID_CommandButton, DVASPECT_CONTENT, &status), S_OK);
  EXPECT_EQ(status, 0x20191u);
}

// Bitmap resource 30003: 16 by 15 pixels in 16 colours.
TEST_F(ServerTest, ToolboxPicture) {
  // A bitmap resource's data begins with its BITMAPINFOHEADER, so the locked pointer is read as
  // one without copying.
  HRSRC found = FindResourceW(library_, MAKEINTRESOURCEW(30003), MAKEINTRESOURCEW(2) /* RT_BITMAP */);
  ASSERT_NE(found, nullptr);
  const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(library_, found)));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->biWidth, 16);
  EXPECT_EQ(header->biHeight, 15);
  EXPECT_EQ(header->biBitCount, 4);
  // Loading the same resource through LoadImageW checks that the system accepts it as a whole
  // bitmap, not only that its header is right.
  HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(library_, MAKEINTRESOURCEW(30003), IMAGE_BITMAP, 0, 0, 0));
  ASSERT_NE(bitmap, nullptr);
  DeleteObject(bitmap);
}

TEST_F(ServerTest, TypeLibrary) {
  // _CommandButton: dual, its properties in order, each read and written.
  ComPtr<ITypeInfo> button = Info(IID__CommandButton);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(button->GetTypeAttr(&attr), S_OK);
  EXPECT_TRUE(attr->wTypeFlags & TYPEFLAG_FDUAL);
  // The function count is copied out before the attributes are released, because attr points into
  // memory that the type info owns.
  const WORD functions = attr->cFuncs;
  button->ReleaseTypeAttr(attr);
  const struct {
    const wchar_t* name;
    INVOKEKIND kind;
  } properties[] = {
      {L"ForeColor", INVOKE_PROPERTYGET}, {L"ForeColor", INVOKE_PROPERTYPUT}, {L"Caption", INVOKE_PROPERTYGET},
      {L"Caption", INVOKE_PROPERTYPUT},   {L"Font", INVOKE_PROPERTYGET},      {L"Font", INVOKE_PROPERTYPUTREF},
      {L"Enabled", INVOKE_PROPERTYGET},   {L"Enabled", INVOKE_PROPERTYPUT},   {L"BackColor", INVOKE_PROPERTYGET},
      {L"BackColor", INVOKE_PROPERTYPUT}, {L"Win_Style", INVOKE_PROPERTYGET}, {L"Win_Style", INVOKE_PROPERTYPUT},
  };
  // Twelve accessors after the seven inherited entries make 19 functions, so the loop reads the
  // accessors from index 7 on.
  ASSERT_EQ(functions, std::size(properties) + 7u);  // IDispatch's seven first
  for (UINT i = 0; i < std::size(properties); ++i) {
    FUNCDESC* f = nullptr;
    ASSERT_EQ(button->GetFuncDesc(i + 7, &f), S_OK);
    // A FUNCDESC carries no name, so the name is looked up by member id. A property's get and put
    // share that id and therefore its name.
    EXPECT_EQ(Name(button.Get(), f->memid), properties[i].name) << i;
    EXPECT_EQ(f->invkind, properties[i].kind) << i;
    button->ReleaseFuncDesc(f);
  }

  // __CommandButton: the events in order, the mouse events' arguments by reference.
  ComPtr<ITypeInfo> events = Info(DIID___CommandButton);
  // Click and DblClick take no arguments. The three mouse events take four each, every one a
  // pointer (VT_PTR) to Short, Short, Single, Single, in that order, and marked both in and out.
  const wchar_t* names[] = {L"Click", L"DblClick", L"MouseMove", L"MouseDown", L"MouseUp"};
  for (UINT i = 0; i < std::size(names); ++i) {
    FUNCDESC* f = nullptr;
    ASSERT_EQ(events->GetFuncDesc(i, &f), S_OK);
    EXPECT_EQ(Name(events.Get(), f->memid), names[i]);
    EXPECT_EQ(f->cParams, i < 2 ? 0 : 4);
    const VARTYPE types[] = {VT_I2, VT_I2, VT_R4, VT_R4};
    for (SHORT p = 0; p < f->cParams; ++p) {
      const ELEMDESC& arg = f->lprgelemdescParam[p];
      EXPECT_EQ(arg.tdesc.vt, VT_PTR);
      EXPECT_EQ(arg.tdesc.lptdesc->vt, types[p]);
      EXPECT_EQ(arg.paramdesc.wParamFlags & (PARAMFLAG_FIN | PARAMFLAG_FOUT), PARAMFLAG_FIN | PARAMFLAG_FOUT);
    }
    events->ReleaseFuncDesc(f);
  }
  // GetNames returns the event's own name first and then its parameters', so five slots hold
  // MouseMove, at index 2 of the order above, and its four argument names. Slot 0 is not checked.
  BSTR argNames[5] = {};
  UINT got = 0;
  FUNCDESC* move = nullptr;
  ASSERT_EQ(events->GetFuncDesc(2, &move), S_OK);
  ASSERT_EQ(events->GetNames(move->memid, argNames, 5, &got), S_OK);
  events->ReleaseFuncDesc(move);
  ASSERT_EQ(got, 5u);
  EXPECT_STREQ(argNames[1], L"Button");
  EXPECT_STREQ(argNames[2], L"Shift");
  EXPECT_STREQ(argNames[3], L"X");
  EXPECT_STREQ(argNames[4], L"Y");
  for (BSTR n : argNames) SysFreeString(n);

  // WinStyle.
  ComPtr<ITypeComp> comp;
  ASSERT_EQ(lib_->GetTypeComp(comp.Put()), S_OK);
  // Each enumeration constant is bound by name through the library's ITypeComp, which needs the
  // name's hash. A constant binds as a VARDESC, whose value must be 1 for vbClassic and 2 for
  // vbXP.
  for (auto [name, value] : {std::pair{L"vbClassic", 1}, {L"vbXP", 2}}) {
    ComPtr<ITypeInfo> owner;
    DESCKIND kind = DESCKIND_NONE;
    BINDPTR bound = {};
    ASSERT_EQ(
        comp->Bind(const_cast<LPOLESTR>(name), LHashValOfName(LOCALE_NEUTRAL, name), 0, owner.Put(), &kind, &bound),
        S_OK);
    ASSERT_EQ(kind, DESCKIND_VARDESC);
    EXPECT_EQ(bound.lpvardesc->lpvarValue->lVal, value);
    // The VARDESC belongs to the type info that owns the constant, so that one releases it.
    owner->ReleaseVarDesc(bound.lpvardesc);
  }

  // The class: a control, with its default interface and default source.
  ComPtr<ITypeInfo> cls = Info(CLSID_CommandButton);
  // attr is reused from the interface check above; here it must carry TYPEFLAG_FCONTROL on the
  // class.
  ASSERT_EQ(cls->GetTypeAttr(&attr), S_OK);
  EXPECT_TRUE(attr->wTypeFlags & TYPEFLAG_FCONTROL);
  cls->ReleaseTypeAttr(attr);
}

// Every interface a container asks for must be found, and each must lead back to the same
// IUnknown, as COM's rule of object identity requires.
TEST_F(ServerTest, InterfacesOfTheControl) {
  ComPtr<IUnknown> button;
  ASSERT_EQ(CoCreateInstance(CLSID_CommandButton, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, button.PutVoid()), S_OK);
  const IID* interfaces[] = {&IID_IDispatch,
                             &IID__CommandButton,
                             &IID_IOleObject,
                             &IID_IOleWindow,
                             &IID_IOleInPlaceObject,
                             &IID_IOleInPlaceActiveObject,
                             &IID_IOleControl,
                             &IID_IViewObject,
                             &IID_IViewObject2,
                             &IID_IPersist,
                             &IID_IPersistStreamInit,
                             &IID_IPersistPropertyBag,
                             &IID_IConnectionPointContainer,
                             &IID_IProvideClassInfo,
                             &IID_IProvideClassInfo2,
                             &IID_ISupportErrorInfo};
  for (const IID* iid : interfaces) {
    ComPtr<IUnknown> part, identity;
    ASSERT_EQ(button->QueryInterface(*iid, part.PutVoid()), S_OK) << com::GuidString(*iid);
    ASSERT_EQ(part->QueryInterface(IID_IUnknown, identity.PutVoid()), S_OK);
    EXPECT_EQ(identity.Get(), button.Get()) << com::GuidString(*iid);
  }
  // IProvideClassInfo2 must name __CommandButton as the default source, and the connection point
  // container must offer a point for that same dispinterface.
  ComPtr<IProvideClassInfo2> info;
  ASSERT_EQ(button->QueryInterface(IID_IProvideClassInfo2, info.PutVoid()), S_OK);
  GUID events = {};
  ASSERT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
  EXPECT_TRUE(IsEqualIID(events, DIID___CommandButton));
  ComPtr<IConnectionPointContainer> points;
  ComPtr<IConnectionPoint> point;
  ASSERT_EQ(button->QueryInterface(IID_IConnectionPointContainer, points.PutVoid()), S_OK);
  EXPECT_EQ(points->FindConnectionPoint(DIID___CommandButton, point.Put()), S_OK);
  ComPtr<IOleObject> ole;
  ASSERT_EQ(button->QueryInterface(IID_IOleObject, ole.PutVoid()), S_OK);
  DWORD status = 0;
  EXPECT_EQ(ole->GetMiscStatus(DVASPECT_CONTENT, &status), S_OK);
  // The object reports at run time the same misc status, 0x20191, that the registry holds.
  EXPECT_EQ(status, 0x20191u);
  // A control is initialised once.
  ComPtr<IPersistStreamInit> persist;
  ASSERT_EQ(button->QueryInterface(IID_IPersistStreamInit, persist.PutVoid()), S_OK);
  EXPECT_EQ(persist->InitNew(), S_OK);
  // A second InitNew is refused with CO_E_ALREADYINITIALIZED instead of starting the control over.
  EXPECT_EQ(persist->InitNew(), CO_E_ALREADYINITIALIZED);
}

// The check box, the option button and the group box: each registered as a control with its
// misc status and 24-bit toolbox picture, its properties and events in their order.
TEST_F(ServerTest, TheOtherThreeControls) {
  char path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(library_, path, MAX_PATH), 0u);
  // The misc flags are written here in hex but compared with the registry as decimal text through
  // std::to_string. The group box's 0x30191 differs from the other two's 0x20191.
  const struct {
    const CLSID* clsid;
    const char* progId;
    DWORD misc;
    int bitmap;
    const IID* dispatch;
    std::vector<std::wstring> properties;  // each read and written, in order
    const IID* events;
    std::vector<std::wstring> eventNames;
  } classes[] = {
      {&CLSID_CheckBox,
       "twXPControls.CheckBox",
       0x20191,
       30002,
       &IID__CheckBox,
       {L"Caption", L"ForeColor", L"Enabled", L"Value", L"Font", L"BackColor"},
       &DIID___CheckBox,
       {L"MouseMove", L"Click"}},
      {&CLSID_OptionButtonC,
       "twXPControls.OptionButtonC",
       0x20191,
       30001,
       &IID__OptionButtonC,
       {L"ForeColor", L"Caption", L"Enabled", L"Value", L"Font", L"BackColor"},
       &DIID___OptionButtonC,
       {L"MouseMove", L"Click"}},
      {&CLSID_GroupBox,
       "twXPControls.GroupBox",
       0x30191,
       30000,
       &IID__GroupBox,
       {L"BackColor", L"ForeColor", L"Enabled", L"Font", L"BorderStyle", L"OLEDropMode", L"BackStyle", L"Caption",
        L"Appearance"},
       &DIID___GroupBox,
       {L"Click", L"DblClick", L"MouseDown", L"MouseMove", L"MouseUp", L"OLECompleteDrag", L"OLEDragDrop",
        L"OLEDragOver", L"OLEGiveFeedback", L"OLESetData", L"OLEStartDrag"}},
  };
  // SCOPED_TRACE tags each failure with the ProgID. An ASSERT inside the loop still ends the whole
  // test, not just that class.
  for (const auto& c : classes) {
    SCOPED_TRACE(c.progId);
    const std::string key = "CLSID\\" + com::GuidString(*c.clsid);
    EXPECT_EQ(Value(key + "\\ProgID"), c.progId);
    EXPECT_EQ(Value(key + "\\Control"), "");
    EXPECT_EQ(Value(key + "\\MiscStatus\\1"), std::to_string(c.misc));
    EXPECT_EQ(lstrcmpiA(Value(key + "\\ToolboxBitmap32").c_str(),
                        (std::string(path) + ", " + std::to_string(c.bitmap)).c_str()),
              0);
    HRSRC found = FindResourceW(library_, MAKEINTRESOURCEW(c.bitmap), MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    ASSERT_NE(found, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(library_, found)));
    EXPECT_EQ(header->biWidth, 16);
    EXPECT_EQ(header->biHeight, 15);
    // Unlike the command button's 4-bit picture, these three pictures are 24-bit, at the same 16
    // by 15 size.
    EXPECT_EQ(header->biBitCount, 24);

    ComPtr<ITypeInfo> info = Info(*c.dispatch);
    for (UINT i = 0; i < c.properties.size(); ++i)
      for (UINT half = 0; half < 2; ++half) {
        FUNCDESC* f = nullptr;
        ASSERT_EQ(info->GetFuncDesc(7 + 2 * i + half, &f), S_OK);
        EXPECT_EQ(Name(info.Get(), f->memid), c.properties[i]) << i;
        // Only the get is checked exactly; the second half passes for any kind that is not a get,
        // a put or a putref alike.
        EXPECT_EQ(f->invkind == INVOKE_PROPERTYGET, half == 0) << i;
        info->ReleaseFuncDesc(f);
      }
    ComPtr<ITypeInfo> events = Info(*c.events);
    for (UINT i = 0; i < c.eventNames.size(); ++i) {
      FUNCDESC* f = nullptr;
      ASSERT_EQ(events->GetFuncDesc(i, &f), S_OK);
      EXPECT_EQ(Name(events.Get(), f->memid), c.eventNames[i]) << i;
      events->ReleaseFuncDesc(f);
    }
  }
}

// The group box's standard dispatch identifiers and help strings.
TEST_F(ServerTest, GroupBoxMembers) {
  // Each name is resolved through GetIDsOfNames. An expected id of 0 means the member has one of
  // its own, which only has to be positive.
  ComPtr<ITypeInfo> info = Info(IID__GroupBox);
  const struct {
    const wchar_t* name;
    MEMBERID id;  // 0: one of its own
    const wchar_t* help;
  } members[] = {
      {L"BackColor", DISPID_BACKCOLOR,
       L"Returns/sets the background color used to display text and graphics in an object."},
      {L"ForeColor", DISPID_FORECOLOR,
       L"Returns/sets the foreground color used to display text and graphics in an object."},
      {L"Enabled", 0, L"Returns/sets a value that determines whether an object can respond to user-generated events."},
      {L"Font", DISPID_FONT, L"Returns a Font object."},
      {L"BorderStyle", 0, L"Returns/sets the border style for an object."},
      {L"OLEDropMode", 0, L"Returns/Sets whether this object can act as an OLE drop target."},
      {L"BackStyle", DISPID_BACKSTYLE,
       L"Indicates whether a Label or the background of a Shape is transparent or opaque."},
      {L"Caption", DISPID_CAPTION,
       L"Returns/sets the text displayed in an object's title bar or below an object's icon."},
      {L"Appearance", 0, L"Returns/sets whether or not an object is painted at run time with 3-D effects."},
      {L"Refresh", DISPID_REFRESH, L"Forces a complete repaint of a object."},
      {L"OLEDrag", 0, L"Starts an OLE drag/drop event with the given control as the source."},
  };
  for (const auto& m : members) {
    LPOLESTR name = const_cast<LPOLESTR>(m.name);
    MEMBERID id = 0;
    ASSERT_EQ(info->GetIDsOfNames(&name, 1, &id), S_OK) << m.name;
    if (m.id)
      EXPECT_EQ(id, m.id) << m.name;
    else
      EXPECT_GT(id, 0) << m.name;
    BSTR help = nullptr;
    // The help string is read by the resolved id and must match word for word.
    ASSERT_EQ(info->GetDocumentation(id, nullptr, &help, nullptr, nullptr), S_OK);
    EXPECT_STREQ(help, m.help) << m.name;
    SysFreeString(help);
  }
  ComPtr<ITypeInfo> events = Info(DIID___GroupBox);
  // The group box's click and mouse events must carry the standard DISPID of each, looked up by
  // name in its event interface.
  const std::pair<const wchar_t*, MEMBERID> standard[] = {{L"Click", DISPID_CLICK},
                                                          {L"DblClick", DISPID_DBLCLICK},
                                                          {L"MouseDown", DISPID_MOUSEDOWN},
                                                          {L"MouseMove", DISPID_MOUSEMOVE},
                                                          {L"MouseUp", DISPID_MOUSEUP}};
  for (const auto& [name, expected] : standard) {
    LPOLESTR n = const_cast<LPOLESTR>(name);
    MEMBERID id = 0;
    ASSERT_EQ(events->GetIDsOfNames(&n, 1, &id), S_OK);
    EXPECT_EQ(id, expected) << name;
  }
}

// twform, the test container on the screen, ends at once when it cannot place a control.
TEST(TwForm, ControlThatCannotBePlaced) {
  DWORD code = 0;
  // RunProgram gives back what the program printed and stores its exit code. A code of 1 with no
  // output at all is what passes.
  const std::string out = test::RunProgram("twform.exe No.Such.Control", test::ProgramFolder(), &code);
  EXPECT_EQ(code, 1u);
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace tw::controls
