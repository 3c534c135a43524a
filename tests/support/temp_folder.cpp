// SPDX-License-Identifier: GPL-3.0-or-later
// The process's own temporary folder: mkdtemp under TMPDIR (or /tmp) at
// first use, removed by an exit handler.
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

std::string& folder()
{
    static std::string path;
    return path;
}

void remove_folder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
}

const std::string& made_folder()
{
    if (folder().empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/flipora-test.XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        folder() = name.data();
        std::atexit(remove_folder);
    }
    return folder();
}

} // namespace

std::string own_temp_path(const std::string& name)
{
    return made_folder() + "/" + name;
}
