# SPDX-License-Identifier: GPL-2.0-or-later
# What `cmake --install` and `cpack -G DEB` put where: the game, its islands,
# the content tool, the islands' sources as examples, its desktop entry,
# AppStream metadata, icons, manual pages, copyright and changelog. The layout is that of Debian's games: the program in games/, its
# window backend in lib/games/zambrelo/ and its data in share/games/zambrelo/
# under the prefix.
include(GNUInstallDirs)
include(cmake/news.cmake)

# Directories get 0755 whatever the umask of whoever installs or packages:
# under umask 000 they would be writable by anyone, the window module's too.
set(ZAMBRELO_DIRECTORY_MODE OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${ZAMBRELO_DIRECTORY_MODE})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${ZAMBRELO_DIRECTORY_MODE})

set(ZAMBRELO_INSTALL_BINDIR "games" CACHE STRING
  "Where the program is installed, under the prefix (bin for a home directory's ~/.local)")
set(ZAMBRELO_INSTALL_GAMEDATADIR "${CMAKE_INSTALL_DATADIR}/games/zambrelo" CACHE STRING
  "Where the islands are installed, under the prefix")
set(ZAMBRELO_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/zambrelo")
set(ZAMBRELO_INSTALL_WINDOWDIR "lib/games/zambrelo" CACHE STRING
  "Where the window backend (zambrelo-window.so) is installed, under the prefix")
# The program finds the window backend from its own directory.
file(RELATIVE_PATH ZAMBRELO_WINDOW_FROM_BINDIR "/prefix/${ZAMBRELO_INSTALL_BINDIR}" "/prefix/${ZAMBRELO_INSTALL_WINDOWDIR}")
target_compile_definitions(zambrelo_platform PRIVATE ZAMBRELO_WINDOW_MODULE_DIR="${ZAMBRELO_WINDOW_FROM_BINDIR}")

# The islands installed beside the game: each is built into data/NAME/ and
# installed as share/games/zambrelo/NAME/.
set(ZAMBRELO_INSTALLED_ISLANDS roziz roziz-en)

# A packager names themself with -DZAMBRELO_MAINTAINER="Name <address>"; the
# placeholder is in the reserved .invalid domain, so that no mail goes astray.
set(ZAMBRELO_MAINTAINER "Unnamed Packager <set-ZAMBRELO_MAINTAINER@packager.invalid>" CACHE STRING
  "The Debian package's maintainer and the changelog's signature, \"Name <address>\"")
# The AppStream id, and where the project is published: its homepage and screenshot.
set(ZAMBRELO_APPSTREAM_ID "io.github.zambrelo.zambrelo")
set(ZAMBRELO_HOMEPAGE "https://zambrelo.invalid" CACHE STRING
  "The project's web page, for the AppStream metadata (docs/screenshots/play.png is expected under it)")

# The installed data seen from the installed program, so that a tree
# installed or unpacked under another prefix, or moved, still finds its islands.
file(RELATIVE_PATH ZAMBRELO_INSTALL_DATA_FROM_BIN "/prefix/${ZAMBRELO_INSTALL_BINDIR}"
  "/prefix/${ZAMBRELO_INSTALL_GAMEDATADIR}")
target_compile_definitions(zambrelo_platform PRIVATE
  ZAMBRELO_INSTALL_DATA_FROM_BIN="${ZAMBRELO_INSTALL_DATA_FROM_BIN}"
  ZAMBRELO_INSTALL_DATA_DIR="${CMAKE_INSTALL_PREFIX}/${ZAMBRELO_INSTALL_GAMEDATADIR}")

# --- files made from the sources: manual page, changelog, copyright, metainfo
set(dist "${CMAKE_BINARY_DIR}/dist")
# Reading aloud's options and keys are on the page only when it is built.
set(ZAMBRELO_MAN_SPEAK_OPTIONS "")
set(ZAMBRELO_MAN_SPEAK_KEYS "")
set(ZAMBRELO_MAN_SPEAK_F9 "")
if(ESPEAK_FOUND)
  file(READ dist/man/speak-f9.roff ZAMBRELO_MAN_SPEAK_F9)
  file(READ dist/man/speak-options.roff ZAMBRELO_MAN_SPEAK_OPTIONS)
  file(READ dist/man/speak-keys.roff ZAMBRELO_MAN_SPEAK_KEYS)
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS dist/man/speak-options.roff dist/man/speak-keys.roff
  dist/man/speak-f9.roff)
configure_file(dist/zambrelo.6 "${dist}/zambrelo.6" @ONLY)
set(ZAMBRELO_EXAMPLES_DIR "${CMAKE_INSTALL_PREFIX}/${ZAMBRELO_DOCDIR}/examples")
set(ZAMBRELO_INSTALLED_DATA_DIR "${CMAKE_INSTALL_PREFIX}/${ZAMBRELO_INSTALL_GAMEDATADIR}")
configure_file(dist/zambrelo-content.6 "${dist}/zambrelo-content.6" @ONLY)

zambrelo_debian_changelog("${dist}/changelog")

# The islands' content (everything under content/) is under CC-BY-SA-4.0,
# whose legal code content/roziz/LICENSE holds after its preamble.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS content/roziz/LICENSE)
file(READ content/roziz/LICENSE licence)
string(REGEX REPLACE "^.*\n(Attribution-ShareAlike 4.0 International\n)" "\\1" licence "${licence}")
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")   # runs of blank lines
string(REGEX REPLACE "\n" "\n " ZAMBRELO_CC_BY_SA_TEXT " ${licence}")
configure_file(dist/copyright "${dist}/copyright" @ONLY)

set(ZAMBRELO_METAINFO_RELEASES "")
foreach(version IN LISTS ZAMBRELO_RELEASES)
  string(APPEND ZAMBRELO_METAINFO_RELEASES
    "    <release version=\"${version}\" date=\"${ZAMBRELO_RELEASE_DATE_${version}}\"/>\n")
endforeach()
string(STRIP "${ZAMBRELO_METAINFO_RELEASES}" ZAMBRELO_METAINFO_RELEASES)
configure_file(dist/zambrelo.metainfo.xml "${dist}/zambrelo.metainfo.xml" @ONLY)

# Debian compresses manual pages and changelogs with gzip -9n (no name or time
# stamp, so that the package is the same from one build to the next).
add_custom_command(OUTPUT "${dist}/zambrelo.6.gz" "${dist}/zambrelo-content.6.gz" "${dist}/changelog.gz"
  COMMAND "${CMAKE_COMMAND}" "-DFILES=${dist}/zambrelo.6;${dist}/zambrelo-content.6;${dist}/changelog"
    -P "${PROJECT_SOURCE_DIR}/cmake/gzip.cmake"
  DEPENDS "${dist}/zambrelo.6" "${dist}/zambrelo-content.6" "${dist}/changelog" cmake/gzip.cmake
  COMMENT "Compressing the manual pages and the changelog"
  VERBATIM)
add_custom_target(zambrelo_dist ALL DEPENDS "${dist}/zambrelo.6.gz" "${dist}/zambrelo-content.6.gz"
  "${dist}/changelog.gz")

# A Debian source package installs its own debian/changelog (and NEWS as the
# upstream one) in place of the changelog made here.
option(ZAMBRELO_INSTALL_CHANGELOG "Install the Debian-style changelog made from NEWS" ON)

# --- the install rules ------------------------------------------------------
if(TARGET zambrelo)
  install(TARGETS zambrelo zambrelo-content RUNTIME DESTINATION "${ZAMBRELO_INSTALL_BINDIR}")
  install(TARGETS zambrelo-window LIBRARY DESTINATION "${ZAMBRELO_INSTALL_WINDOWDIR}")
endif()
foreach(island IN LISTS ZAMBRELO_INSTALLED_ISLANDS)
  install(DIRECTORY "${ZAMBRELO_BUILD_DATA_DIR}/${island}" DESTINATION "${ZAMBRELO_INSTALL_GAMEDATADIR}")
endforeach()
install(FILES dist/zambrelo.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${dist}/zambrelo.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo"
  RENAME "${ZAMBRELO_APPSTREAM_ID}.metainfo.xml")
foreach(size 16 32 48 64 128 256)
  install(FILES "dist/icons/zambrelo-${size}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME zambrelo.png)
endforeach()
install(FILES "${dist}/zambrelo.6.gz" "${dist}/zambrelo-content.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
# Tags lintian gives the package where it is right as it is (each says why).
install(FILES dist/lintian-overrides DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME zambrelo)
install(FILES README.md HACKING.md "${dist}/copyright" DESTINATION "${ZAMBRELO_DOCDIR}")
# The pages the README links to, where its links find them: the French
# player's guide, the browser's page and the controller's, the differences,
# the harness and the architecture.
install(FILES docs/jouer.md docs/browser.md docs/controller.md docs/differences.md docs/harness.md
  docs/architecture.md DESTINATION "${ZAMBRELO_DOCDIR}/docs")
if(ZAMBRELO_INSTALL_CHANGELOG)
  install(FILES "${dist}/changelog.gz" DESTINATION "${ZAMBRELO_DOCDIR}")
endif()
# The pictures the README shows, where its links find them.
file(GLOB ZAMBRELO_README_SCREENSHOTS CONFIGURE_DEPENDS docs/screenshots/*.png)
install(FILES ${ZAMBRELO_README_SCREENSHOTS} DESTINATION "${ZAMBRELO_DOCDIR}/docs/screenshots")
install(FILES docs/island.png docs/island-en.png DESTINATION "${ZAMBRELO_DOCDIR}/docs")
# The islands' sources, for whoever makes an island of their own: what
# zambrelo-content builds from, with the description of its formats. The
# scripts that drew the art and the walkthrough stay in the source tree.
install(FILES content/README.md DESTINATION "${ZAMBRELO_DOCDIR}/examples")
foreach(island IN LISTS ZAMBRELO_INSTALLED_ISLANDS)
  install(DIRECTORY "content/${island}/" DESTINATION "${ZAMBRELO_DOCDIR}/examples/${island}"
    PATTERN "art" EXCLUDE PATTERN "map" EXCLUDE PATTERN "music" EXCLUDE PATTERN "walkthrough" EXCLUDE
    PATTERN "walkthrough.script" EXCLUDE PATTERN "*.py" EXCLUDE)
endforeach()

# --- the Debian package, from the same rules ---------------------------------
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "zambrelo")
set(CPACK_PACKAGE_VENDOR "The Zambrelo team")
set(CPACK_PACKAGE_CONTACT "${ZAMBRELO_MAINTAINER}")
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
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The shared libraries' packages, found by dpkg-shlibdeps when it is there
# (CPack picks the programs out with file).
find_program(ZAMBRELO_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(ZAMBRELO_FILE file)
if(ZAMBRELO_DPKG_SHLIBDEPS AND ZAMBRELO_FILE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libpng16-16, libtomlplusplus3, libstdc++6, libc6")
endif()
# Reading aloud loads libespeak-ng when it starts, so no program names it
# for dpkg-shlibdeps to find: the package recommends it.
if(ESPEAK_FOUND)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libespeak-ng1, espeak-ng-data")
endif()
set(CPACK_ZAMBRELO_STRIP "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/strip_package.cmake")
include(CPack)

# The install tests run these tools on this build tree.
if(TARGET zambrelo_tests)
  target_compile_definitions(zambrelo_tests PRIVATE
    ZAMBRELO_CMAKE_COMMAND="${CMAKE_COMMAND}" ZAMBRELO_CPACK_COMMAND="${CMAKE_CPACK_COMMAND}"
    ZAMBRELO_INSTALL_BINDIR="${ZAMBRELO_INSTALL_BINDIR}"
    ZAMBRELO_INSTALL_GAMEDATADIR="${ZAMBRELO_INSTALL_GAMEDATADIR}"
    ZAMBRELO_INSTALL_WINDOWDIR="${ZAMBRELO_INSTALL_WINDOWDIR}"
    ZAMBRELO_APPSTREAM_ID="${ZAMBRELO_APPSTREAM_ID}" ZAMBRELO_MAINTAINER="${ZAMBRELO_MAINTAINER}"
    ZAMBRELO_HARDENED=$<IF:${ZAMBRELO_HARDENED},1,0>)
endif()
