# MinGW build: the deliverables, and (x86_64 only) their tests run under Wine.
enable_language(RC)
add_compile_options(-Wall -Wextra -Werror -Wno-cast-function-type)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
# Deliverables stand alone: no MinGW runtime DLLs beside them.
add_link_options(-static -static-libgcc -static-libstdc++)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(TW_RUN_TESTS ON)
else()
  set(TW_RUN_TESTS OFF)
endif()

find_program(TW_WIDL NAMES ${TW_TRIPLET}-widl widl REQUIRED)
set(TW_WINE_IDL_DIR /usr/include/wine/wine/windows)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(TW_WIDL_FLAGS --win64 -L/usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
else()
  set(TW_WIDL_FLAGS --win32 -L/usr/lib/i386-linux-gnu/wine/i386-windows -L/usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
endif()

# tw_typelib(TARGET idl): builds <name>.tlb and <name>.h from an IDL in the build tree.
function(tw_typelib out_var idl)
  get_filename_component(base ${idl} NAME_WE)
  set(tlb ${CMAKE_CURRENT_BINARY_DIR}/${base}.tlb)
  set(hdr ${CMAKE_CURRENT_BINARY_DIR}/${base}_h.h)
  set(iid ${CMAKE_CURRENT_BINARY_DIR}/${base}_i.c)
  add_custom_command(OUTPUT ${tlb} ${hdr} ${iid}
    COMMAND ${TW_WIDL} -I${TW_WINE_IDL_DIR} ${TW_WIDL_FLAGS} -t -h -u
            -T ${tlb} -H ${hdr} -U ${iid} ${CMAKE_CURRENT_SOURCE_DIR}/${idl}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${idl} VERBATIM)
  set(${out_var} ${tlb} ${hdr} ${iid} PARENT_SCOPE)
endfunction()

# GoogleTest from Debian's sources, built for Windows.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Every test under Wine runs in one private prefix of this build tree.
set(TW_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/wine-run ${TW_WINEPREFIX})

# tw_wine_test(NAME SOURCES a.cpp LIBS lib...): a GoogleTest program run under Wine.
function(tw_wine_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gtest_main)
  target_compile_definitions(${name} PRIVATE TW_SHARED_DATA="${TW_SHARED_DATA}")
  if(TW_RUN_TESTS)
    add_test(NAME ${name} COMMAND ${name})
    # Judged by what GoogleTest prints: a program that crashes under Wine may still end
    # with the exit code 0.
    set_tests_properties(${name} PROPERTIES LABELS wine WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
      PASS_REGULAR_EXPRESSION "\\[  PASSED  \\]" FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]")
  endif()
endfunction()

# tw_wine_test_variant(NAME PROGRAM FILTER ENVIRONMENT): some tests of a program run again in
# a process of their own, with another locale or DLL setting that only a new process takes.
function(tw_wine_test_variant name program filter environment)
  if(TW_RUN_TESTS)
    add_test(NAME ${name} COMMAND ${program} --gtest_filter=${filter})
    set_tests_properties(${name} PROPERTIES LABELS wine WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
      ENVIRONMENT "${environment}"
      PASS_REGULAR_EXPRESSION "\\[  PASSED  \\]" FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]")
  endif()
endfunction()

# All executables and libraries land in one folder, as they would be installed.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin CACHE PATH "" FORCE)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin CACHE PATH "" FORCE)
