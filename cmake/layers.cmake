# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of src/: one library per folder, each seeing only its own
# headers and those of the libraries it links.
#
#   flipora_layout   src/layout   positions and sizes, no dependencies
#   flipora_rules    src/rules    the board and its rules, pure C++
#   flipora_players  src/players  the person and the computer; uses rules
#   flipora_platform src/platform what the desktop and the browser do
#                                 differently; SDL
#   flipora_text     src/text     the bitmap font; platform, SDL
#   flipora_gfx      src/gfx      image loading, sprites, the screen; uses
#                                 platform, layout, SDL, SDL_image
#   flipora_host     src/host     the host around the game: the display's
#                                 facts and loss, the window's scale, the
#                                 terminating signals, the program's folder;
#                                 uses layout, SDL, Xlib
#   flipora_app      src/app      the game: input, start-up of the window,
#                                 the game record and its drawing, the
#                                 loops; uses everything above
#
# Headers are included as "<folder>/<name>.h". Instead of one include path
# for all of src/, each library publishes an include root of its own in the
# build folder that holds a single link, <folder> -> src/<folder>; a
# library reaches another's headers only by linking it, so an include that
# runs the wrong way does not compile.
set(FLIPORA_SRC ${CMAKE_CURRENT_LIST_DIR}/../src)
get_filename_component(FLIPORA_SRC ${FLIPORA_SRC} ABSOLUTE)

# Gives `target` the include root of src/<folder>, with the given scope
# (PUBLIC for a compiled library, INTERFACE for a header-only one).
function(flipora_publish_headers target scope folder)
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${FLIPORA_SRC}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()
