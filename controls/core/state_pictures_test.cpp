#include "state_pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pixel_image.h"

namespace tw::controls {
namespace {

// What a holder shows where a picture draws nothing.
constexpr Colour kHolder = 0x123456;

PixelImage CheckBox(int index) {
  PixelImage holder(kPictureSize, kPictureSize, kHolder);
  DrawCheckBoxPicture(index, holder);
  return holder;
}

PixelImage Option(int index) {
  PixelImage holder(kPictureSize, kPictureSize, kHolder);
  DrawOptionPicture(index, holder);
  return holder;
}

// A picture as rows of letters; `colour` says what a letter at (x, y) must be.
void ExpectPicture(const PixelImage& image, const std::vector<std::string>& rows,
                   const std::function<Colour(char, int, int)>& colour, const std::string& name) {
  ASSERT_EQ(image.Width(), kPictureSize);
  ASSERT_EQ(image.Height(), kPictureSize);
  for (int y = 0; y < kPictureSize; ++y)
    for (int x = 0; x < kPictureSize; ++x)
      EXPECT_EQ(image.At(x, y), colour(rows[y][x], x, y))
          << name << " pixel (" << x << ", " << y << ") '" << rows[y][x] << "'";
}

TEST(DiagonalShade, RunsFromCornerToCorner) {
  const struct {
    int x, y;
    Colour shade;
  } cases[] = {
      {1, 1, 0x000000},  {11, 11, 0xC8C814},  // the two ends
      {11, 1, 0x64640A}, {1, 11, 0x64640A},   // half way: one anti-diagonal, one colour
      {6, 6, 0x64640A},  {2, 1, 0x0A0A01},    // 200 / 20 = 10 a step; 20 / 20 = 1
      {0, 0, 0x000000},  {12, 12, 0xC8C814},  // beyond the ends: the end colours
  };
  for (const auto& c : cases)
    EXPECT_EQ(DiagonalShade(0x000000, 0xC8C814, c.x, c.y, 1, 11), c.shade) << c.x << ", " << c.y;
  // Rounded to the nearest: 255 * 1 / 20 = 12.75.
  EXPECT_EQ(DiagonalShade(0x000000, 0x0000FF, 2, 1, 1, 11), 0x00000DU);
  EXPECT_EQ(Rgb(0x1C5180), 0x80511CU);
}

// The check box: a border, the inside, and the mark. The check mark covers row 3: x 9;
// row 4: x 8, 9; row 5: x 3, 7 to 9; row 6: x 3, 4, 6 to 8; row 7: x 3 to 7; row 8: x 4 to
// 6; row 9: x 5. The square covers x 3 to 9, y 3 to 9.
const std::vector<std::string> kCheck = {
    "BBBBBBBBBBBBB",  //
    "B...........B",  //
    "B...........B",  //
    "B........m..B",  //
    "B.......mm..B",  //
    "B..m...mmm..B",  //
    "B..mm.mmm...B",  //
    "B..mmmmm....B",  //
    "B...mmm.....B",  //
    "B....m......B",  //
    "B...........B",  //
    "B...........B",  //
    "BBBBBBBBBBBBB",  //
};
const std::vector<std::string> kSquare = {
    "BBBBBBBBBBBBB",  //
    "B...........B",  //
    "B...........B",  //
    "B..mmmmmmm..B",  //
    "B..mmmmmmm..B",  //
    "B..mmmmmmm..B",  //
    "B..mmmmmmm..B",  //
    "B..mmmmmmm..B",  //
    "B..mmmmmmm..B",  //
    "B..mmmmmmm..B",  //
    "B...........B",  //
    "B...........B",  //
    "BBBBBBBBBBBBB",  //
};
const std::vector<std::string> kEmptyBox = {
    "BBBBBBBBBBBBB", "B...........B", "B...........B", "B...........B", "B...........B",
    "B...........B", "B...........B", "B...........B", "B...........B", "B...........B",
    "B...........B", "B...........B", "BBBBBBBBBBBBB",
};

Colour White(int, int) { return Rgb(0xFFFFFF); }
Colour NormalInside(int x, int y) { return DiagonalShade(Rgb(0xE0E3DA), Rgb(0xFFFFFF), x, y, 1, 11); }
Colour PressedInside(int x, int y) { return DiagonalShade(Rgb(0xAFB0AA), Rgb(0xF0EFDD), x, y, 1, 11); }
// A frame two pixels wide inside the border shading from pale yellow to orange, and a centre.
std::function<Colour(int, int)> HotInside(Colour centre) {
  return [centre](int x, int y) {
    const bool frame = x <= 2 || y <= 2 || x >= 10 || y >= 10;
    return frame ? DiagonalShade(Rgb(0xFFF1D0), Rgb(0xF7B230), x, y, 1, 11) : centre;
  };
}

TEST(CheckBoxPictures, EveryPixel) {
  const Colour blue = Rgb(0x1C5180), beige = Rgb(0xCBC7BB);
  const struct {
    int index;
    const std::vector<std::string>* rows;
    Colour border;
    std::function<Colour(int, int)> inside;
    Colour mark;
  } cases[] = {
      {0, &kCheck, beige, White, Rgb(0xC8C8BC)},
      {1, &kSquare, beige, White, Rgb(0xCAC8BB)},
      {2, &kCheck, blue, NormalInside, Rgb(0x21A121)},
      {3, &kSquare, blue, NormalInside, Rgb(0x72C070)},
      {4, &kEmptyBox, blue, NormalInside, 0},
      {5, &kCheck, blue, HotInside(Rgb(0xFDFDFD)), Rgb(0x21A121)},
      {6, &kSquare, blue, HotInside(Rgb(0xFDFDFD)), Rgb(0x21A121)},
      {7, &kEmptyBox, blue, HotInside(Rgb(0xE7E7E2)), 0},
      {8, &kEmptyBox, beige, White, 0},
      {9, &kCheck, blue, PressedInside, Rgb(0x1C851C)},
      {10, &kSquare, blue, PressedInside, Rgb(0x1C851C)},
      {11, &kEmptyBox, blue, PressedInside, 0},
  };
  for (const auto& c : cases) {
    const auto colour = [&](char letter, int x, int y) {
      return letter == 'B' ? c.border : letter == 'm' ? c.mark : c.inside(x, y);
    };
    ExpectPicture(CheckBox(c.index), *c.rows, colour, "check box picture " + std::to_string(c.index));
  }
}

TEST(CheckBoxPictures, InsideEnds) {
  // The ends of each inside, as a person picks them off the picture.
  EXPECT_EQ(CheckBox(4).At(1, 1), Rgb(0xE0E3DA));
  EXPECT_EQ(CheckBox(4).At(11, 11), Rgb(0xFFFFFF));
  EXPECT_EQ(CheckBox(11).At(1, 1), Rgb(0xAFB0AA));
  EXPECT_EQ(CheckBox(11).At(11, 11), Rgb(0xF0EFDD));
  EXPECT_EQ(CheckBox(7).At(1, 1), Rgb(0xFFF1D0));
  EXPECT_EQ(CheckBox(7).At(11, 11), Rgb(0xF7B230));
  EXPECT_EQ(CheckBox(7).At(6, 6), Rgb(0xE7E7E2));
}

TEST(StatePictures, IndexesOutsideTheSetsDrawNothing) {
  for (int index : {-1, 12, 1000}) {
    const PixelImage box = CheckBox(index);
    for (Colour c : box.Pixels()) EXPECT_EQ(c, kHolder) << index;
  }
  for (int index : {-1, 8}) {
    const PixelImage option = Option(index);
    for (Colour c : option.Pixels()) EXPECT_EQ(c, kHolder) << index;
  }
}

// The option button: '-' lies outside the circle (three pixels at each end of rows 0 and
// 12, two of rows 1 and 11, one of rows 2 and 10) and shows the holder; R is the ring and s
// its softened diagonal steps; I is the circle just inside the ring (the inner ring of the
// hot pictures); L, c and d are the dot's light top left, its core and its dark bottom
// right; '.' is the rest of the inside.
const std::vector<std::string> kOption = {
    "---RRRRRRR---",  //
    "--sIIIIIIIs--",  //
    "-sI.......Is-",  //
    "RI.........IR",  //
    "RI...LLc...IR",  //
    "RI..LLccc..IR",  //
    "RI..Lcccd..IR",  //
    "RI..cccdd..IR",  //
    "RI...cdd...IR",  //
    "RI.........IR",  //
    "-sI.......Is-",  //
    "--sIIIIIIIs--",  //
    "---RRRRRRR---",  //
};

enum class Dot { None, Green, Grey };

TEST(OptionPictures, EveryPixel) {
  const Colour ring = Rgb(0x215481), soft = Rgb(0x90A9C0);
  const auto pressed = [](int x, int y) { return DiagonalShade(Rgb(0xB7B7AD), Rgb(0xEDEBDB), x, y, 1, 11); };
  const auto normal = [](int x, int y) { return DiagonalShade(Rgb(0xE5E5E1), Rgb(0xFDFDFD), x, y, 1, 11); };
  const auto open = [](int, int) { return kHolder; };
  const auto innerRing = [](int x, int y) { return DiagonalShade(Rgb(0xFEDF9C), Rgb(0xF9B93E), x, y, 1, 11); };
  const auto disabledRing = [](int x, int y) { return DiagonalShade(Rgb(0xCBC9BB), Rgb(0xE8E5D5), x, y, 0, 12); };
  const struct {
    int index;
    bool disabled;
    bool hot;
    std::function<Colour(int, int)> inside;
    Dot dot;
  } cases[] = {
      {0, false, false, pressed, Dot::Green}, {1, false, false, pressed, Dot::None},
      {2, false, true, normal, Dot::Green},   {3, false, true, open, Dot::None},
      {4, false, false, normal, Dot::Green},  {5, false, false, normal, Dot::None},
      {6, true, false, open, Dot::Grey},      {7, true, false, open, Dot::None},
  };
  for (const auto& c : cases) {
    const auto colour = [&](char letter, int x, int y) -> Colour {
      switch (letter) {
        case '-': return kHolder;
        case 'R': return c.disabled ? disabledRing(x, y) : ring;
        case 's': return c.disabled ? disabledRing(x, y) : soft;
        case 'I': return c.hot ? innerRing(x, y) : c.inside(x, y);
        case 'L':
        case 'c':
        case 'd':
          if (c.dot == Dot::Grey) return Rgb(0xC0BFB5);
          if (c.dot == Dot::Green) return letter == 'L' ? Rgb(0x55D551) : letter == 'c' ? Rgb(0x21A121) : Rgb(0x139210);
          return c.inside(x, y);
        default: return c.inside(x, y);
      }
    };
    ExpectPicture(Option(c.index), kOption, colour, "option picture " + std::to_string(c.index));
  }
}

TEST(OptionPictures, TransparentPixelsTakeTheHolderColour) {
  // The same picture over two holder colours differs exactly where it is transparent.
  for (int index = 0; index < kOptionPictureCount; ++index) {
    PixelImage a(kPictureSize, kPictureSize, 0x000000), b(kPictureSize, kPictureSize, 0xFFFFFF);
    DrawOptionPicture(index, a);
    DrawOptionPicture(index, b);
    int transparent = 0;
    for (std::size_t i = 0; i < a.Pixels().size(); ++i) transparent += a.Pixels()[i] != b.Pixels()[i];
    // 24 corner pixels; the hot unselected picture's centre inside the inner ring (77),
    // the disabled pictures' whole inside (109 less the grey dot's 21 in picture 6).
    const int expected[] = {24, 24, 24, 24 + 77, 24, 24, 24 + 88, 24 + 109};
    EXPECT_EQ(transparent, expected[index]) << "picture " << index;
  }
}

}  // namespace
}  // namespace tw::controls
