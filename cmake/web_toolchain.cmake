# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's toolchain: Debian's emscripten (the web preset names
# this file). emcc needs Debian's node modules and a cache that it can
# write to; Debian's cache is read-only and large, so the build's own cache
# is a tree of links to it, made once, in which emcc adds what it writes.
set(FLIPORA_EMSCRIPTEN_ROOT /usr/share/emscripten)
if(NOT DEFINED ENV{NODE_PATH})
  set(ENV{NODE_PATH} /usr/share/nodejs)
endif()
if(NOT DEFINED ENV{EM_CACHE})
  message(FATAL_ERROR "EM_CACHE is not set: configure the browser build with `cmake --preset web`")
endif()
if(NOT EXISTS $ENV{EM_CACHE})
  execute_process(COMMAND cp -rs ${FLIPORA_EMSCRIPTEN_ROOT}/cache $ENV{EM_CACHE} COMMAND_ERROR_IS_FATAL ANY)
endif()
include(${FLIPORA_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
