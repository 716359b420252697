#pragma once

#include "net/found_table.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace parlorix {

// The texts of the nearby tables' lists and lobbies, in the interface language.

// The join button of a listed table: "Join", "Rejoin" or "Sit in".
std::string actionTitle(const FoundTable& table);
// "Sit & Go" or "Cash table".
std::string kindTitle(const FoundTable& table);
// The line under a listed table's name ("Turbo Sit & Go · 3 of 6 seats · host Ann").
std::string summaryLine(const FoundTable& table);
// The symbol of a listed table's game.
std::string tableSymbol(const FoundTable& table);
// Which buttons a listed table offers.
bool offersJoin(const FoundTable& table);
bool offersWatch(const FoundTable& table);

// "1:05" for 65 seconds.
std::string countdownClock(std::int64_t seconds);
// The seconds a guest's countdown shows: the host's seconds as of receipt, less the whole
// seconds since, never below 0.
std::int64_t guestSecondsLeft(std::int64_t secondsLeft, double secondsSinceReceipt);

} // namespace parlorix
