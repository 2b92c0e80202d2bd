#pragma once
// OLE drag and drop for a control's window: a drop target that reports what passes over it
// and what is dropped on it, and a drop source for a drag that the control starts. The
// control hears both through OleControl's notifications.
#include <windows.h>
#include <ole2.h>

#include "com_ptr.h"
#include "mouse_args.h"
#include "ref_counted.h"

namespace tw::controls {

class OleControl;

// The mouse buttons and shift keys of a drag's key state, as the mouse events give them.
MouseArgs DragArgs(DWORD keyState, HWND window, POINTL screen);

class ControlDropTarget final : public com::RefCounted<IDropTarget> {
 public:
  explicit ControlDropTarget(OleControl& control) : control_(control) {}
  // The control goes before its target: nothing is reported after this.
  void Detach() { control_ptr_ = nullptr; }

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override;
  STDMETHODIMP DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
  STDMETHODIMP DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
  STDMETHODIMP DragLeave() override;
  STDMETHODIMP Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

 private:
  OleControl& control_;
  OleControl* control_ptr_ = &control_;
  com::ComPtr<IDataObject> data_;  // held between enter and leave or drop
  DWORD keyState_ = 0;
  POINTL point_ = {};
};

class ControlDropSource final : public com::RefCounted<IDropSource> {
 public:
  explicit ControlDropSource(OleControl& control) : control_(control) {}

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override;
  STDMETHODIMP QueryContinueDrag(BOOL escape, DWORD keyState) override;
  STDMETHODIMP GiveFeedback(DWORD effect) override;

 private:
  OleControl& control_;
};

}  // namespace tw::controls
