// SPDX-License-Identifier: GPL-3.0-or-later
// Reads screenshots of the game for the end-to-end tests.
//
//   read_shot cells SHOT IMGDIR      the 64 cells as a string in index order
//                                  (x*8 + y): X first side, O second, . empty
//   read_shot changed A B X Y W H    how many pixels of the rectangle differ
//   read_shot turn SHOT IMGDIR       the disc in the middle of the status bar,
//                                  the side to move's in a game: X, O or -
//   read_shot textbox SHOT IMGDIR [X0 X1]  the pixels of the status bar's
//                                  middle (or of its columns X0..X1-1) that
//                                  differ from the plain bar: "count left right"
//   read_shot legal SHOT IMGDIR SIDE the legal cells of SIDE (1 or -1) on the
//                                  board shown, one "x y" a line
//   read_shot textwidth IMGDIR TEXT  the width of TEXT in the font image:
//                                  the advances from its marker runs, half
//                                  the image's height for a space
//   read_shot blocks SHOT N          of the N x N blocks that tile the shot,
//                                  how many are not of one exact colour
//
// A cell (and the middle of the bar) is told by its centre pixel, nearest to the centre of the first
// disc, of the second disc, or of the empty board, as the 16-bit screen
// shows them. Colours count as equal within a small tolerance, since the
// screen keeps 5 or 6 bits per channel.
#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "layout/layout.h"
#include "rules/board.h"

namespace {

struct rgb {
    int r, g, b;
};

struct image {
    SDL_Surface* surface = nullptr;
    explicit image(const std::string& path)
    {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded == nullptr) {
            std::fprintf(stderr, "read_shot: cannot load %s\n", path.c_str());
            std::exit(2);
        }
        SDL_PixelFormat format{};
        format.BitsPerPixel = 32;
        format.BytesPerPixel = 4;
        format.Rmask = 0xFF0000;
        format.Gmask = 0x00FF00;
        format.Bmask = 0x0000FF;
        format.Rshift = 16;
        format.Gshift = 8;
        format.Bshift = 0;
        surface = SDL_ConvertSurface(loaded, &format, SDL_SWSURFACE);
        SDL_FreeSurface(loaded);
    }
    ~image() { SDL_FreeSurface(surface); }
    int width() const { return surface->w; }
    int height() const { return surface->h; }
    rgb at(int x, int y) const
    {
        const Uint32 v = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        return {int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
    }
};

// A colour as the 5-6-5 screen stores it and the X server shows it.
int expand(int value, int bits)
{
    const int kept = value >> (8 - bits);
    return (kept << (8 - bits)) | (kept >> (2 * bits - 8));
}

rgb as_shown(rgb c)
{
    return {expand(c.r, 5), expand(c.g, 6), expand(c.b, 5)};
}

int distance(rgb a, rgb b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

bool same(rgb a, rgb b)
{
    return std::abs(a.r - b.r) <= 12 && std::abs(a.g - b.g) <= 12 && std::abs(a.b - b.b) <= 12;
}

std::string read_cells(const char* shot_path, const std::string& folder)
{
    const image shot(shot_path);
    const image tiles(folder + "/tiles.png");
    const image board(folder + "/background.png");
    constexpr int centre = cell_size / 2;
    const rgb first = as_shown(tiles.at(disc_sprite[0].x + centre, disc_sprite[0].y + centre));
    const rgb second = as_shown(tiles.at(disc_sprite[1].x + centre, disc_sprite[1].y + centre));
    std::string out;
    for (int x = 0; x < board_cells; ++x) {
        for (int y = 0; y < board_cells; ++y) {
            const rgb seen = shot.at(cell_size * x + centre, cell_size * y + centre);
            const rgb empty = as_shown(board.at(cell_size * x + centre, cell_size * y + centre));
            const int to_first = distance(seen, first);
            const int to_second = distance(seen, second);
            const int to_empty = distance(seen, empty);
            if (to_first < to_second && to_first < to_empty)
                out += 'X';
            else if (to_second < to_empty)
                out += 'O';
            else
                out += '.';
        }
    }
    return out;
}

// X or O when the centre pixel of the bar's middle is nearer to that disc
// than to the other disc and to the plain bar; - otherwise.
int turn(const char* shot_path, const std::string& folder)
{
    const image shot(shot_path);
    const image tiles(folder + "/tiles.png");
    const image bar(folder + "/statusbar.png");
    constexpr int centre = cell_size / 2;
    const rgb seen = shot.at(turn_disc_x + centre, bar_y + centre);
    const int to_first = distance(seen, as_shown(tiles.at(disc_sprite[0].x + centre, disc_sprite[0].y + centre)));
    const int to_second = distance(seen, as_shown(tiles.at(disc_sprite[1].x + centre, disc_sprite[1].y + centre)));
    const int to_bar =
        distance(seen, as_shown(bar.at(plain_bar_sprite.x + turn_disc_x + centre, plain_bar_sprite.y + centre)));
    const char shown = to_first < to_second && to_first < to_bar    ? 'X'
                       : to_second < to_first && to_second < to_bar ? 'O'
                                                                    : '-';
    std::printf("%c\n", shown);
    return 0;
}

int cells(const char* shot_path, const std::string& folder)
{
    std::printf("%s\n", read_cells(shot_path, folder).c_str());
    return 0;
}

int legal(const char* shot_path, const std::string& folder, int32_t side)
{
    const std::string shown = read_cells(shot_path, folder);
    board b{};
    for (int cell = 0; cell < 64; ++cell)
        b.cell[cell] = shown[cell] == 'X' ? 1 : shown[cell] == 'O' ? -1 : 0;
    for (int32_t x = 0; x < board_cells; ++x) {
        for (int32_t y = 0; y < board_cells; ++y) {
            if (is_legal_move(b, x, y, side))
                std::printf("%d %d\n", x, y);
        }
    }
    return 0;
}

int changed(const char* a_path, const char* b_path, int x0, int y0, int w, int h)
{
    const image a(a_path);
    const image b(b_path);
    int count = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if (!same(a.at(x, y), b.at(x, y)))
                ++count;
        }
    }
    std::printf("%d\n", count);
    return 0;
}

int textbox(const char* shot_path, const std::string& folder, int x0, int x1)
{
    const image shot(shot_path);
    const image bar(folder + "/statusbar.png");
    int count = 0;
    int left = screen_width;
    int right = -1;
    for (int y = bar_y + 2; y < screen_height - 2; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!same(shot.at(x, y), as_shown(bar.at(plain_bar_sprite.x + x, plain_bar_sprite.y + y - bar_y)))) {
                ++count;
                left = x < left ? x : left;
                right = x > right ? x : right;
            }
        }
    }
    std::printf("%d %d %d\n", count, left, right);
    return 0;
}

bool one_colour(const image& shot, int x0, int y0, int n)
{
    const rgb first = shot.at(x0, y0);
    for (int y = y0; y < y0 + n; ++y) {
        for (int x = x0; x < x0 + n; ++x) {
            const rgb c = shot.at(x, y);
            if (c.r != first.r || c.g != first.g || c.b != first.b)
                return false;
        }
    }
    return true;
}

int blocks(const char* shot_path, int n)
{
    const image shot(shot_path);
    if (n < 1 || shot.width() % n != 0 || shot.height() % n != 0) {
        std::fprintf(stderr, "read_shot: %s is not tiled by %d x %d blocks\n", shot_path, n, n);
        return 2;
    }
    int count = 0;
    for (int y = 0; y < shot.height(); y += n) {
        for (int x = 0; x < shot.width(); x += n) {
            if (!one_colour(shot, x, y, n))
                ++count;
        }
    }
    std::printf("%d\n", count);
    return 0;
}

// The whole of `text` as a decimal int; a text that is not one (a typo in
// a test's command, which would otherwise read as 0) ends the program with
// status 2.
int number_argument(const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < INT_MIN || value > INT_MAX) {
        std::fprintf(stderr, "read_shot: not a number: %s\n", text);
        std::exit(2);
    }
    return static_cast<int>(value);
}

// Measured from font.png alone: a glyph's advance runs from the end of its
// own marker run to the start of the next.
int textwidth(const std::string& folder, const std::string& text)
{
    const image font(folder + "/font.png");
    std::vector<int> starts;
    std::vector<int> ends;
    const rgb marker{255, 0, 255};
    for (int x = 0; x < font.width(); ++x) {
        if (!same(font.at(x, 0), marker))
            continue;
        starts.push_back(x);
        while (x + 1 < font.width() && same(font.at(x + 1, 0), marker))
            ++x;
        ends.push_back(x);
    }
    int width = 0;
    for (char ch : text) {
        const auto k = static_cast<std::size_t>(ch - 33);
        if (ch == ' ')
            width += font.height() / 2;
        else if (ch > 32 && k + 1 < starts.size())
            width += starts[k + 1] - ends[k];
    }
    std::printf("%d\n", width);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "cells" && argc == 4)
        return cells(argv[2], argv[3]);
    if (command == "changed" && argc == 8)
        return changed(argv[2], argv[3], number_argument(argv[4]), number_argument(argv[5]), number_argument(argv[6]),
                       number_argument(argv[7]));
    if (command == "turn" && argc == 4)
        return turn(argv[2], argv[3]);
    if (command == "textbox" && argc == 4)
        return textbox(argv[2], argv[3], count_centre_x[0], count_centre_x[1]);
    if (command == "textbox" && argc == 6)
        return textbox(argv[2], argv[3], number_argument(argv[4]), number_argument(argv[5]));
    if (command == "legal" && argc == 5)
        return legal(argv[2], argv[3], number_argument(argv[4]));
    if (command == "textwidth" && argc == 4)
        return textwidth(argv[2], argv[3]);
    if (command == "blocks" && argc == 4)
        return blocks(argv[2], number_argument(argv[3]));
    std::fprintf(stderr, "usage: read_shot cells SHOT IMGDIR | changed A B X Y W H | turn SHOT IMGDIR | textbox SHOT "
                         "IMGDIR [X0 X1] | legal SHOT IMGDIR SIDE | textwidth IMGDIR TEXT"
                         " | blocks SHOT N\n");
    return 2;
}
