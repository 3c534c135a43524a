// The event filter that keeps the global input state, and frame pacing.
#include "app/input.h"

uint8_t quit_request = 0;
uint8_t alt_down = 0;
int32_t mouse_x = 0;
int32_t mouse_y = 0;
int32_t mouse_button = 0;
SDL_Event event_buffer;
uint32_t last_frame_ticks = SDL_GetTicks();

namespace {

constexpr uint32_t frame_period_ms = 50;

void record_key_down(SDLKey key)
{
    switch (key) {
    case SDLK_ESCAPE:
        quit_request = 1;
        break;
    case SDLK_LALT:
        alt_down = 1;
        break;
    case SDLK_x:
    case SDLK_q:
    case SDLK_F4:
        if (alt_down == 1)
            quit_request = 2;
        break;
    default:
        break;
    }
}

void record_button_down(Uint8 button)
{
    if (button == SDL_BUTTON_LEFT)
        mouse_button = 1;
    else if (button == SDL_BUTTON_RIGHT)
        mouse_button = 2;
}

} // namespace

int event_filter(const SDL_Event* event)
{
    switch (event->type) {
    case SDL_KEYDOWN:
        record_key_down(event->key.keysym.sym);
        return 0;
    case SDL_KEYUP:
        if (event->key.keysym.sym == SDLK_LALT)
            alt_down = 0;
        return 0;
    case SDL_MOUSEMOTION:
        mouse_x = event->motion.x;
        mouse_y = event->motion.y;
        return 0;
    case SDL_MOUSEBUTTONDOWN:
        record_button_down(event->button.button);
        return 0;
    case SDL_MOUSEBUTTONUP:
        mouse_button = 0;
        return 0;
    case SDL_QUIT:
        quit_request = 2;
        return 1;
    default:
        return 1;
    }
}

uint32_t frame_delay(uint32_t now, uint32_t last)
{
    const uint32_t elapsed = now - last;
    return elapsed < frame_period_ms ? frame_period_ms - elapsed : 0;
}

void frame_wait()
{
    const uint32_t now = SDL_GetTicks();
    const uint32_t delay = frame_delay(now, last_frame_ticks);
    if (delay > 0)
        SDL_Delay(delay);
    last_frame_ticks = now;
}
