# The libraries of the web build: built for emscripten from Debian's source packages by scripts/web,
# installed under QUILL_WEB_PREFIX. They take the names the desktop build finds, so the layers
# link the same targets on both.
set(QUILL_WEB_PREFIX "$ENV{QUILL_WEB_PREFIX}" CACHE PATH "The libraries scripts/web built for the page")
if(NOT EXISTS "${QUILL_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "The web build needs the libraries scripts/web builds (QUILL_WEB_PREFIX): run scripts/web")
endif()
# The page packs data/ at /data of its file system; the node benchmarks read the source tree's.
if(NOT QUILL_BENCH)
  set(QUILL_RUN_DATA_DIR /data)
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${QUILL_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${QUILL_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

find_package(PkgConfig REQUIRED)
pkg_check_modules(GMP REQUIRED IMPORTED_TARGET gmp gmpxx)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
# SDL2_ttf and SDL2_image write no pkg-config file when built as static libraries: one target
# links them with what they use, in an order the linker can resolve.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${QUILL_WEB_PREFIX}/include;${QUILL_WEB_PREFIX}/include/SDL2"
  INTERFACE_LINK_LIBRARIES "${QUILL_WEB_PREFIX}/lib/libSDL2_ttf.a;${QUILL_WEB_PREFIX}/lib/libSDL2_image.a;${QUILL_WEB_PREFIX}/lib/libharfbuzz.a;${QUILL_WEB_PREFIX}/lib/libfreetype.a;${QUILL_WEB_PREFIX}/lib/libSDL2.a")
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
find_package(Threads REQUIRED)

# Header-only here: the headers of Debian's -dev packages, linked into the prefix by scripts/web.
foreach(target nlohmann_json::nlohmann_json spdlog::spdlog CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${QUILL_WEB_PREFIX}/include")
endforeach()
set_target_properties(spdlog::spdlog PROPERTIES INTERFACE_COMPILE_DEFINITIONS "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")

# Exceptions are caught (a bad data file, a refused number); emscripten turns catching off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The coroutines of this libc++ are still std::experimental ones (platform/engine/coroutine.h), and
# std::bit_cast comes from the compiler.
add_compile_options(-Wno-deprecated-experimental-coroutine
  "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/engine/std_compat.h")
