#pragma once

#include "play/dealer_mood.hpp"
#include "poker/poker_action.hpp"
#include "poker/table_state.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace parlorix {

// A seat number read from a picture (mySeat, button, an acted, emote, tip or winning seat).
// A guest's picture comes from a remote host, so every such number goes through here: a number
// outside the table is treated as absent.
std::optional<std::size_t> seatIndex(const TableState& state, std::optional<std::int64_t> seat);
const SeatInfo* seatAt(const TableState& state, std::optional<std::int64_t> seat);
// (value mod n) in 0 … n − 1 for any value, negative ones included; 0 when n ≤ 0.
std::int64_t wrapIndex(std::int64_t value, std::int64_t n);

// The tournament thresholds announced at the table.
enum class Milestone { bubble, inTheMoney, headsUp };
std::string_view rawValue(Milestone m);
std::optional<Milestone> milestoneFromRaw(std::string_view raw);
std::string title(Milestone m);
std::string subtitle(Milestone m);
std::string_view icon(Milestone m);
std::string dealerLine(Milestone m);

// What the viewer may queue before their turn.
enum class PreAction { checkFold, callAny };
std::string_view rawValue(PreAction p);
std::optional<PreAction> preActionFromRaw(std::string_view raw);
std::string label(PreAction p);
// The action a queued pre-action becomes on the viewer's turn.
PokerAction resolve(PreAction p, bool canCheck);
// Whether the viewer may queue a pre-action now (the action bar shows its toggles only then).
bool canPreAct(const TableState& state);
// The picture `now` belongs to another hand than `old`: its number changed, or a new game began
// (Play Again, a rematch, a watched table starting over), which counts its hands from 1 again,
// so after a game that ended on its first hand only the end of the game tells them apart.
bool isAnotherHand(const TableState& old, const TableState& now);

// What happened between two pictures of the table, in the order the table reacts to it.
namespace fx {
struct Action {
    ActedInfo info;
    friend bool operator==(const Action&, const Action&) = default;
};
struct HandWon {
    std::vector<std::int64_t> seats; // indices of the winning seats, in seat order
    bool meWon = false;
    std::int64_t total = 0;
    bool big = false;
    friend bool operator==(const HandWon&, const HandWon&) = default;
};
struct Emote {
    EmoteInfo info;
    friend bool operator==(const Emote&, const Emote&) = default;
};
struct Tip {
    TipInfo info;
    friend bool operator==(const Tip&, const Tip&) = default;
};
struct MilestoneReached {
    Milestone milestone = Milestone::bubble;
    friend bool operator==(const MilestoneReached&, const MilestoneReached&) = default;
};
struct BlindsUp {
    std::int64_t small = 0;
    std::int64_t big = 0;
    friend bool operator==(const BlindsUp&, const BlindsUp&) = default;
};
struct NewHand {
    friend bool operator==(const NewHand&, const NewHand&) = default;
};
struct MyTurn {
    friend bool operator==(const MyTurn&, const MyTurn&) = default;
};
struct Busted {
    friend bool operator==(const Busted&, const Busted&) = default;
};
struct TournamentWon {
    friend bool operator==(const TournamentWon&, const TournamentWon&) = default;
};
} // namespace fx

// The dealer's answer to an event: a line said after a delay, and a mood.
struct DealerReaction {
    std::optional<std::string> line;
    double delay = 0; // seconds
    std::optional<DealerMood> mood;
};

struct FXEvent {
    using Value = std::variant<fx::Action, fx::HandWon, fx::Emote, fx::Tip, fx::MilestoneReached, fx::BlindsUp,
                               fx::NewHand, fx::MyTurn, fx::Busted, fx::TournamentWon>;
    Value value;

    template <class T> bool is() const { return std::holds_alternative<T>(value); }
    template <class T> const T* get() const { return std::get_if<T>(&value); }

    // The events between two pictures; pure, so the hand recorder can caption its frames with it.
    static std::vector<FXEvent> diff(const std::optional<TableState>& old, const TableState& now);
    // The dealer's line, its delay and mood for this event in a hand of this number.
    DealerReaction dealerReaction(std::int64_t handNumber) const;
    std::optional<std::string> dealerLine(std::int64_t handNumber) const { return dealerReaction(handNumber).line; }

    friend bool operator==(const FXEvent&, const FXEvent&) = default;
};

// "Flop", "Turn", "River" for 3, 4, 5 board cards; none otherwise.
std::optional<std::string> streetName(std::size_t boardCount);
// The dealer's answer to a tip.
std::string thanksLine(std::string_view name, bool isMe);

} // namespace parlorix
