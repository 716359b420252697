/*
 * Takes a base folder from an environment variable, or from the home folder when that is unset,
 * empty or relative, then creates the program's own folder below it and returns the path.
 */
#include "core/app_paths.hpp"

#include <cstdlib>

namespace parlorix {

namespace fs = std::filesystem;

namespace {

fs::path baseFolder(const char* variable, const char* fallbackBelowHome)
{
    const char* value = std::getenv(variable);
    // The XDG rules ignore relative paths.
    if (value && *value && fs::path(value).is_absolute()) {
        return fs::path(value);
    }
    const char* home = std::getenv("HOME");
    const fs::path h = (home && *home) ? fs::path(home) : fs::temp_directory_path();
    return h / fallbackBelowHome;
}

fs::path ensure(fs::path p)
{
    // The path comes back even when creation fails, so callers must not take it as proof that the
    // folder exists.
    std::error_code ec;
    fs::create_directories(p, ec);
    return p;
}

} // namespace

fs::path AppPaths::applicationSupport()
{
    return ensure(baseFolder("XDG_DATA_HOME", ".local/share") / "Parlorix");
}

fs::path AppPaths::config()
{
    return ensure(baseFolder("XDG_CONFIG_HOME", ".config") / "Parlorix");
}

} // namespace parlorix
