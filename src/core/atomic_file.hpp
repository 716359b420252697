#pragma once

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// Writes bytes to path atomically: a temporary file in the same folder, flushed to disk, then
// renamed over the original. Creates the folder if needed. Returns false when any step fails;
// the original is then unchanged.
bool atomicWrite(const std::filesystem::path& path, std::string_view bytes);

// The same atomic replace for a file written piece by piece, so a large file needs no copy of
// itself in memory: the pieces go to the temporary file as they come, and commit() flushes it
// to disk and renames it over the original. Without a successful commit (a failed write, or
// the writer dropped early) the temporary file is removed and the original stays unchanged.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False once anything failed (also every write after it).
    bool write(std::string_view bytes);
    // True when the file now holds everything written.
    bool commit();

private:
    std::filesystem::path path_;
    std::string temp_;
    int fd_ = -1;
    bool failed_ = false;
};

// Removes a file; true if it is gone afterwards (also when it never existed).
bool removeFile(const std::filesystem::path& path);

// The whole file, or nothing when it is absent or cannot be read. With a cap, at most
// maxBytes + 1 bytes are read: a longer result means the file is longer than the cap.
std::optional<std::string> readFile(const std::filesystem::path& path,
                                    std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Keeps an unreadable file beside itself under path + suffix, so a fresh file can be written
// without losing what was there. Earlier copies are never replaced: they move on to
// suffix + ".2", ".3" … and the newest kKeptCopies are kept. Returns the new path, or nothing
// if the file could not be moved.
inline constexpr int kKeptCopies = 5;
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& path,
                                               std::string_view suffix = ".bad");

// The kept copies of path that exist, newest first.
std::vector<std::filesystem::path> keptAsideCopies(const std::filesystem::path& path,
                                                   std::string_view suffix = ".bad");

} // namespace parlorix
