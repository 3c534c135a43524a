// SPDX-License-Identifier: GPL-3.0-or-later
// A game record built from small fixture images instead of the shipped art.
//
// Each sprite sheet is a PNG file written under the test binary's own
// data/img folder with the names the program loads. Every sprite is one
// solid colour, so a pixel read from the screen tells which sprite was
// drawn there. The font is a real font
// image: 94 glyphs, each a solid block of glyph_colour.
#pragma once

#include <SDL.h>
#include <memory>
#include <string>

#include "app/game.h"

namespace fixture {

// Colours of the fixture sprites, as 0xRRGGBB.
constexpr Uint32 background_colour = 0x206020;
constexpr Uint32 first_disc_colour = 0x101010;
constexpr Uint32 second_disc_colour = 0xE0E0E0;
constexpr Uint32 highlight_colour = 0x40A0F0;
constexpr Uint32 marker_colour = 0xF0C000;
constexpr Uint32 plain_bar_colour = 0x303848;
constexpr Uint32 lit_bar_colour = 0x8080C0;
constexpr Uint32 title_colour = 0xC04000;
constexpr Uint32 glyph_colour = 0xF8F8F8;
// The icon of kind k (a block at x 10..69, y 5..34 of its 80 x 40, the rest
// transparent), and frame n of kind k's strip (whole frames).
Uint32 icon_colour(int kind);
Uint32 frame_colour(int kind, int frame);

// Writes every fixture image; `strip_frames` frames of 40 rows under the
// icons (0 for a players image without strips), `strip_extra_rows` more.
void write_images(int strip_frames = 3, int strip_extra_rows = 0);
// Writes a font whose glyph for each character has a colour of its own
// (coded_glyph_colour), in place of the one-colour font, so that a text
// drawn on the screen can be read back (coded_char).
void write_coded_font();
Uint32 coded_glyph_colour(char c);
// The character whose coded colour the screen shows as `rgb` (0xRRGGBB
// read back), or 0 when it is no glyph's.
char coded_char(Uint32 rgb);

// Removes one image, so the game finds it missing.
void remove_image(const std::string& name);

// Starts SDL's video on the dummy driver and opens the screen, once.
void start_screen();

// Releases what a record made, which the program keeps until it ends: its
// player objects, its sprites and the font's image; then the record.
struct release_game {
    void operator()(game* g) const;
};
using game_ptr = std::unique_ptr<game, release_game>;

// A new record built from the images on disk, its computer players
// reporting to show_progress as in the program.
game_ptr make_game();

} // namespace fixture
