#include "twin_face.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "test_canvas.h"

namespace tw::controls {
namespace {

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

TEST(CheckBoxPicture, ByStateAndValue) {
  // Flags: enabled, focus, pressed, hot; then the pictures for Checked, Unchecked, Mixed.
  const struct {
    bool enabled, focus, pressed, hot;
    int checked, unchecked, mixed;
  } cases[] = {
      {false, true, true, true, 0, 8, 1},     // disabled wins over everything
      {true, true, false, false, 5, 7, 6},    // the focused box shows the hot pictures
      {true, true, true, false, 5, 7, 6},     // ... and never the pressed ones
      {true, false, true, false, 9, 11, 10},  //
      {true, false, true, true, 9, 11, 10},   // pressed before hot
      {true, false, false, true, 5, 7, 6},    //
      {true, false, false, false, 2, 4, 3},   //
  };
  for (const auto& c : cases) {
    CheckBoxState s;
    s.enabled = c.enabled;
    s.hasFocus = c.focus;
    s.pressed = c.pressed;
    s.hot = c.hot;
    const std::string flags =
        std::to_string(c.enabled) + std::to_string(c.focus) + std::to_string(c.pressed) + std::to_string(c.hot);
    s.value = kChecked;
    EXPECT_EQ(CheckBoxPicture(s), c.checked) << flags;
    s.value = kUnchecked;
    EXPECT_EQ(CheckBoxPicture(s), c.unchecked) << flags;
    s.value = kMixed;
    EXPECT_EQ(CheckBoxPicture(s), c.mixed) << flags;
    for (std::int32_t outside : {3, 5, -1, INT_MIN, INT_MAX}) {
      s.value = outside;
      EXPECT_EQ(CheckBoxPicture(s), kNoPicture) << flags << " value " << outside;
    }
  }
}

TEST(OptionButtonPicture, ByStateAndValue) {
  const struct {
    bool enabled, pressed, hot;
    int selected, cleared;
  } cases[] = {
      {false, true, true, 6, 7}, {true, true, true, 0, 1},   {true, true, false, 0, 1},
      {true, false, true, 2, 3}, {true, false, false, 4, 5},
  };
  for (const auto& c : cases) {
    OptionButtonState s;
    s.enabled = c.enabled;
    s.pressed = c.pressed;
    s.hot = c.hot;
    s.value = true;
    EXPECT_EQ(OptionButtonPicture(s), c.selected);
    s.value = false;
    EXPECT_EQ(OptionButtonPicture(s), c.cleared);
  }
}

TEST(Toggle, MouseAndKeyboardRules) {
  const struct {
    std::int32_t value, byMouse, byKeyboard;
  } cases[] = {
      {kChecked, kUnchecked, kUnchecked},
      {kUnchecked, kChecked, kChecked},
      {kMixed, kUnchecked, kUnchecked},
      // Outside 0 to 2: a click checks, Enter leaves the value alone.
      {3, kChecked, 3},
      {5, kChecked, 5},
      {-1, kChecked, -1},
      {INT_MIN, kChecked, INT_MIN},
      {INT_MAX, kChecked, INT_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToggledByMouse(c.value), c.byMouse) << c.value;
    EXPECT_EQ(ToggledByKeyboard(c.value), c.byKeyboard) << c.value;
  }
}

TEST(PictureTop, NearestWithHalvesToEven) {
  const struct {
    float height;
    int top;
  } cases[] = {{17, 2}, {16, 2}, {18, 2}, {13, 0}, {14, 0}, {15, 1}, {20, 4}, {10, -2}, {0, -6}};
  for (const auto& c : cases) EXPECT_EQ(PictureTop(c.height), c.top) << c.height;
}

// Fixed-width text: 7 pixels a character, 13 a line. A surface 60 wide leaves 45 for the
// caption: six characters fit on a line, seven do not.
TEST(LayoutTwinCaption, WrapsWithinWidthLessFifteenFromXFifteen) {
  test::FixedWidthMeasure measure;
  const struct {
    std::u16string caption;
    float width, height;
    std::vector<std::u16string> lines;
    float firstTop;
  } cases[] = {
      {u"Fish", 60, 17, {u"Fish"}, 1},                      // 8.5 - 6.5 - 1
      {u"Fish & Chips", 60, 30, {u"Fish &", u"Chips"}, 1},  // 15 - 13 - 1; the "&" is text
      {u"abc def", 64, 30, {u"abc def"}, 7.5f},             // 49 against 49: equal is not greater
      {u"abc def", 63, 30, {u"abc", u"def"}, 1},
      // A first word wider than the limit alone leaves an empty first line.
      {u"Wonderfully a", 60, 40, {u"", u"Wonderfully", u"a"}, -0.5f},
      {u"a b c", 15, 40, {u"", u"a", u"b", u"c"}, -7},  // no room at all: 20 - 26 - 1
  };
  for (const auto& c : cases) {
    const std::vector<PrintedLine> lines = LayoutTwinCaption(c.caption, c.width, c.height, measure);
    ASSERT_EQ(lines.size(), c.lines.size()) << Narrow(c.caption);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(Narrow(lines[i].text), Narrow(c.lines[i])) << Narrow(c.caption) << " line " << i;
      EXPECT_EQ(lines[i].x, 15) << Narrow(c.caption);
      EXPECT_EQ(lines[i].y, c.firstTop + 13.0f * static_cast<float>(i)) << Narrow(c.caption) << " line " << i;
    }
  }
}

// A canvas that writes down what the painting does.
class RecordingCanvas : public TwinCanvas {
 public:
  RecordingCanvas(float width, float height) : width_(width), height_(height) {}
  float LineWidth(std::u16string_view line) override { return measure_.LineWidth(line); }
  float LineHeight() override { return measure_.LineHeight(); }
  float ScaleWidth() override { return width_; }
  float ScaleHeight() override { return height_; }
  void Clear() override { log.push_back("clear"); }
  void CopyPicture(int index, int x, int y) override {
    log.push_back("picture " + std::to_string(index) + " at " + std::to_string(x) + "," + std::to_string(y));
  }
  void SetTextColour(std::uint32_t colour) override { log.push_back("colour " + std::to_string(colour)); }
  void Print(std::u16string_view line, float x, float y) override {
    log.push_back("print '" + Narrow(std::u16string(line)) + "' at " + std::to_string(static_cast<int>(x)) + "," +
                  std::to_string(static_cast<int>(y)));
  }
  std::vector<std::string> log;

 private:
  float width_, height_;
  test::FixedWidthMeasure measure_;
};

TEST(PaintTwin, PictureThenCaption) {
  using Log = std::vector<std::string>;
  {
    RecordingCanvas canvas(100, 17);
    PaintTwin(canvas, 2, u"A & B", true, 0x0000FF);
    EXPECT_EQ(canvas.log, (Log{"clear", "picture 2 at 0,2", "colour 255", "print 'A & B' at 15,1"}));
  }
  {
    // Disabled: the grey caption.
    RecordingCanvas canvas(100, 17);
    PaintTwin(canvas, 8, u"x", false, 0x0000FF);
    EXPECT_EQ(canvas.log,
              (Log{"clear", "picture 8 at 0,2", "colour " + std::to_string(0x94A2A5), "print 'x' at 15,1"}));
  }
  {
    // A value outside 0 to 2 shows no picture; an empty caption prints nothing.
    RecordingCanvas canvas(100, 17);
    PaintTwin(canvas, kNoPicture, u"", true, 0);
    EXPECT_EQ(canvas.log, (Log{"clear"}));
  }
}

}  // namespace
}  // namespace tw::controls
