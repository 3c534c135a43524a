// SPDX-License-Identifier: GPL-3.0-or-later
// The title menu loop. Every pass paces with frame_wait, rests until the
// player acts (nothing on the screen changes until then) and pumps; the
// loop reads only the input state that the event filter keeps.
#include "app/menu.h"

#include "app/describe.h"
#include "app/draw.h"
#include "app/game.h"
#include "app/input.h"
#include "app/play.h"
#include "gfx/screen.h"
#include "gfx/sprite.h"
#include "layout/layout.h"

namespace {

constexpr int fade_in[] = {51, 102, 153, 204, 255};
constexpr int fade_out[] = {204, 153, 102, 51};

void next_kind(game& g, int32_t slot)
{
    g.player_kind[slot] = (g.player_kind[slot] + 1) % player_kinds;
}

// Acts on a click in the status bar; true when it starts a game.
bool handle_menu_click(game& g)
{
    switch (menu_click_at(mouse_x)) {
    case menu_click::first_kind:
        next_kind(g, 0);
        return false;
    case menu_click::second_kind:
        next_kind(g, 1);
        return false;
    case menu_click::start:
        quit_request = 1;
        return true;
    case menu_click::none:
        break;
    }
    return false;
}

// The choosing state: returns whether the start button was hit.
bool choose_players(game& g)
{
    bool start_chosen = false;
    draw_menu_bar(g);
    describe_game(g, play_phase::menu, false);
    while (quit_request == 0) {
        frame_wait();
        rest_until_input();
        pump_events();
        if (mouse_button == 0 || mouse_y < bar_y)
            continue;
        if (handle_menu_click(g))
            start_chosen = true;
        draw_menu_bar(g);
        describe_game(g, play_phase::menu, false);
        mouse_button = 0;
    }
    return start_chosen;
}

void wait_for_click_or_quit()
{
    while (mouse_button == 0 && quit_request == 0) {
        frame_wait();
        rest_until_input();
        pump_events();
    }
}

} // namespace

menu_click menu_click_at(int32_t x)
{
    if (x < first_kind_end)
        return menu_click::first_kind;
    if (x < start_begin)
        return menu_click::none;
    if (x < start_end)
        return menu_click::start;
    if (x < second_kind_begin)
        return menu_click::none;
    return menu_click::second_kind;
}

void run_menu(game& g)
{
    describe_screen_places();
    for (;;) {
        mouse_button = 0;
        quit_request = 0;
        save_screen_area(0, 0, board_size, board_size);
        for (int alpha : fade_in)
            fade_title(g, alpha);
        SDL_WM_SetCaption("Flipora v1.0", "Flipora v1.0");
        const bool start_chosen = choose_players(g);
        for (int alpha : fade_out)
            fade_title(g, alpha);
        draw_board(g, screen);
        SDL_UpdateRect(screen, 0, 0, 0, 0);
        if (quit_request > 1 || !start_chosen)
            return;
        play_game(g);
        mouse_button = 0;
        if (quit_request == 0)
            wait_for_click_or_quit();
    }
}
