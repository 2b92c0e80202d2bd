// The four entry points of the control library, exported undecorated through the .def file.
#include "com_server.h"
#include "command_button.h"

namespace {

using tw::com::ControlRegistration;
using tw::com::ServerClass;

// The component category of controls that containers list for insertion.
const GUID kCategoryControl = {0x40FC6ED4, 0x2438, 0x11CF, {0xA3, 0xDB, 0x08, 0x00, 0x36, 0xF1, 0x25, 0x02}};
const GUID* const kCategories[] = {&kCategoryControl, nullptr};

const ControlRegistration kCommandButtonControl = {tw::controls::kCommandButtonClass.miscStatus, 30003, kCategories};

const ServerClass kClasses[] = {
    {{&CLSID_CommandButton, "twXPControls.CommandButton", "twXPControls.CommandButton", &kCommandButtonControl},
     &tw::com::CreateObject<tw::controls::CommandButton>},
};

const tw::com::ComServer kServer = {&LIBID_twXPControls, kClasses};

}  // namespace

TW_COM_SERVER_ENTRY_POINTS(kServer)
