# Wizard.dll: the in-process COM server around the wizards' core, its windows, and its tests
# under Wine. Included by the wizards' CMakeLists.txt in Windows builds.
set(TW_WIZARDS_WIN ${CMAKE_CURRENT_LIST_DIR})

tw_typelib(TW_WIZARD_TYPELIB win/Wizard.idl)
list(GET TW_WIZARD_TYPELIB 0 _tw_wizard_tlb)

# The shell apart from its entry points, so that the tests can reach it too.
add_library(twwizards_win STATIC
  ${TW_WIZARDS_WIN}/form_layout.cpp
  ${TW_WIZARDS_WIN}/form_pictures.cpp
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
set_target_properties(Wizard PROPERTIES PREFIX "" OUTPUT_NAME Wizard)
target_link_libraries(Wizard PRIVATE twwizards_win)
target_include_directories(Wizard PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
set_source_files_properties(${TW_WIZARDS_WIN}/Wizard.rc PROPERTIES OBJECT_DEPENDS ${_tw_wizard_tlb})
target_link_options(Wizard PRIVATE -Wl,--enable-stdcall-fixup -Wl,--kill-at)
