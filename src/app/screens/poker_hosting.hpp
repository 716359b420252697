#pragma once

#include "app/poker_room.hpp"

#include <memory>
#include <optional>
#include <string>

namespace parlorix {

class SavedPokerStore;
class TableHost;

// A Hold'em table the player hosts for friends nearby: a table host on the program's nearby
// transport under the player's name for tables with friends, saving its game as it goes into
// `saves`. A problem of the network link (others cannot see the table) becomes the host's
// warning, which its lobby shows. None when the program has no nearby transport.
std::shared_ptr<TableHost> makeNearbyPokerHost(SavedPokerStore& saves, std::optional<std::string> tableName);

// A new hosted table with the poker room's choice applied through the host's setters: sit-and-go
// or cash, the structure, the seats (held to 2…9).
std::shared_ptr<TableHost> hostNearbyPokerTable(const PokerTableChoice& choice, SavedPokerStore& saves);

// The saved hosted game, resumed under its table name; none when there is no saved hosted game,
// no transport, or the game cannot be rebuilt (then nothing is advertised: the host is closed).
std::shared_ptr<TableHost> resumeNearbyPokerTable(SavedPokerStore& saves);

} // namespace parlorix
