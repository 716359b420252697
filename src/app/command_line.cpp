/*
 * Scans the launch arguments just far enough to choose between running, help and version, and
 * builds the texts for the latter two as strings. The first request found wins, and nothing is
 * printed here.
 */
#include "app/command_line.hpp"

namespace parlorix {

CommandLineRequest commandLineRequest(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--help" || a == "-h") return CommandLineRequest::Help;
        if (a == "--version") return CommandLineRequest::Version;
        // "-key value": the value is the setting's, whatever it looks like.
        if (a.size() >= 2 && a[0] == '-' && a[1] != '-') ++i;
    }
    return CommandLineRequest::Run;
}

std::string commandLineHelp()
{
    return "Usage: parlorix [-KEY VALUE]...\n"
           "Poker room and card games for the desktop.\n"
           "\n"
           "Every stored setting can be given a value for one run with a pair of arguments,\n"
           "without changing what is stored. The value is read as a number, as true or false,\n"
           "or as text. For example:\n"
           "  -wqb.autostart stay   start straight into Stay or Fold\n"
           "  -wqb.language de      show the program in German\n"
           "\n"
           "  -h, --help            print this help and exit\n"
           "      --version         print the version and exit\n"
           "\n"
           "The manual page parlorix(6) tells more.\n";
}

std::string commandLineVersion()
{
    return "Parlorix " PARLORIX_VERSION "\n"
           "Copyright (C) 2026 The Parlorix developers\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

} // namespace parlorix
