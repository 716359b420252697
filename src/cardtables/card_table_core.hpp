#pragma once

#include "cardtables/card_table_types.hpp"
#include "core/scheduler.hpp"
#include "play/turn_clock.hpp"
#include "table/hosting/seat_desk.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// The seat bookkeeping 21 and Stay or Fold share at a friends' table: who plays which seat,
// who watches, which seat is held for a person who left, the seat-request desk, the per-seat
// banners and the clock of a remote player's turn. One per session; a host's core has a table,
// a guest's a port, a solo session's neither. Main thread only.
class CardTableCore {
public:
    // A person left a seat: the seat's name then, and when (on the scheduler's clock).
    struct Vacated {
        std::string name;
        TimePoint time{};
    };

    // A seat a person left is held for that person this long.
    static constexpr double kHoldSeconds = 90;

    CardTableCore(Scheduler& scheduler, std::optional<CardTableSetup> table,
                  std::optional<CardGuestPort> port);
    ~CardTableCore();
    CardTableCore(const CardTableCore&) = delete;
    CardTableCore& operator=(const CardTableCore&) = delete;

    const std::optional<CardTableSetup>& table() const { return table_; }
    std::optional<CardTableSetup>& table() { return table_; }
    const std::optional<CardGuestPort>& port() const { return port_; }
    bool isHost() const { return table_.has_value(); }
    bool isGuest() const { return port_.has_value(); }

    std::map<std::int64_t, BannerInfo> viewerBanners;
    TurnClock& remoteClock() { return remoteClock_; }
    const std::vector<std::string>& watchers() const { return watchers_; }
    SeatDesk& desk() { return desk_; }
    // Seats people left, by seat index: walked in seat order.
    const std::map<std::int64_t, Vacated>& vacated() const { return vacated_; }
    // Called after every change of seats or watchers; the session sets it.
    std::function<void()> onChange;

    void stop();

    std::optional<std::int64_t> seatOfPeer(const std::string& peer) const;
    // The seat the peer left, or nothing (a watcher is removed, a stranger changes nothing
    // but its desk requests).
    std::optional<std::int64_t> peerLeft(const std::string& peer);
    void addWatcher(const std::string& peer);
    void removeWatcher(const std::string& peer);

    std::vector<std::int64_t> botSeats() const;
    std::vector<std::int64_t> remoteSeats() const;
    // Computer seats a newcomer may take: not held for a person who left 90 s ago or less.
    std::vector<std::int64_t> freeBotSeats() const;
    // The seat was left by a friend 90 s ago or less (whoever plays it now).
    bool seatIsHeld(std::int64_t seat) const;
    // Seats not played by a computer, the host's included.
    std::int64_t humanCount() const;
    // The computer seat held under that name (trimmed, any letter case), in seat order.
    std::optional<std::int64_t> vacatedSeat(const std::string& name) const;
    // True when some held seat is still played by a computer, whatever its age.
    bool hasVacantSeat() const;
    // The seat is held for nobody any more: a newcomer may take it.
    void giveUpHeldSeat(std::int64_t seat);

    void seatPeer(std::int64_t seat, const std::string& peer);
    void setSeatName(const std::string& name, std::int64_t seat);

    // The desk's hooks.
    SeatHolder seatHolder(std::int64_t seat) const;
    void forwardDeskMessage(const NetMessage& message, const std::string& peer) const;

private:
    void changed()
    {
        if (onChange) {
            onChange();
        }
    }

    Scheduler& scheduler_;
    std::optional<CardTableSetup> table_;
    std::optional<CardGuestPort> port_;
    TurnClock remoteClock_;
    std::vector<std::string> watchers_;
    SeatDesk desk_;
    std::map<std::int64_t, Vacated> vacated_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace parlorix
