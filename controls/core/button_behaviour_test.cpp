/*
 * Tests ButtonBehaviour against a RecordingView that logs every request as a string, so each test
 * drives notifications and compares the log with the exact order of paints, captures, message
 * passes and events. Each repaint is logged by the look ChooseLook picks and painted through
 * PaintButton onto a fresh TestCanvas, whose drawn lines stay for caption checks. Take() returns
 * the log and empties it, so each expectation sees only what the last calls did.
 */
#include "button_behaviour.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_canvas.h"

namespace tw::controls {
namespace {

constexpr Colour kBackground = 0x00C0C0C0;

const char* LookName(ButtonLook look) {
  switch (look) {
    case ButtonLook::Normal: return "normal";
    case ButtonLook::Hot: return "hot";
    case ButtonLook::Pressed: return "pressed";
    case ButtonLook::Focused: return "focused";
    case ButtonLook::Disabled: return "disabled";
  }
  return "?";
}

std::string Args(const MouseArgs& a) {
  return "(" + std::to_string(a.button) + "," + std::to_string(a.shift) + "," + std::to_string(static_cast<int>(a.x)) +
         "," + std::to_string(static_cast<int>(a.y)) + ")";
}

// A button 60 by 20 that writes down what the behaviour asks of it, each repaint by the
// look it shows; a test may hook the events as a host's handler would.
class RecordingView : public ButtonView {
 public:
  float ScaleWidth() override { return 60; }
  float ScaleHeight() override { return 20; }
  // Reads the behaviour through the pointer, so the pointer must be set before any call that
  // repaints; the canvas is 60 by 20, like ScaleWidth and ScaleHeight.
  void Repaint() override {
    log.push_back(std::string("paint ") + LookName(ChooseLook(behaviour->State())));
    test::TestCanvas canvas(60, 20, kBackground);
    PaintButton(canvas, behaviour->State());
    lastCaption = canvas.Lines();
  }
  void SetAccessKeys(const std::u16string& keys) override { accessKeys = keys; }
  void CaptureMouse() override { log.push_back("capture"); }
  void ReleaseMouse() override { log.push_back("release capture"); }
  // onPass stands for the host's code that runs while messages are let through; a test may make it
  // re-enter the behaviour or throw.
  void PassPendingMessages() override {
    log.push_back("pass messages");
    if (onPass) onPass();
  }
  void RaiseClick() override { log.push_back("Click"); }
  void RaiseMouseDown(MouseArgs& a) override { log.push_back("MouseDown" + Args(a)); }
  void RaiseMouseMove(MouseArgs& a) override { log.push_back("MouseMove" + Args(a)); }
  void RaiseMouseUp(MouseArgs& a) override {
    log.push_back("MouseUp" + Args(a));
    a = MouseArgs{9, 9, 99, 99};  // a handler's writes go nowhere
  }

  ButtonBehaviour* behaviour = nullptr;
  std::vector<std::string> log;
  std::vector<test::DrawnLine> lastCaption;
  std::u16string accessKeys = u"unset";
  std::function<void()> onPass;
};

class ButtonBehaviourTest : public ::testing::Test {
 protected:
  // The pointer is set before SetEnabled, whose repaint reads it, and the setup's paints are
  // cleared so every test starts with an empty log; view_ is declared before button_, so it exists
  // when button_ takes its reference.
  ButtonBehaviourTest() {
    view_.behaviour = &button_;
    button_.SetEnabled(true);
    button_.SetWinStyle(kWinStyleXP);
    view_.log.clear();
  }
  std::vector<std::string> Take() { return std::exchange(view_.log, {}); }

  RecordingView view_;
  ButtonBehaviour button_{view_};
};

using Log = std::vector<std::string>;

// Each row follows ChooseLook's checks in order: Disabled wins first, a press shows only while
// hot, and releasing hides both Hot and Focused, so a hot button in the middle of a release is
// Normal.
TEST_F(ButtonBehaviourTest, ChooseLookTable) {
  const struct {
    bool enabled, pressed, hot, focus, releasing;
    ButtonLook look;
  } cases[] = {
      {false, true, true, true, false, ButtonLook::Disabled}, {true, true, true, false, false, ButtonLook::Pressed},
      {true, true, true, true, true, ButtonLook::Pressed},    {true, false, true, true, false, ButtonLook::Hot},
      {true, false, true, true, true, ButtonLook::Normal},    // the repaint of a release
      {true, true, false, true, false, ButtonLook::Focused},  // pressed but dragged off
      {true, true, false, false, false, ButtonLook::Normal},  {true, false, false, true, true, ButtonLook::Normal},
      {true, false, false, false, false, ButtonLook::Normal},
  };
  for (const auto& c : cases) {
    ButtonState s;
    s.enabled = c.enabled;
    s.pressed = c.pressed;
    s.hot = c.hot;
    s.hasFocus = c.focus;
    s.releasing = c.releasing;
    EXPECT_EQ(ChooseLook(s), c.look) << c.enabled << c.pressed << c.hot << c.focus << c.releasing;
  }
}

// The last MouseMove repeats the release's arguments even though RecordingView's MouseUp handler
// overwrote its own, which shows the behaviour goes on with a copy.
TEST_F(ButtonBehaviourTest, PressAndReleaseOverTheButton) {
  button_.OnMouseMove({0, 0, 10, 10});
  EXPECT_EQ(Take(), (Log{"capture", "paint hot", "MouseMove(0,0,10,10)"}));
  button_.OnMouseMove({0, 0, 11, 10});  // already hot: no repaint
  EXPECT_EQ(Take(), (Log{"capture", "MouseMove(0,0,11,10)"}));
  button_.OnMouseDown({1, 2, 11, 10});
  EXPECT_EQ(Take(), (Log{"paint pressed", "MouseDown(1,2,11,10)"}));
  button_.OnMouseUp({1, 2, 11, 10});
  // The normal look is painted and shown before Click; then the hot look comes back.
  EXPECT_EQ(Take(), (Log{"paint normal", "pass messages", "Click", "MouseUp(1,2,11,10)", "capture", "paint hot",
                         "MouseMove(1,2,11,10)"}));
}

// onPass clears itself so only the first pass re-enters; the exit-focus repaint inside the release
// still logs normal because releasing is set, and Click comes after it.
TEST_F(ButtonBehaviourTest, MessagesLetThroughDuringAReleaseSeeTheNormalLook) {
  view_.onPass = [&] {
    view_.onPass = nullptr;
    button_.OnExitFocus();  // another notification that arrives meanwhile
  };
  button_.OnEnterFocus();
  button_.OnMouseMove({0, 0, 5, 5});
  button_.OnMouseDown({1, 0, 5, 5});
  Take();
  button_.OnMouseUp({1, 0, 5, 5});
  EXPECT_EQ(Take(), (Log{"paint normal", "pass messages", "paint normal", "Click", "MouseUp(1,0,5,5)", "capture",
                         "paint hot", "MouseMove(1,0,5,5)"}));
}

// The throw leaves OnMouseUp through the ScopeExit, so releasing is reset; pressed was cleared at
// the release's start and hot stays from the move, which gives Hot.
TEST_F(ButtonBehaviourTest, AFailureThroughTheMessagesEndsTheRelease) {
  view_.onPass = [] { throw std::runtime_error("a handler failed"); };
  button_.OnEnterFocus();
  button_.OnMouseMove({0, 0, 5, 5});
  button_.OnMouseDown({1, 0, 5, 5});
  EXPECT_THROW(button_.OnMouseUp({1, 0, 5, 5}), std::runtime_error);
  // The release is over: the button shows its look again, not the release's normal one.
  EXPECT_FALSE(button_.State().releasing);
  EXPECT_EQ(ChooseLook(button_.State()), ButtonLook::Hot);
}

TEST_F(ButtonBehaviourTest, LeavingCancelsThePress) {
  button_.OnEnterFocus();
  button_.OnMouseMove({0, 0, 10, 10});
  button_.OnMouseDown({1, 0, 10, 10});
  Take();
  // The edges count as inside; one pixel beyond any of them is outside.
  button_.OnMouseMove({1, 0, 60, 20});
  EXPECT_EQ(Take(), (Log{"capture", "MouseMove(1,0,60,20)"}));
  // Once the pointer is outside, capture is released, the press and the hot flag are cleared, and
  // the focused look is painted since focus remains.
  button_.OnMouseMove({1, 0, 61, 10});
  EXPECT_EQ(Take(), (Log{"capture", "release capture", "paint focused", "MouseMove(1,0,61,10)"}));
  EXPECT_FALSE(button_.State().pressed);
  EXPECT_FALSE(button_.State().hot);
  // Each further move outside repaints again: the outside branch does not check whether the button
  // was already cold.
  for (MouseArgs outside : {MouseArgs{0, 0, -1, 5}, MouseArgs{0, 0, 5, -1}, MouseArgs{0, 0, 5, 21}}) {
    button_.OnMouseMove(outside);
    EXPECT_EQ(Take(), (Log{"capture", "release capture", "paint focused", "MouseMove" + Args(outside)}));
  }
}

// A disabled press still sets pressed and repaints, showing Disabled; the release returns before
// any repaint or event, and with no caption ever set no text is drawn.
TEST_F(ButtonBehaviourTest, DisabledButtonTakesPressesButRaisesNothingElse) {
  button_.OnMouseMove({0, 0, 10, 10});
  button_.SetEnabled(false);
  Take();
  button_.OnMouseDown({1, 0, 10, 10});
  EXPECT_EQ(Take(), (Log{"paint disabled", "MouseDown(1,0,10,10)"}));
  button_.OnMouseUp({1, 0, 10, 10});
  EXPECT_EQ(Take(), Log{});
  button_.OnKeyPress(13);
  button_.OnAccessKey();
  EXPECT_EQ(Take(), Log{});
  EXPECT_EQ(view_.lastCaption, std::vector<test::DrawnLine>{});
}

// A press on a disabled button ends with its release: enabled again, the button under the
// pointer shows the hot look, not a press that nobody holds.
TEST_F(ButtonBehaviourTest, ReleaseWhileDisabledEndsThePress) {
  button_.OnMouseMove({0, 0, 10, 10});
  button_.SetEnabled(false);
  button_.OnMouseDown({1, 0, 10, 10});
  button_.OnMouseUp({1, 0, 10, 10});
  Take();
  button_.SetEnabled(true);
  // The single hot paint comes from SetEnabled: pressed was cleared by the disabled release, and
  // hot is kept from the first move.
  EXPECT_EQ(Take(), (Log{"paint hot"}));
}

TEST_F(ButtonBehaviourTest, EnterAndAccessKeyClickAnEnabledButton) {
  button_.OnKeyPress(13);
  button_.OnKeyPress('a');
  // Only character 13 clicks; 10 and a letter raise nothing, so the two Clicks come from the first
  // key press and the access key.
  button_.OnKeyPress(10);
  button_.OnAccessKey();
  EXPECT_EQ(Take(), (Log{"Click", "Click"}));
}

TEST_F(ButtonBehaviourTest, FocusRepaints) {
  button_.OnEnterFocus();
  button_.OnExitFocus();
  EXPECT_EQ(Take(), (Log{"paint focused", "paint normal"}));
}

TEST_F(ButtonBehaviourTest, PropertyWrites) {
  button_.SetCaption(u"Save &As");
  EXPECT_EQ(view_.accessKeys, u"A");
  // A caption without a marker leaves the button without an access key.
  for (const char16_t* caption : {u"Close", u"&&Save", u""}) {
    button_.SetCaption(u"Save &As");
    button_.SetCaption(caption);
    EXPECT_EQ(view_.accessKeys, u"");
  }
  // A marker with no character after it names no key.
  button_.SetCaption(u"Save&");
  EXPECT_EQ(view_.accessKeys, u"");
  button_.SetForeColor(0x0000FF);
  // Nine paints: one for the caption before the loop, two for each of the three captions, one for
  // the trailing marker and one for the colour.
  EXPECT_EQ(Take(), (Log(9, "paint normal")));
  // The scheme shows at the next repaint only.
  button_.SetWinStyle(kWinStyleClassic);
  EXPECT_EQ(Take(), Log{});
  EXPECT_EQ(button_.State().winStyle, kWinStyleClassic);
  button_.SetWinStyle(12345);
  EXPECT_EQ(button_.State().winStyle, 12345);
}

TEST_F(ButtonBehaviourTest, CaptionColours) {
  button_.SetCaption(u"OK");
  button_.SetForeColor(0x80000012);  // a system colour goes to the canvas as it is
  EXPECT_EQ(view_.lastCaption, (std::vector<test::DrawnLine>{{u"OK", 23, 4, 0x80000012}}));
  button_.SetEnabled(false);
  // Disabled replaces the written colour with kDisabledTextColour; the caption's place does not
  // change.
  EXPECT_EQ(view_.lastCaption, (std::vector<test::DrawnLine>{{u"OK", 23, 4, kDisabledTextColour}}));
}

// The face must match PaintFocused pixel for pixel, since an enabled, focused, cold and unpressed
// state chooses Focused.
TEST(PaintButton, FaceThenCaption) {
  ButtonState state;
  state.enabled = true;
  state.hasFocus = true;
  state.winStyle = kWinStyleXP;
  state.caption = u"Save &As";
  test::TestCanvas canvas(75, 23, kBackground);
  PaintButton(canvas, state);
  PixelImage face(75, 23, kBackground);
  PaintFocused(face, kWinStyleXP);
  EXPECT_EQ(canvas.Image().Pixels(), face.Pixels());
  // 37.5 - (56 - 7)/2 = 13, 11.5 - 6.5 = 5
  EXPECT_EQ(canvas.Lines(), (std::vector<test::DrawnLine>{{u"Save &As", 13, 5, 0}}));

  // The same canvas is painted again: with an empty caption PaintButton stops after the face, and
  // no line of the earlier paint may remain.
  state.caption.clear();
  PaintButton(canvas, state);
  EXPECT_EQ(canvas.Image().Pixels(), face.Pixels());
  EXPECT_TRUE(canvas.Lines().empty());
}

}  // namespace
}  // namespace tw::controls
