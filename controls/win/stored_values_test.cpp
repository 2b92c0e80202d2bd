// Stored forms that a host gives back from its property bag: a value that is there but does
// not hold (not of its kind, or one the control's setter refuses) fails the load, and the
// container learns of it; a value that is not there takes its default.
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

}  // namespace
}  // namespace tw::controls::test
