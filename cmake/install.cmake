# How Quillmore installs: the program, its data, and what a desktop needs to offer it (menu entry,
# icon, AppStream metadata, manual page). The icon's PNG sizes and the manual page are made at
# build time, from dist/quillmore.svg (rsvg-convert) and from the program's --help (help2man).
include(GNUInstallDirs)

set(QUILL_DIST_DIR ${CMAKE_SOURCE_DIR}/dist)
set(QUILL_APP_ID example.quillmore.Quillmore)
set(QUILL_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/quillmore)
# Debian keeps games in /usr/games (on every user's PATH); -DQUILL_INSTALL_PROGRAMDIR=bin for
# other layouts.
set(QUILL_INSTALL_PROGRAMDIR games CACHE STRING "Where the program is installed, under the prefix")

# The program finds its data relative to itself, so a copy under another prefix or staged with
# DESTDIR finds its own.
file(RELATIVE_PATH QUILL_DATA_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${QUILL_INSTALL_PROGRAMDIR}
  ${CMAKE_INSTALL_PREFIX}/${QUILL_DATA_INSTALL_DIR})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/device/data_dir.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS QUILL_INSTALLED_DATA_DIR="${QUILL_DATA_FROM_BIN}")
target_compile_definitions(quillmore PRIVATE QUILL_VERSION="${PROJECT_VERSION}")

install(TARGETS quillmore RUNTIME DESTINATION ${QUILL_INSTALL_PROGRAMDIR})
# root's PATH and minimal ones have no games folder: a link in bin/ finds the program there too.
if(NOT QUILL_INSTALL_PROGRAMDIR STREQUAL CMAKE_INSTALL_BINDIR)
  file(RELATIVE_PATH program_from_bin ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
    ${CMAKE_INSTALL_PREFIX}/${QUILL_INSTALL_PROGRAMDIR}/quillmore)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/bin-link)
  file(CREATE_LINK ${program_from_bin} ${CMAKE_BINARY_DIR}/bin-link/quillmore SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/bin-link/quillmore DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${QUILL_DATA_INSTALL_DIR}
  PATTERN "README.md" EXCLUDE)
install(FILES ${QUILL_DIST_DIR}/quillmore.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUILL_DIST_DIR}/${QUILL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QUILL_DIST_DIR}/quillmore.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

find_program(QUILL_RSVG_CONVERT rsvg-convert)
find_program(QUILL_HELP2MAN help2man)
find_program(QUILL_GZIP gzip)
set(QUILL_DESKTOP_FILES)

if(QUILL_RSVG_CONVERT)
  foreach(size 16 22 24 32 48 64 128 256 512)
    set(dir ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps)
    add_custom_command(OUTPUT ${dir}/quillmore.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${QUILL_RSVG_CONVERT} --width=${size} --height=${size} --output=${dir}/quillmore.png
              ${QUILL_DIST_DIR}/quillmore.svg
      DEPENDS ${QUILL_DIST_DIR}/quillmore.svg VERBATIM)
    list(APPEND QUILL_DESKTOP_FILES ${dir}/quillmore.png)
    install(FILES ${dir}/quillmore.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(STATUS "rsvg-convert not found (librsvg2-bin): only the scalable icon is installed")
endif()

if(QUILL_HELP2MAN AND QUILL_GZIP)
  set(page ${CMAKE_BINARY_DIR}/man/quillmore.6)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:quillmore> -DINCLUDE=${QUILL_DIST_DIR}/quillmore.h2m
            -DVERSION=${PROJECT_VERSION} -DOUTPUT=${page} -DHELP2MAN=${QUILL_HELP2MAN}
            -P ${CMAKE_SOURCE_DIR}/cmake/man_page.cmake
    COMMAND ${QUILL_GZIP} -9nf ${page}
    DEPENDS quillmore ${QUILL_DIST_DIR}/quillmore.h2m ${CMAKE_SOURCE_DIR}/cmake/man_page.cmake VERBATIM)
  list(APPEND QUILL_DESKTOP_FILES ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found: the manual page is not made")
endif()

add_custom_target(quill_desktop_files ALL DEPENDS ${QUILL_DESKTOP_FILES})
