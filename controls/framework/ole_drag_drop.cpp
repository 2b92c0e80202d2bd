/*
 * Connects a control's window to OLE drag and drop. ControlDropTarget is registered on the window
 * by AcceptDrops. It keeps the data, key state and point between enter and leave, and passes each
 * step to DragOverControl (state 0 entering, 2 over, 1 leaving) or DropOnControl. Those turn the
 * key state into MouseArgs with DragArgs and call the control's notifications. StartDrag runs
 * DoDragDrop with a ControlDropSource, which ends the drag on Escape or on button release and lets
 * the control choose the cursors.
 */
#include "ole_drag_drop.h"

#include <new>
#include <utility>

#include "com_ptr.h"
#include "ole_control.h"
#include "query_interface.h"

namespace tw::controls {

// Left, right and middle buttons become 1, 2 and 4, and Shift, Ctrl and Alt become 1, 2 and 4;
// MK_LBUTTON|MK_SHIFT gives button 1, shift 1. The point arrives in screen coordinates and is made
// client-relative only when there is a window.
MouseArgs DragArgs(DWORD keyState, HWND window, POINTL screen) {
  MouseArgs args;
  if (keyState & MK_LBUTTON) args.button |= 1;
  if (keyState & MK_RBUTTON) args.button |= 2;
  if (keyState & MK_MBUTTON) args.button |= 4;
  if (keyState & MK_SHIFT) args.shift |= 1;
  if (keyState & MK_CONTROL) args.shift |= 2;
  if (keyState & MK_ALT) args.shift |= 4;
  POINT p = {screen.x, screen.y};
  if (window) ScreenToClient(window, &p);
  args.x = static_cast<float>(p.x);
  args.y = static_cast<float>(p.y);
  return args;
}

// ---- Drop target

STDMETHODIMP ControlDropTarget::QueryInterface(REFIID riid, void** out) {
  return com::QueryInterfaceOf<IDropTarget>(this, riid, out);
}

STDMETHODIMP ControlDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
  if (!effect) return E_POINTER;
  data_ = com::ComPtr<IDataObject>::Share(data);
  keyState_ = keyState;
  point_ = point;
  if (control_ptr_) control_ptr_->DragOverControl(data_.Get(), *effect, keyState, point, 0);
  return S_OK;
}

STDMETHODIMP ControlDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect) {
  if (!effect) return E_POINTER;
  keyState_ = keyState;
  point_ = point;
  if (control_ptr_) control_ptr_->DragOverControl(data_.Get(), *effect, keyState, point, 2);
  return S_OK;
}

STDMETHODIMP ControlDropTarget::DragLeave() {
  DWORD effect = DROPEFFECT_NONE;
  // DragLeave is given no key state, point or effect, so the ones kept from the last enter or over
  // are reported, with DROPEFFECT_NONE as the effect.
  if (control_ptr_) control_ptr_->DragOverControl(data_.Get(), effect, keyState_, point_, 1);
  data_.Reset();
  return S_OK;
}

STDMETHODIMP ControlDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
  if (!effect) return E_POINTER;
  // The data passed to Drop is reported, not data_.
  if (control_ptr_) control_ptr_->DropOnControl(data, *effect, keyState, point);
  data_.Reset();
  return S_OK;
}

// ---- Drop source

STDMETHODIMP ControlDropSource::QueryInterface(REFIID riid, void** out) {
  return com::QueryInterfaceOf<IDropSource>(this, riid, out);
}

STDMETHODIMP ControlDropSource::QueryContinueDrag(BOOL escape, DWORD keyState) {
  if (escape) return DRAGDROP_S_CANCEL;
  // The drag ends when the buttons that held it are released.
  if (!(keyState & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) return DRAGDROP_S_DROP;
  return S_OK;
}

STDMETHODIMP ControlDropSource::GiveFeedback(DWORD effect) {
  bool defaultCursors = true;
  control_.OnOleGiveFeedback(effect, defaultCursors);
  // S_OK tells OLE that the control set the cursor itself.
  return defaultCursors ? DRAGDROP_S_USEDEFAULTCURSORS : S_OK;
}

// ---- The control's side

HRESULT OleControl::AcceptDrops(bool accept) {
  acceptDrops_ = accept;
  // Without a window only the wish is kept, for a window made later.
  if (!window_) return S_OK;
  if (accept && !dropTarget_) {
    com::ComPtr<ControlDropTarget> target(new (std::nothrow) ControlDropTarget(*this));
    if (!target) return E_OUTOFMEMORY;
    // If registration fails, the new target is released and dropTarget_ stays empty, so a later
    // call tries again.
    HRESULT hr = RegisterDragDrop(window_, target.Get());
    if (FAILED(hr)) return hr;
    dropTarget_ = std::move(target);
  } else if (!accept) {
    RevokeDropTarget();
  }
  return S_OK;
}

void OleControl::RevokeDropTarget() {
  if (!dropTarget_) return;
  if (window_) RevokeDragDrop(window_);
  // OLE may still hold the target after the revoke; detaching it keeps any later call from
  // reaching the control.
  dropTarget_->Detach();
  dropTarget_.Reset();
}

HRESULT OleControl::StartDrag(IDataObject* data, DWORD allowed, DWORD* effect) {
  KeepAlive alive(*this);
  *effect = DROPEFFECT_NONE;
  com::ComPtr<IDropSource> source(new (std::nothrow) ControlDropSource(*this));
  if (!source) return E_OUTOFMEMORY;
  // A drag runs its own loop until the buttons are released or Escape is pressed.
  ReleaseMouse();
  HRESULT hr = DoDragDrop(data, source.Get(), allowed, effect);
  // DRAGDROP_S_DROP and DRAGDROP_S_CANCEL are success codes and both become S_OK; `effect` tells
  // which way the drag ended.
  return FAILED(hr) ? hr : S_OK;
}

void OleControl::DragOverControl(IDataObject* data, DWORD& effect, DWORD keyState, POINTL point, short state) {
  // The handler runs the host's code, which may release the control's last other reference.
  KeepAlive alive(*this);
  MouseArgs args = DragArgs(keyState, window_, point);
  OnOleDragOver(data, effect, args, state);
}

void OleControl::DropOnControl(IDataObject* data, DWORD& effect, DWORD keyState, POINTL point) {
  KeepAlive alive(*this);
  MouseArgs args = DragArgs(keyState, window_, point);
  OnOleDragDrop(data, effect, args);
}

}  // namespace tw::controls
