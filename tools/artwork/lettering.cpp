// SPDX-License-Identifier: GPL-3.0-or-later
// Selecting DejaVu faces and setting text as Cairo paths.
#include "lettering.h"

void use_typeface(cairo_t* cr, typeface face, double size)
{
    const char* family = face == typeface::serif_bold ? "DejaVu Serif" : "DejaVu Sans";
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Unhinted metrics keep advances fractional instead of rounding them to whole pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    // The context holds its own copy of the options by now.
    cairo_font_options_destroy(options);
}

// Uses the advance, not the ink width, so trailing spaces count.
double text_advance(cairo_t* cr, const char* text)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    return e.x_advance;
}

void text_outline(cairo_t* cr, const char* text, double x, double y)
{
    cairo_move_to(cr, x, y);
    // Nothing is painted until the caller fills or strokes the path.
    cairo_text_path(cr, text);
}
