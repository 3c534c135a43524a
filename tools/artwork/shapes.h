// SPDX-License-Identifier: GPL-3.0-or-later
// Path helpers for Cairo: each adds a closed sub-path to the current path.
#pragma once

#include <cairo.h>

constexpr double pi = 3.14159265358979323846;

void circle(cairo_t* cr, double x, double y, double r);
void ellipse(cairo_t* cr, double x, double y, double rx, double ry);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
