# SPDX-License-Identifier: GPL-3.0-or-later
# Run after the browser program is linked:
#
#   cmake -DPROGRAM=<site>/flipora.js -DDATA=<site>/flipora.data -P web_package_id.cmake
#
# emscripten's file packager writes a random "package_uuid" into the
# program's metadata of the data file (it names the file's copy in a
# browser cache that this site does not use), so every link would give a
# new flipora.js and a new build of the site. This replaces it by an id of
# the same form made from the SHA-256 of the data file: the same images
# give the same program file, other images another.
foreach(input PROGRAM DATA)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "web_package_id.cmake needs -D${input}=...")
  endif()
endforeach()

file(READ ${PROGRAM} program)
set(uuid_pattern "\"package_uuid\": ?\"[0-9a-f-]+\"")
string(REGEX MATCHALL "${uuid_pattern}" found "${program}")
list(LENGTH found count)
if(count EQUAL 0)
  if(program MATCHES "package_uuid")
    message(FATAL_ERROR "${PROGRAM}: a package_uuid of a form this script does not know")
  endif()
  return()
elseif(count GREATER 1)
  message(FATAL_ERROR "${PROGRAM}: ${count} package_uuid entries, one expected")
endif()

file(SHA256 ${DATA} digest)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id ${digest})
string(REGEX REPLACE "${uuid_pattern}" "\"package_uuid\":\"${id}\"" program "${program}")
file(WRITE ${PROGRAM} "${program}")
