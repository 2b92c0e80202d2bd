# The ActiveX control framework that every control of twXPControls.dll is built on.
set(TW_CONTROLS_FRAMEWORK ${CMAKE_CURRENT_LIST_DIR})
add_library(twcontrols_framework STATIC
  ${TW_CONTROLS_FRAMEWORK}/container_queries.cpp
  ${TW_CONTROLS_FRAMEWORK}/control_surface.cpp
  ${TW_CONTROLS_FRAMEWORK}/control_window.cpp
  ${TW_CONTROLS_FRAMEWORK}/font_object.cpp
  ${TW_CONTROLS_FRAMEWORK}/ole_control.cpp
  ${TW_CONTROLS_FRAMEWORK}/ole_drag_drop.cpp
  ${TW_CONTROLS_FRAMEWORK}/property_io.cpp
  ${TW_CONTROLS_FRAMEWORK}/visual_styles.cpp)
target_include_directories(twcontrols_framework PUBLIC ${TW_CONTROLS_FRAMEWORK})
target_link_libraries(twcontrols_framework PUBLIC twcontrols_core twcom twcommon_win
  ole32 oleaut32 uuid user32 gdi32 msimg32 shlwapi)

# The framework's own tests, through a control of their own (in testing/probe) whose type
# library is resource 1 of the test program.
get_filename_component(TW_CONTROLS_PROBE ${TW_CONTROLS_FRAMEWORK}/../testing/probe ABSOLUTE)
file(RELATIVE_PATH _tw_probe_idl ${CMAKE_CURRENT_SOURCE_DIR} ${TW_CONTROLS_PROBE}/probe.idl)
tw_typelib(TW_PROBE_TYPELIB ${_tw_probe_idl})
list(GET TW_PROBE_TYPELIB 0 _tw_probe_tlb)
tw_wine_test(controls_framework_test
  SOURCES
    ${TW_CONTROLS_FRAMEWORK}/test/framework_test.cpp
    ${TW_CONTROLS_PROBE}/probe_control.cpp
    ${TW_CONTROLS_PROBE}/probe.rc
    ${TW_PROBE_TYPELIB}
  LIBS twcontrols_framework twcontainer twtest_win)
target_include_directories(controls_framework_test PRIVATE ${TW_CONTROLS_PROBE} ${CMAKE_CURRENT_BINARY_DIR})
set_source_files_properties(${TW_CONTROLS_PROBE}/probe.rc PROPERTIES OBJECT_DEPENDS ${_tw_probe_tlb})
if(TW_RUN_TESTS)
  set_tests_properties(controls_framework_test PROPERTIES RESOURCE_LOCK display)
endif()
