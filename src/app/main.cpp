// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry point: seed the random generator, choose the video
// driver (Wayland in a Wayland session), enlarge the window as the
// desktop's scale asks and keep it sharp, open the window, build the
// game record, show the first screen and run the title menu until the user
// quits; then shut down with status 0. SIGINT, SIGTERM and SIGHUP end it
// wherever it is.
#include <SDL.h>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/draw.h"
#include "app/game.h"
#include "app/menu.h"
#include "app/video.h"
#include "gfx/screen.h"
#include "host/desktop_scale.h"
#include "host/progdir.h"
#include "host/stop_signal.h"
#include "host/video_driver.h"
#include "host/window_scaling.h"
#include "platform/platform.h"

int main(int argc, char** argv)
{
    set_program_argv0(argc > 0 ? argv[0] : nullptr);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    choose_video_driver();
    follow_desktop_scale();
    prefer_crisp_scaling();
    catch_stop_signals();
    init_video();
    SDL_WM_SetCaption("Just a minute...", "Just a minute...");
    game* record = new game(show_progress, without_images);
    const std::string images = shipped_image_folder();
    // In the browser the board shows while the status bar's images load.
    load_board_images(*record, images);
    draw_board(*record, screen);
    show_drawing();
    load_bar_images(*record, images);
    draw_menu_bar(*record);
    SDL_UpdateRect(screen, 0, 0, 0, 0);
    run_menu(*record);
    // Only the record's own storage: its players and sprites live on until
    // the process ends.
    delete record;
    SDL_Quit();
    // A signal after the last pass of the menu still decides the status.
    end_on_stop_signal();
    return 0;
}
