/*
 * Shows the system colour and font dialogs and hands back their answers: the colour as a six-digit
 * string that replaces the caller's, the font written into the caller's record. Each returns 1
 * when confirmed and -1 otherwise.
 */
#include "colour_font_dialogs.h"

#include <cstring>
#include <string>

#include "bstr.h"
#include "colour_text.h"
#include "system_dialogs.h"

namespace tw::dialogs {

namespace {

constexpr int kCancelled = -1;
constexpr DWORD kFontFlags = CF_FORCEFONTEXIST | CF_LIMITSIZE | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_BOTH;
static_assert(kFontFlags == 0x12143);

}  // namespace

int ChooseColourText(HWND owner, BSTR* colour) {
  if (!colour) return kCancelled;
  COLORREF custom[16] = {};
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = owner;
  cc.rgbResult = 0;
  cc.lpCustColors = custom;
  cc.Flags = CC_FULLOPEN;
  if (!System().ChooseColorA(&cc)) return kCancelled;
  com::Bstr text = com::Bstr::FromPackedBytes(ColourText(cc.rgbResult));
  // The old string is freed only once the new one exists, so a failed allocation leaves the
  // caller's variable as it was.
  if (!text.Get()) return kCancelled;
  SysFreeString(*colour);
  *colour = text.Detach();
  return 1;
}

int ChooseFontChoice(HWND owner, FontChoice* choice) {
  if (!choice) return kCancelled;
  LOGFONTA font{};
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfPitchAndFamily = FF_ROMAN;
  std::string face = FaceNameOf(*choice);
  // At most 31 bytes are copied, so the zeroed LOGFONT keeps its face name NUL-terminated.
  std::memcpy(font.lfFaceName, face.data(), face.size());

  CHOOSEFONTA cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = owner;
  cf.lpLogFont = &font;
  cf.iPointSize = 100;
  cf.Flags = kFontFlags;
  cf.rgbColors = 0;
  cf.nFontType = REGULAR_FONTTYPE;
  cf.nSizeMin = 10;
  cf.nSizeMax = 72;
  if (!System().ChooseFontA(&cf)) return kCancelled;
  // The whole 32-byte face buffer is passed; WriteChoice cuts it at 31 bytes or the first NUL.
  WriteChoice({std::string_view(font.lfFaceName, sizeof font.lfFaceName), cf.iPointSize, font.lfWeight, font.lfItalic,
               font.lfStrikeOut, font.lfUnderline, cf.rgbColors},
              *choice);
  return 1;
}

}  // namespace tw::dialogs
