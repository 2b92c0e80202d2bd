#pragma once
// The check box's and the option button's state pictures, each in an off-screen holder of
// 13 by 13 pixels with a background colour of its own, and the twins' face drawn on the
// control's surface from them.
#include <memory>
#include <string_view>
#include <vector>

#include "control_surface.h"
#include "twin_face.h"

namespace tw::controls {

class StateHolders {
 public:
  enum class Kind { CheckBox, OptionButton };
  explicit StateHolders(Kind kind);

  int Count() const { return static_cast<int>(holders_.size()); }
  // Draws holder `index` anew over `colour`: the option button's transparent pixels show it.
  void SetBackColor(int index, OLE_COLOR colour);
  HDC Dc(int index) const { return holders_[static_cast<std::size_t>(index)]->Dc(); }

 private:
  void Draw(int index);

  Kind kind_;
  std::vector<std::unique_ptr<ControlSurface>> holders_;
};

// The twins' canvas: the control's surface, with its pictures copied from the holders.
class TwinSurfaceCanvas final : public TwinCanvas {
 public:
  TwinSurfaceCanvas(ControlSurface& surface, const StateHolders& holders) : surface_(surface), holders_(holders) {}
  float LineWidth(std::u16string_view line) override { return surface_.TextWidth(line); }
  float LineHeight() override { return surface_.TextHeight(); }
  float ScaleWidth() override { return surface_.ScaleWidth(); }
  float ScaleHeight() override { return surface_.ScaleHeight(); }
  void Clear() override { surface_.Clear(); }
  void CopyPicture(int index, int x, int y) override;
  void SetTextColour(std::uint32_t colour) override { surface_.SetForeColor(colour); }
  void Print(std::u16string_view line, float x, float y) override;

 private:
  ControlSurface& surface_;
  const StateHolders& holders_;
};

}  // namespace tw::controls
