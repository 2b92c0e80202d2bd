# How a test is declared, in every folder and in every tree: its name, then keywords.
#
#   tw_native_test(NAME SOURCES a.cpp... LIBS lib... ...)        a GoogleTest program, natively
#   tw_wine_test(NAME SOURCES a.cpp... LIBS lib... ...)          a GoogleTest program under Wine
#   tw_wine_desktop_test(NAME SOURCES a.cpp... LIBS lib... ...)  the same, in a virtual desktop
#   tw_wine_test_variant(NAME PROGRAM test FILTER tests ...)     some of its tests again, apart
#   tw_register_server(NAME DLL file SETS fixture)               a COM server in the prefix
#   tw_export_check(TARGET DEF [NAME test] ...)                  a DLL's exports against its .def
#   tw_check(NAME COMMAND command... [WINE] ...)                  any other command
#
# and, for each of them:
#   DEPENDS      targets built with a test's program, since the test loads or starts them by
#                name;
#   FIXTURES     the fixtures the test needs (a server registered in the prefix);
#   SETS         the fixture the test sets up;
#   LOCK         what the test shares with no test running beside it (the display);
#   LABELS       labels beside the kind's own (native, wine, desktop);
#   ENVIRONMENT  variables for the process;
#   PASS         a regular expression the output must match, instead of the exit code;
#   TIMEOUT      seconds, where the default is too short.
# A GoogleTest program is judged by tools/gtest-verdict: exit code 0, every test passed and
# none skipped. What runs under Wine is left out of a tree whose programs cannot run there
# (the 32-bit build), which only builds them.
set(TW_TEST_KEYWORDS SOURCES LIBS DEPENDS FIXTURES SETS LOCK LABELS ENVIRONMENT)

# tw_check(NAME COMMAND command... [WINE] ...): the one place where a test is added. WINE: run
# under Wine (label wine), from the folder where the programs and libraries lie.
function(tw_check name)
  cmake_parse_arguments(T "WINE" "PASS;TIMEOUT" "COMMAND;${TW_TEST_KEYWORDS}" ${ARGN})
  if(T_WINE)
    if(NOT TW_RUN_TESTS)
      return()
    endif()
    list(PREPEND T_LABELS wine)
  endif()
  add_test(NAME ${name} COMMAND ${T_COMMAND} COMMAND_EXPAND_LISTS)
  if(T_WINE)
    set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  endif()
  foreach(pair LABELS:LABELS ENVIRONMENT:ENVIRONMENT FIXTURES:FIXTURES_REQUIRED SETS:FIXTURES_SETUP
               LOCK:RESOURCE_LOCK PASS:PASS_REGULAR_EXPRESSION TIMEOUT:TIMEOUT)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 keyword)
    list(GET pair 1 property)
    if(DEFINED T_${keyword})
      set_tests_properties(${name} PROPERTIES ${property} "${T_${keyword}}")
    endif()
  endforeach()
endfunction()

# The program of a GoogleTest test: its SOURCES, linked with LIBS and GoogleTest's main,
# built after DEPENDS.
function(tw_test_program name)
  cmake_parse_arguments(T "" "PASS;TIMEOUT" "COMMAND;${TW_TEST_KEYWORDS}" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${TW_GTEST_MAIN})
  target_compile_definitions(${name} PRIVATE TW_SHARED_DATA="${TW_SHARED_DATA}")
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
endfunction()
