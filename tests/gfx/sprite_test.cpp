// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite cutting, the blits and the one saved screen rectangle, on the
// 320 x 360 x 16 screen of SDL's dummy video driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include "gfx/screen.h"
#include "gfx/sprite.h"
#include "support/pixels.h"

namespace {

// The masks put red in the high byte and leave no alpha. The caller frees the surface.
SDL_Surface* new_rgb24(int w, int h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
}

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b)
{
    // SDL takes 16-bit positions and sizes here, hence the casts; a value outside that range would
    // be cut to another one.
    SDL_Rect rect;
    rect.x = static_cast<Sint16>(x);
    rect.y = static_cast<Sint16>(y);
    rect.w = static_cast<Uint16>(w);
    rect.h = static_cast<Uint16>(h);
    SDL_FillRect(s, &rect, SDL_MapRGB(s->format, r, g, b));
}

// Expected colours go through the screen's own format, so they lose the same low bits as the drawn
// ones and can be compared exactly.
Uint16 screen_rgb(Uint8 r, Uint8 g, Uint8 b)
{
    return static_cast<Uint16>(SDL_MapRGB(screen->format, r, g, b));
}

// Paints every screen pixel with a value made from its position.
void paint_pattern(Uint16 salt)
{
    // The pitch is in bytes and a pixel takes two, so half of it steps one row. At one position
    // two different salts give different values, which is how the tests tell older screen contents
    // from newer. Two positions can share a value, such as 131 columns right and 7 rows up, since
    // both steps amount to 917.
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x)
            static_cast<Uint16*>(screen->pixels)[y * screen->pitch / 2 + x] =
                static_cast<Uint16>(x * 7 + y * 131 + salt);
}

bool pixel_has_pattern(int x, int y, Uint16 salt)
{
    return pixel_value(screen, x, y) == static_cast<Uint16>(x * 7 + y * 131 + salt);
}

class sprite_test : public ::testing::Test {
protected:
    // The screen is opened once and shared by the tests of this suite, so SetUp has to undo what
    // the previous test left on it.
    static void SetUpTestSuite()
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(open_screen(), nullptr) << SDL_GetError();
    }
    void SetUp() override
    {
        // The backup is a global that outlives a test. Without this reset, the test of a restore
        // before any save would put back another test's rectangle.
        if (screen_backup != nullptr)
            SDL_FreeSurface(screen_backup);
        screen_backup = nullptr;
        screen_backup_x = 0;
        screen_backup_y = 0;
        SDL_FillRect(screen, nullptr, screen_rgb(0, 0, 128));
    }
};

TEST_F(sprite_test, magenta_and_its_five_six_five_bucket_are_transparent)
{
    // Five bits of red and blue and six of green remain on the screen: 248 to 255 all become 31
    // and a green of 0 to 3 becomes 0, so these colours equal magenta there. 247 becomes 30 and a
    // green of 4 becomes 1, which keeps those colours visible.
    const struct {
        Uint8 r, g, b;
        bool transparent;
    } colours[] = {
        {255, 0, 255, true},    {248, 0, 248, true},  {255, 3, 255, true},  {250, 2, 252, true},
        {247, 0, 255, false},   {255, 0, 247, false}, {255, 4, 255, false}, {0, 0, 0, false},
        {255, 255, 255, false}, {255, 0, 0, false},   {0, 0, 255, false},   {128, 0, 128, false},
    };
    const int n = sizeof colours / sizeof colours[0];
    // The colours stand in row 1 of a taller image, so the cut region's
    // offset is exercised too.
    SDL_Surface* image = new_rgb24(n + 4, 3);
    // The green surround belongs to no test colour, so a cut that starts in the wrong row or
    // column brings it onto the screen and fails.
    fill(image, 0, 0, n + 4, 3, 10, 200, 10);
    for (int i = 0; i < n; ++i)
        fill(image, 2 + i, 1, 1, 1, colours[i].r, colours[i].g, colours[i].b);

    SDL_Surface* sprite = cut_sprite(image, 2, 1, n, 1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->w, n);
    EXPECT_EQ(sprite->h, 1);
    EXPECT_EQ(sprite->format->BitsPerPixel, screen->format->BitsPerPixel);
    EXPECT_TRUE(sprite->flags & SDL_SRCCOLORKEY);

    blit_at(sprite, screen, 30, 40);
    const Uint16 backdrop = screen_rgb(0, 0, 128);
    for (int i = 0; i < n; ++i) {
        const auto& c = colours[i];
        if (c.transparent)
            EXPECT_EQ(pixel_value(screen, 30 + i, 40), backdrop) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        else
            EXPECT_EQ(pixel_value(screen, 30 + i, 40), screen_rgb(c.r, c.g, c.b))
                << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    // The neighbours to the left and below must still show the backdrop: the sprite is one row
    // high and starts at column 30.
    EXPECT_EQ(pixel_value(screen, 29, 40), backdrop);
    EXPECT_EQ(pixel_value(screen, 30, 41), backdrop);
    SDL_FreeSurface(sprite);
    SDL_FreeSurface(image);
}

TEST_F(sprite_test, an_opaque_sprite_draws_magenta_as_it_is)
{
    SDL_Surface* image = new_rgb24(3, 2);
    fill(image, 0, 0, 3, 2, 10, 200, 10);
    fill(image, 1, 1, 1, 1, 255, 0, 255);
    // The cut starts at column 1, so the magenta pixel at (1, 1) becomes (0, 1) in the sprite and
    // lands at (30, 41) on the screen.
    SDL_Surface* sprite = cut_opaque_sprite(image, layout_rect{1, 0, 2, 2});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->w, 2);
    EXPECT_EQ(sprite->h, 2);
    EXPECT_FALSE(sprite->flags & SDL_SRCCOLORKEY);

    blit_at(sprite, screen, 30, 40);
    EXPECT_EQ(pixel_value(screen, 30, 41), screen_rgb(255, 0, 255));
    EXPECT_EQ(pixel_value(screen, 31, 41), screen_rgb(10, 200, 10));
    EXPECT_EQ(pixel_value(screen, 30, 40), screen_rgb(10, 200, 10));
    SDL_FreeSurface(sprite);
    SDL_FreeSurface(image);
}

TEST_F(sprite_test, a_null_image_gives_no_sprite_and_null_sources_draw_nothing)
{
    EXPECT_EQ(cut_sprite(nullptr, 0, 0, 40, 40), nullptr);
    EXPECT_EQ(cut_opaque_sprite(nullptr, layout_rect{0, 0, 40, 40}), nullptr);
    // A pattern rather than a plain fill makes a stray blit show up at the sampled pixels,
    // whatever single colour it might draw.
    paint_pattern(5);
    blit_at(nullptr, screen, 0, 0);
    blit_part(nullptr, screen, 0, 0, 320, 360, 0, 0);
    for (int y = 0; y < screen->h; y += 7)
        for (int x = 0; x < screen->w; x += 3)
            ASSERT_TRUE(pixel_has_pattern(x, y, 5)) << x << "," << y;
}

TEST_F(sprite_test, blit_part_copies_the_source_rectangle_to_the_destination_position)
{
    // A 4 x 4 image whose pixels differ; the 2 x 3 block at (1, 0) goes to
    // (100, 200).
    SDL_Surface* image = new_rgb24(4, 4);
    // Steps of 40 in red and 60 in green outlast the reduction to 16 bits, so the 16 pixels stay
    // distinct and a shifted or swapped copy is noticed.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            fill(image, x, y, 1, 1, static_cast<Uint8>(40 * x), static_cast<Uint8>(60 * y), 8);
    SDL_Surface* sprite = cut_sprite(image, 0, 0, 4, 4);
    blit_part(sprite, screen, 1, 0, 2, 3, 100, 200);
    const Uint16 backdrop = screen_rgb(0, 0, 128);
    // The loop takes in a border one pixel wide around the 2 x 3 block, to catch a copy that is
    // too large. Inside, x = 1 and y = 2 come from image pixel (2, 2), which is (80, 120, 8).
    for (int y = -1; y <= 3; ++y)
        for (int x = -1; x <= 2; ++x) {
            const bool inside = x >= 0 && x < 2 && y >= 0 && y < 3;
            const Uint16 want =
                inside ? screen_rgb(static_cast<Uint8>(40 * (x + 1)), static_cast<Uint8>(60 * y), 8) : backdrop;
            EXPECT_EQ(pixel_value(screen, 100 + x, 200 + y), want) << x << "," << y;
        }
    SDL_FreeSurface(sprite);
    SDL_FreeSurface(image);
}

TEST_F(sprite_test, restore_puts_the_saved_rectangle_back_as_often_as_asked)
{
    paint_pattern(1);
    save_screen_area(10, 20, 30, 40);
    ASSERT_NE(screen_backup, nullptr);
    EXPECT_EQ(screen_backup->w, 30);
    EXPECT_EQ(screen_backup->h, 40);
    EXPECT_EQ(screen_backup_x, 10);
    EXPECT_EQ(screen_backup_y, 20);
    // With a colour key, saved pixels that happen to have the key's value would be skipped when
    // the rectangle is put back.
    EXPECT_FALSE(screen_backup->flags & SDL_SRCCOLORKEY);

    // The second round has no new save before it, so it passes only if restoring leaves the backup
    // in place.
    for (int round = 0; round < 2; ++round) {
        paint_pattern(2);
        restore_screen_area();
        for (int y = 15; y < 65; ++y)
            for (int x = 5; x < 45; ++x) {
                const bool inside = x >= 10 && x < 40 && y >= 20 && y < 60;
                ASSERT_TRUE(pixel_has_pattern(x, y, inside ? 1 : 2)) << "round " << round << " at " << x << "," << y;
            }
    }
}

TEST_F(sprite_test, a_second_save_replaces_the_first)
{
    // Each salt marks one stage: 1 is what the first save held, 2 the second, 3 the screen just
    // before the restore. A 1 at (0, 0) would mean that the first rectangle was still kept.
    paint_pattern(1);
    save_screen_area(0, 0, 50, 50);
    paint_pattern(2);
    save_screen_area(100, 100, 20, 10);
    paint_pattern(3);
    restore_screen_area();
    EXPECT_EQ(screen_backup_x, 100);
    EXPECT_EQ(screen_backup_y, 100);
    EXPECT_TRUE(pixel_has_pattern(0, 0, 3));
    EXPECT_TRUE(pixel_has_pattern(49, 49, 3));
    EXPECT_TRUE(pixel_has_pattern(100, 100, 2));
    EXPECT_TRUE(pixel_has_pattern(119, 109, 2));
    // The rectangle covers columns 100 to 119 and rows 100 to 109, so these two pixels are the
    // first ones outside it.
    EXPECT_TRUE(pixel_has_pattern(120, 109, 3));
    EXPECT_TRUE(pixel_has_pattern(119, 110, 3));
}

TEST_F(sprite_test, restore_before_any_save_does_nothing)
{
    paint_pattern(4);
    // SetUp has set the backup to null, and restoring must accept that.
    restore_screen_area();
    for (int y = 0; y < screen->h; y += 5)
        for (int x = 0; x < screen->w; x += 5)
            ASSERT_TRUE(pixel_has_pattern(x, y, 4)) << x << "," << y;
}

TEST_F(sprite_test, a_rectangle_partly_off_the_screen_keeps_its_size_and_restores_the_visible_part)
{
    paint_pattern(1);
    // Only 20 x 20 pixels of this rectangle lie on the 320 x 360 screen, columns 300 to 319 and
    // rows 340 to 359.
    save_screen_area(300, 340, 40, 40);
    ASSERT_NE(screen_backup, nullptr);
    EXPECT_EQ(screen_backup->w, 40);
    EXPECT_EQ(screen_backup->h, 40);
    paint_pattern(2);
    restore_screen_area();
    EXPECT_TRUE(pixel_has_pattern(300, 340, 1));
    EXPECT_TRUE(pixel_has_pattern(319, 359, 1));
    EXPECT_TRUE(pixel_has_pattern(299, 359, 2));
    EXPECT_TRUE(pixel_has_pattern(319, 339, 2));

    // The top left corner still shows salt 2 from the step before, as the first restore changed
    // only the opposite corner. That is why 2 is expected below.
    save_screen_area(-10, -5, 20, 20);
    EXPECT_EQ(screen_backup->w, 20);
    paint_pattern(3);
    restore_screen_area();
    // The visible 10 x 15 corner comes back where it was taken from.
    EXPECT_TRUE(pixel_has_pattern(0, 0, 2));
    EXPECT_TRUE(pixel_has_pattern(9, 14, 2));
    EXPECT_TRUE(pixel_has_pattern(10, 0, 3));
    EXPECT_TRUE(pixel_has_pattern(0, 15, 3));
}

TEST_F(sprite_test, a_backup_that_cannot_be_made_leaves_restore_doing_nothing)
{
    paint_pattern(1);
    // At two bytes a pixel this would take 2^41 bytes, so no surface can be created and the backup
    // stays null.
    save_screen_area(0, 0, 1 << 20, 1 << 20);
    EXPECT_EQ(screen_backup, nullptr);
    paint_pattern(2);
    restore_screen_area();
    // Salt 2 must remain; a 1 would mean that something had been saved and put back after all.
    EXPECT_TRUE(pixel_has_pattern(0, 0, 2));
    EXPECT_TRUE(pixel_has_pattern(319, 359, 2));
}

} // namespace
