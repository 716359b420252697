/*
 * Estimates a hand's pot share by dealing the unseen cards at random many times and averaging the
 * result. estimateEquity lists the unseen cards as deck numbers, checks that they cover the deal
 * and picks one of two scorers: table lookups for ordinary cards, or HandValue when jokers or
 * repeats are present. Both run in the same simulate loop, which reorders the shared list in place
 * and takes the same generator draws whichever scorer is used.
 */
#include "poker/equity.hpp"

#include "poker/hand_evaluator.hpp"
#include "poker/hand_value.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace parlorix {

namespace {

// The card's number in the standard deck, or none for a card outside it.
std::optional<int> deckIndex(const Card& c)
{
    if (c.rank < 2 || c.rank > 14) return std::nullopt;
    // Each suit is a block of 13, so an ace (14) in the suit with raw value 1 gets 13 + 14 - 2 =
    // 25. The evaluator's tables are indexed by the same numbering.
    return rawValue(c.suit) * 13 + static_cast<int>(c.rank) - 2;
}

struct Deal {
    std::size_t fill;       // board cards still to come
    std::int64_t opponents;
    std::int64_t iterations;
};

// The simulation with a given way to score hands. `rest` holds deck numbers and is shuffled on
// from iteration to iteration, never restored.
template <typename Score>
double simulate(std::vector<int>& rest, const Deal& deal, SeededGenerator& generator, Score&& score)
{
    const std::size_t need = deal.fill + 2 * static_cast<std::size_t>(deal.opponents);
    const std::size_t count = rest.size();
    double total = 0;
    for (std::int64_t it = 0; it < deal.iterations; ++it) {
        for (std::size_t i = 0; i < need; ++i) {
            // A partial shuffle: position i takes a card from positions i onward, so no card is
            // dealt twice in a deal, whatever order the last one left. The draw is made even when
            // nothing moves, and the number of draws per deal is part of what makes estimates
            // repeatable.
            const auto d = static_cast<std::size_t>(generator.nextBelow(count - i));
            if (d != 0) std::swap(rest[i], rest[i + d]);
        }
        total += score(rest.data());
    }
    return total / static_cast<double>(deal.iterations);
}

} // namespace

double estimateEquity(std::span<const Card> hole, std::span<const Card> board, std::int64_t opponents,
                      std::int64_t iterations, SeededGenerator& generator)
{
    if (opponents <= 0 || hole.size() != 2) return 1.0;
    if (board.size() > 5) return 0.5;

    std::vector<Card> known(hole.begin(), hole.end());
    known.insert(known.end(), board.begin(), board.end());
    std::vector<int> rest;
    rest.reserve(52);
    const auto& deck = Deck::standardCards();
    for (std::size_t i = 0; i < deck.size(); ++i) {
        if (std::find(known.begin(), known.end(), deck[i]) == known.end()) rest.push_back(static_cast<int>(i));
    }
    const std::size_t fill = 5 - board.size();
    // The first test keeps the unsigned subtraction from wrapping, and halving the cards instead
    // of doubling the opponents avoids overflow. On an ordinary flop 47 cards are unseen, so up to
    // (47 - 2) / 2 = 22 opponents fit.
    if (rest.size() < fill || static_cast<std::uint64_t>(opponents) > (rest.size() - fill) / 2) return 0.5;
    const Deal deal{fill, opponents, std::max<std::int64_t>(1, iterations)};

    // Known cards that are all different standard cards take the table path.
    std::uint64_t seen = 0;
    bool fast = true;
    for (const Card& c : known) {
        const auto index = deckIndex(c);
        if (!index || (seen >> *index & 1)) {
            fast = false;
            break;
        }
        seen |= std::uint64_t{1} << *index;
    }

    if (fast) {
        const auto& t = evaluator::tables();
        evaluator::CardSet boardSet;
        for (const Card& c : board) boardSet += t.card(static_cast<std::size_t>(*deckIndex(c)));
        // A bare sum of two cards without the empty set's suit counter start, so it may be added
        // to a set that already has one.
        const evaluator::CardSet holeSet =
            t.card(static_cast<std::size_t>(*deckIndex(hole[0]))) + t.card(static_cast<std::size_t>(*deckIndex(hole[1])));
        return simulate(rest, deal, generator, [&](const int* cards) {
            evaluator::CardSet full = boardSet;
            for (std::size_t i = 0; i < fill; ++i) full += t.card(static_cast<std::size_t>(cards[i]));
            // Classes order hands as scores do, without the step from class to score.
            const std::uint16_t hero = evaluator::handClass(t, full + holeSet);
            int k = 1;
            const int* opp = cards + fill;
            for (std::int64_t o = 0; o < opponents; ++o, opp += 2) {
                const std::uint16_t v = evaluator::handClass(
                    t, full + t.card(static_cast<std::size_t>(opp[0])) + t.card(static_cast<std::size_t>(opp[1])));
                // Leaving early does not shift the random sequence, since the whole deal was drawn
                // before scoring.
                if (v > hero) return 0.0;
                if (v == hero) ++k;
            }
            // With two opponents tied with the hero, k is 3 and the deal counts 1/3.
            return 1.0 / k;
        });
    }

    // Cards no deal makes (jokers, repeats) are scored by the rules card by card.
    return simulate(rest, deal, generator, [&](const int* cards) {
        // The card layout is the same as on the table path: board cards first, then two per
        // opponent.
        std::vector<Card> full(board.begin(), board.end());
        for (std::size_t i = 0; i < fill; ++i) full.push_back(deck[static_cast<std::size_t>(cards[i])]);
        std::vector<Card> hand(hole.begin(), hole.end());
        hand.insert(hand.end(), full.begin(), full.end());
        const HandValue hero = HandValue::evaluate(hand);
        int k = 1;
        const int* opp = cards + fill;
        for (std::int64_t o = 0; o < opponents; ++o, opp += 2) {
            hand = {deck[static_cast<std::size_t>(opp[0])], deck[static_cast<std::size_t>(opp[1])]};
            hand.insert(hand.end(), full.begin(), full.end());
            const HandValue v = HandValue::evaluate(hand);
            if (v > hero) return 0.0;
            if (v == hero) ++k;
        }
        return 1.0 / k;
    });
}

} // namespace parlorix
