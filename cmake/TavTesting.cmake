# Test helpers: GoogleTest executables registered with CTest, and benchmark programs.
if(TAV_BUILD_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # Every test program shares one precompiled GoogleTest header: parsing it costs more than
  # most test files themselves. It is built by a program of its own, compiled like the tests.
  add_executable(tav_test_pch ${CMAKE_CURRENT_LIST_DIR}/test_pch_host.cpp)
  target_link_libraries(tav_test_pch PRIVATE GTest::gtest)
  target_precompile_headers(tav_test_pch PRIVATE
    <gtest/gtest.h> <string> <string_view> <vector> <memory> <functional> <map> <cstdint>)
endif()
if(TAV_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# tav_use_built_files(<target> [DEFINITIONS <NAME=value...>] [DEPENDS <targets...>])
# A program that reads what the build makes (a data folder, an engine library it loads): the
# definitions tell it where, and it is built after the targets that make it.
function(tav_use_built_files target)
  cmake_parse_arguments(U "" "" "DEFINITIONS;DEPENDS" ${ARGN})
  if(U_DEFINITIONS)
    target_compile_definitions(${target} PRIVATE ${U_DEFINITIONS})
  endif()
  if(U_DEPENDS)
    add_dependencies(${target} ${U_DEPENDS})
  endif()
endfunction()

# tav_add_test(NAME <name> SOURCES <files...> [LIBS <libs...>] [LABELS <labels...>]
#              [DEFINITIONS <NAME=value...>] [DEPENDS <targets...>] [WRAPPER <program>])
# Builds one GoogleTest program and registers each of its tests with CTest; definitions and
# dependencies as tav_use_built_files. With a wrapper, the program is listed and run through it
# (the window tests run on a display of their own).
function(tav_add_test)
  if(NOT TAV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "NAME;WRAPPER" "SOURCES;LIBS;LABELS;DEFINITIONS;DEPENDS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  tav_use_built_files(${T_NAME} DEFINITIONS ${T_DEFINITIONS} DEPENDS ${T_DEPENDS})
  if(NOT T_WRAPPER)  # the window tests are built with the toolkit's own definitions
    target_precompile_headers(${T_NAME} REUSE_FROM tav_test_pch)
  endif()
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_WRAPPER)
    set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR ${T_WRAPPER})
  endif()
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    TEST_LIST ${T_NAME}_TESTS)
  # The discovered tests get their labels from a script that runs after discovery: list-valued
  # properties do not survive being passed through the discovery itself.
  set(props "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake")
  file(WRITE "${props}"
    "if(${T_NAME}_TESTS)\n"
    "  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES LABELS \"${T_LABELS}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${props}")
endfunction()

# tav_add_benchmark(NAME <name> SOURCES <files...> [LIBS <libs...>]
#                   [DEFINITIONS <NAME=value...>] [DEPENDS <targets...>])
# Benchmarks are programs, never tests: run them by hand from build/bench. Definitions and
# dependencies as tav_use_built_files.
function(tav_add_benchmark)
  if(NOT TAV_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS;DEFINITIONS;DEPENDS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  tav_use_built_files(${B_NAME} DEFINITIONS ${B_DEFINITIONS} DEPENDS ${B_DEPENDS})
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
