#include "core/atomic_file.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return out.str();
}

namespace {

fs::path asideCopy(const fs::path& path, std::string_view suffix, int age)
{
    fs::path aside = path;
    aside += std::string(suffix);
    if (age > 0) {
        aside += "." + std::to_string(age);
    }
    return aside;
}

} // namespace

std::optional<fs::path> keepAside(const fs::path& path, std::string_view suffix)
{
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        return std::nullopt;
    }
    // Older copies move up one number; the oldest is dropped.
    fs::remove(asideCopy(path, suffix, kKeptAsideCopies - 1), ec);
    for (int age = kKeptAsideCopies - 2; age >= 0; --age) {
        const fs::path from = asideCopy(path, suffix, age);
        if (fs::exists(from, ec)) {
            fs::rename(from, asideCopy(path, suffix, age + 1), ec);
        }
    }
    const fs::path aside = asideCopy(path, suffix, 0);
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
    for (int age = 0; age < kKeptAsideCopies; ++age) {
        const fs::path copy = asideCopy(path, suffix, age);
        if (fs::exists(copy, ec)) {
            out.push_back(copy);
        }
    }
    return out;
}

} // namespace parlorix
