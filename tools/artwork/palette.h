// SPDX-License-Identifier: GPL-3.0-or-later
// The colours the artwork shares, as 8-bit RGB. Flat areas use values that
// the 16-bit screen shows unchanged (see screen_colours.h).
#pragma once

#include "picture.h"

namespace palette {

// The board: felt, the lines between the cells, the star points.
constexpr rgb felt{41, 121, 74};
constexpr rgb felt_sheen{49, 134, 82};
constexpr rgb grid_line{24, 77, 49};
constexpr rgb grid_shadow{33, 101, 66};

// The first side's disc (dark) and the second side's (light).
constexpr rgb dark_face_light{92, 97, 107};
constexpr rgb dark_face{36, 38, 44};
constexpr rgb dark_face_edge{16, 16, 20};
constexpr rgb light_face_light{255, 255, 255};
constexpr rgb light_face{239, 235, 222};
constexpr rgb light_face_edge{197, 191, 176};

// Accents: the last-move marker, the legal-move ring.
constexpr rgb marker{255, 174, 41};
constexpr rgb highlight{222, 247, 214};

// The status bar: slate, the recessed slots, the warm lit slots.
constexpr rgb bar_top{66, 74, 90};
constexpr rgb bar_bottom{33, 36, 49};
constexpr rgb bar_edge{8, 12, 16};
constexpr rgb slot{24, 28, 36};
constexpr rgb slot_rim{90, 101, 123};
constexpr rgb lit_core{255, 215, 123};
constexpr rgb lit_rim{206, 121, 33};
constexpr rgb lit_edge{255, 239, 189};

// Outlines of icons, text and logo.
constexpr rgb ink{16, 20, 24};

// Text: the bitmap font's glyph colours.
constexpr rgb glyph_top{255, 255, 255};
constexpr rgb glyph_bottom{255, 223, 140};

} // namespace palette
