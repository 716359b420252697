#pragma once

#include <filesystem>

namespace parlorix {

// Where Parlorix keeps its files, following the XDG base directories.
struct AppPaths {
    // $XDG_DATA_HOME/Parlorix (default ~/.local/share/Parlorix): "hands.json",
    // "saved-poker.json". Created on demand.
    static std::filesystem::path applicationSupport();
    // $XDG_CONFIG_HOME/Parlorix (default ~/.config/Parlorix): the defaults file. Created on demand.
    static std::filesystem::path config();
    static std::filesystem::path defaultsFile() { return config() / "defaults.json"; }
};

} // namespace parlorix
