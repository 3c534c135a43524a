# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on the staged files, before it packs them: removes the
# .comment and .note sections from the program, as Debian's own packaging
# (dh_strip) does. FLIPORA_STRIP and FLIPORA_INSTALLED_PROGRAM come from the
# project's cpack settings (package.cmake).
set(program ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${FLIPORA_INSTALLED_PROGRAM})
execute_process(COMMAND ${FLIPORA_STRIP} --remove-section=.comment --remove-section=.note ${program}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot strip ${program}")
endif()
