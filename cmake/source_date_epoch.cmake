# SPDX-License-Identifier: GPL-3.0-or-later
# Sets the environment's SOURCE_DATE_EPOCH, the time stamp of everything a
# release writes, when the builder has not set it: the time of the last
# commit of the source tree FLIPORA_SOURCE_DIR, or, outside a git checkout,
# noon UTC of FLIPORA_RELEASE_DATE (YYYY-MM-DD). Included by cpack through
# the project's config file, and by the script that packs the site.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${FLIPORA_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
    execute_process(COMMAND date -u -d "${FLIPORA_RELEASE_DATE} 12:00" +%s
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
