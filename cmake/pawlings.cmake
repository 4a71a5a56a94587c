# pawlings_library(NAME <lib> [DEPS <libs...>] [LIBS <external libs...>])
#
# Every *.cpp under the calling folder (recursively) that is not a test goes into the static library <lib>;
# every *_test.cpp goes into the test executable <lib>_tests, linked with the library, the engine's test
# fixture and GoogleTest, and registered with CTest test by test.
function(pawlings_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(lib_sources "")
  set(test_sources "")
  foreach(src IN LISTS all_sources)
    if(src MATCHES "_test\\.cpp$")
      list(APPEND test_sources ${src})
    elseif(src MATCHES "/testing/")
      # test support code is built into the fixture library below
    else()
      list(APPEND lib_sources ${src})
    endif()
  endforeach()

  add_library(${ARG_NAME} STATIC ${lib_sources})
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} ${ARG_LIBS})

  file(GLOB_RECURSE testing_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testing/*.cpp)
  if(testing_sources)
    add_library(${ARG_NAME}_testing STATIC ${testing_sources})
    target_link_libraries(${ARG_NAME}_testing PUBLIC ${ARG_NAME} GTest::gtest)
  endif()

  if(test_sources)
    add_executable(${ARG_NAME}_tests ${test_sources})
    target_link_libraries(${ARG_NAME}_tests PRIVATE ${ARG_NAME} engine_testing GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${ARG_NAME}_tests DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "PAWLINGS_CONTENT_DIR=${PAWLINGS_CONTENT_DIR}")
  endif()
endfunction()
