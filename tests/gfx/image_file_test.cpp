// SPDX-License-Identifier: GPL-3.0-or-later
// Image loading: PNG content loads, from a file or from memory; everything
// else, including the GIF content that crashes SDL_image's GIF decoder and
// PNG files that kept the PNG decoder busy for seconds, loads as nothing,
// without ending the process and without delay.
#include <gtest/gtest.h>

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "gfx/image_file.h"
#include "gfx/png_structure.h"
#include "gfx/screen.h"
#include "support/bytes.h"
#include "support/temp_folder.h"

namespace {

// Found by fuzzing image loading: IMG_Load of these 73 bytes, a GIF image
// whose descriptor declares 0x5089 x 0x474E pixels, ends in a segmentation
// fault inside SDL_image's GIF decoder.
const bytes crashing_gif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x28, 0x00, 0x28, 0x00, 0xf0, 0x00, 0x00, 0xff, 0xae,
                            0x29, 0xff, 0x00, 0xff, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
                            0x89, 0x50, 0x4e, 0x47, 0x0d, 0xaf, 0x22, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                            0x00, 0xbd, 0xc1, 0xa0, 0x3a, 0x95, 0x9f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                            0x38, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x8a, 0x0e, 0x16, 0x00, 0x00, 0x3b, 0x82};

// Found by a long fuzz run: a 60 x 17 16-bit RGB PNG of 676 bytes whose
// IDAT chunk declares 1,577,058,930 bytes. SDL_image's reads ignore short
// reads, so the PNG decoder inflated stale buffer contents for 13 to 15 s
// of CPU before it failed.
const char* const idat_past_end = "idat-past-end.png";
// A 40 x 40 PNG with a zTXt chunk of 16 KB that inflates to 16 MB, which
// the decoder inflated whether or not the image needed it.
const char* const text_bomb = "ztxt-inflates-to-16mb.png";

// Far more than any of these files takes to load now, far less than they
// took before.
constexpr std::chrono::milliseconds without_delay{1000};

// A shipped image.
std::string image_path(const char* name)
{
    return std::string(FLIPORA_IMG_DIR) + "/" + name;
}

// A file of this test's own, in the process's own temporary folder.
std::string scratch_path(const char* name)
{
    return own_temp_path(name);
}

std::string seed_path(const char* name)
{
    return std::string(FLIPORA_IMAGE_SEEDS) + "/" + name;
}

bytes bmp_file()
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    const std::string path = scratch_path("picture.bmp");
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
    bytes content = read_file(path);
    std::remove(path.c_str());
    return content;
}

// Loads the file at `path`, records how long it took, and frees the image;
// true when there was one.
bool loads(const std::string& path, std::chrono::steady_clock::duration& took)
{
    const auto start = std::chrono::steady_clock::now();
    SDL_Surface* image = load_png_file(path.c_str());
    took = std::chrono::steady_clock::now() - start;
    if (image == nullptr)
        return false;
    SDL_FreeSurface(image);
    return true;
}

class image_file : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(open_screen(), nullptr) << SDL_GetError();
    }
};

TEST_F(image_file, png_loads_from_a_file_and_from_memory)
{
    SDL_Surface* from_file = load_png_file(image_path("tiles.png").c_str());
    ASSERT_NE(from_file, nullptr);
    EXPECT_EQ(from_file->w, 160);
    EXPECT_EQ(from_file->h, 40);
    SDL_FreeSurface(from_file);

    const bytes content = read_file(image_path("tiles.png"));
    SDL_RWops* source = SDL_RWFromConstMem(content.data(), static_cast<int>(content.size()));
    SDL_Surface* from_memory = load_png(source);
    ASSERT_NE(from_memory, nullptr);
    EXPECT_EQ(from_memory->w, 160);
    SDL_FreeSurface(from_memory);
    SDL_RWclose(source);
}

TEST_F(image_file, anything_but_a_whole_png_loads_as_nothing)
{
    const bytes png = read_file(image_path("tiles.png"));
    ASSERT_GT(png.size(), 100u);
    const struct {
        const char* what;
        bytes content;
    } cases[] = {
        {"GIF content that crashes the GIF decoder", crashing_gif},
        {"a BMP image", bmp_file()},
        {"an empty file", {}},
        {"a PNG cut after 100 bytes", bytes(png.begin(), png.begin() + 100)},
        {"the PNG signature alone", bytes(png.begin(), png.begin() + 8)},
    };
    const std::string path = scratch_path("hostile.png");
    for (const auto& c : cases) {
        write_file(path, c.content);
        SDL_Surface* image = load_png_file(path.c_str());
        EXPECT_EQ(image, nullptr) << c.what;
        if (image != nullptr)
            SDL_FreeSurface(image);
    }
    std::remove(path.c_str());
    EXPECT_EQ(load_png_file(path.c_str()), nullptr) << "a missing file";
    EXPECT_EQ(load_png(nullptr), nullptr) << "no source";
}

TEST_F(image_file, files_that_stalled_the_decoder_load_without_delay)
{
    std::chrono::steady_clock::duration took{};
    EXPECT_FALSE(loads(seed_path(idat_past_end), took)) << idat_past_end;
    EXPECT_LT(took, without_delay) << idat_past_end;

    const bytes content = read_file(seed_path(idat_past_end));
    ASSERT_EQ(content.size(), 676u);
    SDL_RWops* source = SDL_RWFromConstMem(content.data(), static_cast<int>(content.size()));
    EXPECT_EQ(load_png(source), nullptr) << idat_past_end << " from memory";
    SDL_RWclose(source);

    EXPECT_TRUE(loads(seed_path(text_bomb), took)) << text_bomb << ": the image itself is sound";
    EXPECT_LT(took, without_delay) << text_bomb;
}

TEST_F(image_file, files_up_to_the_size_limit_are_read)
{
    // A shipped image padded after its end to the limit, and one byte more.
    bytes padded = read_file(image_path("tiles.png"));
    padded.resize(max_png_file_size, 0);
    const std::string path = scratch_path("padded.png");
    write_file(path, padded);
    SDL_Surface* image = load_png_file(path.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 160);
    SDL_FreeSurface(image);

    padded.push_back(0);
    write_file(path, padded);
    EXPECT_EQ(load_png_file(path.c_str()), nullptr);
    std::remove(path.c_str());
}

} // namespace
