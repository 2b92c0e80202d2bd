# The ActiveX control framework that every control of twXPControls.dll is built on.
set(TW_CONTROLS_FRAMEWORK ${CMAKE_CURRENT_LIST_DIR})
add_library(twcontrols_framework STATIC
  ${TW_CONTROLS_FRAMEWORK}/control_surface.cpp
  ${TW_CONTROLS_FRAMEWORK}/font_object.cpp
  ${TW_CONTROLS_FRAMEWORK}/ole_control.cpp
  ${TW_CONTROLS_FRAMEWORK}/property_io.cpp)
target_include_directories(twcontrols_framework PUBLIC ${TW_CONTROLS_FRAMEWORK})
target_link_libraries(twcontrols_framework PUBLIC twcontrols_core twcom twcommon_win
  ole32 oleaut32 uuid user32 gdi32 msimg32)
