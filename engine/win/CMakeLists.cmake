# twEngine.dll: the exports around the portable core.
add_library(twEngine SHARED
  win/batch_files.cpp
  win/byte_string.cpp
  win/charset_bridge.cpp
  win/exports.cpp
  win/exports_xml.cpp
  win/late_bound.cpp
  win/msxml_transform.cpp
  win/exports_batch.cpp
  win/run_host.cpp
  win/split_files.cpp
  win/win_files.cpp
  win/xslt_host.cpp
  win/twEngine.def)
set_target_properties(twEngine PROPERTIES PREFIX "" OUTPUT_NAME twEngine)
target_include_directories(twEngine PRIVATE win)
target_link_libraries(twEngine PRIVATE twengine_core ole32 oleaut32 uuid user32 shell32)
# stdcall names stay undecorated: the .def file names them.
target_link_options(twEngine PRIVATE -Wl,--enable-stdcall-fixup -Wl,--kill-at)

tw_wine_test(engine_win_test
  SOURCES win/engine_exports_test.cpp win/engine_calls.cpp
  LIBS ole32 oleaut32)
add_dependencies(engine_win_test twEngine twhost)
target_include_directories(engine_win_test PRIVATE win core)

# The project's stylesheet that turns MARCXML into MnemonicText lies beside the library.
configure_file(xml/marcxml_to_mnemonic.xsl ${CMAKE_BINARY_DIR}/bin/marcxml_to_mnemonic.xsl COPYONLY)

tw_wine_test(engine_xml_test
  SOURCES win/xml_exports_test.cpp win/engine_calls.cpp win/late_bound.cpp win/msxml_transform.cpp
  LIBS ole32 oleaut32 uuid)
add_dependencies(engine_xml_test twEngine twhost)
target_include_directories(engine_xml_test PRIVATE win core)
if(TW_RUN_TESTS)
  # MARC-8 fields need the character set server registered in the prefix.
  set_tests_properties(engine_xml_test PROPERTIES FIXTURES_REQUIRED charset_server)
  # The same program again with the 4.0 XML library switched off for the whole process.
  add_test(NAME engine_xml_fallback_test COMMAND engine_xml_test --gtest_filter=WithoutVersionFour.*)
  set_tests_properties(engine_xml_fallback_test PROPERTIES LABELS wine WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
                       ENVIRONMENT "WINEDLLOVERRIDES=msxml4=d")
endif()

tw_wine_test(engine_batch_win_test
  SOURCES win/batch_test.cpp win/engine_calls.cpp
  LIBS ole32 oleaut32 advapi32)
add_dependencies(engine_batch_win_test twEngine twhost)
target_include_directories(engine_batch_win_test PRIVATE win core)

add_executable(dll_bench bench/dll_bench.cpp)
target_include_directories(dll_bench PRIVATE bench)
target_compile_definitions(dll_bench PRIVATE TW_SHARED_DATA="${TW_SHARED_DATA}")
target_link_libraries(dll_bench PRIVATE ole32 psapi)
