# What `cmake --install` puts under the prefix (and so what the .deb holds):
#
#   bin/blockaway, bin/blockaway-solve, bin/blockaway-levels
#   share/blockaway/                     the assets; the game finds them from bin/
#                                        (the folders follow GNUInstallDirs)
#   share/applications/<id>.desktop, share/metainfo/<id>.metainfo.xml
#   share/icons/hicolor/NxN/apps/<id>.png
#   share/man/man6/blockaway.6, share/man/man1/blockaway-{solve,levels}.1
#   share/doc/blockaway/copyright        the MIT licence
#
# Assets go to <datadir>/blockaway; the programs find them from their own
# folder (<bindir>) by the relative path between the two, built into
# eng::Assets, so a layout with other folders (-DCMAKE_INSTALL_BINDIR=games)
# still finds them.
include(GNUInstallDirs)

set(BLOCKAWAY_ASSETS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/blockaway)
file(RELATIVE_PATH assets_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/blockaway)
set_property(SOURCE engine/base/Assets.cpp DIRECTORY engine/base
             APPEND PROPERTY COMPILE_DEFINITIONS BLOCKAWAY_ASSETS_FROM_BIN="${assets_from_bin}")

install(TARGETS blockaway RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${BLOCKAWAY_ASSETS_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/man/blockaway.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(tool blockaway-solve blockaway-levels)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/docs/man/${tool}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${BLOCKAWAY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${BLOCKAWAY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/blockaway RENAME copyright)

# The .deb: `cpack` in a build folder (make deb). Library dependencies come
# from dpkg-shlibdeps; the font is found through fontconfig at run time, so
# the package names it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blockaway)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Blockaway makers")
set(CPACK_PACKAGE_CONTACT "Blockaway makers <feedback@blockaway.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-block puzzle game: UNBLOCK, ESCAPE and ZUVEDA")
set(CPACK_PACKAGE_DESCRIPTION "Three sliding puzzles in a phone-shaped window: slide the blocks of a \
6 x 6 board until the red block can leave (UNBLOCK), free the big block from a 5 x 4 box (ESCAPE), \
or put numbered tiles in order against the clock (ZUVEDA). Stages in eight tiers per mode, a daily \
challenge and hints, in English and Chinese.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://blockaway.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
