#pragma once

#include "core/json_support.hpp"
#include "cards/card.hpp"
#include "core/seeded_generator.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace parlorix {

struct BJRoundView;

// The rules of 21 as plain values: no timers, no I/O, no observers. Moves either apply and
// change the round or are refused and leave it as it was.
struct BJ {
    // `double_` is shown to players as "Go big": the bet doubles and the hand takes one card.
    enum class Action { hit, stand, double_ };
    static constexpr Action allActions[] = {Action::hit, Action::stand, Action::double_};

    struct Total {
        int total = 0;
        bool soft = false;
        friend bool operator==(const Total&, const Total&) = default;
    };

    // Aces count 11 until the hand would go over 21, then 1 each as needed.
    static Total total(const std::vector<Card>& cards);
    // Exactly two cards totalling 21.
    static bool isNatural(const std::vector<Card>& cards);

    // The textbook choice for a hand against the dealer's up card; doubling only when the
    // legal actions allow it, otherwise the fallback the tables name.
    static Action basicStrategy(const std::vector<Card>& hand, std::int64_t dealerUpRank,
                                const std::vector<Action>& legal);
};

std::string_view rawValue(BJ::Action a);
std::optional<BJ::Action> bjActionFromRaw(std::string_view text);

struct BJHand {
    std::vector<Card> cards;
    std::int64_t bet = 0;
    bool doubled = false;
    bool stood = false;
    bool sitOut = false;

    bool isBust() const { return BJ::total(cards).total > 21; }
    // Nothing more can be done with the hand.
    bool isFinished() const;

    friend bool operator==(const BJHand&, const BJHand&) = default;
};

struct BJSeat {
    std::vector<BJHand> hands;
    friend bool operator==(const BJSeat&, const BJSeat&) = default;
};

// Six decks in every shoe the table makes. Cards are drawn from the end of the list.
struct BJShoe {
    std::vector<Card> cards;
    int decks = 6;
    SeededGenerator rng;
    // Cards a guest's copy of the round knows only by number: a guest never draws, it only
    // shows how many cards the host's shoe still holds.
    std::int64_t unseen = 0;

    static BJShoe make(int decks, std::uint64_t seed);
    // Refills from full decks, shuffled with the shoe's own generator (which continues, so
    // successive rebuilds differ).
    void rebuild();
    // Rebuilds first when empty, so the shoe never runs dry.
    Card draw();
    std::int64_t count() const { return static_cast<std::int64_t>(cards.size()) + unseen; }

    friend bool operator==(const BJShoe&, const BJShoe&) = default;
};

struct BJResult {
    enum class Outcome { blackjack, win, push, lose, bust };
    Outcome outcome = Outcome::push;
    std::int64_t net = 0;
    friend bool operator==(const BJResult&, const BJResult&) = default;
};

std::string_view rawValue(BJResult::Outcome o);

struct BlackjackRound {
    struct Phase {
        enum class Kind { playing, dealer, settled };
        Kind kind = Kind::settled;
        int seat = 0;
        int hand = 0;

        static Phase playing(int seat, int hand) { return {Kind::playing, seat, hand}; }
        static Phase dealer() { return {Kind::dealer, 0, 0}; }
        static Phase settled() { return {Kind::settled, 0, 0}; }
        bool isPlaying() const { return kind == Kind::playing; }
        bool isPlaying(int s, int h) const { return isPlaying() && seat == s && hand == h; }
        friend bool operator==(const Phase& a, const Phase& b)
        {
            return a.kind == b.kind && (a.kind != Kind::playing || (a.seat == b.seat && a.hand == b.hand));
        }
    };

    std::vector<BJSeat> seats;
    std::vector<Card> dealer;
    bool holeHidden = true;
    Phase phase;
    BJShoe shoe;
    std::vector<int> dealOrder;

    // One bet per seat; a bet of 0 or less sits the seat out. The round keeps the advanced shoe.
    static BlackjackRound deal(const std::vector<std::int64_t>& bets, BJShoe shoe);
    // A guest's copy of the host's round: it never draws, so the shoe is only a count.
    static BlackjackRound fromView(const BJRoundView& view);

    // The first unfinished hand from this seat on; play only moves forward round the table.
    std::optional<std::pair<int, int>> nextHand(int fromSeat) const;
    std::vector<BJ::Action> legalActions(int seat, int hand) const;
    // The cards the move drew; empty and unchanged when the move is not legal.
    std::vector<Card> apply(BJ::Action action, int seat, int hand);
    void playDealer();
    // Empty until the round is settled.
    std::vector<BJResult> results(int seat) const;

    bool dealerHasNatural() const;

    friend bool operator==(const BlackjackRound&, const BlackjackRound&) = default;
};

// The net of one seat's round played out by the computer for a player who left it dealt:
// the seat's unfinished hands by the textbook, the others standing, then the dealer, all
// drawing from a shoe of the cards nobody has seen, shuffled from the seed (a guest's copy of
// the round knows no more). A settled round gives its own net.
std::int64_t playedOutNet(const BlackjackRound& round, int seat, std::uint64_t seed);

// What a round books for a seat that staked `staked` stars: its net, which pays at most twice
// the stake and takes at most the stake (a host's figure is not ours to trust).
std::int64_t bookedNet(std::int64_t net, std::int64_t staked);

Json toJson(BJ::Action a);
BJ::Action bjActionFromJson(const Json& j);
Json toJson(BJResult::Outcome o);
BJResult::Outcome bjOutcomeFromJson(const Json& j);
Json toJson(const BJHand& h);
BJHand bjHandFromJson(const Json& j);
Json toJson(const BJSeat& s);
BJSeat bjSeatFromJson(const Json& j);
Json toJson(const BJResult& r);
BJResult bjResultFromJson(const Json& j);
Json toJson(const BlackjackRound::Phase& p);
BlackjackRound::Phase bjPhaseFromJson(const Json& j);

} // namespace parlorix
