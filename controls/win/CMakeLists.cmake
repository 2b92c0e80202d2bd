# twXPControls.dll: the controls on the framework. Included by controls/CMakeLists.txt in
# Windows builds; paths are taken from this file's folder.
set(TW_CONTROLS_WIN ${CMAKE_CURRENT_LIST_DIR})

file(RELATIVE_PATH _tw_controls_idl ${CMAKE_CURRENT_SOURCE_DIR} ${TW_CONTROLS_WIN}/twXPControls.idl)
tw_typelib(TW_CONTROLS_TYPELIB ${_tw_controls_idl})
list(GET TW_CONTROLS_TYPELIB 0 _tw_controls_tlb)

# The toolbox pictures are drawn as text and made into bitmaps at build time.
set(_tw_toolbox_bitmaps)
foreach(picture command_button check_box option_button group_box)
  set(_bmp ${CMAKE_CURRENT_BINARY_DIR}/${picture}_toolbox.bmp)
  add_custom_command(OUTPUT ${_bmp}
    COMMAND ${Python3_EXECUTABLE} ${TW_CONTROLS_WIN}/toolbox/make_bitmap.py ${TW_CONTROLS_WIN}/toolbox/${picture}.txt ${_bmp}
    DEPENDS ${TW_CONTROLS_WIN}/toolbox/make_bitmap.py ${TW_CONTROLS_WIN}/toolbox/${picture}.txt
    VERBATIM)
  list(APPEND _tw_toolbox_bitmaps ${_bmp})
endforeach()

add_library(twXPControls SHARED
  ${TW_CONTROLS_WIN}/check_box.cpp
  ${TW_CONTROLS_WIN}/command_button.cpp
  ${TW_CONTROLS_WIN}/data_object.cpp
  ${TW_CONTROLS_WIN}/exports.cpp
  ${TW_CONTROLS_WIN}/group_box.cpp
  ${TW_CONTROLS_WIN}/option_button.cpp
  ${TW_CONTROLS_WIN}/state_holders.cpp
  ${TW_CONTROLS_WIN}/twXPControls.rc
  ${TW_CONTROLS_WIN}/twXPControls.def
  ${TW_CONTROLS_TYPELIB})
target_include_directories(twXPControls PRIVATE ${TW_CONTROLS_WIN} ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(twXPControls PRIVATE twcontrols_framework shell32)
set_source_files_properties(${TW_CONTROLS_WIN}/twXPControls.rc PROPERTIES
  OBJECT_DEPENDS "${_tw_controls_tlb};${_tw_toolbox_bitmaps}")
tw_stdcall_dll(twXPControls ${TW_CONTROLS_WIN}/twXPControls.def)

# `make bench`: the repaint of each control under Wine, hosted in the test container.
add_executable(controls_repaint_bench ${TW_CONTROLS_WIN}/../bench/repaint_bench.cpp)
target_link_libraries(controls_repaint_bench PRIVATE twcontainer)
add_dependencies(controls_repaint_bench twXPControls)

# Under Wine: the library registered by Wine's own regsvr32, then its controls in forms of
# the test container.
tw_register_server(controls_register twXPControls.dll controls_server)
# The window tests move the display's one pointer: they run on the plain display, where
# Wine hands a move on once, and never beside another window test. The pictures for the
# README are taken in a virtual desktop, as the other window pictures are.
tw_wine_test(controls_win_test
  SOURCES
    ${TW_CONTROLS_WIN}/atl_host_test.cpp
    ${TW_CONTROLS_WIN}/command_button_test.cpp
    ${TW_CONTROLS_WIN}/flood_test.cpp
    ${TW_CONTROLS_WIN}/group_box_test.cpp
    ${TW_CONTROLS_WIN}/server_test.cpp
    ${TW_CONTROLS_WIN}/stored_values_test.cpp
    ${TW_CONTROLS_WIN}/twin_test.cpp
    ${CMAKE_CURRENT_BINARY_DIR}/twXPControls_i.c
  LIBS twcontainer twtest_win twcontrols_core twcom)
tw_wine_desktop_test(controls_screenshot_test
  SOURCES ${TW_CONTROLS_WIN}/command_button_screenshots.cpp
  LIBS twcontainer twtest_win twcontrols_core twcom)
foreach(test controls_win_test controls_screenshot_test)
  target_include_directories(${test} PRIVATE ${TW_CONTROLS_WIN} ${TW_CONTROLS_WIN}/../testing ${CMAKE_CURRENT_BINARY_DIR})
  add_dependencies(${test} twXPControls twform)
  if(TW_RUN_TESTS)
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED controls_server)
  endif()
endforeach()
if(TW_RUN_TESTS)
  set_tests_properties(controls_win_test PROPERTIES RESOURCE_LOCK display)
  # Its pictures of the check box and option button are part of `make screenshots`.
  set_property(TEST controls_win_test APPEND PROPERTY LABELS desktop)
endif()

# The group box under the visual styles: a host with a manifest that asks for version 6 of
# the common controls, in the test prefix, where Wine's own visual style is in force.
tw_wine_desktop_test(controls_themed_test
  SOURCES
    ${TW_CONTROLS_WIN}/group_box_themed_test.cpp
    ${TW_CONTROLS_WIN}/themed_test.rc
  LIBS twcontainer twtest_win twcontrols_core uxtheme)
target_include_directories(controls_themed_test PRIVATE ${TW_CONTROLS_WIN} ${TW_CONTROLS_WIN}/../testing ${CMAKE_CURRENT_BINARY_DIR})
set_source_files_properties(${TW_CONTROLS_WIN}/themed_test.rc PROPERTIES
  OBJECT_DEPENDS ${TW_CONTROLS_WIN}/themed_test.manifest)
add_dependencies(controls_themed_test twXPControls)
if(TW_RUN_TESTS)
  set_property(TEST controls_themed_test APPEND PROPERTY FIXTURES_REQUIRED controls_server)
endif()
