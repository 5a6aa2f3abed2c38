# The page: the window layer and the game program built for the browser, with the game's data and
# fonts packed beside them, the page itself and its scripts from web/. Everything a visit downloads
# lands in QUILL_WEB_OUTPUT (build/web/ from scripts/web).
set(QUILL_WEB_OUTPUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is put together")
set(QUILL_WEB_FONTS "" CACHE PATH "The fonts for the page, laid out as under /usr/share/fonts (scripts/web subsets them)")
if(NOT IS_DIRECTORY "${QUILL_WEB_FONTS}")
  message(FATAL_ERROR "The web build needs its fonts (QUILL_WEB_FONTS): run scripts/web")
endif()

file(GLOB_RECURSE QUILL_RENDER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/render/*.cpp)
add_library(quill_render STATIC ${QUILL_RENDER_SOURCES})
target_link_libraries(quill_render PUBLIC quill_platform PkgConfig::SDL2 PkgConfig::IMGUI PkgConfig::FRIBIDI)

# The page plays; the balancing tools (simulate, sweep) start processes and draw charts, which a
# browser has no use for.
set(QUILL_PAGE_SOURCES main_page.cpp page_probe.cpp play_command.cpp game_session.cpp cheat_panel.cpp number_checks.cpp)
list(TRANSFORM QUILL_PAGE_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/app/)
add_executable(quillmore ${QUILL_PAGE_SOURCES})
target_link_libraries(quillmore PRIVATE quill_scenes quill_render CLI11::CLI11)
set_target_properties(quillmore PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QUILL_WEB_OUTPUT}" SUFFIX ".js")
set(QUILL_PAGE_FILES ${CMAKE_SOURCE_DIR}/web/page_start.js ${CMAKE_SOURCE_DIR}/web/player_files.js)
target_link_options(quillmore PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=FS,ENV,ccall,UTF8ToString -sEXPORTED_FUNCTIONS=_main,_quill_page_leaving,_quill_page_save,_quill_page_scene,_quill_page_frames,_quill_page_saved_text,_quill_page_widget_at,_quill_page_file_chosen,_malloc,_free,_quill_page_state
  -lidbfs.js
  # SDL's audio calls these from its JavaScript; this emscripten does not pull them in by itself (a
  # file, since their names start with "$").
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_library_functions.json"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page_start.js"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/player_files.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${QUILL_WEB_FONTS}@/usr/share/fonts")
set_property(TARGET quillmore APPEND PROPERTY LINK_DEPENDS ${QUILL_PAGE_FILES})

# The icons a phone puts on its home screen, drawn from the game's own at build time.
find_program(QUILL_RSVG_CONVERT rsvg-convert REQUIRED)
set(QUILL_PAGE_ICONS)
foreach(size 192 512)
  set(icon "${QUILL_WEB_OUTPUT}/icon-${size}.png")
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${QUILL_WEB_OUTPUT}"
    COMMAND ${QUILL_RSVG_CONVERT} --width=${size} --height=${size} --output=${icon} ${CMAKE_SOURCE_DIR}/dist/quillmore.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/quillmore.svg VERBATIM)
  list(APPEND QUILL_PAGE_ICONS ${icon})
endforeach()

# The page and what it serves beside the game (copied on every build, so an edit of the page alone
# reaches it), then the service worker with the version of this build's files.
set(QUILL_PAGE_KEPT index.html manifest.webmanifest icon-192.png icon-512.png quillmore.js quillmore.wasm quillmore.data)
string(JOIN "," QUILL_PAGE_KEPT ${QUILL_PAGE_KEPT})
add_custom_target(quillmore_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html
          ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest "${QUILL_WEB_OUTPUT}/"
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${QUILL_WEB_OUTPUT} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/service_worker.js
          "-DFILES=${QUILL_PAGE_KEPT}" -P ${CMAKE_SOURCE_DIR}/cmake/web_offline.cmake
  DEPENDS ${QUILL_PAGE_ICONS} ${CMAKE_SOURCE_DIR}/web/service_worker.js ${CMAKE_SOURCE_DIR}/cmake/web_offline.cmake
  VERBATIM)
add_dependencies(quillmore_page quillmore)
