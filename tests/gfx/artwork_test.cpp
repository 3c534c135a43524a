// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped images: each loads, has its sheet's size, is plain RGB, and
// has no visible pixel that the 16-bit screen would turn transparent; the
// font holds a glyph for every printable character.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <string>

#include "layout/layout.h"
#include "support/pixels.h"
#include "text/font.h"

namespace {

struct image_file {
    const char* name;
    int min_width, max_width;
    int min_height, max_height;
};

// players.png: the icons and at most six strip frames below them.
const image_file shipped[] = {
    {"background.png", board_size, board_size, board_size, board_size},
    {"tiles.png", tiles_sheet_width, tiles_sheet_width, cell_size, cell_size},
    {"statusbar.png", screen_width, screen_width, lit_bar_sprite.y + lit_bar_sprite.h, lit_bar_sprite.y + lit_bar_sprite.h},
    {"players.png", players_sheet_width, players_sheet_width, strip_y + 1, strip_y + 6 * strip_frame_height},
    {"title.png", 1, board_size, 1, board_size},
    {"font.png", 1, 100000, 17, 17},
};

std::string image_path(const char* name)
{
    return std::string(FLIPORA_IMG_DIR) + "/" + name;
}

struct loaded_image {
    SDL_Surface* surface;
    explicit loaded_image(const char* name) : surface(IMG_Load(image_path(name).c_str())) {}
    ~loaded_image() { SDL_FreeSurface(surface); }
    loaded_image(const loaded_image&) = delete;
    loaded_image& operator=(const loaded_image&) = delete;
};

bool is_magenta(Uint32 rgb)
{
    return rgb == 0xFF00FF;
}

bool in_screen_key_bucket(Uint32 rgb)
{
    return (rgb >> 16) >= 248 && (rgb & 0xFF) >= 248 && ((rgb >> 8) & 0xFF) <= 3;
}

TEST(shipped_images, load_as_rgb_in_their_sheet_sizes_without_near_magenta)
{
    for (const image_file& f : shipped) {
        loaded_image image(f.name);
        ASSERT_NE(image.surface, nullptr) << f.name << ": " << IMG_GetError();
        SDL_Surface* s = image.surface;
        EXPECT_GE(s->w, f.min_width) << f.name;
        EXPECT_LE(s->w, f.max_width) << f.name;
        EXPECT_GE(s->h, f.min_height) << f.name;
        EXPECT_LE(s->h, f.max_height) << f.name;
        EXPECT_EQ(s->format->BytesPerPixel, 3) << f.name;
        EXPECT_EQ(s->format->Amask, 0u) << f.name;
        int near_magenta = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const Uint32 c = pixel_rgb(s, x, y);
                if (in_screen_key_bucket(c) && !is_magenta(c) && near_magenta++ == 0)
                    ADD_FAILURE() << f.name << " at " << x << "," << y << " is near magenta";
            }
    }
}

TEST(shipped_images, the_font_has_a_visible_glyph_for_every_printable_character)
{
    loaded_image image("font.png");
    ASSERT_NE(image.surface, nullptr);
    bitmap_font font{};
    scan_font(font, image.surface);
    EXPECT_EQ(font.height, 17);
    EXPECT_GT(font.glyph_pos[2 * 94], 0) << "fewer than 95 marker runs";
    EXPECT_EQ(font.glyph_pos[2 * 95], 0) << "more than 95 marker runs";
    EXPECT_TRUE(is_magenta(pixel_rgb(image.surface, 0, font.height - 1))) << "the key colour is not magenta";

    for (int k = 0; k < 94; ++k) {
        int drawn = 0;
        for (int x = font.glyph_pos[2 * k + 1]; x < font.glyph_pos[2 * k + 2]; ++x)
            for (int y = 1; y < font.height; ++y)
                drawn += !is_magenta(pixel_rgb(image.surface, x, y));
        EXPECT_GT(drawn, 0) << "glyph of '" << char(33 + k) << "' is empty";
    }
    EXPECT_EQ(text_width(font, "1st WINS"), text_width(font, "1st") + 8 + text_width(font, "WINS"));
}

TEST(shipped_images, discs_and_ring_leave_the_cell_corners_to_the_board)
{
    loaded_image image("tiles.png");
    ASSERT_NE(image.surface, nullptr);
    for (const layout_rect& tile : {disc_sprite[0], disc_sprite[1], highlight_sprite})
        for (int corner = 0; corner < 4; ++corner) {
            const int x = tile.x + (corner & 1 ? tile.w - 1 : 0);
            const int y = tile.y + (corner & 2 ? tile.h - 1 : 0);
            EXPECT_TRUE(is_magenta(pixel_rgb(image.surface, x, y))) << "tile at " << x << "," << y;
        }
}

} // namespace
