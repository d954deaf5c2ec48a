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

# korvell_include_parts(part ... [OPTIONAL part ...])
#   A layer's CMakeLists lists its parts (subfolders); each part keeps its explicit
#   source list in <part>/sources.cmake as `list(APPEND <LAYER>_SOURCES part/File.cpp ...)`.
#   A part listed before OPTIONAL without a sources.cmake stops the configure step (a
#   listed part is built, never skipped); one listed after OPTIONAL is included when it
#   is there.
macro(korvell_include_parts)
  set(_korvell_parts_optional FALSE)
  foreach(_korvell_part ${ARGN})
    if(_korvell_part STREQUAL "OPTIONAL")
      set(_korvell_parts_optional TRUE)
    elseif(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_korvell_part}/sources.cmake)
      include(${CMAKE_CURRENT_SOURCE_DIR}/${_korvell_part}/sources.cmake)
    elseif(NOT _korvell_parts_optional)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}: the part '${_korvell_part}' is listed but has no "
                          "${_korvell_part}/sources.cmake (list it after OPTIONAL if it may be absent)")
    endif()
  endforeach()
endmacro()

# korvell_add_subdirectories(dir ... [OPTIONAL dir ...])
#   Adds each named subfolder. A folder listed before OPTIONAL must have a CMakeLists.txt
#   (else the configure step stops); one listed after OPTIONAL is added when it is there.
function(korvell_add_subdirectories)
  cmake_parse_arguments(ARG "" "" "OPTIONAL" ${ARGN})
  foreach(_dir ${ARG_UNPARSED_ARGUMENTS})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}: the folder '${_dir}' is listed but has no CMakeLists.txt "
                          "(list it after OPTIONAL if it may be absent)")
    endif()
    add_subdirectory(${_dir})
  endforeach()
  foreach(_dir ${ARG_OPTIONAL})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/CMakeLists.txt)
      add_subdirectory(${_dir})
    endif()
  endforeach()
endfunction()

# korvell_add_each_subdirectory()
#   Adds every subfolder of the current folder (each must have a CMakeLists.txt), in name
#   order: where each folder is one of a kind (a game) and adding one must edit no list.
function(korvell_add_each_subdirectory)
  file(GLOB _entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _entries)
  set(_dirs)
  foreach(_entry ${_entries})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_entry})
      list(APPEND _dirs ${_entry})
    endif()
  endforeach()
  korvell_add_subdirectories(${_dirs})
endfunction()

# korvell_game(NAME TARGET target HEADER header REGISTER function)
#   A game declares itself from its own CMakeLists.txt: its library, the header that
#   declares its registration function and the function (it adds the game's entry to
#   Common::GameCatalogue). korvell_write_game_registrations() turns the declarations
#   into the host's one source that calls them, so adding a game edits no shared list.
function(korvell_game name)
  cmake_parse_arguments(ARG "" "TARGET;HEADER;REGISTER" "" ${ARGN})
  if(NOT ARG_TARGET OR NOT ARG_HEADER OR NOT ARG_REGISTER)
    message(FATAL_ERROR "korvell_game(${name}) needs TARGET, HEADER and REGISTER")
  endif()
  get_property(_games GLOBAL PROPERTY KORVELL_GAMES)
  if(name IN_LIST _games)
    message(FATAL_ERROR "korvell_game(${name}) is declared twice")
  endif()
  set_property(GLOBAL APPEND PROPERTY KORVELL_GAMES ${name})
  set_property(GLOBAL PROPERTY KORVELL_GAME_${name}_TARGET ${ARG_TARGET})
  set_property(GLOBAL PROPERTY KORVELL_GAME_${name}_HEADER ${ARG_HEADER})
  set_property(GLOBAL PROPERTY KORVELL_GAME_${name}_REGISTER ${ARG_REGISTER})
endfunction()

# korvell_write_game_registrations(OUT file TARGETS var)
#   Writes `file` from host/LinkedGames.cpp.in (RegisterLinkedGames calls every declared
#   game's registration function, in name order) and sets `var` to the games' libraries.
#   No declared game stops the configure step.
function(korvell_write_game_registrations)
  cmake_parse_arguments(ARG "" "OUT;TARGETS;TEMPLATE" "" ${ARGN})
  get_property(_games GLOBAL PROPERTY KORVELL_GAMES)
  if(NOT _games)
    message(FATAL_ERROR "No game declared itself with korvell_game(); the host has nothing to launch")
  endif()
  list(SORT _games)
  set(KORVELL_GAME_INCLUDES "")
  set(KORVELL_GAME_CALLS "")
  set(_targets)
  foreach(_game ${_games})
    get_property(_target GLOBAL PROPERTY KORVELL_GAME_${_game}_TARGET)
    get_property(_header GLOBAL PROPERTY KORVELL_GAME_${_game}_HEADER)
    get_property(_register GLOBAL PROPERTY KORVELL_GAME_${_game}_REGISTER)
    string(APPEND KORVELL_GAME_INCLUDES "#include \"${_header}\"\n")
    string(APPEND KORVELL_GAME_CALLS "    ${_register}();  // ${_game}\n")
    list(APPEND _targets ${_target})
  endforeach()
  configure_file(${ARG_TEMPLATE} ${ARG_OUT} @ONLY)
  set(${ARG_TARGETS} ${_targets} PARENT_SCOPE)
endfunction()
