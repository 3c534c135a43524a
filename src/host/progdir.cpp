// SPDX-License-Identifier: GPL-3.0-or-later
// "/PROGDIR/" resolution through /proc/self/exe, with argv[0] as fallback.
#include "host/progdir.h"

#include <cstring>

#include "host/executable_link.h"

namespace {

// Each lookup asks for the executable's link afresh and falls back on this text only when that is
// empty, so it must be set beforehand.
std::string saved_argv0;

std::string folder_of(const std::string& file)
{
    const std::string::size_type slash = file.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return file.substr(0, slash);
}

} // namespace

void set_program_argv0(const char* argv0)
{
    saved_argv0 = argv0 != nullptr ? argv0 : "";
}

std::string program_folder()
{
    const std::string exe = executable_link();
    return folder_of(exe.empty() ? saved_argv0 : exe);
}

std::string program_path(const char* path)
{
    static const char prefix[] = "/PROGDIR/";
    const std::size_t prefix_length = sizeof prefix - 1;
    if (std::strncmp(path, prefix, prefix_length) != 0)
        return path;
    std::string folder = program_folder();
    // folder_of never returns an empty string, so back() is valid; "/" already ends in a slash,
    // which gives "/a.png" rather than "//a.png".
    if (folder.back() != '/')
        folder += '/';
    return folder + (path + prefix_length);
}
