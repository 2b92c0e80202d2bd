# The export tables of the DLLs, compared with their .def files by CTest, in the 32-bit build
# too, where nothing else runs. Included by windows.cmake; it needs tw_check (tests.cmake) and
# the toolchain file's TW_TRIPLET.
find_program(TW_OBJDUMP NAMES ${TW_TRIPLET}-objdump REQUIRED)

# tw_export_compare(NAME TARGET DEF [REFUSES regex] ...): the test NAME compares the export
# table of the DLL that TARGET builds with the .def file DEF (names, ordinals, no decoration);
# the other keywords are tw_check's. A DLL has one export table and one .def file that a host
# binds it by: a second comparison of the same DLL, under any test name and through any alias
# of its target, would either repeat the first or judge the DLL by another file, so it stops
# the configuration. REFUSES makes a comparison that must fail, passing only when its output
# matches the regex: the harness's proof that a wrong .def file is refused, which judges the
# comparison and not the DLL, so it is no check of the DLL and the DLL may have one beside it.
function(tw_export_compare name target def)
  cmake_parse_arguments(E "" "REFUSES" "" ${ARGN})
  if("REFUSES" IN_LIST E_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR "tw_export_compare(${name} ${target} ${def}): REFUSES needs what the refusal must say.")
  endif()
  # The guard counts DLLs, not the names that reach them.
  get_target_property(dll ${target} ALIASED_TARGET)
  if(NOT dll)
    set(dll ${target})
  endif()
  if(DEFINED E_REFUSES)
    list(APPEND E_UNPARSED_ARGUMENTS PASS "${E_REFUSES}")
  else()
    get_property(first GLOBAL PROPERTY TW_EXPORT_CHECK_OF_${dll})
    if(first)
      message(FATAL_ERROR "tw_export_compare(${name} ${target} ${def}): the exports of the DLL ${dll} are "
        "checked already, by the test ${first}; a DLL has one export check, against its own .def file "
        "(tw_stdcall_dll makes it). A comparison that must fail is no check: it says so with REFUSES.")
    endif()
    set_property(GLOBAL PROPERTY TW_EXPORT_CHECK_OF_${dll} ${name})
  endif()
  get_filename_component(def ${def} ABSOLUTE)
  tw_check(${name} LABELS exports ${E_UNPARSED_ARGUMENTS}
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${TW_OBJDUMP} -DDLL=$<TARGET_FILE:${dll}> -DDEF=${def}
            -P ${CMAKE_SOURCE_DIR}/cmake/check_exports.cmake)
endfunction()

# tw_export_check(TARGET DEF [NAME test] ...): the check of a DLL's exports against its own
# .def file, in a test called TARGET_exports unless NAME says otherwise; once for each DLL
# (tw_export_compare stops a second one).
function(tw_export_check target def)
  cmake_parse_arguments(E "" "NAME" "" ${ARGN})
  if("REFUSES" IN_LIST E_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tw_export_check(${target} ${def}): a DLL's own check must pass; a comparison that "
      "must fail is tw_export_compare's, with REFUSES.")
  endif()
  if(NOT E_NAME)
    set(E_NAME ${target}_exports)
  endif()
  tw_export_compare(${E_NAME} ${target} ${def} ${E_UNPARSED_ARGUMENTS})
endfunction()

# tw_stdcall_dll(TARGET DEF): a DLL as a host (or regsvr32) binds it: named as the target
# without the "lib" prefix, its stdcall exports undecorated, at the ordinals the .def file
# gives them, and that export table checked by tw_export_check. The .def file is added to
# the target's sources here.
function(tw_stdcall_dll target def)
  target_sources(${target} PRIVATE ${def})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${target})
  target_link_options(${target} PRIVATE -Wl,--enable-stdcall-fixup -Wl,--kill-at)
  tw_export_check(${target} ${def})
endfunction()
