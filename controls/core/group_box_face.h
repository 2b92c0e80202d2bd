#pragma once
// What the group box draws: its background, and over it a frame with the caption cut into
// its top line, from the system's visual styles where they are in force and in the classic
// etched or flat form elsewhere; and the test that decides between the two.
#include <cstdint>
#include <string>
#include <string_view>

#include "surface.h"

namespace tw::controls {

// `GROUPBOXAPPEARANCE`, `GROUPBOXBORDERSTYLE`, `GROUPBOXBACKSTYLE`.
inline constexpr std::int16_t kAppearanceFlat = 0;
inline constexpr std::int16_t kAppearance3D = 1;
inline constexpr std::int32_t kBorderNone = 0;
inline constexpr std::int32_t kBorderFixedSingle = 1;
inline constexpr std::int16_t kBackTransparent = 0;
inline constexpr std::int16_t kBackSolid = 1;

// What the system tells about itself, asked one question at a time.
class ThemeProbe {
 public:
  virtual ~ThemeProbe() = default;
  struct Version {
    std::uint32_t platform;  // 2: the NT family
    std::uint32_t major;
    std::uint32_t minor;
  };
  virtual Version SystemVersion() = 0;
  // Only asked on the NT family from version 5.1 on, where the visual styles exist.
  virtual bool IsAppThemed() = 0;
  // The major version of the process's common controls library; 0 when it does not say.
  virtual std::uint32_t CommonControlsMajorVersion() = 0;
};

// The visual styles can draw the frame: an NT system of version 5.1 or later, the
// application themed, and version 6 or later of the common controls in the process. The
// checks run in this order and stop at the first that fails.
bool ThemesAvailable(ThemeProbe& probe);

struct Box {
  int left;
  int top;
  int right;
  int bottom;
  bool operator==(const Box&) const = default;
};

struct GroupBoxGeometry {
  Box frame;  // the frame's top stands half a caption's height down
  Box text;   // the caption, from x 9
  Box gap;    // what the caption cuts out of the frame's top line, from x 7
};

// For a caption measured `cx` by `cy` pixels on a surface `width` by `height`.
GroupBoxGeometry GroupBoxLayout(int cx, int cy, float width, float height);

// The classic flat frame of `frame`: a black outline one pixel wide whose corners are
// (left, top) and (right - 1, bottom - 1), both drawn, as the etched frame's are, and a white
// line one pixel wide just inside it, the part of a line two pixels wide that the black one
// leaves.
void PaintFlatFrame(Surface& surface, const Box& frame);

struct GroupBoxState {
  std::u16string caption;
  std::int16_t appearance = 0;
  std::int32_t borderStyle = 0;
  bool enabled = false;
};

// The control's image as the group box draws on it; text is UTF-16, measured and drawn in
// the surface's font.
class GroupBoxCanvas : public ThemeProbe {
 public:
  virtual float ScaleWidth() = 0;
  virtual float ScaleHeight() = 0;
  virtual void Clear() = 0;
  virtual void MeasureText(std::u16string_view text, int& cx, int& cy) = 0;
  // The visual styles' data for buttons; false when the theme cannot be opened.
  virtual bool OpenTheme() = 0;
  virtual void DrawThemeFrame(const Box& frame) = 0;
  // "&" marks the underlined character, "&&" draws one "&"; grayed when disabled.
  virtual void DrawThemeCaption(std::u16string_view caption, const Box& text, bool grayed) = 0;
  virtual void CloseTheme() = 0;
  virtual void DrawEtchedFrame(const Box& frame) = 0;
  // A black outline one pixel wide with a white line inside it.
  virtual void DrawFlatFrame(const Box& frame) = 0;
  virtual void FillBackground(const Box& box) = 0;
  // The caption literally ("&" drawn as it stands) in the text colour, embossed when
  // disabled.
  virtual void DrawClassicCaption(std::u16string_view caption, const Box& text, bool disabled) = 0;
  // The image just painted becomes the mask picture, the background colour the mask colour.
  virtual void SetMaskFromImage() = 0;
};

void PaintGroupBox(GroupBoxCanvas& canvas, const GroupBoxState& state);

}  // namespace tw::controls
