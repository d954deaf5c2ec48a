# korvell_library(NAME ALIAS SOURCES ... [DEPS ...])
#   One static library per layer with its namespaced alias (Korvell::X); includes are
#   rooted at src/, so code includes "engine/core/GameObject.h" and the like.
function(korvell_library name)
  cmake_parse_arguments(ARG "" "ALIAS" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(ARG_ALIAS)
    add_library(${ARG_ALIAS} ALIAS ${name})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  korvell_warnings(${name})
endfunction()

# The tests that CI runs under ThreadSanitizer and AddressSanitizer, as one build target.
if(NOT TARGET korvell_sanitizer_tests)
  add_custom_target(korvell_sanitizer_tests)
endif()

# korvell_test(NAME LABELS l1 [l2] SOURCES ... DEPS ...)
#   One GoogleTest executable; every test in it carries the labels, so CI can pick
#   e.g. `ctest -L concurrency`. Tests are discovered when ctest runs, not at build time.
function(korvell_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LABELS;SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  # The test code itself is compiled without optimisation in every build (it is most of
  # the build's files and none of the product); the libraries it tests keep their flags.
  target_compile_options(${name} PRIVATE -O0)
  korvell_warnings(${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if("concurrency" IN_LIST ARG_LABELS OR "parser" IN_LIST ARG_LABELS)
    add_dependencies(korvell_sanitizer_tests ${name})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_LIST ${name}_TESTS
    PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  # GoogleTest's discovery flattens a list-valued property (a second label would become a
  # property name), so the labels are set by a ctest script that runs after discovery,
  # on the list of tests it found.
  set(_labels_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
  file(WRITE "${_labels_file}"
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${ARG_LABELS}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_labels_file}")
endfunction()

# korvell_bench(NAME SOURCES ... DEPS ...)
function(korvell_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  korvell_warnings(${name})
endfunction()

# korvell_fuzzer(NAME SOURCES ... DEPS ...)   (clang, -fsanitize=fuzzer)
if(NOT TARGET korvell_fuzzers)
  add_custom_target(korvell_fuzzers)
endif()
function(korvell_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  korvell_warnings(${name})
  add_dependencies(korvell_fuzzers ${name})
endfunction()

# korvell_include_parts(part ...)
#   A layer's CMakeLists lists its parts (subfolders); each part keeps its explicit
#   source list in <part>/sources.cmake as `list(APPEND <LAYER>_SOURCES part/File.cpp ...)`.
#   Parts without a sources.cmake yet are skipped, so a layer can grow one folder at a time.
macro(korvell_include_parts)
  foreach(_korvell_part ${ARGN})
    include(${CMAKE_CURRENT_SOURCE_DIR}/${_korvell_part}/sources.cmake OPTIONAL)
  endforeach()
endmacro()

# korvell_add_subdirectories(dir ...)
#   Adds each named subfolder that has a CMakeLists.txt (tests, benchmarks, fuzzers).
function(korvell_add_subdirectories)
  foreach(_dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/CMakeLists.txt)
      add_subdirectory(${_dir})
    endif()
  endforeach()
endfunction()
