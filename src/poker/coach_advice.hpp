#pragma once

#include "core/json_support.hpp"
#include "cards/card.hpp"
#include "poker/holdem_hand.hpp"

#include <cstdint>
#include <span>
#include <string>

namespace parlorix {

// The odds coach's hint for the player whose turn it is.
struct CoachAdvice {
    std::string handName; // the made hand once there is a board, else the starting hand
    double equity = 0;    // estimated share of the pot won
    double potOdds = 0;   // call ÷ (call + pot); 0 with nothing to call
    std::string suggestion;

    // "Pocket Aces", "Ace-King suited", "Ten-Nine offsuit"; empty unless exactly two cards.
    static std::string startingHandName(std::span<const Card> hole);
    // The estimate runs on a generator seeded from the cards, so the same cards always get the
    // same advice.
    static CoachAdvice compute(std::span<const Card> hole, std::span<const Card> board, std::int64_t opponents,
                               std::int64_t callAmount, std::int64_t pot);
    static CoachAdvice forSeat(const HoldemHand& hand, std::int64_t seat);
    // The sentence of advice for an equity against the price of a call.
    static std::string suggestionText(double equity, double potOdds, std::int64_t callAmount,
                                      std::int64_t opponents);
    // The generator state the coach's estimate starts from.
    static std::uint64_t seed(std::span<const Card> hole, std::span<const Card> board);

    friend bool operator==(const CoachAdvice&, const CoachAdvice&) = default;
};

Json toJson(const CoachAdvice& a);
CoachAdvice coachAdviceFromJson(const Json& j);

} // namespace parlorix
