// The four entry points of the control library, exported undecorated through the .def file.
#include "check_box.h"
#include "com_server.h"
#include "command_button.h"
#include "group_box.h"
#include "option_button.h"
#include "toolbox_ids.h"

namespace {

using tw::com::ControlRegistration;
using tw::com::ServerClass;

// The component category of controls that containers list for insertion.
const GUID kCategoryControl = {0x40FC6ED4, 0x2438, 0x11CF, {0xA3, 0xDB, 0x08, 0x00, 0x36, 0xF1, 0x25, 0x02}};
// One null-terminated category list, shared by all four controls.
const GUID* const kCategories[] = {&kCategoryControl, nullptr};

// Each registration pairs the class's misc status bits with its toolbox bitmap id and the
// categories.
const ControlRegistration kCommandButtonControl = {tw::controls::kCommandButtonClass.miscStatus,
                                                   TW_TOOLBOX_COMMAND_BUTTON, kCategories};
const ControlRegistration kGroupBoxControl = {tw::controls::kGroupBoxClass.miscStatus, TW_TOOLBOX_GROUP_BOX,
                                              kCategories};
const ControlRegistration kCheckBoxControl = {tw::controls::kCheckBoxClass.miscStatus, TW_TOOLBOX_CHECK_BOX,
                                              kCategories};
const ControlRegistration kOptionButtonControl = {tw::controls::kOptionButtonClass.miscStatus, TW_TOOLBOX_OPTION_BUTTON,
                                                  kCategories};

// Each entry gives the CLSID, the same program id in both name fields, the registration, and the
// factory that makes that control.
const ServerClass kClasses[] = {
    {{&CLSID_CommandButton, "twXPControls.CommandButton", "twXPControls.CommandButton", &kCommandButtonControl},
     &tw::com::CreateObject<tw::controls::CommandButton>},
    {{&CLSID_GroupBox, "twXPControls.GroupBox", "twXPControls.GroupBox", &kGroupBoxControl},
     &tw::com::CreateObject<tw::controls::GroupBox>},
    {{&CLSID_CheckBox, "twXPControls.CheckBox", "twXPControls.CheckBox", &kCheckBoxControl},
     &tw::com::CreateObject<tw::controls::CheckBox>},
    {{&CLSID_OptionButtonC, "twXPControls.OptionButtonC", "twXPControls.OptionButtonC", &kOptionButtonControl},
     &tw::com::CreateObject<tw::controls::OptionButton>},
};

// Ties the type library to the four classes above. The exported entry points are generated from
// this server by the macro below.
const tw::com::ComServer kServer = {&LIBID_twXPControls, kClasses};

}  // namespace

TW_COM_SERVER_ENTRY_POINTS(kServer)
