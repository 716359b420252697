#pragma once

#include "core/defaults.hpp"
#include "cardtables/card_table_types.hpp"
#include "profile/card_game.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

class CardTableCore;

// A game session that runs a friends' table on the host. 21 and Stay or Fold both answer it;
// the card-table host reaches the game only through it.
class CardHostable {
public:
    virtual ~CardHostable() = default;

    // The session's seat bookkeeping.
    virtual CardTableCore& net() = 0;
    // Begins play; the host calls it once, right after installing the session.
    virtual void start() = 0;
    // Ends the session: every task and clock, the core; a guest also leaves its host.
    virtual void stop() = 0;
    // A guest's game action (JSON bytes), applied for the seat that peer holds.
    virtual void applyRemoteAction(const std::string& peer, const Bytes& data) = 0;
    // A guest left or dropped: its seat plays on as a computer seat, held for it.
    virtual void remotePlayerLeft(const std::string& peer) = 0;
    // Seats a person who joins a running table; true when the peer now holds a seat (21 may
    // queue the person and also answer true).
    virtual bool seatNewcomer(const std::string& peer, const std::string& name) = 0;
    // Gives a returning person the seat held under that name; true when it did.
    virtual bool reclaimSeat(const std::string& peer, const std::string& name) = 0;
    // A watcher joins and receives the table at once.
    virtual void addWatcher(const std::string& peer, const std::string& name) = 0;

    // The host's hook, called after every change of seats or watchers.
    std::function<void()> tableChanged;
};

// A game session that mirrors the host's table on a guest.
class CardGuestable {
public:
    virtual ~CardGuestable() = default;

    // A game snapshot (the JSON bytes of a card-state message).
    virtual void applyHostState(const Bytes& data) = 0;
    virtual void stop() = 0;
    // The local player watches instead of playing a seat.
    virtual bool isWatching() const = 0;
    // Seat names and which seats computers hold, in seat order.
    virtual std::vector<std::string> names() const = 0;
    virtual std::vector<bool> seatIsBot() const = 0;
    // The name of the guest's own seat as the host gave it, once a state showed one; nothing
    // while watching.
    virtual std::optional<std::string> ownSeatName() const = 0;
    // The view position at which the host's seat is drawn.
    virtual int homeView() const = 0;
    // The seat drawn at a view position; a watcher asks the host for this seat.
    virtual int seatForView(int view) const = 0;
};

// A session that can take either role, which is what both card games are.
class CardSession : public CardHostable, public CardGuestable {
public:
    virtual CardGameKind gameKind() const = 0;
    void stop() override = 0;
};

// How the card-table host and the guest lobby make the game they run; the program builds one
// that knows every hostable game. A maker answers nothing for a game it does not know.
struct CardSessionMakers {
    std::function<std::shared_ptr<CardSession>(CardGameKind, CardTableSetup)> host;
    std::function<std::shared_ptr<CardSession>(CardGameKind, CardGuestPort)> guest;
};

} // namespace parlorix
