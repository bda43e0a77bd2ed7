#pragma once
// Whole small files read through the C library's stdio, which every build
// links anyway (the C++ streams would add their locale machinery to the
// Windows executable).

#include <optional>
#include <string>

namespace brisander {

// The file's bytes, read and closed again; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// `path` as it is when absolute, else taken relative to the folder that
// holds `file`.
std::string ResolveBesideFile(const std::string& file, const std::string& path);

}  // namespace brisander
