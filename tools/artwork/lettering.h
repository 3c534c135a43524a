// SPDX-License-Identifier: GPL-3.0-or-later
// Text in the pictures, set with Cairo in Debian's DejaVu fonts.
#pragma once

#include <cairo.h>

enum class typeface { sans_bold, serif_bold };

// Selects the face at `size` pixels, with grey antialiasing and outline
// hinting off, so that shapes come out the same at any position.
void use_typeface(cairo_t* cr, typeface face, double size);

// The pen advance of `text` in the current face.
double text_advance(cairo_t* cr, const char* text);

// Adds `text` to the path with its baseline starting at (x, y).
void text_outline(cairo_t* cr, const char* text, double x, double y);
