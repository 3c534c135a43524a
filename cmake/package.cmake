# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack --preset deb` after the release build writes
# flipora_<version>_<arch>.deb from the installation rules in install.cmake.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME flipora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FLIPORA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Reversi against a friend or the computer
Flipora is the board game Reversi in one small window: two sides on an
8 x 8 board, each played by a person with the mouse or by the computer,
which looks 1, 4 or 6 moves ahead.

The menu entry has a second action that opens the window at double size.")
# The game runs on SDL 1.2 as sdl12-compat provides it. dpkg-shlibdeps would
# name the classic SDL 1.2 library, which apt then prefers, so the
# dependencies are worked out at packaging time without it
# (package_depends.cmake) and sdl12-compat's library is named instead.
set(FLIPORA_SDL_PACKAGE "libsdl1.2-compat-shim (>= 1.2.60)")
# On a compositor that leaves window decorations to the client (GNOME's),
# SDL's Wayland window has a title bar only through a libdecor plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libdecor-0-plugin-1-cairo | libdecor-0-plugin-1")
# The same package from the same commit, whatever the builder's umask and
# clock: directories that the installation creates are 0755 (files get
# their modes from the install rules), every time stamp is
# SOURCE_DATE_EPOCH, which cpack reads and the project's config file below
# sets to the last commit's time when the builder has not set it, and the
# archive's members are normalised after packing (package_normalise.cmake).
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
# What the scripts that cpack runs need to know of this build.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/package_project.cmake)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/package_project.cmake
  CONTENT "set(FLIPORA_PROGRAM_FILE \"$<TARGET_FILE:flipora>\")
set(FLIPORA_INSTALLED_PROGRAM \"${FLIPORA_PROGRAM_DIR}/flipora\")
set(FLIPORA_STRIP \"${CMAKE_STRIP}\")
set(FLIPORA_SDL_PACKAGE \"${FLIPORA_SDL_PACKAGE}\")
set(FLIPORA_SHLIBDEPS_DIR \"${CMAKE_BINARY_DIR}/shlibdeps\")
set(FLIPORA_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
set(FLIPORA_RELEASE_DATE \"${FLIPORA_RELEASE_DATE}\")
include(\"${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake\")
include(\"${CMAKE_CURRENT_LIST_DIR}/package_depends.cmake\")
")
# cpack strips the program but leaves sections that Debian's packages drop.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_strip.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_normalise.cmake)
include(CPack)
