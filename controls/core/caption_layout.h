#pragma once
// Where a caption's words break and where its lines stand. Captions are UTF-16 text, as
// the controls measure and draw them, so that characters outside the ANSI code page keep
// their width and their glyphs. The measuring is the surface's: a fixed-width fake in the
// tests, the control's font on Windows.
#include <string>
#include <string_view>
#include <vector>

namespace tw::controls {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // The width of one line of text in pixels, every character counted as it stands ("&"
  // included), and the height of one line of text.
  virtual float LineWidth(std::u16string_view line) = 0;
  virtual float LineHeight() = 0;
};

// The access key that a caption names: the character after its first "&" that is not half
// of a literal "&&"; empty when there is none (no marker, or "&" at the very end).
std::u16string AccessKeyOf(std::u16string_view caption);

// Text of several lines is split at each CR LF.
std::vector<std::u16string> SplitLines(std::u16string_view text);
// The width of the widest line, and the height of all the lines together.
float TextWidth(std::u16string_view text, TextMeasure& measure);
float TextHeight(std::u16string_view text, TextMeasure& measure);

// Breaks the caption into lines (joined by CR LF) so that each stays within `limit` pixels
// where its words allow: words are split at every blank, and a word that would take the
// text past the limit starts a new line. The width compared is that of the whole text so
// far, its widest line, so once a single word wider than the limit stands in it, every
// later word starts a line of its own; a first word too wide alone leaves an empty first
// line before it.
std::u16string WrapCaption(std::u16string_view caption, float limit, TextMeasure& measure);

struct PlacedLine {
  std::u16string text;  // "&" markers still in it: the drawing underlines the next character
  int x;
  int y;
};

// The command button's caption on a surface of `width` by `height` pixels: wrapped within
// width - 3, the block of lines centred vertically and each line horizontally, a line with
// an "&" moved by half the width of the one marker that is not drawn.
std::vector<PlacedLine> LayoutButtonCaption(std::u16string_view caption, float width, float height,
                                            TextMeasure& measure);

}  // namespace tw::controls
