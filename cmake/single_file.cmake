# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the single-file edition of the browser build:
#
#   cmake -DPAGE_DIR=<web/> -DPROGRAM=<flipora.js with everything inside>
#         -DSVG_ICON=<flipora.svg> -DPNG_ICON=<32 px flipora.png>
#         -DOUTPUT=<flipora.html> -P single_file.cmake
#
# The page web/index.html with everything it loads inside it: page.css in
# a <style>, page.js and access.js in a <script> each, the icons as data:
# URLs, and the program, which carries its WebAssembly and images itself,
# as the text of a <script type="text/plain" id="program"> that page.js
# runs in place of flipora.js. The manifest and the touch icon go: a page
# opened from a file cannot be installed; and so does the loading of the
# program's separate files (load.js).
foreach(input PAGE_DIR PROGRAM SVG_ICON PNG_ICON OUTPUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "single_file.cmake needs -D${input}=...")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/page_text.cmake)

file(READ ${PAGE_DIR}/index.html html)

function(data_url file type out)
  execute_process(COMMAND base64 -w 0 ${file} OUTPUT_VARIABLE encoded RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot encode ${file}")
  endif()
  set(${out} "data:${type};base64,${encoded}" PARENT_SCOPE)
endfunction()

data_url(${SVG_ICON} image/svg+xml svg)
data_url(${PNG_ICON} image/png png)
inline_text(${PROGRAM} script program)

replace_once("href=\"flipora.svg\"" "href=\"${svg}\"")
replace_once("href=\"flipora-32.png\"" "href=\"${png}\"")
replace_once("<link rel=\"apple-touch-icon\" href=\"flipora-192.png\">\n" "")
replace_once("<link rel=\"manifest\" href=\"manifest.json\">\n" "")
replace_once("<script src=\"load.js\"></script>\n" "")
inline_page_files(${PAGE_DIR} "<script type=\"text/plain\" id=\"program\">${program}</script>\n")
file(WRITE ${OUTPUT} "${html}")
