// A round a friend leaves after the deal is finished by the computer and booked as it ends.
// Leaving must never pay better than playing on: the computer keeps the stake as the player
// left it, and what it wins and loses is booked alike.
#include "blackjack/blackjack_rules.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

using namespace parlorix;
using A = BJ::Action;

namespace {

constexpr int kSeat = 1;

// A dealt round of three seats staking one star each, with the seat still to play, or none.
std::optional<BlackjackRound> dealtRound(std::uint64_t seed)
{
    BlackjackRound round = BlackjackRound::deal({1, 1, 1}, BJShoe::make(6, seed));
    if (!round.phase.isPlaying() || round.seats[kSeat].hands[0].isFinished()) return std::nullopt;
    return round;
}

// The stars the seat books when its player plays on by the textbook, doubling when it says so
// (and paying for the double), the other seats standing.
std::int64_t playedOnBooked(BlackjackRound round)
{
    while (round.phase.isPlaying()) {
        const int seat = round.phase.seat;
        const int hand = round.phase.hand;
        const auto legal = round.legalActions(seat, hand);
        const auto& cards = round.seats[static_cast<std::size_t>(seat)].hands[static_cast<std::size_t>(hand)].cards;
        round.apply(seat == kSeat ? BJ::basicStrategy(cards, round.dealer.front().rank, legal) : A::stand, seat, hand);
    }
    std::int64_t staked = 0;
    for (const BJHand& h : round.seats[kSeat].hands) staked += h.bet;
    std::int64_t net = 0;
    for (const BJResult& r : round.results(kSeat)) net += r.net;
    return bookedNet(net, staked);
}

} // namespace

TEST(BlackjackLeftRound, TheComputerKeepsTheStakeAndItsWinsAndLossesAreBookedAlike)
{
    int rounds = 0;
    int lost = 0;
    int won = 0;
    std::optional<std::uint64_t> firstCut;
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        const auto round = dealtRound(seed);
        if (!round) continue;
        ++rounds;
        const std::int64_t net = playedOutNet(*round, kSeat, seed * 7919);
        // The stake as left is one star: a loss costs it, a win pays it (a natural twice), and
        // the booking takes the round's net as it is.
        if (bookedNet(net, 1) != net && !firstCut) firstCut = seed;
        lost += net < 0;
        won += net > 0;
    }
    EXPECT_FALSE(firstCut) << "seed " << *firstCut << " played out to more than the stake";
    EXPECT_GT(rounds, 2000);
    EXPECT_GT(lost, 500);
    EXPECT_GT(won, 500);
}

TEST(BlackjackLeftRound, LeavingAHandTheTextbookDoublesPaysLessThanPlayingItOn)
{
    // Eleven against a six: the textbook doubles. The computer finishing the left round hits
    // instead, so leaving is worth less than staying to double.
    std::int64_t leftSum = 0;
    std::int64_t playedSum = 0;
    int rounds = 0;
    for (std::uint64_t seed = 1; rounds < 3000; ++seed) {
        auto round = dealtRound(seed);
        if (!round) continue;
        round->seats[kSeat].hands[0].cards = {Card{5, Suit::clubs}, Card{6, Suit::diamonds}};
        round->dealer.front() = Card{6, Suit::hearts};
        ++rounds;
        leftSum += bookedNet(playedOutNet(*round, kSeat, seed * 7919), 1);
        playedSum += playedOnBooked(*round);
    }
    const double left = static_cast<double>(leftSum) / rounds;
    const double played = static_cast<double>(playedSum) / rounds;
    EXPECT_LT(left, played) << "leaving books " << left << " a round, playing on " << played;
    EXPECT_GT(played, 0.4);
}
