/*
 * Tests the group box painter against fakes. FakeSystem answers the three theme questions as set
 * and logs each one asked. RecordingCanvas adds the drawing calls to that fake and logs each one
 * with its box as "left,top,right,bottom". The tests compare these logs with the expected calls
 * for each look, theme case and caption, and check the flat frame pixel for pixel on a PixelImage.
 */
#include "group_box_face.h"

#include <gtest/gtest.h>

#include "pixel_image.h"

#include <string>
#include <vector>

namespace tw::controls {
namespace {

using Log = std::vector<std::string>;

// Each UTF-16 code unit becomes one char, which is only readable for the ASCII captions these
// tests use.
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// A system that answers as told and writes down which questions were asked.
template <class Base>
class FakeSystem : public Base {
 public:
  using Version = ThemeProbe::Version;

 public:
  // Each answer first logs the question's name, so a test can check which checks ThemesAvailable
  // reached and in what order.
  Version SystemVersion() override {
    asked.push_back("version");
    return version;
  }
  bool IsAppThemed() override {
    asked.push_back("themed");
    return themed;
  }
  std::uint32_t CommonControlsMajorVersion() override {
    asked.push_back("comctl");
    return comctl;
  }
  // By default the fake reports an NT 5.1 system that is themed with common controls 6, which
  // passes every check, so one field can be changed to make a single check fail.
  Version version{2, 5, 1};
  bool themed = true;
  std::uint32_t comctl = 6;
  Log asked;
};

// Each case's asked list ends at the first failing check. For example, a version of 5.0 logs only
// "version".
TEST(ThemesAvailable, ChecksInOrderAndStopsAtTheFirstThatFails) {
  const struct {
    ThemeProbe::Version version;
    bool themed;
    std::uint32_t comctl;
    bool available;
    Log asked;
  } cases[] = {
      {{2, 5, 1}, true, 6, true, {"version", "themed", "comctl"}},   // XP
      {{2, 5, 2}, true, 6, true, {"version", "themed", "comctl"}},   //
      {{2, 6, 0}, true, 6, true, {"version", "themed", "comctl"}},   //
      {{2, 10, 0}, true, 7, true, {"version", "themed", "comctl"}},  //
      {{2, 5, 0}, true, 6, false, {"version"}},                      // Windows 2000
      {{2, 4, 9}, true, 6, false, {"version"}},                      // 4.9 is below 5.1
      {{1, 5, 1}, true, 6, false, {"version"}},                      // the 9x family
      {{2, 5, 1}, false, 6, false, {"version", "themed"}},           // the host not themed
      {{2, 5, 1}, true, 5, false, {"version", "themed", "comctl"}},  // no version 6 manifest
      {{2, 5, 1}, true, 0, false, {"version", "themed", "comctl"}},  //
  };
  // A fresh system is made for each case, so its asked log holds only that case's questions.
  for (const auto& c : cases) {
    FakeSystem<ThemeProbe> system;
    system.version = c.version;
    system.themed = c.themed;
    system.comctl = c.comctl;
    const std::string name = std::to_string(c.version.platform) + " " + std::to_string(c.version.major) + "." +
                             std::to_string(c.version.minor);
    // The case is named by platform and version, for example "2 5.1", so a failure shows which
    // system it was.
    EXPECT_EQ(ThemesAvailable(system), c.available) << name;
    EXPECT_EQ(system.asked, c.asked) << name;
  }
}

// Each case is traced through the layout. A cy of 13 gives 6.5 for the frame top, which rounds to
// 6. A cx of 40 gives right edges of 40 + 9 = 49 for both text and gap. A width of 50.5 rounds to
// 50 and a height of 20.5 to 20.
TEST(GroupBoxLayout, FrameTextAndGap) {
  const struct {
    int cx, cy;
    float width, height;
    GroupBoxGeometry at;
  } cases[] = {
      {40, 13, 120, 80, {{0, 6, 120, 80}, {9, 0, 49, 13}, {7, 0, 49, 13}}},     // 6.5 goes to 6
      {40, 15, 120, 80, {{0, 8, 120, 80}, {9, 0, 49, 15}, {7, 0, 49, 15}}},     // 7.5 goes to 8
      {3, 16, 50.5f, 20.5f, {{0, 8, 50, 20}, {9, 0, 12, 16}, {7, 0, 12, 16}}},  // halves to even
  };
  for (const auto& c : cases) {
    const GroupBoxGeometry at = GroupBoxLayout(c.cx, c.cy, c.width, c.height);
    EXPECT_EQ(at.frame, c.at.frame) << c.cy;
    EXPECT_EQ(at.text, c.at.text) << c.cy;
    EXPECT_EQ(at.gap, c.at.gap) << c.cy;
  }
}

// Boxes are printed as "left,top,right,bottom", the form the expected logs use.
std::string Boxed(const Box& b) {
  return std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.right) + "," +
         std::to_string(b.bottom);
}

// A canvas 100 by 60 whose text is 6 pixels a character and 14 high, writing down the
// drawing.
class RecordingCanvas : public FakeSystem<GroupBoxCanvas> {
 public:
  // A 100 by 60 surface gives every frame a right edge of 100 and a bottom of 60.
  float ScaleWidth() override { return 100; }
  float ScaleHeight() override { return 60; }
  void Clear() override { log.push_back("clear"); }
  // At 14 pixels high, the frame top is 7. "Box" measures 18 wide, so its text and gap end at 27.
  // "A && B" is 6 code units, 36 wide, ending at 45. The space measured for an empty caption gives
  // 15.
  void MeasureText(std::u16string_view text, int& cx, int& cy) override {
    log.push_back("measure '" + Narrow(text) + "'");
    cx = 6 * static_cast<int>(text.size());
    cy = 14;
  }
  // themeOpens decides whether the themed branch is taken once the theme checks pass.
  bool OpenTheme() override {
    log.push_back("open theme");
    return themeOpens;
  }
  void DrawThemeFrame(const Box& b) override { log.push_back("theme frame " + Boxed(b)); }
  void DrawThemeCaption(std::u16string_view caption, const Box& b, bool grayed) override {
    log.push_back("theme caption '" + Narrow(caption) + "' " + Boxed(b) + (grayed ? " grayed" : ""));
  }
  void CloseTheme() override { log.push_back("close theme"); }
  void DrawEtchedFrame(const Box& b) override { log.push_back("etched " + Boxed(b)); }
  void DrawFlatFrame(const Box& b) override { log.push_back("flat " + Boxed(b)); }
  void FillBackground(const Box& b) override { log.push_back("fill " + Boxed(b)); }
  void DrawClassicCaption(std::u16string_view caption, const Box& b, bool disabled) override {
    log.push_back("caption '" + Narrow(caption) + "' " + Boxed(b) + (disabled ? " embossed" : ""));
  }
  void SetMaskFromImage() override { log.push_back("mask"); }

  bool themeOpens = true;
  Log log;
};

// The fake's version and common controls defaults pass, so the case's themed flag alone decides
// the theme checks. themeOpens decides the step after them.
TEST(PaintGroupBox, EachLook) {
  const struct {
    const char* name;
    GroupBoxState state;
    bool themed;
    bool themeOpens;
    Log log;
  } cases[] = {
      {"themed",
       {u"A && B", 1, 1, true},
       true,
       true,
       {"clear", "measure 'A && B'", "open theme", "theme frame 0,7,100,60", "fill 7,0,45,14",
        "theme caption 'A && B' 9,0,45,14", "close theme", "mask"}},
      {"themed, disabled",
       {u"Box", 1, 1, false},
       true,
       true,
       {"clear", "measure 'Box'", "open theme", "theme frame 0,7,100,60", "fill 7,0,27,14",
        "theme caption 'Box' 9,0,27,14 grayed", "close theme", "mask"}},
      // A theme that cannot be opened draws the classic frame and caption.
      {"theme not opened",
       {u"Box", 1, 1, true},
       true,
       false,
       {"clear", "measure 'Box'", "open theme", "etched 0,7,100,60", "fill 7,0,27,14", "caption 'Box' 9,0,27,14",
        "mask"}},
      {"classic etched, any appearance but 0",
       {u"Box", -3, 1, false},
       false,
       true,
       {"clear", "measure 'Box'", "etched 0,7,100,60", "fill 7,0,27,14", "caption 'Box' 9,0,27,14 embossed", "mask"}},
      {"classic flat",
       {u"Box", 0, 1, true},
       false,
       true,
       {"clear", "measure 'Box'", "flat 0,7,100,60", "fill 7,0,27,14", "caption 'Box' 9,0,27,14", "mask"}},
      // An empty caption: the frame's top from the height of a space, and no gap.
      {"empty caption",
       {u"", 1, 1, true},
       false,
       true,
       {"clear", "measure ' '", "etched 0,7,100,60", "caption '' 9,0,15,14", "mask"}},
      {"empty caption themed",
       {u"", 1, 1, true},
       true,
       true,
       {"clear", "measure ' '", "open theme", "theme frame 0,7,100,60", "theme caption '' 9,0,15,14", "close theme",
        "mask"}},
      // No border: the background alone, which the mask follows too.
      {"no border", {u"Box", 1, 0, true}, true, true, {"clear", "mask"}},
      // Any border style but 0 draws the frame.
      {"border style 7",
       {u"Box", 1, 7, true},
       false,
       true,
       {"clear", "measure 'Box'", "etched 0,7,100,60", "fill 7,0,27,14", "caption 'Box' 9,0,27,14", "mask"}},
  };
  // A new canvas for each case keeps the logs of earlier cases out of the comparison.
  for (const auto& c : cases) {
    RecordingCanvas canvas;
    canvas.themed = c.themed;
    canvas.themeOpens = c.themeOpens;
    PaintGroupBox(canvas, c.state);
    // The whole call sequence is compared, so a missing, extra or reordered call fails the case.
    EXPECT_EQ(canvas.log, c.log) << c.name;
  }
}

// The flat frame on a box 12 by 9 whose top is 2 down: black on the outermost pixels, the
// last column and row included, white just inside, the background within.
TEST(PaintFlatFrame, PixelForPixel) {
  // The background differs from both black and white, so any pixel the frame should not touch
  // shows up.
  constexpr Colour kBack = 0x123456, kWhite = 0xFFFFFF, kBlack = 0x000000;
  PixelImage image(12, 9, kBack);
  // The black outline runs from (0, 2) to (11, 8) and the white one from (1, 3) to (10, 7).
  PaintFlatFrame(image, {0, 2, 12, 9});
  const char* const rows[] = {
      "............",  //
      "............",  //
      "BBBBBBBBBBBB",  //
      "BWWWWWWWWWWB",  //
      "BW........WB",  //
      "BW........WB",  //
      "BW........WB",  //
      "BWWWWWWWWWWB",  //
      "BBBBBBBBBBBB",  //
  };
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x) {
      const char want = rows[y][x];
      // 'B' means black, 'W' white, and any other character the background.
      EXPECT_EQ(image.At(x, y), want == 'B' ? kBlack : want == 'W' ? kWhite : kBack) << x << "," << y;
    }
}

// Two paints must ask the three questions twice, so the theme decision is made afresh at each
// paint.
TEST(PaintGroupBox, AsksTheThemeQuestionsAtEveryPaint) {
  RecordingCanvas canvas;
  const GroupBoxState state{u"Box", 1, 1, true};
  PaintGroupBox(canvas, state);
  PaintGroupBox(canvas, state);
  EXPECT_EQ(canvas.asked, (Log{"version", "themed", "comctl", "version", "themed", "comctl"}));
}

}  // namespace
}  // namespace tw::controls
