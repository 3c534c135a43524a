# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the service worker of a built site:
#
#   cmake -DSITE_DIR=<site> -DTEMPLATE=<web/service-worker.js.in> -P service_worker.cmake
#
# The worker stores the site's files for playing offline. It gets the list
# of those files, every file of the site but itself, sorted by name, and
# the build's identity: a digest of their names and contents, so that any
# changed file makes a new build, and a new worker, which the browser
# installs beside the old one. The worker computes the same digest over
# the files it downloads and stores none of them when it differs.
#
# The digest is the SHA-256 of one line per file, in the list's order,
# "<SHA-256 of the file's contents> <name>\n"; the build is its first 16
# hexadecimal digits. configure_file rewrites the worker only when it
# changes.
foreach(input SITE_DIR TEMPLATE)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "service_worker.cmake needs -D${input}=...")
  endif()
endforeach()

set(worker service-worker.js)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(REMOVE_ITEM files ${worker})
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "${SITE_DIR} holds no files")
endif()

set(lines "")
set(quoted "")
foreach(file IN LISTS files)
  # The names go into the worker as JavaScript strings and into URLs as
  # they are.
  if(NOT file MATCHES "^[A-Za-z0-9._/-]+$")
    message(FATAL_ERROR "${SITE_DIR}/${file}: a site file's name may hold only letters, digits, '.', '_', '-' and '/'")
  endif()
  file(SHA256 ${SITE_DIR}/${file} digest)
  string(APPEND lines "${digest} ${file}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 digest "${lines}")
string(SUBSTRING ${digest} 0 16 FLIPORA_BUILD)
list(JOIN quoted ", " FLIPORA_FILES)
configure_file(${TEMPLATE} ${SITE_DIR}/${worker} @ONLY)
