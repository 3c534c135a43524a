// SPDX-License-Identifier: GPL-3.0-or-later
// Byte strings: joining them, and reading and writing whole files.
#include "support/bytes.h"

#include <fstream>
#include <iterator>

void append(bytes& out, const bytes& part)
{
    out.insert(out.end(), part.begin(), part.end());
}

bytes join(std::initializer_list<bytes> parts)
{
    bytes out;
    for (const bytes& part : parts)
        append(out, part);
    return out;
}

bytes read_file(const std::string& path)
{
    // Binary mode keeps line-end bytes unchanged. When the file cannot be opened, the first
    // iterator already equals the end one, so the result is empty.
    std::ifstream in(path, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, const bytes& content)
{
    // Opening for output truncates an existing file, so no old tail survives shorter content.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
}
