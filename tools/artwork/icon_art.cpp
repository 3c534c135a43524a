// The desktop icon: the four centre cells of the board in the initial
// position, 80 x 80, cut from the board picture with the two discs of the
// tiles on it, so the menu entry looks like the game.
#include "artwork.h"

namespace {

void paste_sprite(picture& target, const picture& sprite, int x, int y)
{
    for (int sy = 0; sy < sprite.height(); ++sy) {
        for (int sx = 0; sx < sprite.width(); ++sx) {
            if (!sprite.is_key(sx, sy))
                target.at(x + sx, y + sy) = sprite.at(sx, sy);
        }
    }
}

} // namespace

picture draw_icon(const picture& background, const picture& tiles)
{
    picture icon = background.crop(3 * cell_size, 3 * cell_size, 2 * cell_size, 2 * cell_size);
    const picture first = tiles.crop(disc_sprite[0].x, disc_sprite[0].y, cell_size, cell_size);
    const picture second = tiles.crop(disc_sprite[1].x, disc_sprite[1].y, cell_size, cell_size);
    paste_sprite(icon, first, 0, 0);
    paste_sprite(icon, second, cell_size, 0);
    paste_sprite(icon, second, 0, cell_size);
    paste_sprite(icon, first, cell_size, cell_size);
    return icon;
}
