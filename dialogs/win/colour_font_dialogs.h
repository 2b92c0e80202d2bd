#pragma once
// The colour and font choices behind their exports.
#include <windows.h>
#include <oleauto.h>

#include "font_choice.h"

namespace tw::dialogs {

// Shows the colour dialog fully open, with sixteen black custom colours made for this
// call. Confirmed: the caller's variable gets the six-digit text of the colour (its old
// string freed) and the result is 1; otherwise the variable is left as it was and the
// result is -1, also for a null variable pointer, which shows no dialog.
int ChooseColourText(HWND owner, BSTR* colour);

// Shows the font dialog on the record's face name. Confirmed: the record gets the face
// name, whole points, bold, italic, strike-out, underline and colour, and the result is
// 1; otherwise the record is untouched and the result is -1, also for a null record,
// which shows no dialog.
int ChooseFontChoice(HWND owner, FontChoice* choice);

}  // namespace tw::dialogs
