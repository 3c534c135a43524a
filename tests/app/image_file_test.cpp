// Image loading: PNG content loads, from a file or from memory; everything
// else, including the GIF content that crashes SDL_image's GIF decoder,
// loads as nothing, without ending the process.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/image_file.h"
#include "app/progdir.h"
#include "game_fixture.h"

namespace {

using bytes = std::vector<unsigned char>;

// Found by fuzzing image loading: IMG_Load of these 73 bytes, a GIF image
// whose descriptor declares 0x5089 x 0x474E pixels, ends in a segmentation
// fault inside SDL_image's GIF decoder.
const bytes crashing_gif = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x28, 0x00, 0x28, 0x00, 0xf0, 0x00, 0x00, 0xff, 0xae, 0x29, 0xff, 0x00, 0xff,
    0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x89, 0x50, 0x4e, 0x47, 0x0d, 0xaf, 0x22, 0x0c,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xbd, 0xc1, 0xa0, 0x3a, 0x95, 0x9f, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0x38, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x8a, 0x0e, 0x16, 0x00, 0x00, 0x3b, 0x82};

// Builds a path in the folder that tiles.png is read from. The scratch files picture.bmp and
// hostile.png go there too and are removed after use.
std::string image_path(const char* name)
{
    return program_folder() + "/data/img/" + name;
}

// A file that cannot be opened gives an empty vector, since the stream iterator then equals the
// end iterator at once.
bytes read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opening for output truncates, so a short case leaves no tail of a longer one before it. The
// stream closes on return, which flushes the bytes before the caller loads the file.
void write_file(const std::string& path, const bytes& content)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
}

// Gets real BMP bytes by letting SDL save a 4 x 4 surface, 24 bits without an alpha mask, and
// reading the file back.
bytes bmp_file()
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    const std::string path = image_path("picture.bmp");
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
    bytes content = read_file(path);
    std::remove(path.c_str());
    return content;
}

class image_file : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fixture::start_screen();
        fixture::write_images();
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
    // The stream reads straight from content's buffer without a copy, so content must stay alive
    // and unchanged until the stream is closed.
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
    // Stops the test before the slices below: begin() + 100 on a shorter vector would step past
    // its end.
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
    const std::string path = image_path("hostile.png");
    for (const auto& c : cases) {
        write_file(path, c.content);
        SDL_Surface* image = load_png_file(path.c_str());
        EXPECT_EQ(image, nullptr) << c.what;
        // EXPECT_EQ lets the loop go on after a failure, so an image that loaded against
        // expectation is freed here.
        if (image != nullptr)
            SDL_FreeSurface(image);
    }
    // Once removed, the same path serves as the missing file.
    std::remove(path.c_str());
    EXPECT_EQ(load_png_file(path.c_str()), nullptr) << "a missing file";
    EXPECT_EQ(load_png(nullptr), nullptr) << "no source";
}

} // namespace
