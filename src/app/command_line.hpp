#pragma once

#include <string>
#include <vector>

namespace parlorix {

// The two requests the command line can make besides settings for one run: print the options
// or the version, and end. Both are answered before anything opens a window, so they work
// without a display (a terminal on another machine, a packaging script).
enum class CommandLineRequest { Run, Help, Version };

// The request the arguments (without the program's name) make. Settings come in "-key value"
// pairs, so a value is never read as a request: "-wqb.playerName --help" names a player.
CommandLineRequest commandLineRequest(const std::vector<std::string>& arguments);

std::string commandLineHelp();
std::string commandLineVersion();

} // namespace parlorix
