#pragma once

#include "core/json_support.hpp"
#include "poker/game_mode.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// One entry of a poker lobby. The host numbers itself 0, guests 1, 2, … and computer
// players 100, 101, ….
struct LobbyPlayer {
    std::int64_t id = 0;
    std::string name;
    bool isBot = false;
    bool isHost = false;

    friend bool operator==(const LobbyPlayer&, const LobbyPlayer&) = default;
};

// The poker lobby as the host shows it to its guests until the game starts.
struct LobbyInfo {
    std::string tableName;
    std::string hostName;
    GameMode mode;
    std::int64_t seatCount = 0;
    std::vector<LobbyPlayer> players; // host, guests in lobby order, computer players
    std::optional<std::int64_t> secondsLeft; // the start countdown, when one runs

    friend bool operator==(const LobbyInfo&, const LobbyInfo&) = default;
};

Json toJson(const LobbyPlayer& player);
LobbyPlayer lobbyPlayerFromJson(const Json& j);
Json toJson(const LobbyInfo& info);
LobbyInfo lobbyInfoFromJson(const Json& j);

} // namespace parlorix
