#include "button_painters.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gradient.h"
#include "pixel_image.h"

namespace tw::controls {
namespace {

constexpr Colour kBackground = 0x123456;
constexpr Colour kK1 = 0x845521, kK2 = 0xAD967B, kK3 = 0xA57D52, kK4 = 0xDECFC6;

PixelImage Painted(ButtonLook look, int width, int height, std::int32_t winStyle) {
  PixelImage image(width, height, kBackground);
  PaintLook(look, image, winStyle);
  return image;
}

// A picture as rows of letters and what each letter stands for; '.' is the background.
void ExpectPicture(const PixelImage& image, const std::vector<std::string>& rows, std::map<char, Colour> legend) {
  legend['.'] = kBackground;
  ASSERT_EQ(static_cast<int>(rows.size()), image.Height());
  for (int y = 0; y < image.Height(); ++y) {
    ASSERT_EQ(static_cast<int>(rows[y].size()), image.Width()) << "row " << y;
    for (int x = 0; x < image.Width(); ++x)
      EXPECT_EQ(image.At(x, y), legend.at(rows[y][x])) << "pixel (" << x << ", " << y << ") '" << rows[y][x] << "'";
  }
}

// Letters for the corner colours (K..N), the shades (1..3), the frame (F) and a list of
// colours from 'a' on.
std::map<char, Colour> Legend(Colour frame, Colour s1, Colour s2, Colour s3, const std::vector<Colour>& list = {},
                              char first = 'a') {
  std::map<char, Colour> legend = {{'F', frame}, {'1', s1},  {'2', s2},  {'3', s3},
                                   {'K', kK1},   {'L', kK2}, {'M', kK3}, {'N', kK4}};
  for (std::size_t i = 0; i < list.size(); ++i) legend[static_cast<char>(first + i)] = list[i];
  return legend;
}

TEST(ButtonPainters, NormalLookFourteenByTwelve) {
  const std::vector<std::string> rows = {
      ".LKFFFFFFFFKL.",  //
      "LMN........NML",  //
      "KN.aaaaaaa..NK",  //
      "F.bbbbbbbbb..F",  //
      "Fccccccccccc.F",  //
      "Fddddddddddd.F",  //
      "Feeeeeeeeeee.F",  //
      "Ffffffffffff.F",  //
      "Fggggggggggg1F",  // the last body row over S1, whose last pixel stays
      "KN2222222222NK",  //
      "LMN33333333NML",  //
      ".LKFFFFFFFFKL.",  //
  };
  ExpectPicture(Painted(ButtonLook::Normal, 14, 12, kWinStyleXP), rows,
                Legend(0x733200, 0xE7EBEF, 0xD6DFE7, 0xC6D3D6, MakeGradient(0xF7F7F7, 0xE7EBEF, 7)));
  ExpectPicture(Painted(ButtonLook::Normal, 14, 12, kWinStyleClassic), rows,
                Legend(0x733200, 0xE7EBEF, 0xD6DFE7, 0xC6D3D6, MakeGradient(0xDADEE0, 0xCED3D6, 7)));
}

TEST(ButtonPainters, FocusedLooksFourteenByTwelve) {
  // XP: fixed colours for body rows 1 and 2, the glow in columns 1, 2, 11 and 12 from row 4
  // to row 8 over the body and S1.
  std::map<char, Colour> xp = Legend(0x733200, 0xE7EBEF, 0xE7AE8C, 0xEF826B, MakeGradient(0xF7F7F7, 0xE7EBEF, 7));
  xp['x'] = 0xFFE7CE;
  xp['y'] = 0xF7D7BD;
  const std::vector<Colour> glow = MakeGradient(0xF7D3BD, 0xE7AE8C, 5);
  for (int i = 0; i < 5; ++i) xp[static_cast<char>('r' + i)] = glow[i];
  ExpectPicture(Painted(ButtonLook::Focused, 14, 12, kWinStyleXP),
                {
                    ".LKFFFFFFFFKL.",  //
                    "LMN........NML",  //
                    "KN.xxxxxxx..NK",  //
                    "F.yyyyyyyyy..F",  //
                    "FrrccccccccrrF",  //
                    "FssddddddddssF",  //
                    "FtteeeeeeeettF",  //
                    "FuuffffffffuuF",  //
                    "FvvggggggggvvF",  //
                    "KN2222222222NK",  //
                    "LMN33333333NML",  //
                    ".LKFFFFFFFFKL.",  //
                },
                xp);

  // Classic: no body, so the inside keeps the background but for the glow and S1.
  std::map<char, Colour> classic =
      Legend(0x733200, 0xE9E9E9, 0xC8C8C8, 0xA5A5A5, MakeGradient(0xE9E9E9, 0xA5A5A5, 5), 'r');
  ExpectPicture(Painted(ButtonLook::Focused, 14, 12, kWinStyleClassic),
                {
                    ".LKFFFFFFFFKL.",  //
                    "LMN........NML",  //
                    "KN..........NK",  //
                    "F............F",  //
                    "Frr........rrF",  //
                    "Fss........ssF",  //
                    "Ftt........ttF",  //
                    "Fuu........uuF",  //
                    "Fvv11111111vvF",  //
                    "KN2222222222NK",  //
                    "LMN33333333NML",  //
                    ".LKFFFFFFFFKL.",  //
                },
                classic);
}

TEST(ButtonPainters, SevenPixelsHighTwoBodyRowsNoGlow) {
  const std::vector<std::string> rows = {
      ".LKFFFFKL.",  //
      "LMN....NML",  //
      "KN.aaa..NK",  //
      "F1bbbbb11F",  // body row 2 over S1
      "KN222222NK",  //
      "LMN3333NML",  //
      ".LKFFFFKL.",  //
  };
  ExpectPicture(Painted(ButtonLook::Normal, 10, 7, kWinStyleXP), rows,
                Legend(0x733200, 0xE7EBEF, 0xD6DFE7, 0xC6D3D6, MakeGradient(0xF7F7F7, 0xE7EBEF, 2)));
  // The XP focused look has its glow only from 8 pixels high on; its two body rows are the
  // fixed ones.
  ExpectPicture(Painted(ButtonLook::Focused, 10, 7, kWinStyleXP), rows,
                Legend(0x733200, 0xE7EBEF, 0xE7AE8C, 0xEF826B, {0xFFE7CE, 0xF7D7BD}));
}

TEST(ButtonPainters, FivePixelsHighNeitherBodyNorGlow) {
  // The left and right frame lines run upwards from row 3 to row 2, setting row 3 only, and
  // corner pixels then cover them.
  ExpectPicture(Painted(ButtonLook::Hot, 10, 5, kWinStyleXP),
                {
                    ".LKFFFFKL.",  //
                    "LMN1111NML",  //
                    "KN222222NK",  //
                    "LMN3333NML",  //
                    ".LKFFFFKL.",  //
                },
                Legend(0x733200, 0xE7EBEF, 0x31B2FF, 0x0096E6));
}

// The table of looks, read back at one pixel of each part on a button 40 by 21.
TEST(ButtonPainters, TableOfLooks) {
  struct Row {
    ButtonLook look;
    std::int32_t winStyle;
    Colour frame, s1, s2, s3;
    bool body;
    Colour b1, b2;
    bool fixedRows;
    Colour row1, row2;
    bool glow;
    Colour g1, g2;
  };
  // clang-format off
  const Row rows[] = {
      {ButtonLook::Normal,   1, 0x733200, 0xE7EBEF, 0xD6DFE7, 0xC6D3D6, true,  0xDADEE0, 0xCED3D6, false, 0,        0,        false, 0,        0},
      {ButtonLook::Normal,   2, 0x733200, 0xE7EBEF, 0xD6DFE7, 0xC6D3D6, true,  0xF7F7F7, 0xE7EBEF, false, 0,        0,        false, 0,        0},
      {ButtonLook::Hot,      1, 0x733200, 0xE7EBEF, 0xD6DFE7, 0xEFF3F7, true,  0xE7EBED, 0xE7EBED, false, 0,        0,        false, 0,        0},
      {ButtonLook::Hot,      2, 0x733200, 0xE7EBEF, 0x31B2FF, 0x0096E6, true,  0xF7F7F7, 0xE7EBEF, true,  0xCEF3FF, 0x8CDBFF, true,  0x9CDFE1, 0x30B6FF},
      {ButtonLook::Pressed,  1, 0x733200, 0xE7EBEF, 0xD6DFE7, 0xEFF3F7, true,  0xF8F9FA, 0xF8F9FA, false, 0,        0,        false, 0,        0},
      {ButtonLook::Pressed,  2, 0x733200, 0xE7EBEF, 0xD6DFE7, 0xEFF3F7, true,  0xDEE3E7, 0xDEE3E7, false, 0,        0,        false, 0,        0},
      {ButtonLook::Focused,  1, 0x733200, 0xE9E9E9, 0xC8C8C8, 0xA5A5A5, false, 0,        0,        false, 0,        0,        true,  0xE9E9E9, 0xA5A5A5},
      {ButtonLook::Focused,  2, 0x733200, 0xE7EBEF, 0xE7AE8C, 0xEF826B, true,  0xF7F7F7, 0xE7EBEF, true,  0xFFE7CE, 0xF7D7BD, true,  0xF7D3BD, 0xE7AE8C},
      {ButtonLook::Disabled, 2, 0xBDC7CE, 0xEFF7F7, 0xEFF7F7, 0xEFF7F7, true,  0xEFF7F7, 0xEFF7F7, false, 0,        0,        false, 0,        0},
  };
  // clang-format on

  constexpr int w = 40, h = 21;
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "look " << static_cast<int>(r.look) << ", scheme " << r.winStyle);
    const PixelImage image = Painted(r.look, w, h, r.winStyle);
    EXPECT_EQ(image.At(3, 0), r.frame);
    EXPECT_EQ(image.At(w - 1, h - 4), r.frame);
    const std::vector<Colour> body = MakeGradient(r.b1, r.b2, h - 5);
    const std::vector<Colour> glow = MakeGradient(r.g1, r.g2, h - 7);
    // S1's last pixel, under the glow's last item where there is one.
    EXPECT_EQ(image.At(w - 2, h - 4), r.glow ? glow.back() : r.s1);
    EXPECT_EQ(image.At(2, h - 3), r.s2);
    EXPECT_EQ(image.At(3, h - 2), r.s3);
    EXPECT_EQ(image.At(3, 2), r.body ? (r.fixedRows ? r.row1 : body[0]) : kBackground);
    EXPECT_EQ(image.At(2, 3), r.body ? (r.fixedRows ? r.row2 : body[1]) : kBackground);
    for (int i = 3; i <= h - 5; ++i) {
      const Colour underBody = i + 1 == h - 4 ? r.s1 : kBackground;
      EXPECT_EQ(image.At(10, i + 1), r.body ? body[i - 1] : underBody) << "body row " << i;
      // Column W - 2 keeps the background from row 4 to row H - 5 where there is no glow.
      if (i + 1 <= h - 5) {
        EXPECT_EQ(image.At(w - 2, i + 1), r.glow ? glow[i - 3] : kBackground) << "row " << i + 1;
      }
    }
    if (r.glow) {
      for (int i = 1; i <= h - 7; ++i)
        for (int x : {1, 2, w - 3, w - 2}) EXPECT_EQ(image.At(x, i + 3), glow[i - 1]) << "glow " << x << ", " << i;
    }
    const bool disabled = r.look == ButtonLook::Disabled;
    EXPECT_EQ(image.At(2, 0), disabled ? 0xBDC7CE : kK1);
    EXPECT_EQ(image.At(w - 2, h - 1), disabled ? 0xBDC7CE : kK2);
    EXPECT_EQ(image.At(w - 2, h - 2), disabled ? 0xBDC7CE : kK3);
    EXPECT_EQ(image.At(w - 2, h - 3), disabled ? 0xBDC7CE : kK4);
    // What no step draws.
    const std::pair<int, int> untouched[] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {2, 2},
                                             {1, 3}, {w - 4, 2}, {w - 3, 2}, {w - 3, 3},     {w - 2, 3}};
    for (auto [x, y] : untouched) EXPECT_EQ(image.At(x, y), kBackground) << x << ", " << y;
    for (int x = 3; x <= w - 4; ++x) EXPECT_EQ(image.At(x, 1), kBackground) << x;
  }
}

// A scheme value other than 1 and 2: the focused look goes classic, the others XP.
TEST(ButtonPainters, SchemesForOtherValues) {
  for (std::int32_t other : {3, 0, -1, 100}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(Painted(ButtonLook::Focused, 30, 20, other).Pixels(),
              Painted(ButtonLook::Focused, 30, 20, kWinStyleClassic).Pixels());
    for (ButtonLook look : {ButtonLook::Normal, ButtonLook::Hot, ButtonLook::Pressed})
      EXPECT_EQ(Painted(look, 30, 20, other).Pixels(), Painted(look, 30, 20, kWinStyleXP).Pixels());
    EXPECT_EQ(Painted(ButtonLook::Disabled, 30, 20, other).Pixels(),
              Painted(ButtonLook::Disabled, 30, 20, kWinStyleXP).Pixels());
  }
}

// Surfaces too small for the figure draw what their coordinates give, clipped, and never
// outside the surface.
TEST(ButtonPainters, TinySurfaces) {
  for (int w = 0; w <= 4; ++w)
    for (int h = 0; h <= 4; ++h)
      for (ButtonLook look :
           {ButtonLook::Normal, ButtonLook::Hot, ButtonLook::Pressed, ButtonLook::Focused, ButtonLook::Disabled}) {
        PixelImage image(w, h, kBackground);
        PaintLook(look, image, kWinStyleXP);
        EXPECT_EQ(image.Pixels().size(), static_cast<std::size_t>(w * h));
      }
}

TEST(PixelImage, LinesLeaveOutTheirEndPoint) {
  PixelImage image(5, 5, 0);
  image.Line(1, 1, 4, 1, 1);   // rightwards: x 1 to 3
  image.Line(3, 3, 0, 3, 2);   // leftwards: x 3 to 1
  image.Line(4, 4, 4, 0, 3);   // upwards: y 4 to 1
  image.Line(0, 0, 0, 0, 4);   // nothing
  image.Line(-3, 4, 9, 4, 5);  // clipped
  const std::vector<Colour> expected = {
      0, 0, 0, 0, 0,  //
      0, 1, 1, 1, 3,  //
      0, 0, 0, 0, 3,  //
      0, 2, 2, 2, 3,  //
      5, 5, 5, 5, 5,  //
  };
  EXPECT_EQ(image.Pixels(), expected);
}

}  // namespace
}  // namespace tw::controls
