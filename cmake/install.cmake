# What `cmake --install` and `cpack -G DEB` put where: the game, its island, its desktop entry, icons and manual page.
include(GNUInstallDirs)

# The installed data seen from the installed executable, so that a tree
# installed or unpacked under another prefix still finds its island.
file(RELATIVE_PATH ZAMBRELO_INSTALL_DATA_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}"
  "${CMAKE_INSTALL_FULL_DATADIR}/zambrelo")
target_compile_definitions(zambrelo_platform PRIVATE
  ZAMBRELO_INSTALL_DATA_FROM_BIN="${ZAMBRELO_INSTALL_DATA_FROM_BIN}")

if(TARGET zambrelo)
  install(TARGETS zambrelo RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
# The built island: data/roziz/... becomes share/zambrelo/roziz/...
install(DIRECTORY "${ZAMBRELO_BUILD_DATA_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/zambrelo")
install(FILES dist/zambrelo.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size 16 32 48 64 128 256)
  install(FILES "dist/icons/zambrelo-${size}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME zambrelo.png)
endforeach()
install(FILES dist/zambrelo.6 DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES README.md docs/differences.md DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES docs/screenshots/play.png DESTINATION "${CMAKE_INSTALL_DOCDIR}/docs/screenshots")  # the README shows it

# The Debian package, from the same rules.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "zambrelo")
set(CPACK_PACKAGE_VENDOR "The Zambrelo team")
set(CPACK_PACKAGE_CONTACT "The Zambrelo team <zambrelo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time detective game on a small island")
set(CPACK_PACKAGE_DESCRIPTION
  "A murder on the island of Roziz, to be solved in one day from 11:00 to 19:00,\n\
on foot, by bicycle or by boat. The game is in French and plays as it did on\n\
an IBM PC with CGA graphics and the PC speaker.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The shared libraries' packages, found by dpkg-shlibdeps when it is there.
find_program(ZAMBRELO_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZAMBRELO_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libpng16-16, libtomlplusplus3, libstdc++6, libc6")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)

# The install tests run these tools on this build tree.
if(TARGET zambrelo_tests)
  target_compile_definitions(zambrelo_tests PRIVATE
    ZAMBRELO_CMAKE_COMMAND="${CMAKE_COMMAND}" ZAMBRELO_CPACK_COMMAND="${CMAKE_CPACK_COMMAND}")
endif()
