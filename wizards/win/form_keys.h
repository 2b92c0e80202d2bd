#pragma once
// Each thread's wizard windows, one of each kind, and the hook that gives their keys to the
// dialog manager while the thread has one.
#include "wizard_form.h"

namespace tw::wizards::win {

class WizardForm;

// The thread's window of this kind; null when it has none.
WizardForm*& ThreadForm(FormKind kind);
// Starts giving the thread's keys to its wizard windows, once.
void HookThreadKeys();
// Stops it once the thread has no wizard window left.
void UnhookThreadKeysWhenNoForm();

}  // namespace tw::wizards::win
