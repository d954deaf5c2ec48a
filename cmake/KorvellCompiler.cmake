# Compiler set-up shared by every target: ccache when present, sanitizers for the
# whole build (so libraries and tests agree), and the warning set for our own targets.

find_program(KORVELL_CCACHE ccache)
if(KORVELL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${KORVELL_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KORVELL_CCACHE})
endif()

if(KORVELL_SANITIZE)
  string(REPLACE ";" "," _korvell_san "${KORVELL_SANITIZE}")
  add_compile_options(-fsanitize=${_korvell_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_korvell_san})
  if("thread" IN_LIST KORVELL_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Asio's headers use std::atomic_thread_fence, which GCC's -Wtsan flags (an error
    # under -Werror) although ThreadSanitizer runs them fine.
    add_compile_options(-Wno-tsan)
  endif()
  # clang 14 cannot emit the prologue data of -fsanitize=function for coroutines under
  # coverage instrumentation ("Cannot represent a difference across sections"); that one
  # check (calls through mistyped function pointers) is left out, the rest stay.
  if("undefined" IN_LIST KORVELL_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-fno-sanitize=function)
  endif()
endif()

# Warnings are applied per target (korvell_warnings), never globally, so that
# third-party headers and generated code do not break the build.
function(korvell_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wnon-virtual-dtor -Woverloaded-virtual -Wno-unused-parameter
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    # GCC 12 reports false -Wrestrict overlaps inside std::string at -O3 (GCC bug 105329).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(KORVELL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# korvell_unoptimised_sources(file ...)
#   Compiles the named sources (in the calling directory) without optimisation: test-only
#   code whose speed nobody measures, so that the optimiser's time goes to the product.
function(korvell_unoptimised_sources)
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTIES COMPILE_OPTIONS -O0)
endfunction()

# korvell_sanitizer_light_optimisation(file ...)
#   In sanitizer builds, compiles the named sources (in the calling directory) without
#   optimisation. Meant for the few Beast-heavy files whose template instantiations take
#   minutes to optimise under instrumentation; the sanitizers check them all the same.
function(korvell_sanitizer_light_optimisation)
  if(KORVELL_SANITIZE)
    korvell_unoptimised_sources(${ARGN})
  endif()
endfunction()
