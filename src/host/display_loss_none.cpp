// SPDX-License-Identifier: GPL-3.0-or-later
// For builds without X11: there is no connection of our own to watch.
#include "host/display_loss.h"

void watch_display_connection()
{
}
