# How a test is declared, in every folder and in every tree: its name, then keywords.
#
#   tw_native_test(NAME SOURCES a.cpp... LIBS lib... ...)        a GoogleTest program, natively
#   tw_wine_test(NAME SOURCES a.cpp... LIBS lib... ...)          a GoogleTest program under Wine
#   tw_wine_desktop_test(NAME SOURCES a.cpp... LIBS lib... ...)  the same, in a virtual desktop
#   tw_wine_test_variant(NAME PROGRAM test FILTER tests ...)     some of its tests again, apart
#   tw_register_server(NAME DLL file SETS fixture)               a COM server in the prefix
#   tw_export_check(TARGET DEF [NAME test] ...)                  a DLL's exports against its .def,
#                                                                once for each DLL
#   tw_export_compare(NAME TARGET DEF [REFUSES regex] ...)       the comparison it makes, under
#                                                                the same guard; REFUSES: a .def
#                                                                file that must be refused, which
#                                                                is no check of the DLL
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
# A test program finds its test files by pattern where it holds a folder's tests
# (file(GLOB ... CONFIGURE_DEPENDS *_test.cpp)), and names them where it holds a few with a
# setting of their own; a *_test.cpp that no program holds stops the configuration
# (tw_check_tests_held). A GoogleTest program is judged by tools/gtest-verdict: exit code 0,
# every test passed and none skipped. What runs under Wine is left out of a tree whose
# programs cannot run there (the 32-bit build), which only builds them.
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
# built after DEPENDS. Its test files are noted for tw_check_tests_held.
function(tw_test_program name)
  cmake_parse_arguments(T "" "PASS;TIMEOUT" "COMMAND;${TW_TEST_KEYWORDS}" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  foreach(source IN LISTS T_SOURCES)
    if(source MATCHES "_test\\.cpp$")
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
      set_property(GLOBAL APPEND PROPERTY TW_HELD_TESTS ${source})
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${TW_GTEST_MAIN})
  target_compile_definitions(${name} PRIVATE TW_SHARED_DATA="${TW_SHARED_DATA}")
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
endfunction()

# tw_check_tests_held(): called once, after every folder. A test file that no program compiles
# is a test that can never fail, so the configuration stops and names every *_test.cpp of the
# source tree that no test program of this build holds. The native build answers for the
# files of the core/ folders, which are what it builds; the Windows builds for all the others
# (the 32-bit build builds the programs it does not run, so it holds the same files). The
# build trees under build/ are not sources. The files are looked for again at every build,
# so a file added later stops the next build in the same way: the folders at the top are
# listed again too, so that a new folder joins the search (a new entry at the top configures
# again at the next build). A folder at the top that is a link is not searched: it would
# take every build through whatever it points at.
function(tw_check_tests_held)
  file(GLOB tops CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/*)
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/*_test.cpp)
  foreach(top IN LISTS tops)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${top} AND NOT IS_SYMLINK ${CMAKE_SOURCE_DIR}/${top}
       AND NOT top STREQUAL "build" AND NOT top MATCHES "^\\.")
      file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${top}/*_test.cpp)
      list(APPEND found ${files})
    endif()
  endforeach()
  # A name that holds ";" comes out of the glob in pieces. Each name starts with the source
  # folder, which no other piece does: the pieces are put together again, their ";" kept as
  # "[;]" until the message.
  string(REPLACE ";${CMAKE_SOURCE_DIR}/" "//${CMAKE_SOURCE_DIR}/" found "${found}")
  string(REPLACE ";" "[;]" found "${found}")
  string(REPLACE "//${CMAKE_SOURCE_DIR}/" ";${CMAKE_SOURCE_DIR}/" found "${found}")
  get_property(held GLOBAL PROPERTY TW_HELD_TESTS)
  set(stray)
  foreach(file IN LISTS found)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${file} in_build)
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE relative)
    if(relative MATCHES "(^|/)core/")
      set(ours ${TW_NATIVE})
    else()
      set(ours ${TW_WINDOWS})
    endif()
    if(ours AND NOT in_build AND NOT file IN_LIST held)
      string(APPEND stray "\n  ${relative}")
    endif()
  endforeach()
  if(stray)
    string(REPLACE "[;]" ";" stray "${stray}")
    message(FATAL_ERROR "No test program of this build compiles these test files, so they could never fail:"
      "${stray}\nAdd each to a test program: name it in the program's SOURCES, or give it a name that "
      "the folder's pattern takes (see the folder's CMakeLists.txt).")
  endif()
endfunction()
