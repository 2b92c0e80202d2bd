# twCharacterSet.dll: the in-process COM server around the decoder core. Included by the
# character set library's CMakeLists.txt in Windows builds; paths are taken from this file's
# folder so that it does not matter from where.
set(TW_CHARSET_WIN ${CMAKE_CURRENT_LIST_DIR})

file(RELATIVE_PATH _tw_charset_idl ${CMAKE_CURRENT_SOURCE_DIR} ${TW_CHARSET_WIN}/twCharacterSet.idl)
tw_typelib(TW_CHARSET_TYPELIB ${_tw_charset_idl})
list(GET TW_CHARSET_TYPELIB 0 _tw_charset_tlb)
get_filename_component(_tw_eastasian_dir ${TW_EASTASIAN_DB} DIRECTORY)

# The shell apart from its entry points, so that the tests can call it too.
add_library(twcharset_win STATIC
  ${TW_CHARSET_WIN}/east_asian_resource.cpp
  ${TW_CHARSET_WIN}/marc_dictionary_object.cpp
  ${TW_CHARSET_WIN}/read_unicode.cpp
  ${TW_CHARSET_WIN}/thread_status.cpp
  ${TW_CHARSET_TYPELIB})
target_include_directories(twcharset_win PUBLIC ${TW_CHARSET_WIN} ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(twcharset_win PUBLIC twcharset_core twcom)

add_library(twCharacterSet SHARED
  ${TW_CHARSET_WIN}/exports.cpp
  ${TW_CHARSET_WIN}/twCharacterSet.rc)
target_link_libraries(twCharacterSet PRIVATE twcharset_win)
# The resource compiler finds the type library and the East Asian table by name here.
target_include_directories(twCharacterSet PRIVATE ${CMAKE_CURRENT_BINARY_DIR} ${_tw_eastasian_dir})
set_source_files_properties(${TW_CHARSET_WIN}/twCharacterSet.rc PROPERTIES
  OBJECT_DEPENDS "${_tw_charset_tlb};${TW_EASTASIAN_DB}")
add_dependencies(twCharacterSet twcharset_generated)
tw_stdcall_dll(twCharacterSet ${TW_CHARSET_WIN}/twCharacterSet.def)

# Under Wine: the server registered by Wine's own regsvr32, then called as the engine calls it.
# The East Asian characters go through the real READUNICODE of the engine beside it.
tw_register_server(charset_register DLL twCharacterSet.dll SETS charset_server)
tw_wine_test(charset_win_test
  SOURCES
    ${TW_CHARSET_WIN}/marc_dictionary_object_test.cpp
    ${TW_CHARSET_WIN}/read_unicode_test.cpp
    ${TW_CHARSET_WIN}/server_test.cpp
  LIBS twcharset_win
  DEPENDS twCharacterSet twEngine
  FIXTURES charset_server)
target_compile_definitions(charset_win_test PRIVATE TW_EASTASIAN_DB="${TW_EASTASIAN_DB}")
