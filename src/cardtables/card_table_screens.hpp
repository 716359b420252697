#pragma once

#include "cardtables/card_table_types.hpp"
#include "net/card_lobby.hpp"
#include "net/net_message.hpp"
#include "profile/card_game.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// What the friends' card-table screens show, decided without drawing: the host lobby's slot
// rows, the guest's waiting view, the watch panel's offers and the closed-table card. Generic
// over the game: 21 and Stay or Fold tables use the same screens.

// The caption of a lobby slot: where that place sits as seen from the host.
std::string cardSlotPositionLabel(CardGameKind kind, std::int64_t slot, std::int64_t slotCount);
// The name a lobby slot shows.
std::string cardSlotName(const CardSlot& slot, const std::string& hostName);

struct CardHostSlotRow {
    enum class Action { none, addComputer, removeComputer, removeGuest };
    std::string icon;
    bool open = false; // drawn muted
    std::string caption;
    std::string name;
    Action action = Action::none;
    bool chevrons = false;
    bool upEnabled = false;
    bool downEnabled = false;
};
std::vector<CardHostSlotRow> cardHostSlotRows(CardGameKind kind, const std::vector<CardSlot>& slots,
                                              const std::string& hostName);

struct CardGuestSeatRow {
    std::string icon;
    std::string name;
    bool open = false;
};
std::vector<CardGuestSeatRow> cardGuestSeatRows(const CardLobbyInfo& lobby);

// The guest's view before the game runs: the first that applies.
struct CardGuestWaiting {
    enum class Kind { closed, lobby, connecting };
    Kind kind = Kind::connecting;
    std::string reason;     // closed
    std::string tableName;  // lobby
    std::string gameTitle;  // lobby
    std::vector<CardGuestSeatRow> seats;
};
CardGuestWaiting cardGuestWaiting(const std::optional<std::string>& closedReason,
                                  const std::optional<CardLobbyInfo>& lobby);

// The card over the game once the table has ended for this guest.
struct CardClosedCard {
    bool spinner = false;
    std::string title;
    std::string detail;
};
CardClosedCard cardClosedCard(const std::string& reason, bool lostConnection, bool reconnecting, bool gaveUp);

// The view positions a watcher may ask for: every position but the host's and the computers'
// (a position past the end of seatIsBot counts as a person's).
std::vector<std::int64_t> cardAskablePositions(const std::vector<std::string>& names,
                                               const std::vector<bool>& seatIsBot, std::int64_t homeView);

struct CardWatchOffer {
    std::int64_t position = 0;
    std::string label; // "Ask Ana for the seat"
};
struct CardWatchPanelFace {
    bool shown = false;
    bool hasOptions = false;
    bool sitIn = false;
    std::vector<CardWatchOffer> ask;
};
CardWatchPanelFace cardWatchPanel(bool watching, const std::vector<std::string>& names,
                                  const std::vector<bool>& seatIsBot, std::int64_t homeView);

// A watcher sitting in for a computer player greets the host again as a player: the protocol
// version first, as before every greeting, then hello with the guest's name.
std::vector<NetMessage> cardSitInMessages(const std::string& name);

// The guest screen tells the join model of a lost connection once per change to lost, and
// only while the game is shown (a loss already there when the game first shows is no change).
bool cardGuestReportsLoss(bool gameWasShown, bool wasLost, bool gameShown, bool lost);

} // namespace parlorix
