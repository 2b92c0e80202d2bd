/*
 * Holds both wizards' window layouts as constant tables that WizardForm::Create turns into
 * windows. Each layout gives a caption, a client size, a panel count, the panel rectangle, its
 * control rows and its art rows, in units that twips_ converts to pixels. Controls are created in
 * row order, so the order of rows decides tab order and option grouping, and panel 0 places a
 * control on the dialog itself. Every panel number used must be between 0 and the layout's panel
 * count.
 */
#include "form_layout.h"

#include "wizard_controls.h"

namespace tw::wizards::win {
namespace {

using K = ControlKind;
using F = TextFace;
using B = Backdrop;

// Tooltip texts. Only rows with a non-null last field get a tool in CreateControl.
constexpr const char* kNameTip = "This is the name that will appear in the Menu.";
constexpr const char* kComponentTip = "This is the name of the Active X object.";

// A row with text id 0 takes its literal text; otherwise LoadText supplies it. opt_Hex followed
// directly by opt_Ascii on panel 2 makes one option group. The next row, Label2, starts a new
// group, which ends it.
const ControlSpec kDiacriticsControls[] = {
    {1, lblWelcome, K::Label, 3135, 480, 2985, 270, 119, nullptr, F::Welcome, B::White, nullptr},
    {1, Label5, K::Label, 3120, 1680, 3330, 675, 120, nullptr, F::System, B::White, nullptr},
    {2, lblHeader, K::Label, 240, 200, 3720, 195, 108, nullptr, F::Heading, B::White, nullptr},
    {2, lblStep, K::Label, 240, 480, 5775, 375, 109, nullptr, F::System, B::White, nullptr},
    {2, Label1, K::Label, 480, 1080, 1695, 255, 110, nullptr, F::System, B::ButtonFace, nullptr},
    {2, txt_ASCII, K::Edit, 480, 1440, 1695, 285, 0, "", F::System, B::ButtonFace, nullptr},
    {2, opt_Hex, K::Option, 480, 1800, 1695, 255, 112, nullptr, F::System, B::ButtonFace, nullptr},
    {2, opt_Ascii, K::Option, 480, 2040, 1095, 255, 113, nullptr, F::System, B::ButtonFace, nullptr},
    {2, Label2, K::Label, 3000, 1080, 1815, 255, 111, nullptr, F::System, B::ButtonFace, nullptr},
    {2, txt_Mnem, K::Edit, 3000, 1440, 1575, 285, 0, "", F::System, B::ButtonFace, nullptr},
    {2, cmdAdd, K::Button, 5280, 1440, 1455, 375, 114, nullptr, F::System, B::ButtonFace, nullptr},
    {2, cmdRemove, K::Button, 5280, 2040, 1455, 375, 115, nullptr, F::System, B::ButtonFace, nullptr},
    {2, cmdApply, K::Button, 5280, 2640, 1455, 375, 116, nullptr, F::System, B::ButtonFace, nullptr},
    {2, cmd_help, K::Button, 5280, 3240, 1455, 375, 117, nullptr, F::System, B::ButtonFace, nullptr},
    {2, Label3, K::Label, 480, 2520, 2535, 255, 118, nullptr, F::System, B::ButtonFace, nullptr},
    {2, lst_diacritics, K::List, 480, 2880, 4095, 1230, 0, nullptr, F::System, B::ButtonFace, nullptr},
    {3, Label7, K::Label, 240, 195, 1605, 195, 105, nullptr, F::Heading, B::White, nullptr},
    {3, Label6, K::Label, 240, 480, 6135, 375, 106, nullptr, F::System, B::White, nullptr},
    {3, Label4, K::Label, 3000, 2040, 3135, 855, 107, nullptr, F::System, B::White, nullptr},
    {0, cmdCancel, K::Button, 120, 4920, 1215, 375, 101, nullptr, F::System, B::Panel, nullptr},
    {0, cmdPrev, K::Button, 2880, 4920, 1215, 375, 102, nullptr, F::System, B::Panel, nullptr},
    {0, cmdNext, K::Button, 4320, 4920, 1215, 375, 103, nullptr, F::System, B::Panel, nullptr},
    {0, cmdFinish, K::Button, 5640, 4920, 1215, 375, 104, nullptr, F::System, B::Panel, nullptr},
};

// Art rows are keyed by panel number and passed to PaintPanel as part of the layout when a panel
// paints.
const ArtSpec kDiacriticsArt[] = {
    {1, ArtKind::Picture, 0, 120, 0, 0}, {2, ArtKind::Box, 0, 240, 7095, 5655}, {2, ArtKind::Header, 0, 0, 6975, 975},
    {3, ArtKind::Picture, 0, 840, 0, 0}, {3, ArtKind::Header, 0, 0, 6975, 975},
};

// The welcome panel's two labels carry literal text, because their text id is 0. Panel 3's two
// edit boxes are the only rows with tooltips.
const ControlSpec kPluginControls[] = {
    {1, lblWelcome, K::Label, 3105, 360, 2805, 270, 0, "Tarnwick Plugin Wizard", F::Welcome, B::White, nullptr},
    {1, Label5, K::Label, 3000, 1560, 3330, 1035, 0,
     "The Plugin Wizard makes easy to add additional functionality to the Tarnwick program through third party "
     "components.  For information on how to create a plugin for use in Tarnwick, consult the help documentation.",
     F::System, B::White, nullptr},
    {2, lblHeader, K::Label, 240, 200, 3720, 195, 108, nullptr, F::Heading, B::White, nullptr},
    {2, lblStep, K::Label, 240, 480, 5775, 375, 130, nullptr, F::System, B::White, nullptr},
    {2, cmdAddP, K::Button, 1320, 1800, 1335, 375, 131, nullptr, F::System, B::ButtonFace, nullptr},
    {2, cmdRemoveP, K::Button, 3000, 1800, 1335, 375, 132, nullptr, F::System, B::ButtonFace, nullptr},
    {2, lb_PPath, K::Label, 240, 3270, 975, 255, 133, nullptr, F::System, B::ButtonFace, nullptr},
    {2, txt_FileName, K::Edit, 1320, 3240, 3255, 285, 0, "", F::System, B::ButtonFace, nullptr},
    {2, cmdGetFile, K::Button, 5160, 3150, 495, 375, 0, "....", F::System, B::ButtonFace, nullptr},
    {3, Label3, K::Label, 240, 200, 3720, 195, 108, nullptr, F::Heading, B::White, nullptr},
    {3, Label2, K::Label, 240, 480, 5775, 375, 124, nullptr, F::System, B::White, nullptr},
    {3, lb_Title, K::Label, 240, 1800, 1095, 255, 125, nullptr, F::System, B::ButtonFace, nullptr},
    {3, txt_PName, K::Edit, 240, 2040, 1815, 285, 0, "", F::System, B::ButtonFace, kNameTip},
    {3, lb_ComponetName, K::Label, 2760, 1800, 1455, 255, 126, nullptr, F::System, B::ButtonFace, nullptr},
    {3, txt_Component, K::Edit, 2760, 2040, 1935, 285, 0, "", F::System, B::ButtonFace, kComponentTip},
    {3, cmdAdd, K::Button, 5400, 1560, 1335, 375, 127, nullptr, F::System, B::ButtonFace, nullptr},
    {3, cmdRemove, K::Button, 5400, 2280, 1335, 375, 128, nullptr, F::System, B::ButtonFace, nullptr},
    {3, lb_InstallP, K::Label, 240, 2760, 2415, 255, 129, nullptr, F::System, B::ButtonFace, nullptr},
    {3, lst_Plugin, K::List, 240, 3000, 4575, 1425, 0, nullptr, F::System, B::ButtonFace, nullptr},
    {3, cmdApply, K::Button, 5400, 3000, 1335, 375, 116, nullptr, F::System, B::ButtonFace, nullptr},
    {4, Label7, K::Label, 240, 195, 1605, 195, 105, nullptr, F::Heading, B::White, nullptr},
    {4, Label6, K::Label, 240, 480, 6135, 375, 122, nullptr, F::System, B::White, nullptr},
    {4, Label4, K::Label, 3000, 2880, 3135, 855, 123, nullptr, F::System, B::White, nullptr},
    {0, cmdCancel, K::Button, 120, 4800, 1215, 375, 101, nullptr, F::System, B::Panel, nullptr},
    {0, cmdPrev, K::Button, 2640, 4800, 1215, 375, 102, nullptr, F::System, B::Panel, nullptr},
    {0, cmdNext, K::Button, 4080, 4800, 1215, 375, 103, nullptr, F::System, B::Panel, nullptr},
    {0, cmdFinish, K::Button, 5400, 4800, 1215, 375, 104, nullptr, F::System, B::Panel, nullptr},
};

const ArtSpec kPluginArt[] = {
    {1, ArtKind::Picture, -120, 0, 0, 0},  {2, ArtKind::Box, 0, 975, 0, 0},       {2, ArtKind::Header, 0, 0, 6975, 975},
    {3, ArtKind::Box, 0, 975, 0, 0},       {3, ArtKind::Header, 0, 0, 7095, 975}, {4, ArtKind::Picture, 0, 960, 0, 0},
    {4, ArtKind::Header, 0, 0, 7095, 975},
};

// Three panels, matching the highest panel number in kDiacriticsControls. The caption is the title
// the diacritics tests search for.
const FormLayout kDiacritics = {
    "Diacritics Wizard", 7035, 5445, 3, 0, -120, 6975, 4815, kDiacriticsControls, kDiacriticsArt, Emblem::Diacritics};
// Four panels, because the plugin controls use panels 1 to 4.
const FormLayout kPlugin = {"Plugin Wizard", 6780,       5280,          4, 0, 0, 6855, 4695,
                            kPluginControls, kPluginArt, Emblem::Plugin};

}  // namespace

// Both accessors return references to static tables that live for the whole process, so a form can
// keep the reference.
const FormLayout& DiacriticsLayout() { return kDiacritics; }
const FormLayout& PluginLayout() { return kPlugin; }

}  // namespace tw::wizards::win
