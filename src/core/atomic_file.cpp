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

} // namespace parlorix
