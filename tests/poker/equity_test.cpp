/*
 * Checks the simulated share of the pot a hand can expect. Results are compared with pinned
 * values, with a slower simulation written out here, and with cases whose answer is known. Exact
 * comparison works only if both sides consume the generator alike and add their shares in the same
 * order. Generator states are therefore compared as well as the estimates.
 */
#include "poker/equity.hpp"
#include "reference_scorer.hpp"
#include "card_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace parlorix;
using parlorix::testing::cards;

namespace {

// The estimate written out plainly with the best-of-all-picks scorer.
double plainEstimate(const std::vector<Card>& hole, const std::vector<Card>& board, int opponents,
                     int iterations, SeededGenerator& g)
{
    std::vector<Card> rest;
    // The unseen cards keep the standard deck order. The shuffle swaps by position, so another
    // starting order would deal other cards from the same seed.
    for (const Card& c : Deck::standardCards()) {
        if (std::find(hole.begin(), hole.end(), c) == hole.end() &&
            std::find(board.begin(), board.end(), c) == board.end()) {
            rest.push_back(c);
        }
    }
    const std::size_t fill = 5 - board.size();
    // On a flop against three opponents this is 2 + 6 = 8 cards.
    const std::size_t need = fill + 2 * static_cast<std::size_t>(opponents);
    double total = 0;
    for (int it = 0; it < iterations; ++it) {
        // Only the cards needed are shuffled into place. The array is not reset between
        // iterations, so each deal starts from the order the last one left.
        for (std::size_t i = 0; i < need; ++i) {
            const auto d = g.nextBelow(rest.size() - i);
            if (d != 0) std::swap(rest[i], rest[i + d]);
        }
        std::vector<Card> full = board;
        full.insert(full.end(), rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(fill));
        auto with = [&](Card a, Card b) {
            std::vector<Card> h{a, b};
            h.insert(h.end(), full.begin(), full.end());
            return test_support::plainBestScore(h);
        };
        const auto hero = with(hole[0], hole[1]);
        int k = 1;
        bool beaten = false;
        // Stopping at the first better hand cannot shift later deals, because this iteration's
        // random numbers are already drawn.
        for (int o = 0; o < opponents && !beaten; ++o) {
            const auto v = with(rest[fill + 2 * o], rest[fill + 2 * o + 1]);
            beaten = v > hero;
            k += v == hero ? 1 : 0;
        }
        // k counts the hero and those who tie, so a tie with two opponents earns 1/3. Shares are
        // added in deal order to keep the rounding identical.
        if (!beaten) total += 1.0 / k;
    }
    return total / iterations;
}

} // namespace

TEST(Equity, SeedsGiveThePinnedEstimatesToTheLastBit)
{
    // Worked out separately from the definition: generator, partial shuffle, scoring.
    struct Case {
        const char* hole;
        const char* board;
        std::int64_t opponents, iterations;
        std::uint64_t seed;
        double equity;
        std::uint64_t stateAfter;
    };
    // The hexadecimal literals hold the exact bits. The second is 0.67, or 100.5 shares from 150
    // deals, the half coming from ties with the one opponent.
    const std::vector<Case> cases = {
        {"Ah Kh", "Qh 7c 2h", 3, 700, 42, 0x1.0869536202ed0p-1, 18268493174862924682ull},
        {"7s 7d", "", 1, 150, 20261216, 0x1.570a3d70a3d71p-1, 17260400525589223298ull},
    };
    for (const auto& c : cases) {
        SeededGenerator g(c.seed);
        const double e = estimateEquity(cards(c.hole), cards(c.board), c.opponents, c.iterations, g);
        EXPECT_EQ(e, c.equity) << c.hole;
        EXPECT_EQ(g.state, c.stateAfter) << c.hole;
    }
}

TEST(Equity, MatchesThePlainSimulation)
{
    struct Case {
        const char* hole;
        const char* board;
        int opponents;
    };
    // The boards have none, four and five cards, so the estimate has five, one and no board cards
    // to fill in.
    for (const auto& c : std::vector<Case>{{"Qs Jd", "", 2}, {"5c 5h", "Ks 5d 9c Th", 4}, {"Ad 3d", "2d 7d Kc Qd 4h", 1}}) {
        for (std::uint64_t seed : {1ull, 77ull}) {
            SeededGenerator a(seed), b(seed);
            EXPECT_EQ(estimateEquity(cards(c.hole), cards(c.board), c.opponents, 120, a),
                      plainEstimate(cards(c.hole), cards(c.board), c.opponents, 120, b))
                << c.hole << " " << c.board;
            EXPECT_EQ(a, b);
        }
    }
}

TEST(Equity, EdgeCases)
{
    SeededGenerator g(5);
    const SeededGenerator start = g;
    EXPECT_EQ(estimateEquity(cards("Ah"), {}, 3, 100, g), 1.0);
    EXPECT_EQ(estimateEquity(cards("Ah Kd"), {}, 0, 100, g), 1.0);
    EXPECT_EQ(estimateEquity(cards("Ah Kd"), {}, -2, 100, g), 1.0);
    EXPECT_EQ(estimateEquity(cards("Ah Kd Qc"), {}, 1, 100, g), 1.0);
    // These inputs return before any draw, so the generator must be untouched.
    EXPECT_EQ(g, start);

    const auto board = cards("2c 7d 9h Js 3s");
    // Seven known cards leave 45 unseen, and 23 opponents would need 46, so the answer is a flat
    // 0.5 without a simulation.
    EXPECT_EQ(estimateEquity(cards("Ah Kd"), board, 23, 100, g), 0.5);
    EXPECT_EQ(estimateEquity(cards("Ah Kd"), cards("2c 7d 9h Js 3s 4s"), 1, 100, g), 0.5);
    EXPECT_EQ(g, start);
    EXPECT_GE(estimateEquity(cards("Ah Kd"), board, 9, 10, g), 0.0); // 18 of 45 unseen cards: runs
    EXPECT_NE(g, start);

    // A royal flush on the board: everybody ties.
    const auto royal = cards("Ts Js Qs Ks As");
    EXPECT_EQ(estimateEquity(cards("2c 3d"), royal, 1, 200, g), 0.5);
    EXPECT_EQ(estimateEquity(cards("2c 3d"), royal, 2, 1, g), 1.0 / 3.0);
    EXPECT_NEAR(estimateEquity(cards("2c 3d"), royal, 2, 200, g), 1.0 / 3.0, 1e-12); // summed 200 times
    // Zero iterations count as one.
    SeededGenerator one(9), once(9);
    // Each call has its own generator with the same seed, so the order in which the arguments are
    // evaluated does not matter.
    EXPECT_EQ(estimateEquity(cards("Ah Kd"), {}, 1, 0, one), estimateEquity(cards("Ah Kd"), {}, 1, 1, once));
}

TEST(Equity, CardsNoDealMakesAreScoredByTheRules)
{
    // A repeated card and a joker do not crash the estimate and keep it within bounds.
    SeededGenerator g(3);
    const double repeated = estimateEquity(cards("Ah Ah"), cards("Kd"), 2, 50, g);
    EXPECT_GE(repeated, 0.0);
    EXPECT_LE(repeated, 1.0);
    const std::vector<Card> joker = {{16, Suit::hearts}, {14, Suit::clubs}};
    const double withJoker = estimateEquity(joker, {}, 1, 50, g);
    EXPECT_GE(withJoker, 0.0);
    EXPECT_LE(withJoker, 1.0);
}

TEST(Equity, PocketAcesAgainstOneHandIsNearItsKnownShare)
{
    SeededGenerator g(2026);
    // With 20000 deals the standard error is about 0.0025, so the tolerance of 0.01 is roughly
    // four times that, and the fixed seed keeps the result repeatable.
    const double e = estimateEquity(cards("Ac Ad"), {}, 1, 20000, g);
    EXPECT_NEAR(e, 0.852, 0.01);
}
