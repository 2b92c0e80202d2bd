// The window as the wizards' logic sees it: its controls by identifier.
#include "form_window.h"

#include "module.h"

namespace tw::wizards::win {

void FormView::Enable(int control, bool enabled) { EnableWindow(form_.Control(control), enabled); }

std::string FormView::Text(int control) const {
  HWND w = form_.Control(control);
  // An unknown control id gives a null window, so the length, copy and result are all empty.
  int n = GetWindowTextLengthA(w);
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  n = GetWindowTextA(w, text.data(), n + 1);
  // Trimmed to what was actually copied, since the reported length can exceed it; a zero or
  // negative count yields an empty string.
  text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return text;
}

void FormView::SetText(int control, const std::string& text) { SetWindowTextA(form_.Control(control), text.c_str()); }

// The grey set lives on the form; redrawing the control with its background erased makes the new
// look show at once.
void FormView::SetGrey(int control, bool grey) {
  if (grey)
    form_.Grey().insert(control);
  else
    form_.Grey().erase(control);
  InvalidateRect(form_.Control(control), nullptr, TRUE);
}

void FormView::Focus(int control) { SetFocus(form_.Control(control)); }

bool FormView::Checked(int control) const {
  return SendMessageA(form_.Control(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void FormView::SetChecked(int control, bool checked) {
  SendMessageA(form_.Control(control), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void FormView::AddItem(int list, const std::string& text) {
  SendMessageA(form_.Control(list), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void FormView::RemoveItem(int list, int index) {
  SendMessageA(form_.Control(list), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

int FormView::SelectedItem(int list) const {
  LRESULT index = SendMessageA(form_.Control(list), LB_GETCURSEL, 0, 0);
  // With no selection the list box answers LB_ERR, which becomes -1.
  return index == LB_ERR ? -1 : static_cast<int>(index);
}

void FormView::Message(const std::string& text, const std::string& title) {
  // The box is owned by the wizard window, so it stays in front of it and blocks it until
  // answered.
  MessageBoxA(form_.Window(), text.c_str(), title.c_str(), MB_OK);
}

std::string FormView::String(int id) const { return LoadText(id); }

std::string LoadText(int id) {
  char buffer[512];
  // LoadStringA returns the number of characters copied, 0 for a missing entry, so the string is
  // built from that count rather than from a terminator; entries longer than the buffer come back
  // cut short.
  int n = LoadStringA(com::ThisModule(), static_cast<UINT>(id), buffer, sizeof buffer);
  return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

}  // namespace tw::wizards::win
