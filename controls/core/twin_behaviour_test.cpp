#include "twin_behaviour.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tw::controls {
namespace {

using Log = std::vector<std::string>;

std::string Args(const MouseArgs& a) {
  return "(" + std::to_string(a.button) + "," + std::to_string(a.shift) + "," + std::to_string(static_cast<int>(a.x)) +
         "," + std::to_string(static_cast<int>(a.y)) + ")";
}

// A control 80 by 17 that writes down what the behaviour asks of it, each repaint by the
// picture it shows.
template <class Base>
class RecordingView : public Base {
 public:
  float ScaleWidth() override { return 80; }
  float ScaleHeight() override { return 17; }
  void Repaint() override { log.push_back("paint " + std::to_string(picture())); }
  void CaptureMouse() override { log.push_back("capture"); }
  void ReleaseMouse() override { log.push_back("release capture"); }
  void RaiseClick() override {
    log.push_back("Click");
    if (onClick) onClick();
  }
  void RaiseMouseMove(MouseArgs& a) override { log.push_back("MouseMove" + Args(a)); }

  std::function<int()> picture;
  std::function<void()> onClick;
  Log log;
};

class CheckBoxTest : public ::testing::Test {
 protected:
  CheckBoxTest() {
    view_.picture = [this] { return box_.Picture(); };
    box_.SetEnabled(true);
    box_.SetValue(kUnchecked);
    view_.log.clear();
  }
  Log Take() { return std::exchange(view_.log, {}); }

  RecordingView<TwinView> view_;
  CheckBoxBehaviour box_{view_};
};

constexpr MouseArgs kInside{1, 0, 5, 8};
constexpr MouseArgs kOutside{1, 0, 81, 8};

TEST_F(CheckBoxTest, ClickTogglesByTheMouseRule) {
  box_.OnMouseDown(kInside);
  EXPECT_EQ(Take(), (Log{"paint 11"}));  // pressed, unchecked; no event for a press
  box_.OnMouseUp(kInside);
  EXPECT_EQ(Take(), (Log{"Click", "paint 2"}));
  EXPECT_EQ(box_.State().value, kChecked);
  box_.OnMouseMove(kInside);
  EXPECT_EQ(Take(), (Log{"capture", "paint 5", "MouseMove(1,0,5,8)"}));
  box_.OnMouseMove(kInside);  // still hot: no repaint
  EXPECT_EQ(Take(), (Log{"capture", "MouseMove(1,0,5,8)"}));
  box_.OnMouseMove(kOutside);
  EXPECT_EQ(Take(), (Log{"capture", "release capture", "paint 2", "MouseMove(1,0,81,8)"}));
}

TEST_F(CheckBoxTest, ValueSeenByClickHandlerIsTheToggledOne) {
  std::int32_t seen = -99;
  view_.onClick = [&] { seen = box_.State().value; };
  box_.SetValue(kMixed);
  box_.OnMouseDown(kInside);
  box_.OnMouseUp(kInside);
  EXPECT_EQ(seen, kUnchecked);
}

TEST_F(CheckBoxTest, MouseAndEnterFromEveryValue) {
  const struct {
    std::int32_t start, afterClick, afterEnter;
  } cases[] = {{kChecked, kUnchecked, kUnchecked},
               {kUnchecked, kChecked, kChecked},
               {kMixed, kUnchecked, kUnchecked},
               {5, kChecked, 5},
               {-7, kChecked, -7}};
  for (const auto& c : cases) {
    box_.SetValue(c.start);
    box_.OnMouseDown(kInside);
    box_.OnMouseUp(kInside);
    EXPECT_EQ(box_.State().value, c.afterClick) << c.start;
    box_.SetValue(c.start);
    box_.OnEnterFocus();
    Take();
    box_.OnKeyDown(13);
    EXPECT_EQ(box_.State().value, c.afterEnter) << c.start;
    // Enter raises no event; it repaints.
    EXPECT_EQ(Take(), (Log{"paint " + std::to_string(box_.Picture())})) << c.start;
    box_.OnExitFocus();
  }
}

TEST_F(CheckBoxTest, EnterNeedsTheFocusAndEnabledAndOnlyEnter) {
  box_.OnKeyDown(13);  // no focus
  EXPECT_EQ(box_.State().value, kUnchecked);
  box_.OnEnterFocus();
  box_.OnKeyDown(32);
  EXPECT_EQ(box_.State().value, kUnchecked);
  box_.SetEnabled(false);
  box_.OnKeyDown(13);
  EXPECT_EQ(box_.State().value, kUnchecked);
  EXPECT_EQ(Take(), (Log{"paint 7", "paint 8"}));
}

TEST_F(CheckBoxTest, DisabledClickChangesNothingAndRaisesNothing) {
  box_.SetEnabled(false);
  Take();
  box_.OnMouseDown(kInside);
  box_.OnMouseUp(kInside);
  EXPECT_EQ(box_.State().value, kUnchecked);
  EXPECT_FALSE(box_.State().pressed);  // every release ends a press
  EXPECT_EQ(Take(), (Log{"paint 8", "paint 8"}));
}

TEST_F(CheckBoxTest, FocusedBoxNeverShowsPressedPicture) {
  box_.OnEnterFocus();
  box_.OnMouseDown(kInside);
  EXPECT_EQ(Take(), (Log{"paint 7", "paint 7"}));
  box_.OnMouseUp(kInside);
  box_.OnExitFocus();
  EXPECT_EQ(Take(), (Log{"Click", "paint 5", "paint 2"}));
}

TEST_F(CheckBoxTest, LeavingCancelsPressEdgesCountInside) {
  box_.OnMouseDown(kInside);
  box_.OnMouseMove({1, 0, 80, 17});  // the right and bottom edges are inside
  EXPECT_TRUE(box_.State().pressed);
  box_.OnMouseMove({1, 0, -1, 8});
  EXPECT_FALSE(box_.State().pressed);
  EXPECT_FALSE(box_.State().hot);
  box_.OnMouseMove({1, 0, 4, -0.5f});
  EXPECT_FALSE(box_.State().hot);
}

// ---- Option buttons on a form: each view clears the others through the form's controls.

struct Form;

class OptionView : public RecordingView<OptionButtonView> {
 public:
  void ClearOtherOptionButtons() override;
  Form* form = nullptr;
  std::u16string displayName;
};

struct FormControl {
  std::u16string name;
  bool extended = true;              // handed out in an extender, which has the Name
  std::unique_ptr<OptionView> view;  // null for a control of another kind
  std::unique_ptr<OptionButtonBehaviour> option;
};

struct Form : ControlList {
  std::vector<FormControl> controls;
  Log log;

  void AddOption(std::u16string name, std::u16string displayName) {
    FormControl c{std::move(name), true, std::make_unique<OptionView>(), nullptr};
    c.view->form = this;
    c.view->displayName = std::move(displayName);
    c.option = std::make_unique<OptionButtonBehaviour>(*c.view);
    OptionButtonBehaviour* option = c.option.get();
    c.view->picture = [option] { return option->Picture(); };
    controls.push_back(std::move(c));
  }
  void AddOther(std::u16string name) { controls.push_back({std::move(name), true, nullptr, nullptr}); }
  OptionButtonBehaviour& Option(std::size_t i) { return *controls[i].option; }
  std::vector<bool> Values() {
    std::vector<bool> values;
    for (auto& c : controls)
      if (c.option) values.push_back(c.option->State().value);
    return values;
  }

  int Count() override { return static_cast<int>(controls.size()); }
  bool IsOptionButton(int i) override { return controls[static_cast<std::size_t>(i)].option != nullptr; }
  bool HasExtender(int i) override { return controls[static_cast<std::size_t>(i)].extended; }
  bool IsCaller(int i) override { return controls[static_cast<std::size_t>(i)].view.get() == caller; }
  std::int32_t Name(int i, std::u16string& name) override {
    const FormControl& c = controls[static_cast<std::size_t>(i)];
    if (!c.extended) return static_cast<std::int32_t>(0x80020006);  // no Name without an extender
    name = c.name;
    return 0;
  }
  OptionView* caller = nullptr;
  std::int32_t ClearValue(int i) override {
    FormControl& c = controls[static_cast<std::size_t>(i)];
    log.push_back("clear " + std::string(c.name.begin(), c.name.end()));
    c.option->SetValue(false);
    return 0;
  }
};

void OptionView::ClearOtherOptionButtons() {
  form->caller = this;
  tw::controls::ClearOtherOptionButtons(*form, displayName);
}

TEST(OptionButtons, SelectingOneClearsEveryOtherOfTheForm) {
  Form form;
  form.AddOption(u"Option1", u"Option1");
  form.AddOther(u"Check1");  // another kind is never touched
  form.AddOption(u"Option2", u"Option2");
  form.AddOption(u"Option3", u"Option3");  // in another group box: the same group all the same
  for (auto& c : form.controls)
    if (c.option) c.option->SetEnabled(true);
  form.Option(0).SetValue(true);
  EXPECT_EQ(form.Values(), (std::vector<bool>{true, false, false}));
  form.log.clear();
  // A click on the third: the others are cleared (each by name), it is selected and Click
  // follows.
  OptionView& third = *form.controls[3].view;
  third.log.clear();
  form.Option(3).OnMouseDown(kInside);
  form.Option(3).OnMouseUp(kInside);
  EXPECT_EQ(form.log, (Log{"clear Option1", "clear Option2"}));
  EXPECT_EQ(form.Values(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(third.log, (Log{"paint 1", "MouseMove(1,0,5,8)", "Click", "paint 4"}));
  // Clicking the selected one again raises Click again and leaves it selected.
  third.log.clear();
  form.Option(3).OnMouseDown(kInside);
  form.Option(3).OnMouseUp(kInside);
  EXPECT_EQ(third.log, (Log{"paint 0", "MouseMove(1,0,5,8)", "Click", "paint 4"}));
  EXPECT_EQ(form.Values(), (std::vector<bool>{false, false, true}));
}

TEST(OptionButtons, ControlArrayClearsAllThenSelectsItself) {
  Form form;
  form.AddOption(u"Choice", u"Choice(0)");
  form.AddOption(u"Choice", u"Choice(1)");
  form.AddOption(u"Choice", u"Choice(2)");
  form.Option(0).SetValue(true);
  form.log.clear();
  form.Option(2).SetValue(true);
  // No Name equals a display name with an index: every one is cleared, this one too.
  EXPECT_EQ(form.log, (Log{"clear Choice", "clear Choice", "clear Choice"}));
  EXPECT_EQ(form.Values(), (std::vector<bool>{false, false, true}));
}

TEST(OptionButtons, LoadingTwoStoredAsSelectedKeepsTheLastRead) {
  Form form;
  form.AddOption(u"Option1", u"Option1");
  form.AddOption(u"Option2", u"Option2");
  form.AddOption(u"Option3", u"Option3");
  // Read properties in the form's order: 1 and 3 were stored as selected.
  form.Option(0).SetValue(true);
  form.Option(1).SetValue(false);
  form.Option(2).SetValue(true);
  EXPECT_EQ(form.Values(), (std::vector<bool>{false, false, true}));
}

// A value read by a load clears nothing, and shows; the load's own SetValue(true), once it
// has succeeded, clears the others as a write does.
TEST(OptionButtons, ALoadedValueClearsNothingUntilSelected) {
  Form form;
  form.AddOption(u"Option1", u"Option1");
  form.AddOption(u"Option2", u"Option2");
  form.Option(0).SetValue(true);
  form.log.clear();
  form.Option(1).LoadValue(true);
  EXPECT_TRUE(form.log.empty());
  EXPECT_EQ(form.Values(), (std::vector<bool>{true, true}));
  EXPECT_EQ(form.controls[1].view->log.back(), "paint " + std::to_string(form.Option(1).Picture()));
  form.Option(1).SetValue(true);
  EXPECT_EQ(form.log, (Log{"clear Option1"}));
  EXPECT_EQ(form.Values(), (std::vector<bool>{false, true}));
}

TEST(OptionButtons, DisabledReleaseSelectsNothing) {
  Form form;
  form.AddOption(u"Option1", u"Option1");
  form.AddOption(u"Option2", u"Option2");
  form.Option(0).SetEnabled(true);
  form.Option(0).SetValue(true);
  form.Option(1).OnMouseDown(kInside);
  form.Option(1).OnMouseUp(kInside);
  EXPECT_EQ(form.Values(), (std::vector<bool>{true, false}));
  EXPECT_FALSE(form.Option(1).State().pressed);
  EXPECT_EQ(form.controls[1].view->log.back(), "paint 7");
}

// A container that lists its controls but gives no extenders: no Name to compare, so each
// option button is told from the caller by being it, and the others are cleared.
TEST(OptionButtons, WithoutExtendersTheOthersAreClearedAllTheSame) {
  Form form;
  form.AddOption(u"Option1", u"Option1");
  form.AddOption(u"Option2", u"Option2");
  form.AddOption(u"Option3", u"Option3");
  for (auto& c : form.controls) {
    c.extended = false;
    c.option->SetEnabled(true);
  }
  form.Option(0).SetValue(true);
  form.Option(1).SetValue(true);
  EXPECT_EQ(form.Values(), (std::vector<bool>{false, true, false}));
  form.Option(2).OnMouseDown(kInside);
  form.Option(2).OnMouseUp(kInside);
  EXPECT_EQ(form.Values(), (std::vector<bool>{false, false, true}));
}

// A collection whose second item fails to give its Name.
class FailingList : public ControlList {
 public:
  int Count() override { return 3; }
  bool IsOptionButton(int) override { return true; }
  bool HasExtender(int) override { return true; }
  bool IsCaller(int) override { return false; }
  std::int32_t Name(int i, std::u16string& name) override {
    name = u"Other";
    return i == 1 ? static_cast<std::int32_t>(0x80020006) : 0;
  }
  std::int32_t ClearValue(int i) override {
    cleared.push_back(i);
    return 0;
  }
  std::vector<int> cleared;
};

TEST(ClearOtherOptionButtons, StopsAtTheFirstFailureAndReportsIt) {
  FailingList list;
  EXPECT_EQ(ClearOtherOptionButtons(list, u"Me"), static_cast<std::int32_t>(0x80020006));
  EXPECT_EQ(list.cleared, (std::vector<int>{0}));
}

}  // namespace
}  // namespace tw::controls
