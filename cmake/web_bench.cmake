# The benchmarks that need no window, built for node with the web build's compiler and libraries, so
# scripts/web bench can set their times beside the desktop's. Google Benchmark comes from
# QUILL_WEB_BENCH_PREFIX, built by scripts/web from Debian's source package.
set(QUILL_WEB_BENCH_PREFIX "$ENV{QUILL_WEB_BENCH_PREFIX}" CACHE PATH "Google Benchmark built for emscripten by scripts/web")
if(NOT EXISTS "${QUILL_WEB_BENCH_PREFIX}/.complete")
  message(FATAL_ERROR "The node benchmarks need Google Benchmark built by scripts/web (QUILL_WEB_BENCH_PREFIX): run scripts/web bench")
endif()
foreach(lib benchmark benchmark_main)
  add_library(benchmark::${lib} STATIC IMPORTED)
  set_target_properties(benchmark::${lib} PROPERTIES
    IMPORTED_LOCATION "${QUILL_WEB_BENCH_PREFIX}/lib/lib${lib}.a"
    INTERFACE_INCLUDE_DIRECTORIES "${QUILL_WEB_BENCH_PREFIX}/include"
    INTERFACE_COMPILE_DEFINITIONS BENCHMARK_STATIC_DEFINE)
endforeach()
set_target_properties(benchmark::benchmark_main PROPERTIES INTERFACE_LINK_LIBRARIES benchmark::benchmark)

# Money, wallet, formulas and headless city frames: the game's own work, without drawing or a disk.
set(QUILL_NODE_BENCH_SOURCES money_bench.cpp wallet_bench.cpp formulas_bench.cpp city_frame_bench.cpp
  hud_bench.cpp indicators_bench.cpp world_map_bench.cpp)
list(TRANSFORM QUILL_NODE_BENCH_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/bench/)
add_executable(quill_bench_node ${QUILL_NODE_BENCH_SOURCES})
target_link_libraries(quill_bench_node PRIVATE quill_scenes benchmark::benchmark_main)
set_target_properties(quill_bench_node PROPERTIES SUFFIX ".js")
# NODERAWFS: the program reads data/ from the source tree and writes its results where it is told,
# as the desktop's does.
# The page's file functions come along with the platform layer, unused here.
target_link_options(quill_bench_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=1 "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/player_files.js")
