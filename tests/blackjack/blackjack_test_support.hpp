#pragma once

#include "blackjack/blackjack_rules.hpp"

#include <string_view>

namespace parlorix::testing {

// A shoe that gives the written cards in the written order ("Ah Kd 6c" draws the ace first).
inline BJShoe stackedShoe(std::string_view drawOrder)
{
    BJShoe shoe;
    shoe.rng = SeededGenerator(99);
    const auto cards = Card::parseList(drawOrder);
    shoe.cards.assign(cards.rbegin(), cards.rend());
    return shoe;
}

inline std::vector<Card> cards(std::string_view text)
{
    return Card::parseList(text);
}

// A settled one-seat round with the given hand and dealer cards.
inline BlackjackRound settledRound(std::string_view hand, std::string_view dealer, std::int64_t bet = 1)
{
    BlackjackRound r;
    BJHand h;
    h.cards = cards(hand);
    h.bet = bet;
    h.sitOut = bet <= 0;
    r.seats = {BJSeat{{h}}};
    r.dealer = cards(dealer);
    r.holeHidden = false;
    r.phase = BlackjackRound::Phase::settled();
    return r;
}

} // namespace parlorix::testing
