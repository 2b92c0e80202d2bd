#pragma once
// The two wizard windows: each thread has at most one of each kind, shown modeless on the
// thread's own message loop, and each works through the Wizards object that showed it.
namespace tw::wizards::win {

class WizardsObject;

enum class FormKind { Diacritics = 0, Plugin = 1 };

// Shows the thread's window of this kind, loading it first for `host` when it is not
// open. Throws WizardException when the load fails (429 when `host` has left the
// running object table). A plug-in window that closes itself while it loads (a list
// file it cannot read) is no failure.
void ShowWizardForm(FormKind kind, WizardsObject* host);

// The library's window classes, taken away when it is unloaded.
void UnregisterFormClasses();

}  // namespace tw::wizards::win
