// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing of the game record, checked on the screen's pixels with the
// one-colour fixture sprites: board and marker, the score text and caption,
// the status bars, the thinking animation's frames, the title fade, the
// board drawn before the bar's images are loaded, and what happens when
// images are missing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/draw.h"
#include "app/game.h"
#include "app/input.h"
#include "app/menu.h"
#include "game_fixture.h"
#include "gfx/screen.h"
#include "gfx/sprite.h"
#include "players/human_player.h"
#include "players/minmax_player.h"
#include "support/pixels.h"
#include "text/font.h"

using namespace fixture;

namespace {

// `top` (0xRRGGBB) at `alpha` of 255 over `under`, channel by channel,
// rounded to the nearest.
Uint32 blend(Uint32 top, Uint32 under, int alpha)
{
    // Each channel is mixed on its own; adding 127 before dividing by 255 turns truncation into
    // rounding. Title red 0xC0 over board red 0x20 at alpha 51 gives (192 * 51 + 32 * 204 + 127) /
    // 255 = 64, so 0x40.
    Uint32 out = 0;
    for (int shift : {16, 8, 0}) {
        const int t = int(top >> shift & 0xFF);
        const int u = int(under >> shift & 0xFF);
        out |= Uint32((t * alpha + u * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

// Base of the pixel tests. Each test gets a new record, while the screen is opened once and keeps
// its pixels between tests, so a test must draw what it checks.
class drawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The images must be on disk before make_game, because the record loads its sprites while
        // it is constructed.
        write_images();
        start_screen();
        g = make_game();
    }

    void expect_pixel(int x, int y, Uint32 rgb, const char* what)
    {
        // The expected colour goes through the screen's pixel format first, since a 16-bit screen
        // drops low bits and a direct comparison with the 24-bit constant would fail.
        EXPECT_EQ(pixel_rgb(screen, x, y), stored_rgb(screen->format, rgb)) << what << " at (" << x << ", " << y << ")";
    }

    std::string caption()
    {
        // SDL keeps ownership of both strings, so they are not freed here. Window title and icon
        // title must agree, and a null title becomes an empty string because std::string cannot be
        // built from null.
        char* title = nullptr;
        char* icon = nullptr;
        SDL_WM_GetCaption(&title, &icon);
        EXPECT_STREQ(title, icon);
        return title != nullptr ? title : "";
    }

    // Its deleter also frees the players, sprites and font image, so these go with the fixture
    // object after each test.
    game_ptr g;
};

TEST(score_text, brackets_the_side_to_move)
{
    // Counts are padded to two digits, and the side without brackets gets spaces instead, which
    // keeps the text's length constant. Side 0 brackets the first count just as side 1 does.
    struct {
        int32_t first;
        int32_t second;
        int32_t side;
        const char* text;
    } const cases[] = {
        {2, 2, 1, "[02] x  02 "},    {2, 2, -1, " 02  x [02]"}, {64, 0, 1, "[64] x  00 "},
        {13, 51, -1, " 13  x [51]"}, {3, 1, 0, "[03] x  01 "},
    };
    for (const auto& c : cases) {
        char text[16];
        format_score_text(text, sizeof text, c.first, c.second, c.side);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(score_text, never_writes_past_the_buffer)
{
    // The buffer is larger than the limit of 6 passed below, so an overrun lands on a 'z' that can
    // be checked. Five characters and the terminator fill indexes 0 to 5, and index 6 must stay
    // untouched.
    char text[8];
    std::memset(text, 'z', sizeof text);
    format_score_text(text, 6, 12, 34, 1);
    EXPECT_STREQ(text, "[12] ");
    EXPECT_EQ(text[6], 'z');
}

TEST(thinking_row, steps_a_frame_each_quarter_and_wraps)
{
    // Row -1 means that no frame is drawn: in the first quarter, or for an empty strip. Otherwise
    // the row is 40 times the quarters completed after the first, modulo the strip height:
    // fraction 1.0 gives 120, which is 20 in a strip of 100. Sixty-fourths are exact in a double,
    // so the cases on both sides of a quarter are not blurred by rounding.
    struct {
        double fraction;
        int32_t strip_height;
        int32_t row;
    } const cases[] = {
        {0.0, 120, -1},  {15.0 / 64, 120, -1}, {16.0 / 64, 120, 0}, {0.5, 120, 40},
        {0.75, 120, 80}, {63.0 / 64, 120, 80}, {0.75, 80, 0},       {0.75, 100, 80},
        {1.0, 100, 20},  {0.5, 0, -1},         {0.5, 30, 10},       {0.25, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(thinking_row(c.fraction, c.strip_height), c.row)
            << "fraction " << c.fraction << " strip " << c.strip_height;
}

TEST_F(drawing, board_shows_discs_and_the_marker_under_the_last_move)
{
    draw_board(*g, screen);
    // Cells are 40 pixels wide, so + 20 samples the disc's middle. The + 1 samples below hit the
    // disc tile's transparent frame, where whatever lies under the disc shows.
    expect_pixel(3 * 40 + 20, 3 * 40 + 20, first_disc_colour, "first disc");
    expect_pixel(3 * 40 + 20, 4 * 40 + 20, second_disc_colour, "second disc");
    expect_pixel(0, 0, background_colour, "empty cell");
    expect_pixel(3 * 40 + 1, 3 * 40 + 1, background_colour, "no marker without a last move");

    // The disc on (2, 4) brackets the second side's disc on (3, 4) against the first side's on (4,
    // 4), so exactly that one flips. play_move does not record the last move, hence the two
    // assignments after it.
    play_move(g->board, 2, 4, 1);
    g->last_x = 2;
    g->last_y = 4;
    draw_board(*g, screen);
    expect_pixel(2 * 40 + 20, 4 * 40 + 20, first_disc_colour, "the new disc");
    expect_pixel(2 * 40 + 1, 4 * 40 + 1, marker_colour, "marker around the new disc");
    expect_pixel(3 * 40 + 20, 4 * 40 + 20, first_disc_colour, "flipped disc");
}

TEST_F(drawing, status_bar_lights_the_side_to_move_and_sets_the_caption)
{
    g->side = 1;
    draw_status(*g);
    EXPECT_EQ(caption(), "[02] x  02 ");
    // Columns 79 and 240 on this row lie outside the solid blocks of the icons, so they show the
    // bar itself, lit or plain.
    expect_pixel(79, 321, lit_bar_colour, "lit first end");
    expect_pixel(240, 321, plain_bar_colour, "plain second end");
    expect_pixel(40, 340, icon_colour(0), "first icon");

    g->side = -1;
    draw_status(*g);
    EXPECT_EQ(caption(), " 02  x [02]");
    expect_pixel(79, 321, plain_bar_colour, "plain first end");
    expect_pixel(240, 321, lit_bar_colour, "lit second end");
    expect_pixel(280, 340, icon_colour(2), "second icon");

    // With no side to move neither end may stay lit, which also proves that the lit end from the
    // previous call is painted over.
    g->side = 0;
    draw_status(*g);
    expect_pixel(79, 321, plain_bar_colour, "no lit end for side 0");
    expect_pixel(240, 321, plain_bar_colour, "no lit end for side 0");
}

// The fixture font's glyphs are 2-column blocks with an advance of 2, each
// cut with a transparent column of margin on its left: "02" is 4 pixels
// wide, so its pen starts at x 98 (first count) and 218 (second).
TEST_F(drawing, counts_are_centred_under_the_font)
{
    g->side = 1;
    draw_status(*g);
    // The fixture font is 17 rows high, so top is 341 - 8 = 333. Glyph rows cover 333 to 348, and
    // top + 5 falls well inside them.
    const int top = 341 - font_height() / 2;
    expect_pixel(98, top + 5, glyph_colour, "first count, left glyph");
    expect_pixel(97, top + 5, plain_bar_colour, "left of the first count");
    expect_pixel(101, top + 5, glyph_colour, "first count, right glyph");
    expect_pixel(102, top + 5, plain_bar_colour, "right of the first count");
    expect_pixel(218, top + 5, glyph_colour, "second count, left glyph");
}

TEST_F(drawing, menu_bar_selects_the_objects_of_the_chosen_kinds)
{
    // Drawing the menu bar also sets active_player from player_kind; the new record's kinds are 0
    // and 2.
    draw_menu_bar(*g);
    EXPECT_EQ(g->active_player[0], g->players[0][0]);
    EXPECT_EQ(g->active_player[1], g->players[1][2]);
    expect_pixel(160, 321, lit_bar_colour, "whole bar lit");
    expect_pixel(100, 340, first_disc_colour, "first disc");
    expect_pixel(220, 340, second_disc_colour, "second disc");
    expect_pixel(280, 340, icon_colour(2), "second icon");

    // Both sides may choose the same kind, yet each must get its own player object.
    g->player_kind[0] = 3;
    g->player_kind[1] = 3;
    draw_menu_bar(*g);
    EXPECT_EQ(g->active_player[0], g->players[0][3]);
    EXPECT_EQ(g->active_player[1], g->players[1][3]);
    EXPECT_NE(g->active_player[0], g->active_player[1]);
    expect_pixel(40, 340, icon_colour(3), "first icon");
}

TEST_F(drawing, record_starts_with_a_person_against_depth_four)
{
    EXPECT_EQ(g->side, 0);
    EXPECT_EQ(g->last_x, -1);
    EXPECT_EQ(g->last_y, -1);
    EXPECT_EQ(g->player_kind[0], 0);
    EXPECT_EQ(g->player_kind[1], 2);
    // Kinds 1, 2 and 3 look 1, 4 and 6 plies ahead.
    const int32_t plies[4] = {0, 1, 4, 6};
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_NE(dynamic_cast<human_player*>(g->players[slot][0]), nullptr);
        for (int kind = 1; kind < 4; ++kind) {
            auto* computer = dynamic_cast<minmax_player*>(g->players[slot][kind]);
            // A fatal assertion, because the lines after it dereference the pointer.
            ASSERT_NE(computer, nullptr);
            EXPECT_EQ(computer->depth, plies[kind]) << "kind " << kind;
            // The search hands this pointer back to show_progress, which needs the record to find
            // the slot to draw in.
            EXPECT_EQ(computer->progress_data, g.get());
            EXPECT_EQ(computer->progress_callback, &show_progress);
            EXPECT_NE(g->players[0][kind], g->players[1][kind]);
        }
    }
    int32_t first = 0;
    int32_t second = 0;
    count_discs(g->board, first, second);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

TEST_F(drawing, thinking_shows_the_frame_of_each_quarter_in_the_movers_slot)
{
    g->side = -1;
    g->player_kind[1] = 3;
    // The icon has to be on screen first: during the first quarter draw_thinking leaves the slot
    // as it is.
    draw_status(*g);
    draw_thinking(*g, 15.0 / 64);
    expect_pixel(280, 340, icon_colour(3), "icon stays in the first quarter");
    const struct {
        double fraction;
        int frame;
    } steps[] = {{16.0 / 64, 0}, {0.5, 1}, {0.75, 2}, {1.0, 0}};
    // The strip has three frames, 120 rows, so the fraction 1.0 wraps from row 120 to frame 0.
    for (const auto& step : steps) {
        draw_thinking(*g, step.fraction);
        expect_pixel(280, 340, frame_colour(3, step.frame), "thinking frame");
        expect_pixel(40, 340, icon_colour(0), "other slot untouched");
    }
}

TEST_F(drawing, progress_draws_in_the_first_slot_for_the_first_side)
{
    g->side = 1;
    g->player_kind[0] = 1;
    show_progress(g.get(), 0.5);
    expect_pixel(40, 340, frame_colour(1, 1), "first slot");
}

TEST_F(drawing, title_fades_over_the_saved_board)
{
    draw_board(*g, screen);
    // fade_title blends over this saved area, so the save must follow the board's drawing and come
    // before the first fade.
    save_screen_area(0, 0, 320, 320);
    fade_title(*g, 255);
    expect_pixel(160, 50, title_colour, "opaque title");
    // The title is 200 by 100 pixels, centred on column 160: it covers columns 60 to 259 and rows
    // 0 to 99.
    expect_pixel(160 - 100, 0, title_colour, "title's left edge, centred");
    expect_pixel(160 - 101, 0, background_colour, "left of the title");
    expect_pixel(160, 150, background_colour, "below the title");
    // Each step shows the title at its alpha over the board saved before
    // the first: alpha/255 of the title's colour and the rest of the
    // board's, per channel, as the screen stores it (a channel within two
    // steps of the screen's 5 or 6 bits: SDL's 16-bit blend rounds its own
    // way). The red channel, 0x20 under 0xC0, tells each alpha from its
    // inverse by 32 or more.
    for (int alpha : {51, 102, 153, 204, 255, 0}) {
        fade_title(*g, alpha);
        const Uint32 expected = stored_rgb(screen->format, blend(title_colour, background_colour, alpha));
        const Uint32 seen = pixel_rgb(screen, 160, 50);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(int(seen >> shift & 0xFF), int(expected >> shift & 0xFF), shift == 8 ? 8 : 12)
                << "alpha " << alpha << ": seen 0x" << std::hex << seen << ", expected 0x" << expected;
        expect_pixel(160, 150, background_colour, "the board below the title");
    }
}

TEST(menu_click, areas_of_the_menu_bar)
{
    // The cases take the first and last column of each area and its neighbours outside. Clicks
    // count in 0 to 79, 121 to 199 and 241 to 319; the gaps between them hold the discs and
    // counts.
    struct {
        int32_t x;
        menu_click click;
    } const cases[] = {
        {0, menu_click::first_kind},    {79, menu_click::first_kind}, {80, menu_click::none},
        {120, menu_click::none},        {121, menu_click::start},     {199, menu_click::start},
        {200, menu_click::none},        {240, menu_click::none},      {241, menu_click::second_kind},
        {319, menu_click::second_kind},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menu_click_at(c.x), c.click) << "x " << c.x;
}

// Images that cannot be loaded, or that are too small for their layout,
// leave their sprites null, and drawing simply leaves them out.
// The program's start: the board is drawn from its own two images before
// the font and the status bar's images are loaded.
class board_first : public drawing {
protected:
    // Replaces the base SetUp without calling it, so the record starts with null sprites and the
    // test decides when each group of images is loaded.
    void SetUp() override
    {
        write_images();
        start_screen();
        g = game_ptr(new game(show_progress, without_images));
    }
};

TEST_F(board_first, the_board_draws_before_the_bar_is_loaded)
{
    for (SDL_Surface* sprite :
         {g->background, g->disc[0], g->disc[1], g->move_marker, g->status_plain, g->title_sprite, g->kind_icon[0]})
        EXPECT_EQ(sprite, nullptr);
    load_board_images(*g, shipped_image_folder());
    EXPECT_EQ(g->status_plain, nullptr);
    EXPECT_EQ(g->title_sprite, nullptr);
    EXPECT_EQ(g->kind_icon[0], nullptr);
    draw_board(*g, screen);
    expect_pixel(3 * 40 + 20, 3 * 40 + 20, first_disc_colour, "first disc");
    expect_pixel(3 * 40 + 20, 4 * 40 + 20, second_disc_colour, "second disc");
    expect_pixel(0, 0, background_colour, "empty cell");

    // Loading and drawing the bar must not disturb the board already on screen, which is not drawn
    // again here.
    load_bar_images(*g, shipped_image_folder());
    draw_menu_bar(*g);
    expect_pixel(3 * 40 + 20, 3 * 40 + 20, first_disc_colour, "the board stays");
    expect_pixel(40, 340, icon_colour(0), "the first side's icon");
}

class missing_images : public drawing {
protected:
    // Only the screen is started; g stays null until the test has arranged the files and calls
    // make_game.
    void SetUp() override { start_screen(); }
};

TEST_F(missing_images, players_and_title_missing_leave_null_sprites)
{
    // Writing the full set first restores images that an earlier test removed, so just the two
    // named below are missing.
    write_images();
    remove_image("players.png");
    remove_image("title.png");
    g = make_game();
    // Icons and animation strips are cut from the same players image, so losing it empties both
    // arrays.
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(g->kind_icon[kind], nullptr);
        EXPECT_EQ(g->kind_anim[kind], nullptr);
    }
    EXPECT_EQ(g->title_sprite, nullptr);
    g->side = 1;
    draw_menu_bar(*g);
    draw_status(*g);
    draw_thinking(*g, 0.5);
    expect_pixel(40, 340, lit_bar_colour, "no icon, no animation");
    save_screen_area(0, 0, 320, 320);
    // Has no pixel check: the call only has to return with a null title sprite.
    fade_title(*g, 255);
}

TEST_F(missing_images, players_image_without_strips_shows_no_animation)
{
    // With zero frames the sheet ends below the icons, which leaves the icons usable and the
    // strips empty.
    write_images(0);
    g = make_game();
    EXPECT_NE(g->kind_icon[0], nullptr);
    EXPECT_EQ(g->kind_anim[0], nullptr);
    g->side = 1;
    g->player_kind[0] = 1;
    draw_status(*g);
    draw_thinking(*g, 0.75);
    expect_pixel(40, 340, icon_colour(1), "the icon stays");
}

TEST_F(missing_images, strip_not_a_multiple_of_forty_wraps)
{
    // One frame of 40 rows and 20 more make a strip of 60, whose last 20 rows carry the colour of
    // frame 1.
    write_images(1, 20);
    g = make_game();
    ASSERT_NE(g->kind_anim[1], nullptr);
    EXPECT_EQ(g->kind_anim[1]->h, 60);
    g->side = 1;
    g->player_kind[0] = 1;
    draw_status(*g);
    draw_thinking(*g, 0.75); // row 80 mod 60 = 20: frame 0's lower half, then frame 1
    // Strip rows 20 to 39 land on screen rows 320 to 339, and strip rows 40 to 59 follow from 340,
    // so row 345 shows frame 1.
    expect_pixel(40, 320, frame_colour(1, 0), "wrapped row 20");
    expect_pixel(40, 345, frame_colour(1, 1), "rows 40 and on");
}

TEST_F(missing_images, board_and_tiles_missing_draw_nothing)
{
    write_images();
    remove_image("background.png");
    remove_image("tiles.png");
    remove_image("statusbar.png");
    g = make_game();
    // A colour unlike the sprites' fills the screen first, so a draw at the sampled point would
    // show. Pixel (140, 140) is the middle of cell (3, 3), which holds a disc at the start.
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 1, 2, 3));
    draw_board(*g, screen);
    draw_status(*g);
    draw_menu_bar(*g);
    EXPECT_EQ(pixel_rgb(screen, 140, 140), stored_rgb(screen->format, 0x010203));
}

} // namespace
