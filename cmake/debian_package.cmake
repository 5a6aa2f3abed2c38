# The Debian package, made by CPack from an existing build (scripts/package): the install rules of
# cmake/install.cmake under /usr, stripped, with the library dependencies found by dpkg-shlibdeps.
set(QUILL_DEB_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillmore)
install(FILES ${QUILL_DIST_DIR}/copyright DESTINATION ${QUILL_DEB_DOC_DIR})
install(FILES ${QUILL_DIST_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME quillmore)
if(QUILL_GZIP)
  set(changelog ${CMAKE_BINARY_DIR}/dist/changelog.Debian.gz)
  add_custom_command(OUTPUT ${changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
    COMMAND ${CMAKE_COMMAND} -E copy ${QUILL_DIST_DIR}/changelog.Debian ${CMAKE_BINARY_DIR}/dist/
    COMMAND ${QUILL_GZIP} -9nf ${CMAKE_BINARY_DIR}/dist/changelog.Debian
    DEPENDS ${QUILL_DIST_DIR}/changelog.Debian VERBATIM)
  add_custom_target(quill_debian_changelog ALL DEPENDS ${changelog})
  install(FILES ${changelog} DESTINATION ${QUILL_DEB_DOC_DIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmore)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quillmore developers")
set(CPACK_PACKAGE_CONTACT "Quillmore maintainers <maintainers@users.noreply.c-seed-b2bf80de.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle metro game in twelve world cities")
# The extended description's lines, kept under 80 columns as Debian asks.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "In each of twelve cities, from New York City to Beijing, the player owns up"
  "to five metro lines; trains run round them on their own and every departure"
  "pays cash and experience. The cash buys trains, stations, line prestige and"
  "the city's fare price, train speed and tracks; levels open further cities on"
  "a world map, and every city keeps earning while the game is closed. Missions,"
  "a gem shop and a gem train round it off. The game speaks eight languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quillmore.example/)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries dpkg-shlibdeps finds: the fonts the game opens by path (Latin, Arabic,
# Chinese and Korean texts), xdg-open for the store link and notify-send for return reminders.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-core, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libnotify-bin")
include(CPack)
