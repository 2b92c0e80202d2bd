// Stored forms that a host gives back from its property bag: a value that is there but does
// not hold (not of its kind, or one the control's setter refuses) fails the load, and the
// container learns of it; a value that is not there takes its default.
#include <algorithm>
#include <map>
#include <vector>

#include "button_test_support.h"
#include "variant.h"

namespace tw::controls::test {
namespace {

VARIANT Long(LONG n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = n;
  return v;
}

VARIANT Text(const wchar_t* text) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(text);
  return v;
}

VARIANT Bool(bool flag) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

TEST_F(ButtonTest, StoredValuesThatDoNotHoldFailTheLoad) {
  const struct {
    const wchar_t* progId;
    const wchar_t* key;
    VARIANT stored;
    bool loads;
    LONG readBack;  // when it loads
  } cases[] = {
      {L"twXPControls.GroupBox", L"BackStyle", Long(5), false, 0},
      {L"twXPControls.GroupBox", L"BackStyle", Long(-1), false, 0},
      {L"twXPControls.GroupBox", L"BackStyle", Long(0), true, 0},  // transparent, without the message
      {L"twXPControls.GroupBox", L"OLEDropMode", Long(2), false, 0},
      {L"twXPControls.GroupBox", L"OLEDropMode", Long(65537), false, 0},
      {L"twXPControls.GroupBox", L"OLEDropMode", Long(1), true, 1},
      {L"twXPControls.GroupBox", L"Appearance", Long(40000), false, 0},
      {L"twXPControls.GroupBox", L"Appearance", Long(-32769), false, 0},
      {L"twXPControls.GroupBox", L"Appearance", Long(-7), true, -7},
      {L"twXPControls.GroupBox", L"Appearance", Text(L"flat"), false, 0},
      {L"twXPControls.GroupBox", L"BorderStyle", Text(L"0"), true, 0},  // a number as text is a number
      {L"twXPControls.CheckBox", L"Value", Text(L"checked"), false, 0},
      {L"twXPControls.CheckBox", L"Value", Long(5), true, 5},  // any number is a value
      {L"twXPControls.CheckBox", L"Enabled", Text(L"no"), false, 0},
      {L"twXPControls.CheckBox", L"Enabled", Bool(false), true, 0},
      {L"twXPControls.CheckBox", L"ForeColor", Text(L"red"), false, 0},
      {L"twXPControls.OptionButtonC", L"Value", Text(L"yes"), false, 0},
      {L"twXPControls.CommandButton", L"Win_Style", Text(L"XP"), false, 0},
      {L"twXPControls.CommandButton", L"Enabled", Text(L"no"), false, 0},
  };
  for (const auto& c : cases) {
    com::Variant stored;
    *stored.Get() = c.stored;
    SCOPED_TRACE(std::string(c.progId, c.progId + lstrlenW(c.progId)) + " " +
                 std::string(c.key, c.key + lstrlenW(c.key)));
    container::PropertyBag bag;
    bag.Set(c.key, *stored.Get());
    container::Placement placement;
    placement.name = L"ctlStored";
    HRESULT hr = S_OK;
    PlacedControl* control = form_->PlaceFromBag(c.progId, placement, bag, &hr);
    if (!c.loads) {
      EXPECT_TRUE(FAILED(hr));
      EXPECT_EQ(control, nullptr);
      if (control) form_->Remove(control);
      continue;
    }
    ASSERT_EQ(hr, S_OK);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetLong(c.key), c.readBack);
    form_->Remove(control);
  }
  // Nothing stored at all: every control loads with its defaults.
  for (const wchar_t* progId : {L"twXPControls.GroupBox", L"twXPControls.CheckBox", L"twXPControls.OptionButtonC",
                                L"twXPControls.CommandButton"}) {
    container::PropertyBag empty;
    container::Placement placement;
    placement.name = L"ctlEmpty";
    HRESULT hr = E_FAIL;
    PlacedControl* control = form_->PlaceFromBag(progId, placement, empty, &hr);
    EXPECT_EQ(hr, S_OK);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetLong(L"Enabled"), -1);
    form_->Remove(control);
  }
}

// The names each control stores, in the order it reads them.
const struct {
  const wchar_t* progId;
  std::vector<std::wstring> names;
} kStoredNames[] = {
    {L"twXPControls.CommandButton", {L"Caption", L"Font", L"Enabled", L"ForeColor", L"Win_Style"}},
    {L"twXPControls.CheckBox", {L"Caption", L"Enabled", L"Value", L"Font", L"ForeColor", L"BackColor"}},
    {L"twXPControls.OptionButtonC", {L"Caption", L"Enabled", L"Value", L"Font", L"ForeColor", L"BackColor"}},
    {L"twXPControls.GroupBox",
     {L"BackColor", L"ForeColor", L"Font", L"BorderStyle", L"OLEDropMode", L"BackStyle", L"Caption", L"Enabled",
      L"Appearance"}},
};

// A container's error log that counts what the bag tells it, by property name.
class CountingLog final : public IErrorLog {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IErrorLog) ? this : nullptr;
    return *out ? S_OK : E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }  // lives on the test's stack
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP AddError(LPCOLESTR name, EXCEPINFO*) override {
    ++errors[name ? name : L""];
    return S_OK;
  }
  std::map<std::wstring, int> errors;
};

com::ComPtr<IUnknown> NewControl(const wchar_t* progId) {
  CLSID clsid = {};
  com::ComPtr<IUnknown> object;
  if (SUCCEEDED(CLSIDFromProgID(progId, &clsid)))
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.PutVoid());
  return object;
}

HRESULT LoadFromBag(IUnknown* control, container::PropertyBag& bag, IErrorLog* log = nullptr) {
  com::ComPtr<IPersistPropertyBag> persist;
  HRESULT hr = control->QueryInterface(IID_IPersistPropertyBag, persist.PutVoid());
  return SUCCEEDED(hr) ? persist->Load(bag.Bag(), log) : hr;
}

// A load reads each name of the control once, as it is stored, those the bag lacks too: a
// bag that tells its error log of every name it lacks tells it once a name.
TEST_F(ButtonTest, EachNameIsReadOnce) {
  for (const auto& c : kStoredNames) {
    SCOPED_TRACE(std::string(c.progId, c.progId + lstrlenW(c.progId)));
    container::PropertyBag bag;
    com::Variant caption(L"held"), enabled(false);
    bag.Set(L"Caption", *caption.Get());
    bag.Set(L"Enabled", *enabled.Get());
    com::ComPtr<IUnknown> object = NewControl(c.progId);
    ASSERT_TRUE(object);
    CountingLog log;
    container::Placement placement;
    placement.name = L"ctlCounted";
    HRESULT hr = E_FAIL;
    PlacedControl* control = form_->PlaceWith(
        object.Get(), placement, [&](IUnknown* o) { return LoadFromBag(o, bag, &log); }, &hr);
    ASSERT_EQ(hr, S_OK);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetString(L"Caption"), L"held");
    std::map<std::wstring, int> once, missing;
    for (const std::wstring& name : c.names) {
      once[name] = 1;
      if (name != L"Caption" && name != L"Enabled") missing[name] = 1;
    }
    EXPECT_EQ(bag.Reads(), once);
    EXPECT_EQ(log.errors, missing);
    form_->Remove(control);
  }
}

// A font stored as nothing at all (VT_EMPTY) is no font, as a null object is: each control
// loads with the font it takes where the bag has none.
TEST_F(ButtonTest, AnEmptyFontIsNoFont) {
  for (const auto& c : kStoredNames) {
    SCOPED_TRACE(std::string(c.progId, c.progId + lstrlenW(c.progId)));
    container::Placement placement;
    placement.name = L"ctlFont";
    container::PropertyBag nothing;
    PlacedControl* reference = form_->PlaceFromBag(c.progId, placement, nothing);
    ASSERT_NE(reference, nullptr);
    const std::wstring expected = FontOf(reference);
    form_->Remove(reference);
    VARIANT empty, null;
    VariantInit(&empty);
    VariantInit(&null);
    null.vt = VT_DISPATCH;
    null.pdispVal = nullptr;
    for (const VARIANT& stored : {empty, null}) {
      SCOPED_TRACE(stored.vt);
      container::PropertyBag bag;
      bag.Set(L"Font", stored);
      HRESULT hr = E_FAIL;
      PlacedControl* control = form_->PlaceFromBag(c.progId, placement, bag, &hr);
      EXPECT_EQ(hr, S_OK);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(FontOf(control), expected);
      form_->Remove(control);
    }
  }
}

// A value to store, as a bag or a stream holds it: a text, a number or a flag.
struct Stored {
  const wchar_t* name;
  VARTYPE type;
  const wchar_t* text = nullptr;
  LONG number = 0;
  IDispatch* object = nullptr;
};
Stored AsText(const wchar_t* name, const wchar_t* text) { return {name, VT_BSTR, text}; }
Stored AsLong(const wchar_t* name, LONG number) { return {name, VT_I4, nullptr, number}; }
Stored AsBool(const wchar_t* name, bool flag) { return {name, VT_BOOL, nullptr, flag ? -1 : 0}; }
Stored AsObject(const wchar_t* name, IDispatch* object) { return {name, VT_DISPATCH, nullptr, 0, object}; }

void Fill(container::PropertyBag& bag, const std::vector<Stored>& values) {
  for (const Stored& v : values) {
    com::Variant value = v.type == VT_BSTR ? com::Variant(v.text) : com::Variant();
    if (v.type == VT_I4) {
      value->vt = VT_I4;
      value->lVal = v.number;
    } else if (v.type == VT_BOOL) {
      value->vt = VT_BOOL;
      value->boolVal = static_cast<VARIANT_BOOL>(v.number);
    } else if (v.type == VT_DISPATCH) {
      value->vt = VT_DISPATCH;
      value->pdispVal = v.object;
      v.object->AddRef();
    }
    bag.Set(v.name, *value.Get());
  }
}

// The same values in a stream of the controls' own form: "TWCP", its version 1, the number
// of values, then each one's name (its length and UTF-16 characters), its type and its value;
// an object's value is what it saves of itself.
com::ComPtr<IStream> StreamOf(const std::vector<Stored>& values) {
  com::ComPtr<IStream> stream;
  CreateStreamOnHGlobal(nullptr, TRUE, stream.Put());
  auto put = [&](const void* data, std::size_t size) {
    ULONG written = 0;
    stream->Write(data, static_cast<ULONG>(size), &written);
  };
  auto putText = [&](const wchar_t* text) {
    const DWORD length = static_cast<DWORD>(lstrlenW(text));
    put(&length, sizeof length);
    put(text, length * sizeof(wchar_t));
  };
  const DWORD version = 1, count = static_cast<DWORD>(values.size());
  put("TWCP", 4);
  put(&version, sizeof version);
  put(&count, sizeof count);
  for (const Stored& v : values) {
    putText(v.name);
    put(&v.type, sizeof v.type);
    if (v.type == VT_BSTR) putText(v.text);
    if (v.type == VT_I4) put(&v.number, 4);
    if (v.type == VT_BOOL) put(&v.number, 2);
    com::ComPtr<IPersistStream> persist;
    if (v.type == VT_DISPATCH && SUCCEEDED(v.object->QueryInterface(IID_IPersistStream, persist.PutVoid())))
      OleSaveToStream(persist.Get(), stream.Get());
  }
  LARGE_INTEGER zero = {};
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  return stream;
}

// An object where a value belongs (a font stored as the caption) is changed as any stored
// value is, through its default property: a bag and a stream give the same.
TEST_F(ButtonTest, AnObjectWhereAValueBelongs) {
  com::ComPtr<IFontDisp> arial(NewFont(L"Arial", 120000, true));
  const std::vector<Stored> values = {AsObject(L"Caption", arial.Get())};
  com::Variant name;
  ASSERT_EQ(container::GetByName(arial.Get(), L"Name", name.Get()), S_OK);
  ASSERT_EQ(name->vt, VT_BSTR);
  for (const auto& c : kStoredNames) {
    SCOPED_TRACE(std::string(c.progId, c.progId + lstrlenW(c.progId)));
    container::Placement placement;
    placement.name = L"ctlObject";
    container::PropertyBag bag;
    Fill(bag, values);
    HRESULT fromBag = E_FAIL, fromStream = E_FAIL;
    PlacedControl* control = form_->PlaceFromBag(c.progId, placement, bag, &fromBag);
    const std::wstring bagCaption = control ? control->GetString(L"Caption") : L"(not placed)";
    if (control) form_->Remove(control);
    control = form_->PlaceFromStream(c.progId, placement, StreamOf(values).Get(), &fromStream);
    const std::wstring streamCaption = control ? control->GetString(L"Caption") : L"(not placed)";
    if (control) form_->Remove(control);
    EXPECT_EQ(fromBag, S_OK);
    EXPECT_EQ(fromStream, fromBag);
    EXPECT_EQ(bagCaption, name->bstrVal);
    EXPECT_EQ(streamCaption, bagCaption);
  }
}

// The values of a control's stored properties, as a host reads them by name.
std::vector<std::wstring> ValuesOf(IUnknown* control, const std::vector<std::wstring>& names) {
  com::ComPtr<IDispatch> dispatch;
  control->QueryInterface(IID_IDispatch, dispatch.PutVoid());
  std::vector<std::wstring> values;
  for (const std::wstring& name : names) {
    com::Variant value;
    HRESULT hr = dispatch ? container::GetByName(dispatch.Get(), name.c_str(), value.Get()) : E_NOINTERFACE;
    if (SUCCEEDED(hr)) hr = VariantChangeType(value.Get(), value.Get(), 0, VT_BSTR);
    values.push_back(name + L"=" + (SUCCEEDED(hr) ? std::wstring(value->bstrVal, SysStringLen(value->bstrVal)) : L"?"));
  }
  // The access keys, which the command button takes from its caption.
  com::ComPtr<IOleControl> ole;
  CONTROLINFO info = {};
  info.cb = sizeof info;
  if (SUCCEEDED(control->QueryInterface(IID_IOleControl, ole.PutVoid()))) ole->GetControlInfo(&info);
  values.push_back(L"access keys=" + std::to_wstring(info.cAccel));
  return values;
}

// A load that fails leaves the control as a new one, with the values InitNew gives it, and
// not initialised: the container can start it again with InitNew or with another load, from
// a bag or a stream alike. The form's other controls stay as they were: an option button
// selected beside it stays selected, though an option button's stored Value was read.
TEST_F(ButtonTest, AFailedLoadLeavesTheControlAsNew) {
  const std::vector<Stored> kept = {AsText(L"Caption", L"kept"), AsText(L"ForeColor", L"not a colour")};
  // Values of every kind the control reads before the one that does not hold.
  const struct {
    const wchar_t* progId;
    std::vector<Stored> stored;
  } cases[] = {
      {L"twXPControls.CommandButton", kept},
      {L"twXPControls.CommandButton",
       {AsText(L"Caption", L"&kept"), AsBool(L"Enabled", false), AsLong(L"ForeColor", 0xFF),
        AsText(L"Win_Style", L"XP")}},
      {L"twXPControls.CheckBox", kept},
      {L"twXPControls.CheckBox",
       {AsText(L"Caption", L"kept"), AsBool(L"Enabled", false), AsLong(L"Value", 0), AsLong(L"ForeColor", 0xFF),
        AsText(L"BackColor", L"not a colour")}},
      {L"twXPControls.OptionButtonC", kept},
      {L"twXPControls.OptionButtonC",
       {AsText(L"Caption", L"kept"), AsBool(L"Enabled", false), AsBool(L"Value", true), AsLong(L"ForeColor", 0xFF),
        AsText(L"BackColor", L"not a colour")}},
      {L"twXPControls.GroupBox", kept},
      {L"twXPControls.GroupBox",
       {AsLong(L"BackColor", 0xFF), AsLong(L"ForeColor", 0xFF00), AsLong(L"BorderStyle", 0), AsLong(L"OLEDropMode", 1),
        AsLong(L"BackStyle", 0), AsText(L"Caption", L"kept"), AsBool(L"Enabled", false),
        AsText(L"Appearance", L"flat")}},
  };
  const std::vector<Stored> again = {AsText(L"Caption", L"again")};
  for (const auto& c : cases) {
    std::vector<std::wstring> names;
    for (const auto& n : kStoredNames)
      if (lstrcmpW(n.progId, c.progId) == 0) names = n.names;
    if (std::find(names.begin(), names.end(), L"BackColor") == names.end())
      names.push_back(L"BackColor");  // kept by the command button's surface, not stored
    container::Placement placement;
    placement.name = L"ctlNew";
    placement.rect = {20, 20, 140, 60};
    PlacedControl* reference = form_->Place(c.progId, placement);
    ASSERT_NE(reference, nullptr);
    const std::vector<std::wstring> asNew = ValuesOf(reference->Object(), names);
    const std::vector<COLORREF> newImage = reference->Image();
    form_->Remove(reference);
    PlacedControl* selected = PlaceAs(L"twXPControls.OptionButtonC", L"optSelected", {20, 70, 140, 87});
    ASSERT_NE(selected, nullptr);
    ASSERT_EQ(selected->PutBool(L"Value", true), S_OK);
    for (bool fromStream : {false, true}) {
      for (bool thenLoad : {false, true}) {
        SCOPED_TRACE(std::string(c.progId, c.progId + lstrlenW(c.progId)) + " " + std::to_string(c.stored.size()) +
                     " values" + (fromStream ? " from a stream" : " from a bag") +
                     (thenLoad ? ", then loaded" : ", then new"));
        auto load = [&](IUnknown* o, const std::vector<Stored>& values) -> HRESULT {
          if (fromStream) {
            com::ComPtr<IPersistStreamInit> persist;
            HRESULT hr = o->QueryInterface(IID_IPersistStreamInit, persist.PutVoid());
            return SUCCEEDED(hr) ? persist->Load(StreamOf(values).Get()) : hr;
          }
          container::PropertyBag bag;
          Fill(bag, values);
          return LoadFromBag(o, bag);
        };
        com::ComPtr<IUnknown> object = NewControl(c.progId);
        ASSERT_TRUE(object);
        HRESULT failed = S_OK, hr = E_FAIL;
        std::vector<std::wstring> afterFailure;
        LONG siblingAfterFailure = 0;
        PlacedControl* control = form_->PlaceWith(
            object.Get(), placement,
            [&](IUnknown* o) -> HRESULT {
              failed = load(o, c.stored);
              afterFailure = ValuesOf(o, names);
              siblingAfterFailure = selected->GetLong(L"Value");
              if (thenLoad) return load(o, again);
              com::ComPtr<IPersistStreamInit> persist;
              HRESULT result = o->QueryInterface(IID_IPersistStreamInit, persist.PutVoid());
              return SUCCEEDED(result) ? persist->InitNew() : result;
            },
            &hr);
        EXPECT_EQ(failed, DISP_E_TYPEMISMATCH);
        EXPECT_EQ(afterFailure, asNew);
        EXPECT_EQ(siblingAfterFailure, -1);
        EXPECT_EQ(hr, S_OK);
        ASSERT_NE(control, nullptr);
        if (thenLoad) {
          EXPECT_EQ(control->GetString(L"Caption"), L"again");
        } else {
          EXPECT_EQ(ValuesOf(control->Object(), names), asNew);
          EXPECT_TRUE(control->Image() == newImage);
        }
        EXPECT_EQ(selected->GetLong(L"Value"), -1);
        form_->Remove(control);
      }
    }
    form_->Remove(selected);
  }
}

}  // namespace
}  // namespace tw::controls::test
