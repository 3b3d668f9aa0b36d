# What `cmake --install` puts where (GNUInstallDirs): the program, the game folder under the data
# folder (the program finds it at ../share/ostrel from its own folder), the desktop entry, the
# icons, the AppStream metainfo, the manual page and the package's documents; then the Debian
# package's settings for CPack (scripts/package.sh).
set(OSTREL_DIST ${PROJECT_SOURCE_DIR}/dist)

# Two components, two Debian packages: the program ("game", ostrel) and the game folder with its
# pictures, sounds, music, texts and stages ("data", ostrel-data, the same on every architecture).
install(TARGETS ostrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
# The Debian package keeps the program in /usr/games, which not every PATH names (root's does
# not): a link in bin/ then starts it too.
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin")
  file(RELATIVE_PATH link_target "${CMAKE_INSTALL_PREFIX}/bin" "${CMAKE_INSTALL_FULL_BINDIR}/ostrel")
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/dist/bin)
  file(CREATE_LINK ${link_target} ${CMAKE_BINARY_DIR}/dist/bin/ostrel SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/dist/bin/ostrel DESTINATION bin COMPONENT game)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/game/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ostrel COMPONENT data)
install(FILES ${OSTREL_DIST}/ostrel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${OSTREL_DIST}/org.ostrel.Ostrel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${OSTREL_DIST}/icons/${size}x${size}/ostrel.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()

# Debian wants the manual page and the changelog compressed, without a time stamp in the gzip
# header so that two builds give the same bytes.
find_program(OSTREL_GZIP gzip)
set(manual ${OSTREL_DIST}/ostrel.6)
set(changelog ${OSTREL_DIST}/changelog)
if(OSTREL_GZIP)
  foreach(doc ostrel.6 changelog)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/${doc}.gz
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
                       COMMAND ${OSTREL_GZIP} -9nc ${OSTREL_DIST}/${doc} > ${CMAKE_BINARY_DIR}/dist/${doc}.gz
                       DEPENDS ${OSTREL_DIST}/${doc} VERBATIM)
  endforeach()
  add_custom_target(ostrel_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/dist/ostrel.6.gz ${CMAKE_BINARY_DIR}/dist/changelog.gz)
  set(manual ${CMAKE_BINARY_DIR}/dist/ostrel.6.gz)
  set(changelog ${CMAKE_BINARY_DIR}/dist/changelog.gz)
endif()
install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
# Each package carries its own copyright and changelog, as Debian asks.
install(FILES ${OSTREL_DIST}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ostrel COMPONENT game)
install(FILES ${OSTREL_DIST}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ostrel-data
        COMPONENT data)

# The Debian package: scripts/package.sh configures with CMAKE_INSTALL_PREFIX=/usr and runs CPack.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Ostrel team <team@ostrel.org>")
# Each package's first line of description is its own synopsis. CPack puts the project's summary
# before both unless that summary is its own default, so it is given as that.
set(OSTREL_SUMMARY "falling-block puzzle game in which a climber rises into space")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGE_DESCRIPTION
    "A small climber floats up through a field of 12 columns and 28 rows.
Drop pieces of 37 shapes to build its way, erase full rows in chains, and
climb stage by stage from a city through the clouds into space: 32 stages,
an opening and an ending story, music for every part of the climb,
keyboard and joypad, English and Japanese texts.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME ostrel)
set(CPACK_DEBIAN_DATA_PACKAGE_NAME ostrel-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_COMPONENT_GAME_DESCRIPTION "${OSTREL_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_COMPONENT_DATA_DESCRIPTION
    "data of the game Ostrel
The pictures, sound effects, music, texts in English and Japanese and the
stages of Ostrel, a falling-block puzzle game in which a climber rises into
space.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the program's own links; the font is found at run time by fontconfig.
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "ostrel-data (= ${PROJECT_VERSION}), fonts-vlgothic, fonts-wqy-microhei, fonts-nanum")
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Only the game's two components: nothing of the test suite's libraries.
include(CPack)
