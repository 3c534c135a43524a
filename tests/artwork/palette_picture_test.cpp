// SPDX-License-Identifier: GPL-3.0-or-later
// What the artwork generator relies on from libimagequant: pictures with
// few colours keep them exactly, many colours come down to the palette's
// size, a fixed colour stays exact; and a palette PNG file reads back as
// the colours it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <png.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "palette.h"
#include "palette_picture.h"
#include "png_writer.h"
#include "support/temp_folder.h"

namespace {

// The largest difference in a single channel, not the sum of the three: (10, 20, 30) against (12,
// 15, 30) gives 5.
int channel_error(rgb a, rgb b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Red across, green down, blue along the diagonal: every pixel its own
// colour, as in the smooth shading of the discs.
picture gradient(int size)
{
    // The size must be at least 2, since the divisors are size - 1 and twice that. Up to size 256
    // red and green alone tell all pixels apart, so size 128 gives 16384 colours.
    picture image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.at(x, y) = rgb{uint8_t(x * 255 / (size - 1)), uint8_t(y * 255 / (size - 1)),
                                 uint8_t((x + y) * 255 / (2 * size - 2))};
    return image;
}

// `colours` colours far apart and near together, each on a different
// number of pixels.
picture few_colours(int colours)
{
    picture image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Each value below `colours` must turn up, because the test expects the palette size
            // to match exactly. With 256 colours, rows of y from 0 to 63 added to the squares 0,
            // 64, 121, 144 and 196 cover 0 to 255. Blue is the value itself, so colours stay
            // distinct up to 256.
            const int i = (x * x + y) % colours;
            image.at(x, y) = rgb{uint8_t(i * 37), uint8_t(i * 91 + 1), uint8_t(i)};
        }
    return image;
}

// The pixels of `result` that differ from `image`; reports the first.
int changed_pixels(const picture& image, const indexed_picture& result, const std::string& what)
{
    // The count goes up only at a differing pixel, and its old value is tested, so a wholly wrong
    // picture gives one message instead of thousands.
    int changed = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (result.at(x, y) != image.at(x, y) && changed++ == 0)
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " changed";
    return changed;
}

TEST(artwork_quantiser, keeps_every_colour_of_a_picture_with_few_enough)
{
    struct {
        int colours, max_colours;
        std::vector<rgb> fixed;
    } const cases[] = {{1, 256, {}}, {3, 256, {}}, {16, 16, {}}, {256, 256, {}}, {255, 256, {palette::felt}}};
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.colours) + " colours, " + std::to_string(c.fixed.size()) + " fixed";
        const picture image = few_colours(c.colours);
        const indexed_picture result = quantise(image, c.max_colours, c.fixed);
        // Fixed colours count on top of the picture's own: in the last case 255 and felt make 256,
        // exactly the limit.
        EXPECT_EQ(result.palette.size(), c.colours + c.fixed.size()) << what;
        EXPECT_EQ(changed_pixels(image, result, what), 0);
        for (rgb f : c.fixed)
            EXPECT_NE(std::find(result.palette.begin(), result.palette.end(), f), result.palette.end()) << what;
    }
}

TEST(artwork_quantiser, brings_many_colours_down_to_the_limit)
{
    // The bounds are per channel. With 2 colours, two of the gradient's four corners must share an
    // entry while differing by 255 in red or green, so an error of at least 128 cannot be avoided;
    // 160 leaves some room above that.
    struct {
        int max_colours, max_error;
    } const cases[] = {{256, 16}, {16, 48}, {2, 160}};
    const picture image = gradient(128);
    for (const auto& c : cases) {
        const indexed_picture result = quantise(image, c.max_colours);
        ASSERT_GE(result.palette.size(), 1u);
        ASSERT_LE(result.palette.size(), static_cast<std::size_t>(c.max_colours));
        ASSERT_EQ(result.indices.size(), std::size_t(128 * 128));
        // A fatal check, so that the pixel loop below never runs with an index beyond the palette.
        for (uint8_t i : result.indices)
            ASSERT_LT(i, result.palette.size()) << c.max_colours << " colours: an index outside the palette";
        int worst = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                worst = std::max(worst, channel_error(image.at(x, y), result.at(x, y)));
        EXPECT_LE(worst, c.max_error) << c.max_colours << " colours";
    }
}

// The felt of a web icon lies among the shades of the board around it; it
// must come out as the felt of the game's own images.
TEST(artwork_quantiser, keeps_a_fixed_colour_exact_among_many_near_it)
{
    // The left half is plain felt. The right half has 24 reds and 96 greens close to it, over 2000
    // shades competing for 8 entries.
    picture image(96, 96);
    const rgb felt = palette::felt;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            image.at(x, y) =
                x < 48 ? felt
                       : rgb{uint8_t(felt.r - 24 + x / 2), uint8_t(felt.g - 48 + y), uint8_t(felt.b + (x + y) % 7)};
    const indexed_picture result = quantise(image, 8, {felt});
    ASSERT_LE(result.palette.size(), 8u);
    // Only the left half is compared; the shades on the right are free to change.
    int wrong = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 48; ++x)
            if (result.at(x, y) != felt && wrong++ == 0)
                ADD_FAILURE() << "felt at " << x << "," << y << " came out as another colour";
}

TEST(artwork_quantiser, refuses_a_palette_size_outside_1_to_256_too_many_fixed_colours_and_an_empty_picture)
{
    // A valid picture, so the first three throws can come only from the other arguments; the third
    // asks for two fixed colours in one entry.
    const picture image = gradient(8);
    EXPECT_THROW(quantise(image, 0), std::invalid_argument);
    EXPECT_THROW(quantise(image, 257), std::invalid_argument);
    EXPECT_THROW(quantise(image, 1, {rgb{0, 0, 0}, rgb{1, 1, 1}}), std::invalid_argument);
    EXPECT_THROW(quantise(picture(0, 0)), std::invalid_argument);
}

std::string temp_path(const char* name)
{
    return own_temp_path(name);
}

TEST(artwork_png, a_palette_file_reads_back_as_the_colours_it_was_given)
{
    // The 1600 colours of the gradient are reduced here, so the file is compared with this result
    // and not with the gradient.
    const indexed_picture image = quantise(gradient(40), 200);
    const std::string path = temp_path("artwork_palette.png");
    write_png(path, image);

    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&read, path.c_str())) << read.message;
    EXPECT_TRUE(read.format & PNG_FORMAT_FLAG_COLORMAP) << "not a palette file";
    EXPECT_EQ(read.colormap_entries, image.palette.size());
    ASSERT_EQ(read.width, 40u);
    ASSERT_EQ(read.height, 40u);
    // Asks libpng to turn indices into colours. It must be set before the buffer is sized, here to
    // 40 * 40 * 3 = 4800 bytes.
    read.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(read));
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr)) << read.message;
    std::remove(path.c_str());

    int wrong = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // Rows are packed without padding, three bytes a pixel: x 1, y 2 starts at byte 243.
            const png_byte* p = &pixels[static_cast<std::size_t>(y * 40 + x) * 3];
            if (rgb{p[0], p[1], p[2]} != image.at(x, y) && wrong++ == 0)
                ADD_FAILURE() << "pixel " << x << "," << y << " reads back as another colour";
        }
}

TEST(artwork_png, refuses_a_pixel_outside_the_palette_before_writing_a_file)
{
    indexed_picture image;
    image.width = 2;
    image.height = 1;
    image.palette = {rgb{0, 0, 0}, rgb{255, 255, 255}};
    // Index 1 is the last valid one; the bad index 2 sits in the final pixel.
    image.indices = {1, 2};
    const std::string path = temp_path("artwork_outside.png");
    // A file left by an earlier run would make the last check fail; removing a missing file is no
    // error.
    std::filesystem::remove(path);
    EXPECT_THROW(write_png(path, image), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
