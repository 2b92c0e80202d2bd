# Installs the build into a folder of its own and compares the files there with the list
# of what ships (run by the install_check test):
#   cmake -DBUILD=<build tree> -DFOLDER=<empty folder to use> -DEXPECTED=a.dll,b.exe,...
#         -P check_install.cmake
# A file that is installed but not listed (a test program, a static library, a header) fails
# the check as much as a listed file that is missing.
cmake_minimum_required(VERSION 3.20)
foreach(v BUILD FOLDER EXPECTED)
  if(NOT ${v})
    message(FATAL_ERROR "check_install: ${v} is not given")
  endif()
endforeach()

file(REMOVE_RECURSE ${FOLDER})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${FOLDER}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "check_install: cmake --install ${BUILD} failed:\n${out}${err}")
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${FOLDER} ${FOLDER}/*)
file(REMOVE_RECURSE ${FOLDER})

string(REPLACE "," ";" expected "${EXPECTED}")
list(SORT installed)
list(SORT expected)
set(problems)
foreach(file IN LISTS installed)
  if(NOT file IN_LIST expected)
    list(APPEND problems "\"${file}\" is installed but does not ship")
  endif()
endforeach()
foreach(file IN LISTS expected)
  if(NOT file IN_LIST installed)
    list(APPEND problems "\"${file}\" ships but is not installed")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "check_install:\n  ${text}")
endif()
list(JOIN installed ", " text)
message(STATUS "Installed exactly: ${text}")
