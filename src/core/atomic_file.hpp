#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// Writes bytes to path atomically: a temporary file in the same folder, flushed to disk, then
// renamed over the original. Creates the folder if needed. Returns false when any step fails;
// the original is then unchanged.
bool atomicWrite(const std::filesystem::path& path, std::string_view bytes);

// Removes a file; true if it is gone afterwards (also when it never existed).
bool removeFile(const std::filesystem::path& path);

// The whole file, or nothing when it is absent or cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// How many set-aside copies of one file are kept: the newest under path + suffix, older ones
// under path + suffix + ".1" (the one before) up to ".4"; the oldest beyond that is dropped.
inline constexpr int kKeptAsideCopies = 5;

// Keeps an unreadable file beside itself under path + suffix, so a fresh file can be written
// without losing what was there. Earlier copies move one number up instead of being replaced.
// Returns the new path, or nothing if the file could not be moved.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& path,
                                               std::string_view suffix = ".bad");

// The set-aside copies of path, newest first.
std::vector<std::filesystem::path> keptAsideCopies(const std::filesystem::path& path,
                                                   std::string_view suffix = ".bad");

} // namespace parlorix
