// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's image loading. The six images come in one package, from
// the same server and in the same build as the program itself: their PNG
// files one after the other (cmake/image_package.cmake), in the page's
// Module.imagePackage (bytes), with the program's index of it,
// Module.imageFiles (each file's name and size, in order). The program has
// no file system; an image is found by the last part of its path, its file
// name.
//
// The page (web/load.js) has the browser's own decoder turn each file into
// a picture from the moment the package arrives, while the program starts:
// Module.imagePictures holds, by where the file starts in the package, the
// promise of its picture while the browser decodes it and the picture once
// decoded; a file that fails to decode has neither. Loading an image waits
// for its picture if the browser is still at it, and draws the picture on
// the canvas of a new 32-bit surface. An image without a picture (the
// single-file edition, which decodes nothing early, or a file that the
// browser cannot decode) is decoded here with stb_image. Before each image
// the program gives the browser its thread back if it has run for a while
// (give_way), so that the start comes in short tasks and the page answers
// meanwhile.
// There is no zlib here for the desktop's structure check, and nothing
// outside the build to check.
#include "gfx/image_file.h"

#include <cstring>
#include <emscripten.h>
#include <vector>

#include "platform/platform.h"

// stb_image, which the build links (-sSTB_IMAGE=1): pixels as rows of
// `wanted_channels` bytes each, which stbi_image_free frees; null for a
// file it cannot decode.
extern "C" unsigned char* stbi_load_from_memory(const unsigned char* bytes, int size, int* width, int* height,
                                                int* channels, int wanted_channels);
extern "C" void stbi_image_free(void* pixels);

namespace {

// Where the image file of `path` starts in the package, and its size;
// -1 when the package has no such file.
EM_JS(int, packaged_file, (const char* path, int* size), {
  var name = UTF8ToString(path);
  name = name.slice(name.lastIndexOf('/') + 1);
  var files = Module.imageFiles || [];
  var start = 0;
  for (var i = 0; i < files.length; ++i) {
    if (files[i][0] === name) {
      HEAP32[size >> 2] = files[i][1];
      return start;
    }
    start += files[i][1];
  }
  return -1;
});

// Whether the browser is still decoding the file at `start`, and the wait
// until it has.
EM_JS(bool, picture_pending, (int start), {
  var pictures = Module.imagePictures;
  return Boolean(pictures) && pictures.get(start) instanceof Promise;
});

// clang-format would join a JavaScript body of one statement to the
// macro's line.
// clang-format off
EM_ASYNC_JS(void, wait_for_picture, (int start), {
  await Module.imagePictures.get(start);
});
// clang-format on

// The size of the picture decoded from the file at `start`; false when
// there is none. A video frame gives its size as displayed, a bitmap as
// its size.
EM_JS(bool, picture_size, (int start, int* width, int* height), {
  var picture = Module.imagePictures && Module.imagePictures.get(start);
  if (!picture || picture instanceof Promise) return false;
  HEAP32[width >> 2] = picture.displayWidth || picture.width;
  HEAP32[height >> 2] = picture.displayHeight || picture.height;
  return true;
});

// Puts the picture decoded from the file at `start` on the surface's
// canvas, replacing what is there, and lets the browser free the picture
// (a frame of the page's ImageDecoder, or a bitmap): an image is loaded
// once.
EM_JS(void, draw_picture, (int start, SDL_Surface* surface), {
  var picture = Module.imagePictures.get(start);
  var ctx = SDL.surfaces[surface].ctx;
  ctx.globalCompositeOperation = 'copy';
  ctx.drawImage(picture, 0, 0);
  ctx.globalCompositeOperation = 'source-over';
  Module.imagePictures.delete(start);
  if (picture.close) picture.close();
});

// Copies the `size` bytes of the package from `start` to `to`.
// clang-format off
EM_JS(void, copy_packaged_bytes, (int start, int size, unsigned char* to), {
  HEAPU8.set(Module.imagePackage.subarray(start, start + size), to);
});
// clang-format on

constexpr Uint32 red_mask = 0x000000FF;
constexpr Uint32 green_mask = 0x0000FF00;
constexpr Uint32 blue_mask = 0x00FF0000;
constexpr Uint32 alpha_mask = 0xFF000000;
constexpr int bytes_per_pixel = 4;

SDL_Surface* new_image_surface(int width, int height)
{
    return SDL_CreateRGBSurface(SDL_HWSURFACE, width, height, 32, red_mask, green_mask, blue_mask, alpha_mask);
}

SDL_Surface* surface_of_picture(int start)
{
    int width = 0;
    int height = 0;
    if (!picture_size(start, &width, &height))
        return nullptr;
    SDL_Surface* image = new_image_surface(width, height);
    if (image != nullptr)
        draw_picture(start, image);
    return image;
}

// The surface of `pixels`, rows of RGBA bytes, which this SDL copies to
// the surface's canvas when the surface is unlocked.
SDL_Surface* surface_of_pixels(const unsigned char* pixels, int width, int height)
{
    SDL_Surface* image = new_image_surface(width, height);
    if (image == nullptr)
        return nullptr;
    SDL_LockSurface(image);
    const std::size_t row = static_cast<std::size_t>(width) * bytes_per_pixel;
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<Uint8*>(image->pixels) + y * image->pitch, pixels + y * row, row);
    SDL_UnlockSurface(image);
    return image;
}

SDL_Surface* decode_packaged_file(int start, int size)
{
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    copy_packaged_bytes(start, size, bytes.data());
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, bytes_per_pixel);
    if (pixels == nullptr)
        return nullptr;
    SDL_Surface* image = surface_of_pixels(pixels, width, height);
    stbi_image_free(pixels);
    return image;
}

} // namespace

SDL_Surface* load_png_file(const char* path)
{
    give_way();
    int size = 0;
    const int start = packaged_file(path, &size);
    if (start < 0)
        return nullptr;
    if (picture_pending(start))
        wait_for_picture(start);
    SDL_Surface* image = surface_of_picture(start);
    return image != nullptr ? image : decode_packaged_file(start, size);
}
