// The four entry points of the in-process server, exported undecorated through the .def
// file, and the library's entry routine, which takes its window classes away at unload.
#include "com_server.h"
#include "wizard_form.h"
#include "wizards_object.h"

namespace {

using tw::com::ServerClass;

const ServerClass kClasses[] = {
    {{&CLSID_Wizards, tw::wizards::win::kWizardsProgId, tw::wizards::win::kWizardsProgId},
     &tw::com::CreateObject<tw::wizards::win::WizardsObject>},
};

const tw::com::ComServer kServer = {&LIBID_Wizard, kClasses};

}  // namespace

TW_COM_SERVER_ENTRY_POINTS(kServer)

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  // At a process's end (reserved set) the classes go with it.
  if (reason == DLL_PROCESS_DETACH && !reserved) tw::wizards::win::UnregisterFormClasses();
  return TRUE;
}
