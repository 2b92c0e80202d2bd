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

set(TW_GTEST_MAIN GTest::gtest_main)

# tw_native_test(NAME SOURCES a.cpp... LIBS lib... ...): see cmake/tests.cmake.
function(tw_native_test name)
  tw_test_program(${name} ${ARGN})
  tw_check(${name} COMMAND ${TW_GTEST_VERDICT} $<TARGET_FILE:${name}> LABELS native ${ARGN})
endfunction()
