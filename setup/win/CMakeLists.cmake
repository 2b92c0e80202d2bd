# setup.exe: a GUI program that shows no window, built on the settings store and the
# launcher flow, which the tests also call in-process.
set(TW_SETUP_WIN ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(TW_SETUP_TESTING ${CMAKE_CURRENT_LIST_DIR}/../testing ABSOLUTE)

add_library(twsetup_win STATIC
  ${TW_SETUP_WIN}/launcher.cpp
  ${TW_SETUP_WIN}/product_folder.cpp
  ${TW_SETUP_WIN}/settings_store.cpp
  ${TW_SETUP_WIN}/stage_deletion.cpp)
target_include_directories(twsetup_win PUBLIC ${TW_SETUP_WIN})
target_link_libraries(twsetup_win PUBLIC twsetup_core twcommon_win advapi32 user32)

add_executable(setup WIN32 ${TW_SETUP_WIN}/setup_main.cpp)
target_link_libraries(setup PRIVATE twsetup_win)

# The programs that the launcher starts, stood in for by one small program that notes how
# it was started; the tests copy it under the names they need.
add_executable(twsetup_stub WIN32 ${TW_SETUP_TESTING}/stub_program.cpp)
target_link_libraries(twsetup_stub PRIVATE twcommon_win)

tw_wine_test(settings_store_test SOURCES ${TW_SETUP_WIN}/settings_store_test.cpp LIBS twsetup_win twtest_win)
tw_wine_test(launcher_test
  SOURCES
    ${TW_SETUP_WIN}/launcher_test.cpp
    ${TW_SETUP_WIN}/setup_program_test.cpp
    ${TW_SETUP_TESTING}/launcher_test_support.cpp
  LIBS twsetup_win twtest_win)
target_include_directories(launcher_test PRIVATE ${TW_SETUP_TESTING})
add_dependencies(launcher_test setup twsetup_stub)
# One test starts setup.exe through Wine's own loader, which starts a program from a path
# longer than Wine's CreateProcess takes: it is told the runner and the prefix of this run.
if(TW_RUN_TESTS)
  set_tests_properties(launcher_test PROPERTIES
    ENVIRONMENT "TW_WINE_RUN=${TW_WINE_RUN};TW_WINEPREFIX=${TW_WINEPREFIX}")
endif()
