#include "caption_layout.h"

#include <algorithm>

#include "gradient.h"

namespace tw::controls {
namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";

}  // namespace

std::u16string AccessKeyOf(std::u16string_view caption) {
  std::size_t at = caption.find(u'&');
  while (at != std::u16string_view::npos && at + 1 < caption.size() && caption[at + 1] == u'&')
    at = caption.find(u'&', at + 2);
  if (at == std::u16string_view::npos || at + 1 >= caption.size()) return {};
  return std::u16string(1, caption[at + 1]);
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  for (;;) {
    const std::size_t end = text.find(kLineBreak);
    lines.emplace_back(text.substr(0, end));
    if (end == std::u16string_view::npos) return lines;
    text.remove_prefix(end + kLineBreak.size());
  }
}

float TextWidth(std::u16string_view text, TextMeasure& measure) {
  float widest = 0;
  for (const std::u16string& line : SplitLines(text)) widest = std::max(widest, measure.LineWidth(line));
  return widest;
}

float TextHeight(std::u16string_view text, TextMeasure& measure) {
  return static_cast<float>(SplitLines(text).size()) * measure.LineHeight();
}

std::u16string WrapCaption(std::u16string_view caption, float limit, TextMeasure& measure) {
  // The width of the text so far is that of its widest line, so the lines already finished
  // are kept as one figure and only the line being filled is measured again: one measure a
  // word and one a finished line, however long the caption.
  std::u16string text;
  std::size_t lineStart = 0;  // where the line being filled begins in `text`
  float widestFinished = 0;
  float lineWidth = 0;  // the line being filled without its last blank, when `lineKnown`
  bool lineKnown = false;
  std::u16string_view rest = caption;
  for (;;) {
    const std::size_t blank = rest.find(u' ');
    const std::u16string_view word = rest.substr(0, blank);
    // Once a finished line is wider than the limit, every later word breaks, whatever it
    // measures.
    bool tooWide = widestFinished > limit;
    float widthWithWord = 0;
    if (!tooWide) {
      std::u16string line(std::u16string_view(text).substr(lineStart));
      line += word;
      widthWithWord = measure.LineWidth(line);
      tooWide = widthWithWord > limit;
    }
    if (tooWide) {
      if (!text.empty()) text.pop_back();  // the blank after the previous word
      if (widestFinished <= limit) {
        if (!lineKnown) lineWidth = measure.LineWidth(std::u16string_view(text).substr(lineStart));
        if (lineWidth > widestFinished) widestFinished = lineWidth;
      }
      text += kLineBreak;
      lineStart = text.size();
      lineKnown = false;
    } else {
      lineWidth = widthWithWord;
      lineKnown = true;
    }
    text += word;
    text += u' ';
    if (blank == std::u16string_view::npos) break;
    rest.remove_prefix(blank + 1);
  }
  text.pop_back();
  return text;
}

std::vector<PlacedLine> LayoutButtonCaption(std::u16string_view caption, float width, float height,
                                            TextMeasure& measure) {
  const float ampersand = caption.find(u'&') != std::u16string_view::npos ? measure.LineWidth(u"&") : 0.0f;
  const std::u16string text = WrapCaption(caption, width - 3.0f, measure);
  float y = height / 2.0f - TextHeight(text, measure) / 2.0f;
  std::vector<PlacedLine> placed;
  for (std::u16string& line : SplitLines(text)) {
    const float lineWidth = measure.LineWidth(line);
    const float x = line.find(u'&') != std::u16string::npos ? width / 2.0f - (lineWidth - ampersand) / 2.0f
                                                            : width / 2.0f - lineWidth / 2.0f;
    placed.push_back({std::move(line), RoundHalfEven(x), RoundHalfEven(y)});
    y += measure.LineHeight();
  }
  return placed;
}

}  // namespace tw::controls
