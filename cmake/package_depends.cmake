# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack before it packs: sets CPACK_DEBIAN_PACKAGE_DEPENDS to the
# shared-library dependencies of the built program as dpkg-shlibdeps finds
# them, without the classic SDL 1.2 package, followed by FLIPORA_SDL_PACKAGE.
# Expects FLIPORA_PROGRAM_FILE (the built program), FLIPORA_SDL_PACKAGE and
# FLIPORA_SHLIBDEPS_DIR (a folder to work in).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
# dpkg-shlibdeps wants to run in a source package: give it an empty one.
set(work ${FLIPORA_SHLIBDEPS_DIR})
file(MAKE_DIRECTORY ${work}/debian)
file(WRITE ${work}/debian/control "")
execute_process(COMMAND dpkg-shlibdeps -O -xlibsdl1.2debian ${FLIPORA_PROGRAM_FILE}
                WORKING_DIRECTORY ${work}
                OUTPUT_VARIABLE substvars ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT substvars MATCHES "shlibs:Depends=([^\n]*)")
  message(FATAL_ERROR "dpkg-shlibdeps failed on ${FLIPORA_PROGRAM_FILE}: ${errors}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${FLIPORA_SDL_PACKAGE}")
