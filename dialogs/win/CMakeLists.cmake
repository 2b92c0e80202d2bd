# twDialog.dll: the exports around the dialog core.

# Everything but the entry point, so that the tests can call the exports in their own
# process with the system's dialogs replaced.
add_library(twdialog_win STATIC
  win/colour_font_dialogs.cpp
  win/exports.cpp
  win/file_dialogs.cpp
  win/folder_dialog.cpp
  win/print_dialog.cpp
  win/system_dialogs.cpp)
target_include_directories(twdialog_win PUBLIC win ${CMAKE_SOURCE_DIR}/com)
target_link_libraries(twdialog_win PUBLIC twdialog_core twcommon_win comdlg32 shell32 ole32 oleaut32 user32)

add_library(twDialog SHARED win/dll_main.cpp)
target_link_libraries(twDialog PRIVATE twdialog_win)
tw_stdcall_dll(twDialog win/twDialog.def)

# The exports in the test's own process, the system's dialogs replaced by fakes.
tw_wine_test(dialogs_exports_test SOURCES win/exports_test.cpp LIBS twdialog_win)

# The library loaded by name as a host loads it, with the real system dialogs in a Wine
# virtual desktop, driven and photographed.
tw_wine_desktop_test(dialogs_library_test
  SOURCES win/dialog_library_test.cpp
  LIBS twtest_win twdialog_core oleaut32 shell32
  DEPENDS twDialog)
