#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "poker/poker_action.hpp"
#include "poker/table_state.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace parlorix {

class WatchPlay;

// What the poker table screen drives: the host's own table or a guest's view of a remote one.
class TableDriver {
public:
    virtual ~TableDriver() = default;

    virtual const TableState& state() const = 0;
    // When state() was last replaced, on the scheduler's steady clock.
    virtual TimePoint receivedAt() const = 0;
    virtual bool isLocal() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void act(const PokerAction& action) = 0;
    virtual void dealNextHand() = 0;
    virtual void rebuy() = 0;
    virtual void restart() = 0;
    virtual void useTimeBank() = 0;
    virtual void sendEmote(std::int64_t code) = 0;
    virtual void tipDealer() = 0;
    virtual bool canTakeSeat() const = 0;
    virtual void takeSeat() = 0;
    virtual void requestSeat(std::int64_t seat) = 0;
    virtual std::optional<std::string> seatPrompt() const = 0;
    virtual void answerSeatPrompt(bool accept) = 0;
    virtual std::optional<std::string> seatNotice() const = 0;
    virtual WatchPlay* watch() const = 0;
    virtual void republish() = 0;
    // Played with friends over the online service rather than nearby (the title says which).
    virtual bool playedOnline() const { return false; }

    // Announced after every change the screen shows.
    Signal<> changed;
};

} // namespace parlorix
