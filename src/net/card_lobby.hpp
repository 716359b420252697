#pragma once

#include "core/json_support.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// One seat of a friends' card-table lobby, as guests see it.
struct CardLobbySeat {
    // Who sits in the seat, written as its text.
    enum class Kind { host, guest, bot, open };

    std::int64_t id = 0; // the seat's index, equal to its lobby slot (0 is the host)
    std::string name;    // empty for computer and open seats
    Kind kind = Kind::open;

    friend bool operator==(const CardLobbySeat&, const CardLobbySeat&) = default;
};

std::string_view rawValue(CardLobbySeat::Kind kind);
std::optional<CardLobbySeat::Kind> cardLobbySeatKindFromRaw(std::string_view raw);

// The lobby of a friends' card table: the payload of the card-lobby message.
struct CardLobbyInfo {
    // The hosted game as the raw text of its card-game kind ("blackjack", "stayFold", …).
    // Kept as text here because the kinds belong to the profile library, which sits above
    // the engine; the decoder still accepts only the six known kinds.
    std::string game;
    std::string tableName;
    std::string hostName;
    std::vector<CardLobbySeat> seats;

    friend bool operator==(const CardLobbyInfo&, const CardLobbyInfo&) = default;
};

// True for the raw texts of the six card games.
bool isCardGameKindRaw(std::string_view raw);

Json toJson(const CardLobbySeat& seat);
CardLobbySeat cardLobbySeatFromJson(const Json& j);
Json toJson(const CardLobbyInfo& info);
CardLobbyInfo cardLobbyInfoFromJson(const Json& j);

} // namespace parlorix
