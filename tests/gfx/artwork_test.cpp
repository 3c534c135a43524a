// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped images: each loads, has its sheet's size, is plain RGB, and
// has no visible pixel that the 16-bit screen would turn transparent; the
// font holds a glyph for every printable character. The web app's icons are
// palette images, and the maskable one keeps its discs inside the circle
// that every launcher's mask leaves.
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
    {"statusbar.png", screen_width, screen_width, lit_bar_sprite.y + lit_bar_sprite.h,
     lit_bar_sprite.y + lit_bar_sprite.h},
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
    explicit loaded_image(const std::string& path) : surface(IMG_Load(path.c_str())) {}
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
        loaded_image image(image_path(f.name));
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

// The board's background is cut without a colour key: magenta in it would
// show as magenta rather than let the black screen through.
TEST(shipped_images, the_board_background_holds_no_magenta)
{
    loaded_image image(image_path("background.png"));
    ASSERT_NE(image.surface, nullptr) << IMG_GetError();
    for (int y = 0; y < image.surface->h; ++y)
        for (int x = 0; x < image.surface->w; ++x)
            ASSERT_FALSE(in_screen_key_bucket(pixel_rgb(image.surface, x, y))) << x << "," << y;
}

TEST(shipped_images, the_font_has_a_visible_glyph_for_every_printable_character)
{
    loaded_image image(image_path("font.png"));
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
    loaded_image image(image_path("tiles.png"));
    ASSERT_NE(image.surface, nullptr);
    for (const layout_rect& tile : {disc_sprite[0], disc_sprite[1], highlight_sprite})
        for (int corner = 0; corner < 4; ++corner) {
            const int x = tile.x + (corner & 1 ? tile.w - 1 : 0);
            const int y = tile.y + (corner & 2 ? tile.h - 1 : 0);
            EXPECT_TRUE(is_magenta(pixel_rgb(image.surface, x, y))) << "tile at " << x << "," << y;
        }
}

// Felt, its lines and the discs' shadows on it are green above all; the
// discs' faces and gloss are grey, black or white.
bool is_felt(Uint32 rgb)
{
    const Uint32 r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return g > r && g > b;
}

// The site stores its icons on a first visit: they are palette images,
// far smaller than RGB ones, of the sizes the manifest gives.
TEST(web_icons, are_palette_images_of_their_stated_sizes)
{
    const struct {
        const char* name;
        int size;
    } icons[] = {{"flipora-192.png", 192}, {"flipora-512.png", 512}, {"flipora-maskable-512.png", 512}};
    for (const auto& icon : icons) {
        loaded_image image(std::string(FLIPORA_WEB_ICON_DIR) + "/" + icon.name);
        ASSERT_NE(image.surface, nullptr) << icon.name << ": " << IMG_GetError();
        EXPECT_EQ(image.surface->w, icon.size) << icon.name;
        EXPECT_EQ(image.surface->h, icon.size) << icon.name;
        EXPECT_EQ(image.surface->format->BitsPerPixel, 8) << icon.name;
        EXPECT_NE(image.surface->format->palette, nullptr) << icon.name;
    }
}

// A launcher may cut the icon down to the circle of 40% of its size around
// the centre: outside it there is only board, inside it are the discs.
TEST(web_icons, the_maskable_icon_keeps_its_discs_inside_the_safe_circle)
{
    loaded_image image(std::string(FLIPORA_WEB_ICON_DIR) + "/flipora-maskable-512.png");
    ASSERT_NE(image.surface, nullptr) << IMG_GetError();
    const SDL_Surface* s = image.surface;
    ASSERT_EQ(s->w, s->h);
    const double centre = s->w / 2.0, safe = 0.4 * s->w;
    int discs_inside = 0, discs_outside = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            if (is_felt(pixel_rgb(s, x, y)))
                continue;
            const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
            if (dx * dx + dy * dy <= safe * safe)
                ++discs_inside;
            else if (discs_outside++ == 0)
                ADD_FAILURE() << "a disc's pixel at " << x << "," << y << " lies outside the safe circle";
        }
    EXPECT_GT(discs_inside, s->w * s->h / 10) << "the discs are missing";
}

} // namespace
