// SPDX-License-Identifier: GPL-3.0-or-later
// "/PROGDIR/" paths resolve to the folder of the running test binary,
// whatever the working folder is.
#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>

#include "host/progdir.h"

namespace {

std::string own_folder()
{
    char target[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", target, sizeof target - 1);
    std::string exe(target, n > 0 ? static_cast<std::size_t>(n) : 0);
    return exe.substr(0, exe.rfind('/'));
}

TEST(program_path, maps_progdir_to_the_executable_folder)
{
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(program_folder(), own_folder());
    EXPECT_EQ(program_path("/PROGDIR/data//img/font.png"), own_folder() + "/data//img/font.png");
}

TEST(program_path, leaves_other_paths_alone)
{
    EXPECT_EQ(program_path("/usr/share/x.png"), "/usr/share/x.png");
    EXPECT_EQ(program_path("/PROGDIRX/a"), "/PROGDIRX/a");
    EXPECT_EQ(program_path("PROGDIR/a"), "PROGDIR/a");
}

} // namespace
