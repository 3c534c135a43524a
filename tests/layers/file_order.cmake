# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the direction of the includes inside one folder of src/: FOLDER is
# the folder, ORDER the names of its files without their endings, from the
# bottom up and separated by commas. A file may include the headers of its
# own name and of the names before it; a header of a name after it, or a
# file or header whose name is not in ORDER, is an error.
cmake_minimum_required(VERSION 3.16)
get_filename_component(layer ${FOLDER} NAME)
string(REPLACE "," ";" order "${ORDER}")

file(GLOB files ${FOLDER}/*.h ${FOLDER}/*.cpp)
foreach(file ${files})
  get_filename_component(name ${file} NAME_WE)
  get_filename_component(file_name ${file} NAME)
  list(FIND order ${name} rank)
  if(rank EQUAL -1)
    message(SEND_ERROR "${layer}/${file_name} has no place in the order ${ORDER}")
    continue()
  endif()
  file(STRINGS ${file} includes REGEX "^#include \"${layer}/")
  foreach(include ${includes})
    string(REGEX REPLACE "^#include \"${layer}/([^\"]*)\\.h\".*" "\\1" header "${include}")
    list(FIND order ${header} header_rank)
    if(header_rank EQUAL -1 OR header_rank GREATER rank)
      message(SEND_ERROR "${layer}/${file_name} includes ${layer}/${header}.h, which stands above it in the order ${ORDER}")
    endif()
  endforeach()
endforeach()
