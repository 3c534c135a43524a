// SPDX-License-Identifier: GPL-3.0-or-later
// For builds without X11: no display to ask, so the environment alone
// decides the window's scale.
#include "host/display_facts.h"

display_facts ask_display()
{
    return {};
}
