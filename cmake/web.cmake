# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build (the web preset, with cmake/web_toolchain.cmake): the
# same libraries and program compiled to WebAssembly with emscripten, on its
# SDL 1.2, which is JavaScript drawing on a canvas; and the static site
# around it in <build>/site: our page (web/), the program's .js and .wasm,
# the images packed into one file (flipora.data, cmake/image_package.cmake)
# that the page loads before the program starts, the web app's manifest and
# icons, and the service worker that keeps all of them for playing offline.
# Beside it, the single-file edition <build>/flipora.html: the same program
# linked once more with the WebAssembly and the images inside its
# JavaScript, inlined with the page, its style and icons into one file that
# plays when opened from the disk.
# The site's page is web/index.html with the program's loading (web/load.js),
# the page's style and its scripts put inside it (cmake/site_page.cmake),
# so that it starts at once.
# The site's archive for a release (target site_archive) is
# <build>/flipora-<version>-site.tar.gz.
#
# The images are decoded by the browser while the package loads (web/load.js):
# its native decoder is many times faster than stb_image compiled to
# WebAssembly, and the program finds them ready when it starts. The program
# reads no files, so it goes without emscripten's file system
# (-sFILESYSTEM=0), which was more than a third of its JavaScript, and of
# the time the browser takes to make that ready.
#
# The program's loops block and sleep in SDL_Delay; Asyncify lets such a
# sleep hand control back to the browser and resume afterwards. Nothing
# sleeps below a call through a function pointer (the players' get_move,
# the progress callback), so those calls are left uninstrumented, which
# keeps the computer player's search as fast as plain WebAssembly.

# emcc finds Debian's node modules and its cache through the environment,
# which the web preset sets; a build started without the preset gets the
# same values.
set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE "env NODE_PATH=$ENV{NODE_PATH} EM_CACHE=$ENV{EM_CACHE}")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=$ENV{NODE_PATH} EM_CACHE=$ENV{EM_CACHE}")

# emcc brings SDL 1.2 and SDL_image on its own include path; the targets
# that the libraries link stand for them. The browser's image loading
# decodes with stb_image, which emcc links for SDL_image.
add_library(PkgConfig::SDL INTERFACE IMPORTED)
add_library(PkgConfig::SDL_IMAGE INTERFACE IMPORTED)
target_link_options(PkgConfig::SDL_IMAGE INTERFACE -sSTB_IMAGE=1)

set(FLIPORA_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(FLIPORA_SINGLE_FILE ${CMAKE_BINARY_DIR}/flipora.html)
set(FLIPORA_SITE_ARCHIVE ${CMAKE_BINARY_DIR}/flipora-${PROJECT_VERSION}-site.tar.gz)

# flipora.js opens with a comment that has Chromium compile all of its
# functions while the file downloads, off the page's thread: the runtime
# calls a good part of them as it starts, and each would otherwise be
# compiled on the page's thread at its first call, holding up the board.
set(FLIPORA_COMPILE_HINTS ${CMAKE_BINARY_DIR}/compile_hints.js)
file(CONFIGURE OUTPUT ${FLIPORA_COMPILE_HINTS} CONTENT "//# allFunctionsCalledOnLoad\n")

# The images' package in the site, its index for the program, and the
# package for inside the single-file edition's program.
set(FLIPORA_IMAGE_PACKAGE ${FLIPORA_SITE_DIR}/flipora.data)
set(FLIPORA_IMAGE_INDEX ${CMAKE_BINARY_DIR}/image_index.js)
set(FLIPORA_IMAGE_BYTES ${CMAKE_BINARY_DIR}/image_bytes.js)
file(GLOB image_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/img/*.png)
add_custom_command(OUTPUT ${FLIPORA_IMAGE_PACKAGE} ${FLIPORA_IMAGE_INDEX} ${FLIPORA_IMAGE_BYTES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FLIPORA_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -DIMAGE_DIR=${PROJECT_SOURCE_DIR}/data/img -DDATA=${FLIPORA_IMAGE_PACKAGE}
    -DINDEX=${FLIPORA_IMAGE_INDEX} -DEMBEDDED=${FLIPORA_IMAGE_BYTES} -P ${PROJECT_SOURCE_DIR}/cmake/image_package.cmake
  DEPENDS ${image_files} ${PROJECT_SOURCE_DIR}/cmake/image_package.cmake
  COMMENT "Packing the images")
add_custom_target(flipora_image_package DEPENDS ${FLIPORA_IMAGE_PACKAGE} ${FLIPORA_IMAGE_INDEX} ${FLIPORA_IMAGE_BYTES})

# Links `target` as the browser's program flipora.js in `directory`, with
# `ARGN`, the scripts that run first in it (--pre-js): the images' index,
# and for the single-file edition the images themselves.
function(flipora_web_program target directory)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME flipora SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${directory})
  target_link_options(${target} PRIVATE
    -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1
    -sEXIT_RUNTIME=1 -sENVIRONMENT=web -sFILESYSTEM=0
    "SHELL:--extern-pre-js ${FLIPORA_COMPILE_HINTS}")
  foreach(script IN LISTS ARGN)
    target_link_options(${target} PRIVATE "SHELL:--pre-js ${script}")
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${FLIPORA_COMPILE_HINTS} ${ARGN})
  add_dependencies(${target} flipora_image_package)
endfunction()

# Makes `target` the program of the site: flipora.js and flipora.wasm, the
# images in flipora.data, and the page's own files and icons beside them;
# last, when all of them are in place, the service worker, written from
# web/service-worker.js.in with their list and digest.
function(flipora_web_site target)
  flipora_web_program(${target} ${FLIPORA_SITE_DIR} ${FLIPORA_IMAGE_INDEX})
  file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
  set(worker_template ${PROJECT_SOURCE_DIR}/web/service-worker.js.in)
  # The page and what the build puts inside it (cmake/site_page.cmake).
  set(inlined load.js page.css page.js access.js)
  set(page_sources ${PROJECT_SOURCE_DIR}/web/index.html)
  foreach(name IN LISTS inlined)
    list(APPEND page_sources ${PROJECT_SOURCE_DIR}/web/${name})
    # A site built before they went inside the page keeps no copy.
    list(APPEND stale_copies ${FLIPORA_SITE_DIR}/${name})
  endforeach()
  list(REMOVE_ITEM page_files ${worker_template} ${page_sources})
  file(GLOB app_icons CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/web/*.png)
  set(icons ${PROJECT_SOURCE_DIR}/data/desktop/icons/hicolor)
  add_custom_target(flipora_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FLIPORA_SITE_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${stale_copies}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${app_icons} ${FLIPORA_SITE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icons}/scalable/apps/flipora.svg ${FLIPORA_SITE_DIR}/flipora.svg
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icons}/32x32/apps/flipora.png ${FLIPORA_SITE_DIR}/flipora-32.png
    COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${PROJECT_SOURCE_DIR}/web -DOUTPUT=${FLIPORA_SITE_DIR}/index.html
      -P ${PROJECT_SOURCE_DIR}/cmake/site_page.cmake
    DEPENDS ${page_files} ${page_sources} ${app_icons}
      ${PROJECT_SOURCE_DIR}/cmake/site_page.cmake ${PROJECT_SOURCE_DIR}/cmake/page_text.cmake
    COMMENT "Writing the page with its loading, style and scripts inside, and copying its icons beside the program")
  add_custom_target(flipora_service_worker ALL
    COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${FLIPORA_SITE_DIR} -DTEMPLATE=${worker_template}
      -P ${PROJECT_SOURCE_DIR}/cmake/service_worker.cmake
    DEPENDS ${worker_template} ${PROJECT_SOURCE_DIR}/cmake/service_worker.cmake
    COMMENT "Writing the service worker with the digest of the site's files")
  add_dependencies(flipora_service_worker ${target} flipora_page)
endfunction()

# The site packed for a static host: every file of the site under one
# folder flipora-<version>-site/, in a tar archive that the same files
# always give byte for byte (cmake/site_archive.cmake).
function(flipora_site_archive)
  add_custom_target(site_archive
    COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${FLIPORA_SITE_DIR} -DARCHIVE=${FLIPORA_SITE_ARCHIVE}
      -DFLIPORA_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DFLIPORA_RELEASE_DATE=${FLIPORA_RELEASE_DATE}
      -P ${PROJECT_SOURCE_DIR}/cmake/site_archive.cmake
    COMMENT "Packing the site into ${FLIPORA_SITE_ARCHIVE}")
  add_dependencies(site_archive flipora_service_worker)
endfunction()

# Makes `target` the program of the single-file edition, linked into
# <build>/single-file with its WebAssembly and images inside flipora.js,
# and writes flipora.html from it and the page (cmake/single_file.cmake).
function(flipora_single_file target)
  set(directory ${CMAKE_BINARY_DIR}/single-file)
  flipora_web_program(${target} ${directory} ${FLIPORA_IMAGE_INDEX} ${FLIPORA_IMAGE_BYTES})
  target_link_options(${target} PRIVATE -sSINGLE_FILE=1)
  set(page ${PROJECT_SOURCE_DIR}/web)
  set(icons ${PROJECT_SOURCE_DIR}/data/desktop/icons/hicolor)
  add_custom_command(OUTPUT ${FLIPORA_SINGLE_FILE}
    COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${page} -DPROGRAM=${directory}/flipora.js
      -DSVG_ICON=${icons}/scalable/apps/flipora.svg -DPNG_ICON=${icons}/32x32/apps/flipora.png
      -DOUTPUT=${FLIPORA_SINGLE_FILE} -P ${PROJECT_SOURCE_DIR}/cmake/single_file.cmake
    DEPENDS ${target} ${page}/index.html ${page}/page.css ${page}/page.js ${page}/access.js
      ${icons}/scalable/apps/flipora.svg ${icons}/32x32/apps/flipora.png
      ${PROJECT_SOURCE_DIR}/cmake/single_file.cmake ${PROJECT_SOURCE_DIR}/cmake/page_text.cmake
    COMMENT "Writing the single-file edition ${FLIPORA_SINGLE_FILE}")
  add_custom_target(flipora_single_file_page ALL DEPENDS ${FLIPORA_SINGLE_FILE})
endfunction()
