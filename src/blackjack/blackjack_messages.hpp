#pragma once

#include "blackjack/blackjack_rules.hpp"
#include "core/defaults.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// Where a table is in its cycle; travels in snapshots as its raw text.
enum class BlackjackStage { betting, dealing, playing, dealer, settled };

std::string_view rawValue(BlackjackStage s);
// Bets are open, or the round is settled: no cards are in play.
inline bool isBetweenRounds(BlackjackStage s)
{
    return s == BlackjackStage::betting || s == BlackjackStage::settled;
}
std::optional<BlackjackStage> blackjackStageFromRaw(std::string_view text);

// The most cards a host's shoe can hold (six decks); a larger count is not a real table.
inline constexpr std::int64_t kMaxShoeCards = 6 * 52;

// Every snapshot is written so that its viewer sits at position 1, in the middle.
inline int rotatedSeat(int seat, int viewer)
{
    return ((seat - viewer + 1) % 3 + 3) % 3;
}

// Position k of the result holds the entry of seat (viewer - 1 + k) mod 3.
template <typename T>
std::vector<T> rotatedForViewer(const std::vector<T>& list, int viewer)
{
    std::vector<T> out;
    if (list.size() != 3) return list;
    for (int k = 0; k < 3; ++k) {
        out.push_back(list[static_cast<std::size_t>(((viewer - 1 + k) % 3 + 3) % 3)]);
    }
    return out;
}

// A round as one viewer sees it: rotated, and the hole card masked while it is face down.
struct BJRoundView {
    std::vector<BJSeat> seats;
    std::vector<Card> dealer;
    bool holeHidden = false;
    BlackjackRound::Phase phase;
    std::vector<int> dealOrder;
    std::int64_t shoeLeft = 0;

    static BJRoundView make(const BlackjackRound& round, int viewer);
    friend bool operator==(const BJRoundView&, const BJRoundView&) = default;
};

// The whole table for one guest or watcher; each one is complete, so a missed one does not matter.
struct BlackjackSnapshot {
    std::optional<BJRoundView> round;
    BlackjackStage stage = BlackjackStage::betting;
    std::int64_t dealt = 0;
    std::int64_t dealerShown = 1;
    std::vector<std::string> names{"", "", ""};
    std::vector<std::int64_t> bets{0, 0, 0};
    std::vector<bool> ready{false, false, false};
    std::vector<bool> bots{false, false, false};
    std::int64_t roundNumber = 0;
    std::vector<std::vector<BJResult>> results{{}, {}, {}};
    std::vector<std::int64_t> nets{0, 0, 0};
    std::int64_t shoeLeft = 0;
    std::optional<std::int64_t> secondsLeft;
    bool watching = false;
    bool queued = false;

    friend bool operator==(const BlackjackSnapshot&, const BlackjackSnapshot&) = default;
};

// What a guest asks the host to do.
struct BlackjackAction {
    enum class Kind { ready, act, moreTime };
    Kind kind = Kind::moreTime;
    std::int64_t bet = 0;             // ready
    BJ::Action action = BJ::Action::stand; // act

    static BlackjackAction readyWith(std::int64_t bet) { return {Kind::ready, bet, BJ::Action::stand}; }
    static BlackjackAction act(BJ::Action a) { return {Kind::act, 0, a}; }
    static BlackjackAction moreTime() { return {Kind::moreTime, 0, BJ::Action::stand}; }
    friend bool operator==(const BlackjackAction&, const BlackjackAction&) = default;
};

// Decoding checks what a host could get wrong or forge before anything uses it: three entries
// in every per-seat list, seats and hands that exist, real cards, a shoe count a shoe can hold.
Json toJson(const BJRoundView& v);
BJRoundView bjRoundViewFromJson(const Json& j);
Json toJson(const BlackjackSnapshot& s);
BlackjackSnapshot blackjackSnapshotFromJson(const Json& j);
Json toJson(const BlackjackAction& a);
BlackjackAction blackjackActionFromJson(const Json& j);

Bytes encodeMessage(const Json& j);
std::optional<BlackjackSnapshot> decodeSnapshot(const Bytes& bytes);
std::optional<BlackjackAction> decodeAction(const Bytes& bytes);

} // namespace parlorix
