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

# Every test under Wine runs in one private prefix of this build tree; a variant that
# changes what the whole prefix sees has a prefix of its own (tw_wine_test_variant).
set(TW_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(TW_WINE_RUN ${CMAKE_SOURCE_DIR}/tools/wine-run)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TW_WINE_RUN} ${TW_WINEPREFIX})

set(TW_GTEST_MAIN gtest gtest_main)

# tw_wine_test(NAME SOURCES a.cpp... LIBS lib... ...): see cmake/tests.cmake. The tests that
# a variant of the program runs are left out of this run.
function(tw_wine_test name)
  tw_test_program(${name} ${ARGN})
  set(variants "$<TARGET_PROPERTY:${name},TW_VARIANT_FILTERS>")
  tw_check(${name} WINE ${ARGN}
    COMMAND ${TW_GTEST_VERDICT} ${TW_WINE_RUN} ${TW_WINEPREFIX} $<TARGET_FILE:${name}>
            "$<$<BOOL:${variants}>:--gtest_filter=-$<JOIN:${variants},:>>")
endfunction()

# tw_wine_desktop_test(NAME SOURCES a.cpp... LIBS lib... ...): a GoogleTest program that shows
# windows, run (by tools/testing's twdesktop) in a Wine virtual desktop of its own, so that
# its windows have the title bars and frames a person sees (Xvfb has no window manager to
# draw them). The prefix gets Wine's fonts and a printer first (fixture wine_desktop); window
# tests never run beside one another (LOCK display), since they share the display's pointer
# and focus. `make screenshots` runs every such test (label desktop) with TW_SCREENSHOT_DIR
# set, so a picture saved into ScreenshotFolder() lands in docs/screenshots.
function(tw_wine_desktop_test name)
  tw_test_program(${name} DEPENDS twdesktop ${ARGN})
  tw_check(${name} WINE LABELS desktop FIXTURES wine_desktop LOCK display TIMEOUT 300 ${ARGN}
    COMMAND ${TW_GTEST_VERDICT} ${TW_WINE_RUN} ${TW_WINEPREFIX} $<TARGET_FILE:twdesktop> ${name}
            $<TARGET_FILE_NAME:${name}>)
endfunction()

# tw_wine_test_variant(NAME PROGRAM test FILTER tests [LOCALE locale] [OWN_PREFIX] [REGISTER dll...] ...)
# The tests of the program PROGRAM that FILTER names run again in a process of their own,
# under a setting that only a new process takes, and only there:
#   LOCALE       the Unix locale Wine takes the ANSI code page from (tools/install-deps
#                generates the locales listed in the Makefile; tools/wine-run refuses one
#                that is not generated);
#   OWN_PREFIX   a Wine prefix of this variant's own, for a run that changes what the whole
#                prefix sees (Wine writes the user's locale into the registry, a test may
#                point a file type elsewhere);
#   REGISTER     COM servers (DLL names in the bin folder) registered in that prefix first;
#   ENVIRONMENT  more variables for the process.
# The tests themselves assert that their setting reached them.
function(tw_wine_test_variant name)
  cmake_parse_arguments(V "OWN_PREFIX" "PROGRAM;FILTER;LOCALE" "REGISTER;ENVIRONMENT" ${ARGN})
  if(V_FILTER MATCHES "-")
    message(FATAL_ERROR "tw_wine_test_variant(${name}): the filter names tests, it leaves none out")
  endif()
  set_property(TARGET ${V_PROGRAM} APPEND PROPERTY TW_VARIANT_FILTERS ${V_FILTER})
  if(V_LOCALE)
    list(APPEND V_ENVIRONMENT TW_WINE_LOCALE=${V_LOCALE})
  endif()
  set(prefix ${TW_WINEPREFIX})
  if(V_OWN_PREFIX)
    set(prefix ${CMAKE_BINARY_DIR}/wineprefix-${name})
  elseif(V_REGISTER)
    message(FATAL_ERROR "tw_wine_test_variant(${name}): REGISTER needs OWN_PREFIX")
  endif()
  set(fixtures)
  if(V_REGISTER)
    set(fixtures ${name}_prefix)
  endif()
  tw_check(${name} WINE ENVIRONMENT ${V_ENVIRONMENT} FIXTURES ${fixtures} ${V_UNPARSED_ARGUMENTS}
    COMMAND ${TW_GTEST_VERDICT} ${TW_WINE_RUN} ${prefix} $<TARGET_FILE:${V_PROGRAM}> --gtest_filter=${V_FILTER})
  foreach(dll IN LISTS V_REGISTER)
    tw_check(${name}_register_${dll} WINE SETS ${name}_prefix ENVIRONMENT ${V_ENVIRONMENT}
      COMMAND ${TW_WINE_RUN} ${prefix} regsvr32 /s ${dll})
  endforeach()
endfunction()

# tw_stdcall_dll, tw_export_check, tw_export_compare: the DLLs' export tables against their
# .def files.
include(${CMAKE_CURRENT_LIST_DIR}/exports.cmake)

# tw_register_server(NAME DLL file SETS fixture): a CTest fixture that registers the COM
# server DLL in the test prefix with Wine's own regsvr32, as an installer would.
function(tw_register_server name)
  cmake_parse_arguments(R "" "DLL;SETS" "" ${ARGN})
  tw_check(${name} WINE SETS ${R_SETS} COMMAND ${TW_WINE_RUN} ${TW_WINEPREFIX} regsvr32 /s ${R_DLL})
endfunction()

# All executables and libraries land in one folder, as they would be installed.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin CACHE PATH "" FORCE)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin CACHE PATH "" FORCE)
