// SPDX-License-Identifier: GPL-3.0-or-later
// The bitmap font: scanning the marker row, glyph geometry checked on the
// drawn pixels, the pixel formats it reads, and the inputs that must neither
// read outside the image nor write outside glyph_pos.
//
// Fixture images are drawn from text pictures: 'M' is magenta, '.' the key
// colour, any other character a colour of its own, so a pixel of the
// destination tells which source pixel landed there.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/pixels.h"
#include "text/font.h"

namespace {

enum class pixel_format { indexed8, rgb565, rgb24, rgba32 };

const char* format_name(pixel_format f)
{
    switch (f) {
    case pixel_format::indexed8:
        return "8-bit indexed";
    case pixel_format::rgb565:
        return "16-bit 5-6-5";
    case pixel_format::rgb24:
        return "24-bit RGB";
    case pixel_format::rgba32:
        return "32-bit RGBA";
    }
    return "?";
}

SDL_Color rgb(Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Color c;
    c.r = r;
    c.g = g;
    c.b = b;
    c.unused = 0;
    return c;
}

// The colour a picture character stands for. Channels are 5-6-5 values
// widened to 8 bits, so distinct characters stay distinct in a 16-bit image.
SDL_Color colour_of(char ch)
{
    if (ch == 'M')
        return rgb(255, 0, 255);
    if (ch == '.')
        return rgb(0, 0, 0);
    const int n = static_cast<unsigned char>(ch) % 32;
    const int r5 = n;
    const int g6 = 32 + n;
    const int b5 = 31 - n / 2;
    return rgb(static_cast<Uint8>(r5 << 3 | r5 >> 2), static_cast<Uint8>(g6 << 2 | g6 >> 4),
               static_cast<Uint8>(b5 << 3 | b5 >> 2));
}

SDL_Surface* new_surface(pixel_format f, int w, int h)
{
    switch (f) {
    case pixel_format::indexed8:
        return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 8, 0, 0, 0, 0);
    case pixel_format::rgb565:
        return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
    case pixel_format::rgb24:
        return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    case pixel_format::rgba32:
        return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    }
    return nullptr;
}

// An indexed image gets a palette of exactly the picture's colours, in the
// order they first appear.
void give_palette(SDL_Surface* s, const std::vector<std::string>& picture)
{
    std::string seen;
    for (const auto& row : picture)
        for (char ch : row)
            if (seen.find(ch) == std::string::npos)
                seen += ch;
    std::vector<SDL_Color> colours;
    for (char ch : seen)
        colours.push_back(colour_of(ch));
    SDL_SetColors(s, colours.data(), 0, static_cast<int>(colours.size()));
}

void put_pixel(SDL_Surface* s, int x, int y, Uint32 value)
{
    SDL_Rect r;
    r.x = static_cast<Sint16>(x);
    r.y = static_cast<Sint16>(y);
    r.w = 1;
    r.h = 1;
    SDL_FillRect(s, &r, value);
}

SDL_Surface* picture_surface(const std::vector<std::string>& picture, pixel_format f = pixel_format::rgb24)
{
    const int h = static_cast<int>(picture.size());
    const int w = static_cast<int>(picture[0].size());
    SDL_Surface* s = new_surface(f, w, h);
    if (f == pixel_format::indexed8)
        give_palette(s, picture);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const SDL_Color c = colour_of(picture[y][x]);
            put_pixel(s, x, y, SDL_MapRGB(s->format, c.r, c.g, c.b));
        }
    return s;
}

// The destination: 32-bit, filled with a colour no picture uses.
constexpr Uint32 background = 0x00123456;

SDL_Surface* new_destination(int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    SDL_FillRect(s, nullptr, background);
    return s;
}

// What a pixel of colour `ch` in a font image of format `f` becomes on the
// destination, found by blitting one such pixel with the same colour key,
// since SDL widens channels differently in its keyed blits.
Uint32 destination_value(char ch, pixel_format f)
{
    SDL_Surface* one = picture_surface({std::string(1, ch), "M"}, f);
    SDL_SetColorKey(one, SDL_SRCCOLORKEY, GetPixel(one, 0, 1));
    SDL_Surface* dest = new_destination(1, 1);
    SDL_BlitSurface(one, nullptr, dest, nullptr);
    const Uint32 v = pixel_value(dest, 0, 0);
    SDL_FreeSurface(dest);
    SDL_FreeSurface(one);
    return v;
}

// Row y of the destination as picture characters from `legend`, '-' for the
// background and '?' for anything else.
std::string destination_row(SDL_Surface* dest, int y, const std::string& legend, pixel_format f = pixel_format::rgb24)
{
    std::vector<Uint32> values;
    for (char l : legend)
        values.push_back(destination_value(l, f));
    std::string row;
    for (int x = 0; x < dest->w; ++x) {
        const Uint32 v = pixel_value(dest, x, y);
        char ch = v == background ? '-' : '?';
        for (size_t i = 0; i < legend.size(); ++i)
            if (values[i] == v)
                ch = legend[i];
        row += ch;
    }
    return row;
}

struct scanned_font {
    bitmap_font font{};
    SDL_Surface* image = nullptr;

    explicit scanned_font(SDL_Surface* s) : image(s) { scan_font(font, s); }
    explicit scanned_font(const std::vector<std::string>& picture, pixel_format f = pixel_format::rgb24)
        : scanned_font(picture_surface(picture, f))
    {
    }
    ~scanned_font() { SDL_FreeSurface(image); }
    scanned_font(const scanned_font&) = delete;
    scanned_font& operator=(const scanned_font&) = delete;

    // The first n entries of glyph_pos and the two after them.
    std::vector<int> entries(size_t n) const { return {font.glyph_pos, font.glyph_pos + n + 2}; }
};

// Markers at columns 0-1 and 5-6: one glyph, "!", body columns 2 to 4.
// Column 3 of row 2 has the key colour and must stay transparent.
const std::vector<std::string> twelve_columns = {
    "MM...MM.....",
    "abcdefghijkl",
    "abc.efghijkl",
    ".bcdefghijkl",
};

class font_test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SDL_Init(SDL_INIT_VIDEO); }
};

TEST_F(font_test, twelve_column_example_cuts_and_places_the_glyph_with_its_margins)
{
    scanned_font f(twelve_columns);
    EXPECT_EQ(f.entries(4), (std::vector<int>{0, 2, 5, 7, 0, 0}));
    EXPECT_EQ(f.font.height, 4);
    EXPECT_EQ(text_width(f.font, "!"), 3);

    SDL_Surface* dest = new_destination(20, 10);
    draw_text(f.font, dest, 10, 5, "!");
    // Source columns 1 to 5 (b to f) land on 9 to 13; the marker row is not
    // drawn and the key colour is left out.
    EXPECT_EQ(destination_row(dest, 4, "abcdefghijkl"), "--------------------");
    EXPECT_EQ(destination_row(dest, 5, "abcdefghijkl"), "---------bcdef------");
    EXPECT_EQ(destination_row(dest, 6, "abcdefghijkl"), "---------bc-ef------");
    EXPECT_EQ(destination_row(dest, 7, "abcdefghijkl"), "---------bcdef------");
    EXPECT_EQ(destination_row(dest, 8, "abcdefghijkl"), "--------------------");
    SDL_FreeSurface(dest);
}

TEST_F(font_test, the_pen_moves_by_the_advance_so_margins_overlap_the_next_glyph)
{
    scanned_font f(twelve_columns);
    SDL_Surface* dest = new_destination(20, 4);
    draw_text(f.font, dest, 10, 0, "!!");
    EXPECT_EQ(destination_row(dest, 0, "abcdefghijkl"), "---------bcdbcdef---");
    EXPECT_EQ(text_width(f.font, "!!"), 6);
    SDL_FreeSurface(dest);
}

TEST_F(font_test, destination_column_halves_the_run_width_toward_zero)
{
    // Runs of width 3: the source starts one column into run 0, the body at
    // column 3, so the body lands at 2 + (2 * pen - 3) / 2.
    const std::vector<std::string> wide_runs = {
        "MMM...MMM...",
        "abcdefghijkl",
    };
    const struct {
        int pen;
        int body_column;
    } cases[] = {{10, 10}, {1, 2}, {0, 1}};
    scanned_font f(wide_runs);
    for (const auto& c : cases) {
        SDL_Surface* dest = new_destination(20, 1);
        draw_text(f.font, dest, c.pen, 0, "!");
        const std::string row = destination_row(dest, 0, "abcdefghijkl");
        EXPECT_EQ(row.find('d'), static_cast<size_t>(c.body_column)) << "pen " << c.pen << ": " << row;
        SDL_FreeSurface(dest);
    }
}

TEST_F(font_test, spaces_move_the_pen_by_half_the_height_and_draw_nothing)
{
    std::vector<std::string> tall = twelve_columns;
    while (tall.size() < 17)
        tall.push_back(".bcdefghijkl");
    scanned_font f(tall);
    EXPECT_EQ(text_width(f.font, "   "), 24);
    EXPECT_EQ(text_width(f.font, " ! "), 19);

    SDL_Surface* dest = new_destination(30, 20);
    draw_text(f.font, dest, 0, 0, "  ");
    for (int y = 0; y < dest->h; ++y)
        EXPECT_EQ(destination_row(dest, y, ""), std::string(30, '-'));
    draw_text(f.font, dest, 0, 0, " !");
    EXPECT_EQ(destination_row(dest, 5, "abcdefghijkl"), "-------bcdef------------------");
    SDL_FreeSurface(dest);
}

TEST_F(font_test, empty_text_draws_nothing_and_has_no_width)
{
    scanned_font f(twelve_columns);
    SDL_Surface* dest = new_destination(20, 4);
    draw_text(f.font, dest, 5, 0, "");
    for (int y = 0; y < dest->h; ++y)
        EXPECT_EQ(destination_row(dest, y, ""), std::string(20, '-'));
    EXPECT_EQ(text_width(f.font, ""), 0);
    SDL_FreeSurface(dest);
}

TEST_F(font_test, every_pixel_format_gives_the_same_runs_and_the_same_drawing)
{
    for (pixel_format pf : {pixel_format::indexed8, pixel_format::rgb565, pixel_format::rgb24, pixel_format::rgba32}) {
        scanned_font f(twelve_columns, pf);
        EXPECT_EQ(f.entries(4), (std::vector<int>{0, 2, 5, 7, 0, 0})) << format_name(pf);
        SDL_Surface* dest = new_destination(20, 4);
        draw_text(f.font, dest, 10, 0, "!");
        EXPECT_EQ(destination_row(dest, 0, "abcdefghijkl", pf), "---------bcdef------") << format_name(pf);
        EXPECT_EQ(destination_row(dest, 1, "abcdefghijkl", pf), "---------bc-ef------") << format_name(pf);
        SDL_FreeSurface(dest);
    }
}

TEST_F(font_test, indexed_marker_is_the_palette_entry_that_magenta_maps_to)
{
    // Two entries equally near magenta and neither exact: SDL_MapRGB takes
    // the first, and only pixels of that index are markers.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 12, 2, 8, 0, 0, 0, 0);
    SDL_Color palette[] = {rgb(0, 0, 0), rgb(255, 0, 251), rgb(251, 0, 255), rgb(90, 90, 90)};
    SDL_SetColors(s, palette, 0, 4);
    const Uint8 row0[12] = {1, 1, 0, 2, 2, 1, 0, 0, 0, 0, 0, 0};
    for (int x = 0; x < 12; ++x) {
        put_pixel(s, x, 0, row0[x]);
        put_pixel(s, x, 1, 3);
    }
    put_pixel(s, 0, 1, 0);
    ASSERT_EQ(SDL_MapRGB(s->format, 255, 0, 255), 1u);
    scanned_font f(s);
    EXPECT_EQ(f.entries(4), (std::vector<int>{0, 2, 5, 6, 0, 0}));
}

TEST_F(font_test, with_an_alpha_channel_only_opaque_magenta_marks)
{
    SDL_Surface* s = new_surface(pixel_format::rgba32, 12, 2);
    SDL_FillRect(s, nullptr, 0xFF000000);
    const Uint32 opaque = 0xFFFF00FF;
    const Uint32 half = 0x80FF00FF;
    for (int x : {0, 1, 8, 9})
        put_pixel(s, x, 0, opaque);
    for (int x : {4, 5})
        put_pixel(s, x, 0, half);
    scanned_font f(s);
    EXPECT_EQ(f.entries(4), (std::vector<int>{0, 2, 8, 10, 0, 0}));
}

TEST_F(font_test, a_run_reaching_the_last_column_ends_at_that_column)
{
    const struct {
        const char* row0;
        std::vector<int> runs;
    } cases[] = {
        {"M...MM", {0, 1, 4, 5, 0, 0}},
        {"M....M", {0, 1, 5, 5, 0, 0}},
        {"MMMMMM", {0, 5, 0, 0}},
        {"M", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const std::string row0 = c.row0;
        scanned_font f(std::vector<std::string>{row0, std::string(row0.size(), '.')});
        EXPECT_EQ(f.entries(c.runs.size() - 2), c.runs) << row0;
    }
}

TEST_F(font_test, the_key_colour_comes_from_the_bottom_left_pixel)
{
    // Key 'k' instead of black: black pixels of the glyph are drawn.
    const std::vector<std::string> picture = {
        "MM...MM.....",
        "a.c.efghijkl",
        "kbckefghijkl",
    };
    scanned_font f(picture);
    SDL_Surface* dest = new_destination(20, 2);
    draw_text(f.font, dest, 10, 0, "!");
    EXPECT_EQ(destination_row(dest, 0, "abcdefk."), "---------.c.ef------");
    EXPECT_EQ(destination_row(dest, 1, "abcdefk."), "---------bc-ef------");
    EXPECT_EQ(f.image->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL), static_cast<Uint32>(SDL_SRCCOLORKEY));
    SDL_FreeSurface(dest);
}

TEST_F(font_test, control_bytes_and_codes_without_a_glyph_are_skipped)
{
    scanned_font f(twelve_columns);
    const char* texts[] = {"\x01!", "!\x1f", "\"!", "!~", "!\xff", "\x80!\x7f"};
    for (const char* text : texts) {
        EXPECT_EQ(text_width(f.font, text), 3) << "text with byte " << int(static_cast<unsigned char>(text[0]));
        SDL_Surface* dest = new_destination(20, 1);
        draw_text(f.font, dest, 10, 0, text);
        EXPECT_EQ(destination_row(dest, 0, "abcdefghijkl"), "---------bcdef------")
            << "text with byte " << int(static_cast<unsigned char>(text[0]));
        SDL_FreeSurface(dest);
    }
}

TEST_F(font_test, runs_past_the_256th_are_left_out_and_nothing_is_written_past_the_table)
{
    // 300 one-column runs, at every other column.
    const int runs = 300;
    SDL_Surface* s = new_surface(pixel_format::rgb24, 2 * runs, 3);
    SDL_FillRect(s, nullptr, 0);
    for (int j = 0; j < runs; ++j)
        put_pixel(s, 2 * j, 0, 0xFF00FF);
    struct guarded {
        bitmap_font font;
        int32_t guard[16];
    } g;
    std::memset(&g, 0x5A, sizeof g);
    scan_font(g.font, s);
    for (int32_t word : g.guard)
        EXPECT_EQ(word, 0x5A5A5A5A);
    EXPECT_EQ(g.font.glyph_pos[510], 510);
    EXPECT_EQ(g.font.glyph_pos[511], 511);
    EXPECT_EQ(g.font.height, 3);
    EXPECT_EQ(text_width(g.font, "\xff"), 1);
    SDL_FreeSurface(s);
}

// A surface over a buffer that holds a row and a column of 0x11 bytes
// beyond the image, so a read outside the image shows in the result.
struct fenced_surface {
    std::vector<Uint8> bytes;
    SDL_Surface* surface;

    fenced_surface(int w, int h)
        : bytes(static_cast<size_t>((h + 2) * (w + 2) * 4), 0x11),
          surface(SDL_CreateRGBSurfaceFrom(bytes.data() + (w + 2) * 4 + 4, w, h, 32, (w + 2) * 4, 0x00FF0000,
                                           0x0000FF00, 0x000000FF, 0))
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                put_pixel(surface, x, y, 0x00222222);
    }
    ~fenced_surface() { SDL_FreeSurface(surface); }
    fenced_surface(const fenced_surface&) = delete;
    fenced_surface& operator=(const fenced_surface&) = delete;
};

TEST_F(font_test, get_pixel_outside_the_image_reports_x_and_reads_nothing)
{
    fenced_surface fenced(4, 3);
    const struct {
        int x, y;
        const char* message;
    } cases[] = {
        {-1, 0, "FONT ERROR: x too small in GetPixel.\n"},
        {4, 0, "FONT ERROR: x too big in GetPixel.\n"},
        {0, -1, ""},
        {0, 3, ""},
        {-1, 3, "FONT ERROR: x too small in GetPixel.\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        const Uint32 value = GetPixel(fenced.surface, c.x, c.y);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message) << c.x << "," << c.y;
        EXPECT_EQ(value, 0xFFFFFFFFu) << c.x << "," << c.y;
    }
    EXPECT_EQ(GetPixel(fenced.surface, 3, 2), 0x00222222u);
}

TEST_F(font_test, images_of_zero_width_or_height_are_read_nowhere_and_draw_nothing)
{
    const struct {
        int w, h;
        const char* message;
        int space_width;
    } cases[] = {
        {0, 17, "FONT ERROR: x too big in GetPixel.\n", 8},
        {12, 0, "", 0},
        {0, 0, "FONT ERROR: x too big in GetPixel.\n", 0},
    };
    for (const auto& c : cases) {
        fenced_surface fenced(c.w, c.h);
        // Magenta all around the image: a scan that strayed would find runs.
        const Uint32 magenta = 0x00FF00FF;
        for (size_t i = 0; i + 4 <= fenced.bytes.size(); i += 4)
            std::memcpy(&fenced.bytes[i], &magenta, 4);
        bitmap_font font{};
        testing::internal::CaptureStdout();
        scan_font(font, fenced.surface);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message) << c.w << "x" << c.h;
        EXPECT_EQ(font.height, c.h);
        EXPECT_EQ(font.glyph_pos[0], 0);
        EXPECT_EQ(font.glyph_pos[1], 0);
        EXPECT_EQ(text_width(font, "!0A~"), 0);
        EXPECT_EQ(text_width(font, " "), c.space_width);
        SDL_Surface* dest = new_destination(20, 20);
        draw_text(font, dest, 5, 5, "!0A ~");
        for (int y = 0; y < dest->h; ++y)
            EXPECT_EQ(destination_row(dest, y, ""), std::string(20, '-'));
        SDL_FreeSurface(dest);
    }
}

TEST_F(font_test, font_init_scans_into_the_default_font)
{
    SDL_Surface* image = picture_surface(twelve_columns);
    font_init(image);
    EXPECT_EQ(default_font.image, image);
    EXPECT_EQ(default_font.glyph_pos[3], 7);
    EXPECT_EQ(font_height(), 4);
    EXPECT_EQ(font_text_width("! !"), 8);
    SDL_Surface* dest = new_destination(20, 4);
    font_draw_text(dest, 10, 0, "!");
    EXPECT_EQ(destination_row(dest, 0, "abcdefghijkl"), "---------bcdef------");
    SDL_FreeSurface(dest);
}

TEST(font_death_test, a_missing_image_ends_the_program_with_a_message)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            font_init(nullptr);
        },
        testing::ExitedWithCode(1), "(^|\n)The font has not been loaded!\n$");
}

} // namespace
