# Wizard.dll: the in-process COM server around the wizards' core, its windows, and its tests
# under Wine. Included by the wizards' CMakeLists.txt in Windows builds.
set(TW_WIZARDS_WIN ${CMAKE_CURRENT_LIST_DIR})

tw_typelib(TW_WIZARD_TYPELIB win/Wizard.idl)
list(GET TW_WIZARD_TYPELIB 0 _tw_wizard_tlb)

# The shell apart from its entry points, so that the tests can reach it too.
add_library(twwizards_win STATIC
  ${TW_WIZARDS_WIN}/form_build.cpp
  ${TW_WIZARDS_WIN}/form_keys.cpp
  ${TW_WIZARDS_WIN}/form_layout.cpp
  ${TW_WIZARDS_WIN}/form_pictures.cpp
  ${TW_WIZARDS_WIN}/form_view.cpp
  ${TW_WIZARDS_WIN}/system_services.cpp
  ${TW_WIZARDS_WIN}/wizard_form.cpp
  ${TW_WIZARDS_WIN}/wizards_object.cpp
  ${TW_WIZARD_TYPELIB})
target_include_directories(twwizards_win PUBLIC ${TW_WIZARDS_WIN} ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(twwizards_win PUBLIC twwizards_core twcom twcommon_win comctl32 gdi32 user32)

add_library(Wizard SHARED
  ${TW_WIZARDS_WIN}/exports.cpp
  ${TW_WIZARDS_WIN}/Wizard.rc
  ${TW_WIZARDS_WIN}/Wizard.def)
target_link_libraries(Wizard PRIVATE twwizards_win)
target_include_directories(Wizard PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
set_source_files_properties(${TW_WIZARDS_WIN}/Wizard.rc PROPERTIES OBJECT_DEPENDS ${_tw_wizard_tlb})
tw_stdcall_dll(Wizard ${TW_WIZARDS_WIN}/Wizard.def)

# Helpers of the tests (in testing/, with the tests' host that drives the windows): a
# plug-in whose registration leaves a trace, and a program that writes down that it ran
# (planted under the registration tool's name, and standing in for the web browser).
add_library(wizard_test_plugin SHARED ${TW_WIZARDS_WIN}/testing/test_plugin.cpp ${TW_WIZARDS_WIN}/testing/test_plugin.def)
set_target_properties(wizard_test_plugin PROPERTIES PREFIX "")
target_link_options(wizard_test_plugin PRIVATE -Wl,--enable-stdcall-fixup -Wl,--kill-at)
add_executable(wizard_command_logger ${TW_WIZARDS_WIN}/testing/command_logger.cpp)

# Under Wine: the server registered by Wine's own regsvr32, then used as a host uses it.
tw_register_server(wizards_register Wizard.dll wizards_server)
# The windows in a Wine virtual desktop, driven and photographed.
tw_wine_desktop_test(wizards_win_test
  SOURCES
    ${TW_WIZARDS_WIN}/diacritics_window_test.cpp
    ${TW_WIZARDS_WIN}/plugin_window_test.cpp
    ${TW_WIZARDS_WIN}/wizard_system_test.cpp
    ${TW_WIZARDS_WIN}/testing/wizard_test_host.cpp
    ${TW_WIZARDS_WIN}/wizards_object_test.cpp
  LIBS twwizards_win twtest_win twtest_engine)
target_include_directories(wizards_win_test PRIVATE ${TW_WIZARDS_WIN}/testing ${CMAKE_SOURCE_DIR}/engine/core)
add_dependencies(wizards_win_test Wizard wizard_test_plugin wizard_command_logger twEngine twhost)
if(TW_RUN_TESTS)
  set_tests_properties(wizards_win_test PROPERTIES FIXTURES_REQUIRED wizards_server)
endif()

# The browse button through the dialog library's real twDialog.dll.
tw_wine_desktop_test(wizards_browse_test
  SOURCES ${TW_WIZARDS_WIN}/wizard_browse_test.cpp ${TW_WIZARDS_WIN}/testing/wizard_test_host.cpp
  LIBS twwizards_win twtest_win)
target_include_directories(wizards_browse_test PRIVATE ${TW_WIZARDS_WIN}/testing)
add_dependencies(wizards_browse_test Wizard twDialog)
if(TW_RUN_TESTS)
  set_tests_properties(wizards_browse_test PROPERTIES FIXTURES_REQUIRED wizards_server)
endif()
