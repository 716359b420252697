#pragma once

#include "net/peer_link.hpp"
#include "poker/game_mode.hpp"
#include "profile/card_game.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace parlorix {

// One table found nearby, read from the discovery information its host advertises. Every
// field falls back to a default when its key is missing or does not parse, so any advert,
// even an empty one, gives a listable table (an unknown version then shows as such).
struct FoundTable {
    std::string id;        // the host's peer name: unique in a list, the name a guest joins by
    std::string tableName;
    std::string hostName;
    bool tournament = true;
    std::int64_t seats = 0;
    std::int64_t joined = 0;
    bool inProgress = false;
    bool hasVacancy = false; // a seat is held for a person who left the running game
    std::int64_t botSeats = 0; // computer-played seats a newcomer may take at a running game
    TournamentStructure structure = TournamentStructure::standard;
    PokerVariant variant = PokerVariant::holdem;
    std::optional<CardGameKind> game; // a friends' card table; none for poker
    std::int64_t version = 0;

    friend bool operator==(const FoundTable&, const FoundTable&) = default;
};

// The advert's integers: an optional sign and decimal digits only, nothing else, no overflow.
std::optional<std::int64_t> parseAdvertInteger(std::string_view text);

// The table advertised by peer `id` with this information.
FoundTable foundTableFromInfo(const std::string& id, const HostLink::DiscoveryInfo& info);

} // namespace parlorix
