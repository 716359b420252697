#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace parlorix {

// Writes bytes to path atomically: a temporary file in the same folder, flushed to disk, then
// renamed over the original. Creates the folder if needed. Returns false when any step fails;
// the original is then unchanged.
bool atomicWrite(const std::filesystem::path& path, std::string_view bytes);

// Removes a file; true if it is gone afterwards (also when it never existed).
bool removeFile(const std::filesystem::path& path);

// The whole file, or nothing when it is absent or cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Keeps an unreadable file beside itself under path + suffix, so a fresh file can be written
// without losing what was there. Earlier copies are never replaced: they move on to
// suffix + ".2", ".3" … and the newest kKeptCopies are kept. Returns the new path, or nothing
// if the file could not be moved.
inline constexpr int kKeptCopies = 5;
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& path,
                                               std::string_view suffix = ".bad");

} // namespace parlorix
