# SPDX-License-Identifier: GPL-3.0-or-later
# Packs a built site for a static host:
#
#   cmake -DSITE_DIR=<site> -DARCHIVE=<flipora-<version>-site.tar.gz>
#         -DFLIPORA_SOURCE_DIR=<source> -DFLIPORA_RELEASE_DATE=<YYYY-MM-DD>
#         -P site_archive.cmake
#
# The archive holds one folder named after it, with the site's files as
# they are served. The same files give the same archive byte for byte:
# the files are copied with modes 0644 and folders 0755 whatever the
# builder's umask, and packed in the order of their names, owned by root
# (0:0, no names), dated SOURCE_DATE_EPOCH (source_date_epoch.cmake), in
# the plain ustar format, compressed by gzip without a name or a time.
foreach(input SITE_DIR ARCHIVE FLIPORA_SOURCE_DIR FLIPORA_RELEASE_DATE)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "site_archive.cmake needs -D${input}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)

get_filename_component(name ${ARCHIVE} NAME)
string(REGEX REPLACE "\\.tar\\.gz$" "" folder ${name})
set(staging ${ARCHIVE}.staging)
file(REMOVE_RECURSE ${staging})
file(MAKE_DIRECTORY ${staging})
file(COPY ${SITE_DIR}/ DESTINATION ${staging}/${folder}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(CHMOD ${staging}/${folder} PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
execute_process(
  COMMAND env LC_ALL=C tar --create --format=ustar --sort=name --mtime=@$ENV{SOURCE_DATE_EPOCH}
    --owner=0 --group=0 --numeric-owner --file=- ${folder}
  COMMAND gzip -9 -n
  WORKING_DIRECTORY ${staging}
  OUTPUT_FILE ${ARCHIVE}
  RESULTS_VARIABLE status)
file(REMOVE_RECURSE ${staging})
if(NOT status STREQUAL "0;0")
  message(FATAL_ERROR "cannot pack ${SITE_DIR} into ${ARCHIVE}: ${status}")
endif()
