#include "core/atomic_file.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <unistd.h>

namespace parlorix {

namespace fs = std::filesystem;

bool atomicWrite(const fs::path& path, std::string_view bytes)
{
    std::error_code ec;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    fs::create_directories(folder, ec);

    std::string tmpl = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        return false;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Files are created 0600 by mkstemp; settings and saves are the user's own files.
    ok = ok && ::fchmod(fd, 0644) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) {
        ok = std::rename(tmpl.c_str(), path.c_str()) == 0;
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool removeFile(const fs::path& path)
{
    std::error_code ec;
    fs::remove(path, ec);
    return !fs::exists(path, ec);
}

std::optional<std::string> readFile(const fs::path& path)
{
    // Straight into a string of the file's size: a stream copy grows its buffer step by step
    // and copies it once more at the end, which for a history of several megabytes cost as
    // much as a good part of its parsing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::string out;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        out.resize(static_cast<std::size_t>(info.st_size));
    }
    std::size_t filled = 0;
    bool ok = true;
    for (;;) {
        if (filled == out.size()) {
            // At the measured size, or the size is unknown: a probe for more, so a file read
            // whole is not doubled for a last read that finds nothing.
            char probe[4096];
            const ssize_t n = ::read(fd, probe, sizeof probe);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // A folder reads as empty, as a stream of it did.
            if (n < 0 && errno != EISDIR) {
                ok = false;
            }
            if (n <= 0) {
                break;
            }
            out.append(probe, static_cast<std::size_t>(n));
            filled = out.size();
            out.resize(std::max<std::size_t>(out.size() * 2, sizeof probe));
            continue;
        }
        const ssize_t n = ::read(fd, out.data() + filled, out.size() - filled);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ok = false;
            break;
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!ok) {
        return std::nullopt;
    }
    out.resize(filled);
    return out;
}

std::optional<fs::path> keepAside(const fs::path& path, std::string_view suffix)
{
    const auto copy = [&](int n) {
        fs::path p = path;
        p += std::string(suffix);
        if (n > 1) p += "." + std::to_string(n);
        return p;
    };
    std::error_code ec;
    // The oldest copy beyond the kept ones goes; the others move one number on.
    fs::remove(copy(kKeptCopies), ec);
    for (int n = kKeptCopies - 1; n >= 1; --n) {
        if (fs::exists(copy(n), ec)) fs::rename(copy(n), copy(n + 1), ec);
    }
    const fs::path aside = copy(1);
    fs::rename(path, aside, ec);
    if (ec) {
        return std::nullopt;
    }
    return aside;
}

std::vector<fs::path> keptAsideCopies(const fs::path& path, std::string_view suffix)
{
    std::vector<fs::path> out;
    std::error_code ec;
    for (int n = 1; n <= kKeptCopies; ++n) {
        fs::path p = path;
        p += std::string(suffix);
        if (n > 1) p += "." + std::to_string(n);
        if (fs::exists(p, ec)) {
            out.push_back(p);
        }
    }
    return out;
}

} // namespace parlorix
