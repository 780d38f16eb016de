# SPDX-License-Identifier: GPL-3.0-or-later
# `make deb`: a Debian package made by CPack from the install rules, for the
# prefix /usr. cmake/PackageFiles.cmake completes the staged tree with what
# Debian asks of every package (compressed manual pages, the copyright and
# changelog files, and the lintian overrides).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME karvel16)
set(CPACK_PACKAGE_VERSION ${KARVEL16_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "The Karvel-16 developers")
set(CPACK_PACKAGE_CONTACT "The Karvel-16 developers <${KARVEL16_AUTHOR_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the characters of Orvane savefiles")
set(CPACK_PACKAGE_HOMEPAGE_URL ${KARVEL16_HOMEPAGE_1})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not games: that section is for games, installed in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (the buttons of its boxes and dialogs) in the desktop's
# language; the window's own translations are in the package.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# The long description; CPack puts the summary before it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Karvel-16 edits the saved characters of the roguelike game Orvane 0.9.9
(releases G13, G14, G15 and G16pr2): attributes and stats, background,
equipment, skills, spells and more, on a notebook of nine pages. Values are
written back in place; nothing else in the file changes.
.
The package holds the editor (karvel16) and its command-line counterpart
(karvel16-cli) for scripts and batch edits.")
get_property(CPACK_KARVEL16_CLI_STATIC_PIE GLOBAL PROPERTY KARVEL16_CLI_STATIC_PIE)
set(CPACK_KARVEL16_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageFiles.cmake)
include(CPack)
