# twEngine.dll: the exports around the portable core.
add_library(twEngine SHARED
  win/batch_files.cpp
  win/charset_bridge.cpp
  win/exports.cpp
  win/exports_xml.cpp
  win/late_bound.cpp
  win/msxml_transform.cpp
  win/exports_batch.cpp
  win/run_host.cpp
  win/split_files.cpp
  win/win_files.cpp
  win/xslt_host.cpp)
target_include_directories(twEngine PRIVATE win)
target_link_libraries(twEngine PRIVATE twengine_core twcommon_win twcom ole32 oleaut32 uuid user32 shell32)
tw_stdcall_dll(twEngine win/twEngine.def)

# The Unicode modes need the character set server registered in the prefix. Some tests run
# again under a multi-byte ANSI code page, in a prefix of their own, since Wine writes the
# locale of every process into the prefix's registry.
tw_wine_test(engine_win_test
  SOURCES win/engine_exports_test.cpp win/engine_charset_test.cpp win/engine_calls.cpp
  LIBS twtest_win ole32 oleaut32
  DEPENDS twEngine twhost
  FIXTURES charset_server)
target_include_directories(engine_win_test PRIVATE win core)
tw_wine_test_variant(engine_win_test_cp932 PROGRAM engine_win_test FILTER MultiByteCodePage.*
  LOCALE ja_JP.UTF-8 OWN_PREFIX REGISTER twCharacterSet.dll)

# The project's stylesheet that turns MARCXML into MnemonicText lies beside the library.
configure_file(xml/marcxml_to_mnemonic.xsl ${CMAKE_BINARY_DIR}/bin/marcxml_to_mnemonic.xsl COPYONLY)

# MARC-8 fields need the character set server registered in the prefix.
tw_wine_test(engine_xml_test
  SOURCES win/xml_exports_test.cpp win/engine_calls.cpp win/late_bound.cpp win/msxml_transform.cpp
  LIBS twtest_win twcom ole32 oleaut32 uuid
  DEPENDS twEngine twhost
  FIXTURES charset_server)
target_include_directories(engine_xml_test PRIVATE win core)
# The same program again with the 4.0 XML library switched off for the whole process (and
# the host processes it starts), as on a system that lacks it.
tw_wine_test_variant(engine_xml_fallback_test PROGRAM engine_xml_test FILTER WithoutVersionFour.*
  ENVIRONMENT WINEDLLOVERRIDES=msxml4=d)

tw_wine_test(engine_batch_win_test
  SOURCES win/batch_test.cpp win/engine_calls.cpp
  LIBS twtest_win ole32 oleaut32 advapi32
  DEPENDS twEngine twhost)
target_include_directories(engine_batch_win_test PRIVATE win core)
# The split's report opened through the shell: the test points the open command of .txt
# files at a recorder, which only a prefix of its own may see.
tw_wine_test_variant(engine_split_report_test PROGRAM engine_batch_win_test
  FILTER BatchTest.SplitAsksTheShellToOpenTheReport OWN_PREFIX)

add_executable(dll_bench bench/dll_bench.cpp)
target_include_directories(dll_bench PRIVATE bench core)
target_compile_definitions(dll_bench PRIVATE TW_SHARED_DATA="${TW_SHARED_DATA}")
target_link_libraries(dll_bench PRIVATE ole32 psapi)
