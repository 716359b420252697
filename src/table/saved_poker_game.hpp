#pragma once

#include "core/json_support.hpp"
#include "poker/game_mode.hpp"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace parlorix {

// An unfinished poker game, kept across restarts.
struct SavedPokerGame {
    struct Seat {
        // Stored as its text.
        enum class Role { local, person, bot };

        std::string name;
        Role role = Role::bot;
        std::int64_t stack = 0;
        std::optional<std::int64_t> place; // the finishing place once out
        // The computer player's profile; people's seats carry fixed values.
        double looseness = 0;
        double aggression = 0;
        double bluff = 0;

        friend bool operator==(const Seat&, const Seat&) = default;
    };

    explicit SavedPokerGame(GameMode m) : mode(std::move(m)) {}

    GameMode mode;
    bool hosted = false; // hosted for friends, or solo
    std::string tableName;
    std::string hostName;
    std::vector<Seat> seats; // in seat order
    std::int64_t button = 0;
    std::int64_t handNumber = 0;
    std::int64_t placed = 0;                      // players already given a finishing place
    std::map<std::int64_t, std::int64_t> timeBanks; // seat → time banks left
    std::string summary;                          // one line for the resume offer
    std::chrono::system_clock::time_point savedAt;

    friend bool operator==(const SavedPokerGame&, const SavedPokerGame&) = default;
};

std::string_view rawValue(SavedPokerGame::Seat::Role role);
std::optional<SavedPokerGame::Seat::Role> savedSeatRoleFromRaw(std::string_view raw);

Json toJson(const SavedPokerGame::Seat& seat);
SavedPokerGame::Seat savedSeatFromJson(const Json& j);
Json toJson(const SavedPokerGame& game);
// Every member is required; in a seat only "place" may be missing.
SavedPokerGame savedPokerGameFromJson(const Json& j);

// The file's bytes; nothing when a number cannot be written (a profile value that is not
// finite).
std::optional<std::string> encodeSavedPokerGame(const SavedPokerGame& game);
std::optional<SavedPokerGame> decodeSavedPokerGame(std::string_view bytes);

} // namespace parlorix
