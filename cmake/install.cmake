# What `cmake --install` puts under the prefix and `cpack -G DEB` packs:
#   bin/                     volcane, volcane-sim, qrndatae and volcane-launcher
#   lib/.../volcane/         the sound effects module the game loads with its first sound
#   share/volcane/           the scenario and manual sources the set-up program reads, and a
#                            working directory laid out by it at build time (data/)
#   share/doc/volcane/       the manual with its pictures
#   share/applications/      the desktop menu entry
#   share/icons/hicolor/     the game's icon at 48, 64, 128 and 256 pixels
# The desktop entry runs volcane-launcher, which lays out the player's own working directory
# with the installed set-up program and starts the game there.
include(GNUInstallDirs)

# The icon, drawn by the game's own art code.
set(VOLCANE_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(VOLCANE_ICON_FILES)
foreach(size 48 64 128 256)
  list(APPEND VOLCANE_ICON_FILES ${VOLCANE_ICON_DIR}/hicolor/${size}x${size}/apps/volcane.png)
endforeach()
add_custom_command(OUTPUT ${VOLCANE_ICON_FILES}
  COMMAND qrndatae --icons ${VOLCANE_ICON_DIR}
  DEPENDS qrndatae
  COMMENT "Drawing the game's desktop icon")

# A complete working directory, as the set-up program lays it out from the sources.
set(VOLCANE_LAYOUT_DIR ${CMAKE_BINARY_DIR}/installed-data)
# The manual's pictures of the game in play lie in a folder of their own under data/help.
file(GLOB_RECURSE VOLCANE_LAYOUT_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/data/scenarios/*.toml ${CMAKE_SOURCE_DIR}/data/help/*)
add_custom_command(OUTPUT ${VOLCANE_LAYOUT_DIR}/qrntitle.bmp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VOLCANE_LAYOUT_DIR}
  COMMAND qrndatae ${VOLCANE_LAYOUT_DIR} > ${CMAKE_BINARY_DIR}/installed-data.log
  DEPENDS qrndatae ${VOLCANE_LAYOUT_SOURCES}
  COMMENT "Laying out the installed data sets, pictures, sounds and manual")
add_custom_target(volcane_install_files ALL
  DEPENDS ${VOLCANE_ICON_FILES} ${VOLCANE_LAYOUT_DIR}/qrntitle.bmp)

install(TARGETS volcane volcane-sim qrndatae RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS volcane_sound LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/volcane)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/packaging/volcane-launcher
  DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/scenarios ${CMAKE_SOURCE_DIR}/data/help
  DESTINATION ${CMAKE_INSTALL_DATADIR}/volcane)
install(DIRECTORY ${VOLCANE_LAYOUT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/volcane/data)
install(FILES ${VOLCANE_LAYOUT_DIR}/qrnhelp2.html DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${VOLCANE_LAYOUT_DIR}/help DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/volcane.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${VOLCANE_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The Debian package: `cpack -G DEB` in the build folder gives volcane_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME volcane)
set(CPACK_PACKAGE_VERSION 1.32)
set(CPACK_PACKAGE_CONTACT "Volcane developers <volcane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "naval surface-combat wargame of the big-gun era (Japanese)")
set(CPACK_PACKAGE_DESCRIPTION
  "ヴォルカネ: a hex-map naval wargame for two sides, a player against the computer, two players at one screen or computer against computer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)  # the debugging tables stay in the build folder
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link come from dpkg-shlibdeps; the font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
include(CPack)
