# What a player's machine gets: the game in bin/, its assets in share/rumpus/, a desktop entry and
# the icon in the places desktops look (GNUInstallDirs); `cpack` in a build folder makes a Debian
# package of them (the libraries it needs read from the binary by dpkg-shlibdeps).
include(GNUInstallDirs)

install(TARGETS rumpus RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/rumpus/assets)
install(FILES ${CMAKE_SOURCE_DIR}/app/desktop/rumpus.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/rumpus-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME rumpus.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rumpus)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D casual game: throw things around a room and break everything")
set(CPACK_PACKAGE_DESCRIPTION "Stand in a furnished room, turn by dragging and tap to throw objects that crack \
and shatter the furniture and knock the people in it over; earn coins and spend them in two shops.")
set(CPACK_PACKAGE_CONTACT "The rumpus developers <rumpus@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are read from the system's font folders at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-droid-fallback")
set(CPACK_STRIP_FILES ON)
include(CPack)
