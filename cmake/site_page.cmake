# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the site's page:
#
#   cmake -DPAGE_DIR=<web/> -DOUTPUT=<site/index.html> -P site_page.cmake
#
# web/index.html with the program's loading (load.js) inside it, at the
# top, where it runs from the page's first moment without waiting for a
# file of its own; and with the page's style and scripts inside it.
foreach(input PAGE_DIR OUTPUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "site_page.cmake needs -D${input}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/page_text.cmake)

file(READ ${PAGE_DIR}/index.html html)
inline_text(${PAGE_DIR}/load.js script load)
replace_once("<script src=\"load.js\"></script>" "<script>\n${load}</script>")
inline_page_files(${PAGE_DIR} "")
file(WRITE ${OUTPUT}.new "${html}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
