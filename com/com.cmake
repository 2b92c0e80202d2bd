# twcom: the COM layer that every COM library of the system links.
add_library(twcom STATIC
  ${CMAKE_CURRENT_LIST_DIR}/active_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/byte_string.cpp
  ${CMAKE_CURRENT_LIST_DIR}/class_factory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/com_server.cpp
  ${CMAKE_CURRENT_LIST_DIR}/connection_point.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/error_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/module.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reg_key.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registration.cpp)
target_include_directories(twcom PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_compile_features(twcom PUBLIC cxx_std_20)
target_link_libraries(twcom PUBLIC twcommon_core twcommon_win oleaut32 ole32 uuid user32 advapi32)

# The layer's own tests, with a class and a type library of their own in the test program.
tw_typelib(TW_COM_TEST_TYPELIB test_server.idl)
list(GET TW_COM_TEST_TYPELIB 0 _tw_com_test_tlb)
tw_wine_test(com_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/byte_string_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/class_factory_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/connection_point_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dispatch_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/error_info_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reg_key_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/registration_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_object.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_server.rc
    ${TW_COM_TEST_TYPELIB}
  LIBS twcom)
target_include_directories(com_test PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/test_server.rc PROPERTIES OBJECT_DEPENDS ${_tw_com_test_tlb})
