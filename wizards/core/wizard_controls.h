#pragma once
// The controls of the two wizard windows by identifier: the windows' layout tables and the
// logic behind them name controls by these numbers. Cancel is the dialog's own cancel
// identifier, so that Escape cancels.
namespace tw::wizards {

enum Control : int {
  cmdCancel = 2,
  cmdPrev = 1001,
  cmdNext,
  cmdFinish,
  Frame1 = 1011,
  Frame2,
  Frame3,
  Frame4,
  // Both windows.
  lblWelcome = 1101,
  Label5,
  lblHeader,
  lblStep,
  Label2,
  Label3,
  Label4,
  Label6,
  Label7,
  cmdAdd,
  cmdRemove,
  cmdApply,
  // The diacritics wizard.
  Label1 = 1201,
  txt_ASCII,
  opt_Hex,
  opt_Ascii,
  txt_Mnem,
  cmd_help,
  lst_diacritics,
  // The plug-in wizard.
  cmdAddP = 1301,
  cmdRemoveP,
  lb_PPath,
  txt_FileName,
  cmdGetFile,
  lb_Title,
  txt_PName,
  lb_ComponetName,
  txt_Component,
  lb_InstallP,
  lst_Plugin,
};

}  // namespace tw::wizards
