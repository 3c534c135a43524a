# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the images for the browser build:
#
#   cmake -DIMAGE_DIR=<data/img> -DDATA=<site>/flipora.data
#         -DINDEX=<image_index.js> -DEMBEDDED=<image_bytes.js>
#         -P image_package.cmake
#
# The package (DATA) is the PNG files of IMAGE_DIR, whole, one after the
# other, in the order of their names. Its index (INDEX) goes into the
# program as its first script (--pre-js): Module.imageFiles, each file's
# name and size in that order, from which the program finds where an image
# starts. The single-file edition carries the package inside its program:
# EMBEDDED sets Module.imagePackage to the package's bytes, from base64.
foreach(input IMAGE_DIR DATA INDEX EMBEDDED)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "image_package.cmake needs -D${input}=...")
  endif()
endforeach()

file(GLOB files LIST_DIRECTORIES false RELATIVE ${IMAGE_DIR} ${IMAGE_DIR}/*.png)
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "${IMAGE_DIR} holds no PNG files")
endif()

set(paths "")
set(entries "")
foreach(file IN LISTS files)
  # The names go into the index as JavaScript strings.
  if(NOT file MATCHES "^[A-Za-z0-9._-]+$")
    message(FATAL_ERROR "${IMAGE_DIR}/${file}: an image's name may hold only letters, digits, '.', '_' and '-'")
  endif()
  file(SIZE ${IMAGE_DIR}/${file} size)
  list(APPEND paths ${IMAGE_DIR}/${file})
  list(APPEND entries "['${file}', ${size}]")
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${paths} OUTPUT_FILE ${DATA} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot write ${DATA}")
endif()

list(JOIN entries ", " entries)
file(CONFIGURE OUTPUT ${INDEX} CONTENT
  "// The images' package, flipora.data: these PNG files, name and size, one after the other.\nModule['imageFiles'] = [${entries}];\n")

execute_process(COMMAND base64 -w 0 ${DATA} OUTPUT_VARIABLE encoded RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot encode ${DATA}")
endif()
file(CONFIGURE OUTPUT ${EMBEDDED} CONTENT
  "// The images' package, carried inside the program.\nModule['imagePackage'] = Uint8Array.from(atob('${encoded}'), function(c) { return c.charCodeAt(0); });\n")
