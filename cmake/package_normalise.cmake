# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on each package it has written (CPACK_PACKAGE_FILES): gives
# the members of the .deb's ar container (debian-binary, control.tar.gz,
# data.tar.gz) the mode 0644. cpack writes them as files first and copies
# each file's mode into its member header, so the builder's umask would
# show in the package (0664 under umask 0002). An ar header is 60 bytes of
# text: name 16, time 12, owner 6, group 6, mode 8 (octal), size 10 and
# the magic "`\n"; each member's data follows, padded to an even length.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(mode_field ${CPACK_TEMPORARY_DIRECTORY}/ar-mode)
file(WRITE ${mode_field} "100644  ")
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  file(READ ${deb} magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${deb} is not an ar archive")
  endif()
  file(SIZE ${deb} size)
  set(offset 8)
  while(offset LESS size)
    file(READ ${deb} header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 40 8 mode)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${deb}: no ar member header at byte ${offset}")
    endif()
    if(NOT mode STREQUAL "100644  ")
      math(EXPR mode_at "${offset} + 40")
      execute_process(COMMAND dd of=${deb} bs=1 seek=${mode_at} conv=notrunc status=none
                      INPUT_FILE ${mode_field} RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot write the mode of a member of ${deb}")
      endif()
    endif()
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
