# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for the scripts that write a page of the browser build from
# web/index.html with some of what it loads put inside it
# (site_page.cmake, single_file.cmake). They work on the caller's `html`.

# Replaces the one occurrence of `text` in the page by `replacement`. Each
# piece of the page that is replaced must be found exactly once, so that a
# change to the page cannot leave a reference to a file that is not there.
function(replace_once text replacement)
  string(FIND "${html}" "${text}" at)
  string(FIND "${html}" "${text}" last REVERSE)
  if(at EQUAL -1 OR NOT at EQUAL last)
    message(FATAL_ERROR "index.html must hold `${text}` exactly once")
  endif()
  string(REPLACE "${text}" "${replacement}" html "${html}")
  set(html "${html}" PARENT_SCOPE)
endfunction()

# The contents of `file` as the text of an inline <script> or <style>,
# which ends at the first `</` followed by its tag name and must not open
# an HTML comment.
function(inline_text file tag out)
  file(READ ${file} text)
  string(TOLOWER "${text}" lower)
  string(FIND "${lower}" "</${tag}" closing)
  string(FIND "${text}" "<!--" comment)
  if(NOT closing EQUAL -1 OR NOT comment EQUAL -1)
    message(FATAL_ERROR "${file} holds `</${tag}` or `<!--` and cannot be inlined")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
