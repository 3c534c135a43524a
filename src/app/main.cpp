// The program's entry point: seed the random generator, open the window,
// then pace and poll until a quit request, and shut down with status 0.
#include <SDL.h>
#include <cstdlib>
#include <ctime>

#include "app/input.h"
#include "app/progdir.h"
#include "app/video.h"

int main(int argc, char** argv)
{
    set_program_argv0(argc > 0 ? argv[0] : nullptr);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    init_video();
    SDL_WM_SetCaption("Just a minute...", "Just a minute...");
    SDL_UpdateRect(screen, 0, 0, 0, 0);
    while (quit_request == 0) {
        frame_wait();
        SDL_PollEvent(&event_buffer);
    }
    SDL_Quit();
    return 0;
}
