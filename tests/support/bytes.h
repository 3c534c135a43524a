// SPDX-License-Identifier: GPL-3.0-or-later
// Byte strings for tests and benchmarks: a file's content, or one built a
// piece at a time. Each is a std::vector that owns its bytes.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

using bytes = std::vector<unsigned char>;

// Adds `part` at the end of `out`.
void append(bytes& out, const bytes& part);

// The parts one after another.
bytes join(std::initializer_list<bytes> parts);

// The whole content of the file at `path`; empty when it cannot be read.
bytes read_file(const std::string& path);

// Replaces the file at `path` with `content`.
void write_file(const std::string& path, const bytes& content);
