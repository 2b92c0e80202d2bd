# Native build: the portable cores and their unit tests, under the sanitizers.
option(TW_SANITIZE "Build with AddressSanitizer and UBSan" ON)
if(TW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
add_compile_options(-Wall -Wextra -Werror)
# With libFuzzer (clang) everything is built with coverage feedback for the fuzzer.
option(TW_FUZZ "Build the fuzz targets with libFuzzer (clang)" OFF)
if(TW_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# `make bench` builds this target alone: the benchmark programs, not the tests.
add_custom_target(benchmarks)

find_package(GTest REQUIRED)
include(GoogleTest)

# tw_native_test(NAME SOURCES a.cpp b.cpp LIBS lib...): judged by tools/gtest-verdict.
function(tw_native_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TW_SHARED_DATA="${TW_SHARED_DATA}")
  add_test(NAME ${name} COMMAND ${TW_GTEST_VERDICT} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES LABELS native)
endfunction()
