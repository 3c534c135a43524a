// SPDX-License-Identifier: GPL-3.0-or-later
// The title menu and the game loop as a player meets them, played in-process
// from a script (scripted_input.h) over the one-colour fixture sprites: the
// click areas of the menu bar and what they cycle, the fades' alphas, the
// quit requests in each state, a person's turn (the hover light only on
// legal cells, presses and taps), and whole computer games from seeds that
// give a draw, passes and each winner, checked against the same games
// replayed outside the loop (support/computer_game.h). Expected values come
// from tables here, never from the code under test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/input.h"
#include "app/menu.h"
#include "game_fixture.h"
#include "gfx/screen.h"
#include "scripted_input.h"
#include "support/computer_game.h"
#include "support/pixels.h"
#include "text/font.h"

using namespace fixture;
using script::send_button;
using script::send_motion;

namespace {

const std::vector<int> fade_in = {51, 102, 153, 204, 255};
const std::vector<int> fade_out = {204, 153, 102, 51};

std::vector<int> joined(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::string caption()
{
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    return title != nullptr ? title : "";
}

bool shows(int x, int y, Uint32 rgb)
{
    return pixel_rgb(screen, x, y) == stored_rgb(screen->format, rgb);
}

// The cells on the screen, by their centre pixels: X, O or . in index order.
std::string shown_cells()
{
    std::string out;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            const int px = 40 * x + 20;
            const int py = 40 * y + 20;
            out += shows(px, py, first_disc_colour) ? 'X' : shows(px, py, second_disc_colour) ? 'O' : '.';
        }
    }
    return out;
}

int count_of(const std::string& cells, char c)
{
    int n = 0;
    for (char k : cells)
        n += k == c ? 1 : 0;
    return n;
}

// The text drawn in the coded font over the middle of the status bar,
// between the two counts, spaces left out.
std::string shown_middle_text()
{
    const int y = 341 - font_height() / 2 + 5;
    std::string out;
    for (int x = 121; x < 200; ++x) {
        const char c = coded_char(pixel_rgb(screen, x, y));
        if (c != 0) {
            out += c;
            ++x; // a glyph is two columns wide
        }
    }
    return out;
}

// Which end of the bar is lit: 1 the first, -1 the second, 0 neither.
int lit_end()
{
    const bool first = shows(79, 321, lit_bar_colour);
    const bool second = shows(240, 321, lit_bar_colour);
    return first && !second ? 1 : second && !first ? -1 : 0;
}

class loops : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_images();
        write_coded_font();
        start_screen();
        g = make_game();
        script::reset();
        quit_request = 0;
        mouse_button = 0;
        alt_down = 0;
    }

    // Runs the menu until it returns; the script must have run to its end.
    void run()
    {
        run_menu(*g);
        EXPECT_TRUE(script::finished()) << "the menu returned while waiting for: " << script::waiting_for();
    }

    std::vector<int> title_alphas() { return script::alphas_of(g->title_sprite); }

    // Steps: wait for the menu's caption (after its fade-in).
    void wait_menu()
    {
        script::when([] { return caption() == "Flipora v1.0"; }, "the title menu");
    }

    // Steps: wait for the first turn of a game, drawn.
    void wait_first_turn()
    {
        game* r = g.get();
        script::when([r] { return caption() == "[02] x  02 " && r->side == 1 && shows(160, 340, first_disc_colour); },
                     "the first turn");
    }

    game_ptr g;
};

// Each click in the menu bar, by where it lands, and the kinds after it.
TEST_F(loops, menu_bar_clicks_step_the_kind_of_their_area)
{
    struct {
        int x, y;
        Uint8 button;
        int first, second;
    } const clicks[] = {
        {40, 340, SDL_BUTTON_LEFT, 1, 2},  {0, 320, SDL_BUTTON_LEFT, 2, 2},    {79, 359, SDL_BUTTON_RIGHT, 3, 2},
        {60, 330, SDL_BUTTON_LEFT, 0, 2},  {80, 340, SDL_BUTTON_LEFT, 0, 2},   {100, 340, SDL_BUTTON_LEFT, 0, 2},
        {120, 340, SDL_BUTTON_LEFT, 0, 2}, {200, 340, SDL_BUTTON_LEFT, 0, 2},  {220, 340, SDL_BUTTON_LEFT, 0, 2},
        {240, 340, SDL_BUTTON_LEFT, 0, 2}, {160, 319, SDL_BUTTON_LEFT, 0, 2},  {40, 200, SDL_BUTTON_LEFT, 0, 2},
        {241, 340, SDL_BUTTON_LEFT, 0, 3}, {319, 359, SDL_BUTTON_RIGHT, 0, 0}, {280, 320, SDL_BUTTON_LEFT, 0, 1},
        {300, 340, SDL_BUTTON_LEFT, 0, 2},
    };
    game* r = g.get();
    wait_menu();
    for (const auto& c : clicks) {
        script::click(c.x, c.y, c.button);
        script::then([r, c] {
            EXPECT_EQ(r->player_kind[0], c.first) << "after a click at (" << c.x << ", " << c.y << ")";
            EXPECT_EQ(r->player_kind[1], c.second) << "after a click at (" << c.x << ", " << c.y << ")";
            EXPECT_TRUE(shows(40, 340, icon_colour(c.first))) << "first icon after (" << c.x << ", " << c.y << ")";
            EXPECT_TRUE(shows(280, 340, icon_colour(c.second))) << "second icon after (" << c.x << ", " << c.y << ")";
            EXPECT_EQ(caption(), "Flipora v1.0");
        });
    }
    // A press held for many frames steps once; a press on the board that
    // moves into the bar counts there.
    script::then([] {
        send_motion(40, 340);
        send_button(true, SDL_BUTTON_LEFT);
    });
    script::idle(6);
    script::then([] { send_button(false, SDL_BUTTON_LEFT); });
    script::then([r] { EXPECT_EQ(r->player_kind[0], 1) << "a held press"; });
    script::then([] {
        send_motion(40, 100);
        send_button(true, SDL_BUTTON_LEFT);
    });
    script::move_to(40, 340);
    script::then([] { send_button(false, SDL_BUTTON_LEFT); });
    script::then([r] { EXPECT_EQ(r->player_kind[0], 2) << "a press moved from the board into the bar"; });
    script::keys({SDLK_ESCAPE});
    run();
    EXPECT_EQ(title_alphas(), joined({fade_in, fade_out}));
    EXPECT_EQ(caption(), "Flipora v1.0") << "no game was started";
}

// The start button from x 121 to 199 starts a game; Escape in a person's
// turn brings the menu back, each visit with its fades.
TEST_F(loops, start_button_starts_a_game_from_121_to_199)
{
    for (int x : {121, 160, 199}) {
        wait_menu();
        script::click(x, 340);
        wait_first_turn();
        script::keys({SDLK_ESCAPE});
    }
    wait_menu();
    script::keys({SDLK_ESCAPE});
    run();
    EXPECT_EQ(title_alphas(), joined({fade_in, fade_out, fade_in, fade_out, fade_in, fade_out, fade_in, fade_out}));
    EXPECT_EQ(g->player_kind[0], 0);
    EXPECT_EQ(g->player_kind[1], 2);
}

// In the menu: each quit request ends it; keys that are no request do
// nothing, shown by a click after them that steps the first kind once.
TEST_F(loops, quit_keys_in_the_menu)
{
    struct {
        const char* what;
        std::function<void()> send;
    } const quits[] = {
        {"Escape", [] { script::keys({SDLK_ESCAPE}); }},      {"Alt+X", [] { script::keys({SDLK_LALT, SDLK_x}); }},
        {"Alt+Q", [] { script::keys({SDLK_LALT, SDLK_q}); }}, {"Alt+F4", [] { script::keys({SDLK_LALT, SDLK_F4}); }},
        {"window close", [] { script::close_window(); }},
    };
    for (const auto& q : quits) {
        // Every key of the case before is up again.
        script::reset();
        alt_down = 0;
        g->player_kind[0] = 0;
        game* r = g.get();
        wait_menu();
        int expected = 0;
        for (auto no_quit : {std::initializer_list<SDLKey>{SDLK_x},
                             {SDLK_q},
                             {SDLK_F4},
                             {SDLK_RALT, SDLK_x},
                             {SDLK_x, SDLK_LALT},
                             {SDLK_LSHIFT, SDLK_q}}) {
            script::keys(no_quit);
            script::click(40, 340);
            ++expected;
            script::then([r, expected, q] {
                EXPECT_EQ(r->player_kind[0], expected % 4) << "before " << q.what;
                EXPECT_EQ(quit_request, 0);
            });
        }
        q.send();
        run_menu(*g);
        EXPECT_TRUE(script::finished()) << q.what << ": the menu returned while waiting for " << script::waiting_for();
        EXPECT_EQ(title_alphas(), joined({fade_in, fade_out})) << q.what;
    }
}

// In a person's turn every quit request ends the game and brings the menu
// back, with the board as it was; only a quit in the menu ends it.
TEST_F(loops, quit_requests_in_a_person_s_turn_lead_back_to_the_menu)
{
    const std::vector<std::function<void()>> quits = {
        [] { script::keys({SDLK_ESCAPE}); },
        [] {
            script::keys({SDLK_LALT, SDLK_F4});
        },
        [] {
            script::keys({SDLK_LALT, SDLK_x});
        },
        [] { script::close_window(); },
    };
    std::vector<int> expected;
    for (const auto& quit : quits) {
        wait_menu();
        script::click(160, 340);
        wait_first_turn();
        quit();
        expected = joined({expected, fade_in, fade_out});
    }
    wait_menu();
    script::then([] { EXPECT_EQ(shown_cells(), std::string(64, '.').replace(27, 2, "XO").replace(35, 2, "OX")); });
    script::keys({SDLK_ESCAPE});
    run();
    EXPECT_EQ(title_alphas(), joined({expected, fade_in, fade_out}));
}

// A quit while the computer searches: the search ends, its move is made
// and shown, and then the menu comes back.
TEST_F(loops, quit_in_a_computer_s_turn_lets_its_move_be_made)
{
    g->player_kind[0] = 3;
    game* r = g.get();
    wait_menu();
    script::click(160, 340);
    // A thinking frame in the first slot: the search is under way.
    script::when([] { return shows(40, 340, frame_colour(3, 1)); }, "the computer's search",
                 [] { script::send_key(true, SDLK_ESCAPE); });
    script::then([] { script::send_key(false, SDLK_ESCAPE); });
    wait_menu();
    script::then([r] {
        const std::string cells = shown_cells();
        EXPECT_EQ(count_of(cells, 'X'), 4) << cells;
        EXPECT_EQ(count_of(cells, 'O'), 1) << cells;
        EXPECT_EQ(r->player_kind[0], 3);
    });
    script::keys({SDLK_ESCAPE});
    run();
}

// The first side's legal cells in the initial position.
const int opening_cells[] = {2 * 8 + 4, 3 * 8 + 5, 4 * 8 + 2, 5 * 8 + 3};

bool is_opening_cell(int cell)
{
    for (int c : opening_cells)
        if (c == cell)
            return true;
    return false;
}

// The hover light on every cell of a person's first turn: only on the four
// legal ones; nothing over the status bar. A press on an illegal cell does
// nothing, shown by the legal press after it, which is the only move made.
TEST_F(loops, person_s_turn_lights_only_legal_cells_and_takes_only_them)
{
    g->player_kind[1] = 0; // a person on both sides: nothing moves by itself
    game* r = g.get();
    wait_menu();
    script::click(160, 340);
    wait_first_turn();
    for (int cell = 0; cell < 64; ++cell) {
        const int px = 40 * (cell / 8) + 20;
        const int py = 40 * (cell % 8) + 20;
        script::move_to(px, py);
        script::then([cell, px, py] {
            EXPECT_EQ(shows(px, py, highlight_colour), is_opening_cell(cell)) << "hover on cell " << cell;
        });
    }
    script::move_to(100, 340);
    script::then([] {
        for (int cell : opening_cells)
            EXPECT_FALSE(shows(40 * (cell / 8) + 20, 40 * (cell % 8) + 20, highlight_colour)) << "bar hover";
    });
    script::click(220, 220); // (5, 5): illegal
    script::click(20, 20);   // (0, 0): illegal
    script::click(100, 180); // (2, 4): legal
    script::when([r] { return r->side == -1 && shows(160, 340, second_disc_colour); }, "the second side's turn");
    script::then([] {
        const std::string cells = shown_cells();
        EXPECT_EQ(cells[2 * 8 + 4], 'X');
        EXPECT_EQ(cells[5 * 8 + 5], '.');
        EXPECT_EQ(cells[0], '.');
        EXPECT_EQ(count_of(cells, 'X'), 4);
        EXPECT_EQ(count_of(cells, 'O'), 1);
        EXPECT_EQ(caption(), " 04  x [01]");
    });
    // The second side's legal cells after (2, 4) are (2, 3), (2, 5) and
    // (4, 5); the first side's (5, 3) is not one of them.
    script::move_to(220, 140);
    script::then([] { EXPECT_FALSE(shows(220, 140, highlight_colour)) << "(5, 3) for the second side"; });
    script::move_to(180, 220);
    script::then([] { EXPECT_TRUE(shows(180, 220, highlight_colour)) << "(4, 5) for the second side"; });
    script::keys({SDLK_ESCAPE});
    wait_menu();
    script::keys({SDLK_ESCAPE});
    run();
}

// A press on an illegal cell held while the pointer moves onto a legal one
// plays there; the press that made a move does not carry into the next
// person's turn; a tap plays where it was made.
TEST_F(loops, presses_held_and_taps_in_a_person_s_turn)
{
    g->player_kind[1] = 0;
    game* r = g.get();
    wait_menu();
    script::click(160, 340);
    wait_first_turn();
    script::then([] {
        send_motion(20, 20);
        send_button(true, SDL_BUTTON_LEFT);
    });
    script::idle(2);
    script::move_to(140, 220); // (3, 5), legal; the button still down
    script::when([r] { return r->side == -1 && shows(160, 340, second_disc_colour); }, "the second side's turn");
    // Still held: onto (2, 5), legal for the second side, without a press.
    script::move_to(100, 220);
    script::idle(4);
    script::then([r] {
        const std::string cells = shown_cells();
        EXPECT_EQ(cells[3 * 8 + 5], 'X') << "the held press played (3, 5)";
        EXPECT_EQ(cells[2 * 8 + 5], '.') << "the press carried into the next turn";
        EXPECT_EQ(r->side, -1);
    });
    script::then([] { send_button(false, SDL_BUTTON_LEFT); });
    // A tap on an illegal cell and a glide onto a legal one: nothing; then
    // a tap on a legal cell plays it.
    script::then([] {
        send_motion(20, 20);
        send_button(true, SDL_BUTTON_LEFT);
        send_button(false, SDL_BUTTON_LEFT);
        send_motion(100, 220);
    });
    script::idle(3);
    script::tap(180, 140); // (4, 3)? not legal: a white disc stands there
    script::tap(100, 220); // (2, 5), legal for the second side
    script::when([r] { return r->side == 1 && shows(160, 340, first_disc_colour); }, "the first side's turn again");
    script::then([] {
        const std::string cells = shown_cells();
        EXPECT_EQ(cells[2 * 8 + 5], 'O') << cells;
        EXPECT_EQ(count_of(cells, 'O') + count_of(cells, 'X'), 6) << cells;
    });
    script::keys({SDLK_ESCAPE});
    wait_menu();
    script::keys({SDLK_ESCAPE});
    run();
}

// Whole games between two computers at depth 1, from seeds whose games the
// replay outside the loop knows: the board, the caption, the result text
// and the lit end at the end, for each outcome and with passes in the
// middle of a game and at its end. The result stays until a click or a
// quit request; either brings the menu back.
struct seeded_game {
    unsigned seed;
    const char* result; // the text for the counts: 1st WINS, 2nd WINS, DRAW
    int lit;            // the end lit: the winner's, the second's on a draw
    bool mid_pass;
    bool end_pass;
    bool leave_by_escape;
};

void play_seeded(game_ptr& g, const seeded_game& c)
{
    const computer_game expected = replay_computer_game(c.seed, 1, 1);
    ASSERT_EQ(expected.passes_mid_game(), c.mid_pass) << "seed " << c.seed << " no longer gives this game";
    ASSERT_EQ(expected.passes_at_end(), c.end_pass) << "seed " << c.seed << " no longer gives this game";
    g->player_kind[0] = 1;
    g->player_kind[1] = 1;
    script::reset();
    script::when([] { return caption() == "Flipora v1.0"; }, "the title menu");
    // Seeded as the program seeds at start-up: nothing calls rand before
    // the first computer's move.
    script::then([c] {
        std::srand(c.seed);
        script::send_motion(160, 340);
        script::send_button(true, SDL_BUTTON_LEFT);
    });
    script::then([] { script::send_button(false, SDL_BUTTON_LEFT); });
    script::when([] { return !shown_middle_text().empty(); }, "the result");
    script::idle(3);
    script::then([&expected, c] {
        EXPECT_EQ(shown_middle_text(), c.result) << "seed " << c.seed;
        EXPECT_EQ(lit_end(), c.lit) << "seed " << c.seed;
        EXPECT_EQ(caption(), expected.final_caption()) << "seed " << c.seed;
        EXPECT_EQ(shown_cells(), expected.final_cells()) << "seed " << c.seed;
    });
    if (c.leave_by_escape)
        script::keys({SDLK_ESCAPE});
    else
        script::click(60, 60);
    script::when([] { return caption() == "Flipora v1.0"; }, "the title menu after the result");
    script::keys({SDLK_ESCAPE});
    run_menu(*g);
    EXPECT_TRUE(script::finished()) << "seed " << c.seed << ": the menu returned while waiting for "
                                    << script::waiting_for();
}

// Seeds found with tests/e2e/replay_game (list 1767225600 300 1 1): the
// clock values of 2026-01-01 00:00:00 UTC and the seconds after it.
TEST_F(loops, computer_games_to_each_result)
{
    const seeded_game cases[] = {
        {1767225605, "1stWINS", 1, false, false, false}, // 17 : 0, over before the board is full
        {1767225601, "2ndWINS", -1, false, false, true}, // 26 : 38
        {1767225651, "DRAW", -1, true, false, false},    // 32 : 32
    };
    for (const auto& c : cases)
        play_seeded(g, c);
}

TEST_F(loops, computer_games_with_passes)
{
    const seeded_game cases[] = {
        {1767225658, "1stWINS", 1, true, false, true},  // 36 : 28, a pass mid-game
        {1767225629, "2ndWINS", -1, true, true, false}, // 20 : 44, passes mid-game and at the end
        {1767225693, "DRAW", -1, false, true, true},    // 32 : 32, a pass at the end
    };
    for (const auto& c : cases)
        play_seeded(g, c);
}
} // namespace
