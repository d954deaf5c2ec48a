# Every outside library comes from the system (Debian packages, see scripts/install-deps).
find_package(Threads REQUIRED)
find_package(Boost 1.81 REQUIRED COMPONENTS json)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(PkgConfig REQUIRED)
# Bullet's own CMake config is broken on Debian; pkg-config is reliable.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
# SDL2_image's config rejects a version argument.
find_package(SDL2_image REQUIRED)
if(KORVELL_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(KORVELL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Boost.Asio/Beast/Describe are header-only; one interface target carries the usual defines.
# Asio and Beast are built in their separate-compilation mode: their non-template code is
# compiled once, into korvell_asio, instead of in every file that uses a socket.
if(NOT TARGET korvell_boost)
  set(_korvell_asio_defines BOOST_ASIO_NO_DEPRECATED BOOST_ASIO_SEPARATE_COMPILATION
      BOOST_BEAST_SEPARATE_COMPILATION)
  add_library(korvell_asio STATIC ${CMAKE_CURRENT_LIST_DIR}/asio/AsioSeparateCompilation.cpp)
  target_link_libraries(korvell_asio PUBLIC Boost::headers Threads::Threads OpenSSL::SSL OpenSSL::Crypto)
  target_compile_definitions(korvell_asio PUBLIC ${_korvell_asio_defines})
  add_library(korvell_boost INTERFACE)
  target_link_libraries(korvell_boost INTERFACE korvell_asio)
endif()
