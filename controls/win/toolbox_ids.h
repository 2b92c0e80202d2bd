#pragma once
/* The resource ids of the controls' toolbox pictures: the resource script names its bitmaps
   by them and the registration hands them to the containers. Plain defines, for the
   resource compiler reads them too. */
#define TW_TOOLBOX_GROUP_BOX 30000
#define TW_TOOLBOX_OPTION_BUTTON 30001
#define TW_TOOLBOX_CHECK_BOX 30002
#define TW_TOOLBOX_COMMAND_BUTTON 30003
