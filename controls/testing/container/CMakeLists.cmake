# The test container: a form that holds controls as a host's form does, for the controls'
# tests, and twform, the same on the screen to try them by hand.
set(TW_CONTAINER ${CMAKE_CURRENT_LIST_DIR})
add_library(twcontainer STATIC
  ${TW_CONTAINER}/form_objects.cpp
  ${TW_CONTAINER}/pixel_canvas.cpp
  ${TW_CONTAINER}/property_bag.cpp
  ${TW_CONTAINER}/site.cpp
  ${TW_CONTAINER}/test_container.cpp)
target_include_directories(twcontainer PUBLIC ${TW_CONTAINER})
target_link_libraries(twcontainer PUBLIC twcom ole32 oleaut32 uuid user32 gdi32)

add_executable(twform ${TW_CONTAINER}/twform.cpp)
target_link_libraries(twform PRIVATE twcontainer)
target_link_options(twform PRIVATE -municode)
