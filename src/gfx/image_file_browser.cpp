// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's image loading. The six images come packed with the page,
// from the same server and in the same build as the program itself. The
// browser's own decoder turns each into a picture from the moment the
// package arrives (emscripten's preload plugins, cmake/web.cmake, and the
// page's own plugin in web/load.js), while the program starts; loading
// one waits for its picture if the browser is still at it, and draws the
// picture on the canvas of a new 32-bit surface. Emscripten's IMG_Load
// would do the same and then copy the whole canvas to memory, which nothing
// reads but the font, which reads it under a lock that makes its own copy;
// a file without such a picture goes to IMG_Load, which decodes it with
// stb_image. Before each image the program gives the browser its thread
// back if it has run for a while (give_way), so that the start comes in
// short tasks and the page answers meanwhile.
// There is no zlib here for the desktop's structure check, and nothing
// outside the build to check.
#include "gfx/image_file.h"

#include <SDL_image.h>
#include <emscripten.h>

#include "platform/platform.h"

namespace {

// Whether the browser is still decoding the file at `path`, and the wait
// until it has.
EM_JS(bool, picture_pending, (const char* path), {
  var pending = Module.pendingPictures;
  return Boolean(pending && pending[PATH_FS.resolve(UTF8ToString(path))]);
});

EM_ASYNC_JS(void, wait_for_picture, (const char* path), {
  var pending = Module.pendingPictures;
  var picture = pending && pending[PATH_FS.resolve(UTF8ToString(path))];
  if (picture) await picture;
});

// The size of the picture decoded from the file at `path`; false when
// there is none. Emscripten keeps them by the file's absolute path. A
// video frame gives its size as displayed, a bitmap as its size.
EM_JS(bool, preloaded_size, (const char* path, int* width, int* height), {
  var picture = Module.preloadedImages[PATH_FS.resolve(UTF8ToString(path))];
  if (!picture) return false;
  HEAP32[width >> 2] = picture.displayWidth || picture.width;
  HEAP32[height >> 2] = picture.displayHeight || picture.height;
  return true;
});

// Puts the picture decoded from the file at `path` on the surface's canvas,
// as IMG_Load does, and lets the browser free the picture (a frame of the
// page's ImageDecoder, or a bitmap): an image is loaded once.
EM_JS(void, draw_preloaded, (const char* path, SDL_Surface* surface), {
  var name = PATH_FS.resolve(UTF8ToString(path));
  var picture = Module.preloadedImages[name];
  var ctx = SDL.surfaces[surface].ctx;
  ctx.globalCompositeOperation = 'copy';
  ctx.drawImage(picture, 0, 0);
  ctx.globalCompositeOperation = 'source-over';
  delete Module.preloadedImages[name];
  if (picture.close) picture.close();
});

} // namespace

SDL_Surface* load_png(SDL_RWops* source)
{
    return source != nullptr ? IMG_Load_RW(source, 0) : nullptr;
}

SDL_Surface* load_png_file(const char* path)
{
    give_way();
    if (picture_pending(path))
        wait_for_picture(path);
    int width = 0;
    int height = 0;
    if (!preloaded_size(path, &width, &height))
        return IMG_Load(path);
    SDL_Surface* image = SDL_CreateRGBSurface(SDL_HWSURFACE, width, height, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    if (image != nullptr)
        draw_preloaded(path, image);
    return image;
}
