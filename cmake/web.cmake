# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build (the web preset, with cmake/web_toolchain.cmake): the
# same libraries and program compiled to WebAssembly with emscripten, on its
# SDL 1.2, which is JavaScript drawing on a canvas; and the static site
# around it in <build>/site: our page (web/), the program's .js and .wasm,
# the images packed into one data file that the page loads before the
# program starts, the web app's manifest and icons, and the service worker
# that keeps all of them for playing offline.
#
# The images are decoded by the browser while the package loads
# (--use-preload-plugins): its native decoder is many times faster than
# stb_image compiled to WebAssembly followed by emscripten's conversion of
# every pixel in JavaScript, and the program finds them ready when it starts.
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
# that the libraries link stand for them.
add_library(PkgConfig::SDL INTERFACE IMPORTED)
add_library(PkgConfig::SDL_IMAGE INTERFACE IMPORTED)
# Its IMG_Load decodes with stb_image, which it calls from JavaScript.
target_link_options(PkgConfig::SDL_IMAGE INTERFACE -sSTB_IMAGE=1
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_stbi_load,_stbi_load_from_memory,_stbi_image_free")

set(FLIPORA_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# Makes `target` the program of the site: flipora.js and flipora.wasm, the
# images in flipora.data, and the page's own files and icons beside them;
# last, when all of them are in place, the service worker, written from
# web/service-worker.js.in with their list and digest.
function(flipora_web_site target)
  set_target_properties(${target} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${FLIPORA_SITE_DIR})
  target_link_options(${target} PRIVATE
    -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1
    -sEXIT_RUNTIME=1 -sENVIRONMENT=web
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data/img@/data/img" --use-preload-plugins)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/data/img)
  file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
  set(worker_template ${PROJECT_SOURCE_DIR}/web/service-worker.js.in)
  list(REMOVE_ITEM page_files ${worker_template})
  file(GLOB app_icons CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/web/*.png)
  set(icons ${PROJECT_SOURCE_DIR}/data/desktop/icons/hicolor)
  add_custom_target(flipora_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FLIPORA_SITE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${app_icons} ${FLIPORA_SITE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icons}/scalable/apps/flipora.svg ${FLIPORA_SITE_DIR}/flipora.svg
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icons}/32x32/apps/flipora.png ${FLIPORA_SITE_DIR}/flipora-32.png
    DEPENDS ${page_files} ${app_icons}
    COMMENT "Copying the page and its icons beside the program")
  add_custom_target(flipora_service_worker ALL
    COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${FLIPORA_SITE_DIR} -DTEMPLATE=${worker_template}
      -P ${PROJECT_SOURCE_DIR}/cmake/service_worker.cmake
    DEPENDS ${worker_template} ${PROJECT_SOURCE_DIR}/cmake/service_worker.cmake
    COMMENT "Writing the service worker with the digest of the site's files")
  add_dependencies(flipora_service_worker ${target} flipora_page)
endfunction()
