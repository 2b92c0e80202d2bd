#pragma once
// The controls' fonts are OLE font objects (IFontDisp), as containers hand them out and
// persist them.
#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

namespace tw::controls {

// A new font object for a GDI font description, its size taken at the screen's resolution.
HRESULT CreateFontObject(const LOGFONTW& description, IFontDisp** font);
// The system's default font for user interface text.
HRESULT DefaultGuiFont(IFontDisp** font);
// A font object of the control's own with the same face, size and style as `font`.
HRESULT CopyFontObject(IDispatch* font, IFontDisp** copy);

}  // namespace tw::controls
