/*
 * Builds the check box's or the option button's state pictures in off-screen holders, drawn once
 * at construction and drawn again when a holder's background changes. It also copies those
 * pictures onto the control's surface for the twins' canvas.
 */
#include "state_holders.h"

#include "state_pictures.h"

namespace tw::controls {

StateHolders::StateHolders(Kind kind) : kind_(kind) {
  const int count = kind == Kind::CheckBox ? kCheckBoxPictureCount : kOptionPictureCount;
  for (int i = 0; i < count; ++i) {
    holders_.push_back(std::make_unique<ControlSurface>());
    holders_.back()->Resize(kPictureSize, kPictureSize);
    Draw(i);
  }
}

void StateHolders::SetBackColor(int index, OLE_COLOR colour) {
  holders_[static_cast<std::size_t>(index)]->SetBackColor(colour);
  Draw(index);
}

void StateHolders::Draw(int index) {
  ControlSurface& holder = *holders_[static_cast<std::size_t>(index)];
  holder.Clear();
  if (kind_ == Kind::CheckBox)
    DrawCheckBoxPicture(index, holder);
  else
    DrawOptionPicture(index, holder);
}

void TwinSurfaceCanvas::CopyPicture(int index, int x, int y) {
  // An index outside the holders, or a surface that has no device context, copies nothing. After a
  // copy, the surface is invalidated.
  if (index < 0 || index >= holders_.Count() || !surface_.Dc()) return;
  BitBlt(surface_.Dc(), x, y, kPictureSize, kPictureSize, holders_.Dc(index), 0, 0, SRCCOPY);
  surface_.Invalidate();
}

void TwinSurfaceCanvas::Print(std::u16string_view line, float x, float y) {
  surface_.currentX = x;
  surface_.currentY = y;
  surface_.Print(line);
}

}  // namespace tw::controls
