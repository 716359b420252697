/*
 * Turns card-table state into plain rows, texts and flags for a view to draw, keeping nothing
 * between calls. A host slot gets its caption and name from two helpers, then its icon, action and
 * move flags from its kind and index. Seats a guest hears about take a separate path, which the
 * waiting view reuses once a lobby is known. For a watcher, the list of askable positions feeds
 * the panel's offers. Fixed texts are localized here, while people's names pass through unchanged.
 */
#include "cardtables/card_table_screens.hpp"

#include "core/localizer.hpp"

namespace parlorix {

std::string cardSlotPositionLabel(CardGameKind kind, std::int64_t slot, std::int64_t slotCount)
{
    if (slot == 0) {
        return tr("You (host)");
    }
    // Blackjack captions run the other way round: slot 1 is on the host's right and later slots
    // are on the left.
    if (kind == CardGameKind::blackjack) {
        return slot == 1 ? tr("To your right") : tr("To your left");
    }
    // With four slots the captions for 1, 2 and 3 are left, across and right. With three, slot 2
    // skips this branch and becomes the right-hand neighbour, so nobody sits across.
    if (slot == 2 && slotCount != 3) {
        return tr("Across from you");
    }
    return slot == 1 ? tr("To your left") : tr("To your right");
}

std::string cardSlotName(const CardSlot& slot, const std::string& hostName)
{
    switch (slot.kind) {
    case CardSlot::Case::host: return hostName;
    case CardSlot::Case::bot: return tr("Computer player");
    case CardSlot::Case::open: return tr("Waiting for a friend…");
    case CardSlot::Case::guest: return slot.name;
    }
    // Reached only if kind holds a value outside the enum; the switch has no default, so a
    // compiler can warn when a new case is not handled.
    return {};
}

std::vector<CardHostSlotRow> cardHostSlotRows(CardGameKind kind, const std::vector<CardSlot>& slots,
                                              const std::string& hostName)
{
    std::vector<CardHostSlotRow> rows;
    const auto count = static_cast<std::int64_t>(slots.size());
    for (std::int64_t i = 0; i < count; ++i) {
        const auto& slot = slots[static_cast<std::size_t>(i)];
        CardHostSlotRow row;
        row.caption = cardSlotPositionLabel(kind, i, count);
        row.name = cardSlotName(slot, hostName);
        switch (slot.kind) {
        case CardSlot::Case::host: row.icon = "crown.fill"; break;
        case CardSlot::Case::bot:
            row.icon = "cpu";
            row.action = CardHostSlotRow::Action::removeComputer;
            break;
        case CardSlot::Case::open:
            row.icon = "person.badge.plus";
            row.open = true;
            row.action = CardHostSlotRow::Action::addComputer;
            break;
        case CardSlot::Case::guest:
            row.icon = "person.fill";
            row.action = CardHostSlotRow::Action::removeGuest;
            break;
        }
        // Slot 0 belongs to the host and stays put, so slot 1 cannot move up into it and the last
        // slot cannot move down. With four slots, row 1 offers down, row 2 both and row 3 up. With
        // two slots, row 1 shows its chevrons with both disabled.
        row.chevrons = i >= 1;
        row.upEnabled = i >= 2;
        row.downEnabled = i >= 1 && i < count - 1;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Unlike the host's rows, these carry no caption or action, since a guest cannot edit the table.
// The host's and guests' names come from the lobby message itself.
std::vector<CardGuestSeatRow> cardGuestSeatRows(const CardLobbyInfo& lobby)
{
    std::vector<CardGuestSeatRow> rows;
    for (const auto& seat : lobby.seats) {
        CardGuestSeatRow row;
        switch (seat.kind) {
        case CardLobbySeat::Kind::host:
            row.icon = "crown.fill";
            row.name = seat.name;
            break;
        case CardLobbySeat::Kind::guest:
            row.icon = "person.fill";
            row.name = seat.name;
            break;
        case CardLobbySeat::Kind::bot:
            row.icon = "cpu";
            row.name = tr("Computer player");
            break;
        case CardLobbySeat::Kind::open:
            row.icon = "person.badge.plus";
            row.name = tr("Waiting for a friend…");
            row.open = true;
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

CardGuestWaiting cardGuestWaiting(const std::optional<std::string>& closedReason,
                                  const std::optional<CardLobbyInfo>& lobby)
{
    CardGuestWaiting w;
    // A closed reason wins even if a lobby is still known, so a guest does not keep looking at
    // seats of a table that has ended. With neither, the default kind, connecting, stands.
    if (closedReason) {
        w.kind = CardGuestWaiting::Kind::closed;
        w.reason = *closedReason;
    } else if (lobby) {
        w.kind = CardGuestWaiting::Kind::lobby;
        w.tableName = lobby->tableName;
        // A game value that is not recognised leaves the title empty; the table name and seats are
        // still shown.
        if (const auto kind = cardGameKindFromRaw(lobby->game)) {
            w.gameTitle = title(*kind);
        }
        w.seats = cardGuestSeatRows(*lobby);
    }
    return w;
}

CardClosedCard cardClosedCard(const std::string& reason, bool lostConnection, bool reconnecting, bool gaveUp)
{
    // A running search is tested before giving up, so it wins if both flags are set. Without a
    // lost connection both flags are ignored and the host's reason is shown, as it also is for a
    // loss before any search has started.
    if (lostConnection && reconnecting) {
        return {true, tr("The connection was lost. Looking for the table…"),
                tr("A computer player keeps your seat for a while. You are put back in it when the table is found.")};
    }
    if (lostConnection && gaveUp) {
        return {false, tr("The table did not come back."), {}};
    }
    return {false, reason, {}};
}

std::vector<std::int64_t> cardAskablePositions(const std::vector<std::string>& names,
                                               const std::vector<bool>& seatIsBot, std::int64_t homeView)
{
    std::vector<std::int64_t> out;
    for (std::int64_t p = 0; p < static_cast<std::int64_t>(names.size()); ++p) {
        // The size test must come before the index, because seatIsBot may be shorter than names.
        // With four names, seatIsBot {false, true} and homeView 0, the result is 2 and 3.
        const bool bot = p < static_cast<std::int64_t>(seatIsBot.size()) && seatIsBot[static_cast<std::size_t>(p)];
        if (p != homeView && !bot) {
            out.push_back(p);
        }
    }
    return out;
}

CardWatchPanelFace cardWatchPanel(bool watching, const std::vector<std::string>& names,
                                  const std::vector<bool>& seatIsBot, std::int64_t homeView)
{
    CardWatchPanelFace face;
    if (!watching) {
        return face;
    }
    face.shown = true;
    // One computer seat is enough to offer sitting in; which seat it is does not matter here.
    for (const bool b : seatIsBot) {
        face.sitIn = face.sitIn || b;
    }
    for (const auto p : cardAskablePositions(names, seatIsBot, homeView)) {
        // Indexing names is in range because the positions were counted from that same list. The
        // position travels with the label so that a choice can be sent back.
        face.ask.push_back({p, trf("Ask %@ for the seat", {names[static_cast<std::size_t>(p)]})});
    }
    face.hasOptions = face.sitIn || !face.ask.empty();
    return face;
}

std::vector<NetMessage> cardSitInMessages(const std::string& name)
{
    return {NetMessage{NetMessage::Version{protocolVersion}}, NetMessage{NetMessage::Hello{name}}};
}

bool cardGuestReportsLoss(bool gameWasShown, bool wasLost, bool gameShown, bool lost)
{
    // Both the earlier and the current state must show the game. Going from shown and connected to
    // shown and lost gives true; the next call, with wasLost now true, gives false.
    return gameWasShown && gameShown && !wasLost && lost;
}

} // namespace parlorix
