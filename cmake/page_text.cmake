# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for the scripts that write a page of the browser build from
# web/index.html with some of what it loads put inside it
# (site_page.cmake, single_file.cmake). They work on the caller's `html`.
# Both editions carry the page's style and its own scripts inside it: the
# page then lays itself out and sets itself up while the program's files
# are on their way, rather than asking the server for three more files.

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

# Puts the page's style (page.css) and its scripts (page.js, access.js)
# from `page_dir` inside the page, each where the page links to it, with
# `before_page` just before page.js.
function(inline_page_files page_dir before_page)
  inline_text(${page_dir}/page.css style css)
  inline_text(${page_dir}/page.js script page)
  inline_text(${page_dir}/access.js script access)
  replace_once("<link rel=\"stylesheet\" href=\"page.css\">" "<style>\n${css}</style>")
  replace_once("<script src=\"access.js\"></script>" "<script>\n${access}</script>")
  replace_once("<script src=\"page.js\"></script>" "${before_page}<script>\n${page}</script>")
  set(html "${html}" PARENT_SCOPE)
endfunction()
