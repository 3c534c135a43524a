// SPDX-License-Identifier: GPL-3.0-or-later
// Circles, ellipses and rounded rectangles as Cairo paths.
#include "shapes.h"

// Builds outlines from arcs and leaves filling and stroking to the caller.
void circle(cairo_t* cr, double x, double y, double r)
{
    // Without this, cairo_arc would add a line from the current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * pi);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double x, double y, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    // The path stays stretched, but a later stroke keeps an even width.
    cairo_restore(cr);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    // Each later cairo_arc first draws a line from the previous corner, giving the straight sides.
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}
