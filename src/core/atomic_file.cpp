#include "core/atomic_file.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <unistd.h>

namespace parlorix {

namespace fs = std::filesystem;

AtomicFileWriter::AtomicFileWriter(fs::path path) : path_(std::move(path))
{
    std::error_code ec;
    const fs::path folder = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
    fs::create_directories(folder, ec);
    // Appended rather than `"." + name + ...`, in which g++ 12 at -O3 sees an overlapping copy
    // that cannot happen.
    temp_ = (folder / std::string(".").append(path_.filename().string()).append(".tmp-XXXXXX")).string();
    fd_ = ::mkstemp(temp_.data());
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.c_str());
    }
}

bool AtomicFileWriter::write(std::string_view bytes)
{
    if (fd_ < 0 || failed_) {
        return false;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            failed_ = true;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool AtomicFileWriter::commit()
{
    if (fd_ < 0) {
        return false;
    }
    // Files are created 0600 by mkstemp; settings and saves are the user's own files.
    bool ok = !failed_;
    ok = ok && ::fchmod(fd_, 0644) == 0;
    ok = ok && ::fsync(fd_) == 0;
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
    if (ok) {
        ok = std::rename(temp_.c_str(), path_.c_str()) == 0;
    }
    if (!ok) {
        ::unlink(temp_.c_str());
        return false;
    }
    // Make the rename itself durable.
    const fs::path folder = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool atomicWrite(const fs::path& path, std::string_view bytes)
{
    AtomicFileWriter file(path);
    return file.write(bytes) && file.commit();
}

bool removeFile(const fs::path& path)
{
    std::error_code ec;
    fs::remove(path, ec);
    return !fs::exists(path, ec);
}

std::optional<std::string> readFile(const fs::path& path, std::size_t maxBytes)
{
    // Reading stops one byte past the cap: enough to tell the caller the file is too long
    // without holding a damaged file of any size in memory.
    const std::size_t limit = maxBytes == std::numeric_limits<std::size_t>::max() ? maxBytes : maxBytes + 1;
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
        out.resize(std::min(static_cast<std::size_t>(info.st_size), limit));
    }
    std::size_t filled = 0;
    bool ok = true;
    for (;;) {
        if (filled >= limit) {
            break;
        }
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
            out.append(probe, std::min(static_cast<std::size_t>(n), limit - filled));
            filled = out.size();
            out.resize(std::min(std::max<std::size_t>(out.size() * 2, sizeof probe), limit));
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

namespace {

// The n-th copy kept aside: <path><suffix>, then <path><suffix>.2 and on.
fs::path keptCopy(const fs::path& path, std::string_view suffix, int n)
{
    fs::path p = path;
    p += std::string(suffix);
    if (n > 1) {
        p += ".";
        p += std::to_string(n);
    }
    return p;
}

} // namespace

std::optional<fs::path> keepAside(const fs::path& path, std::string_view suffix)
{
    const auto copy = [&](int n) { return keptCopy(path, suffix, n); };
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
        fs::path p = keptCopy(path, suffix, n);
        if (fs::exists(p, ec)) {
            out.push_back(p);
        }
    }
    return out;
}

} // namespace parlorix
