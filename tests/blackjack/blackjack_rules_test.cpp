/*
 * Pins the rules of the game step by step, from hand totals and the shoe through the deal, the
 * moves, the dealer's draw and the settlement, to the strategy table and the JSON forms. Where the
 * cards matter the shoe is stacked, and the round is driven through deal and apply; apply moves
 * the turn on by itself and runs the dealer once no hand is left to play. The dealer and
 * settlement tests set up a round directly instead. The last test plays seeded rounds by the
 * strategy and checks what must hold for each, such as no card being lost or added.
 */
#include "blackjack/blackjack_rules.hpp"
#include "blackjack_test_support.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;
using A = BJ::Action;
using O = BJResult::Outcome;

namespace {

std::vector<std::int64_t> ids(const std::vector<Card>& cs)
{
    std::vector<std::int64_t> out;
    for (const Card& c : cs) out.push_back(c.id());
    return out;
}

// Folds the ids into one number by xor and multiply, with unsigned wrap-around. The order of the
// cards counts, so one value pins a whole shuffled shoe. Changing either constant changes the
// values expected in the shoe test.
std::uint64_t fnv(const std::vector<Card>& cs)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const Card& c : cs) {
        h ^= static_cast<std::uint64_t>(c.id());
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

TEST(BlackjackTotal, SoftAcesCountElevenUntilTheHandWouldBust)
{
    // At most one ace counts eleven. A A 9 is 1 + 1 + 9 = 11, and ten more makes a soft 21; a
    // further ten card forces both aces down to one for a hard 21. Four aces are 4 + 10 = 14.
    struct Case {
        const char* hand;
        int total;
        bool soft;
    } cases[] = {
        {"", 0, false},          {"Ah 6c", 17, true},        {"Ah 6c Td", 17, false},
        {"Ah As", 12, true},     {"Ah As 9c", 21, true},     {"Ah As 9c Td", 21, false},
        {"Ah 6c 5d Td", 22, false}, {"Kh Qs", 20, false},    {"Ah Kd", 21, true},
        {"Ah 5c", 16, true},     {"Ah 5c Td", 16, false},    {"Ah Ad Ac As", 14, true},
        {"Jh Qh 2c", 22, false}, {"2c 3d 4h 5s 6c", 20, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BJ::total(cards(c.hand)), (BJ::Total{c.total, c.soft})) << c.hand;
    }
    EXPECT_TRUE(BJ::isNatural(cards("Ah Kd")));
    // Three sevens make 21, but a natural takes two cards.
    EXPECT_FALSE(BJ::isNatural(cards("7h 7d 7c")));
}

TEST(BlackjackShoe, SeededShoeIsPinnedAndRebuildsContinueTheGenerator)
{
    BJShoe shoe = BJShoe::make(6, 20261216);
    ASSERT_EQ(shoe.cards.size(), 312u);
    EXPECT_EQ(shoe.decks, 6);
    // The two ends show which cards moved when the order changes; the hash below covers those
    // between them.
    const std::vector<Card> first(shoe.cards.begin(), shoe.cards.begin() + 8);
    const std::vector<Card> last(shoe.cards.end() - 8, shoe.cards.end());
    EXPECT_EQ(ids(first), (std::vector<std::int64_t>{40, 4, 2, 39, 17, 20, 19, 37}));
    EXPECT_EQ(ids(last), (std::vector<std::int64_t>{33, 7, 5, 39, 44, 23, 27, 51}));
    EXPECT_EQ(fnv(shoe.cards), 4490194457988383043ull);
    EXPECT_EQ(shoe, BJShoe::make(6, 20261216));

    // Draws come from the end; every card appears six times.
    EXPECT_EQ(shoe.draw().id(), 51);
    EXPECT_EQ(shoe.cards.size(), 311u);

    // Rebuilding fills the shoe to 312 again, the drawn card included. The generator goes on from
    // where it stood, so the new order has another hash than the first.
    shoe.rebuild();
    ASSERT_EQ(shoe.cards.size(), 312u);
    EXPECT_EQ(fnv(shoe.cards), 533649964121384125ull);
    std::map<std::int64_t, int> counts;
    for (const Card& c : shoe.cards) ++counts[c.id()];
    EXPECT_EQ(counts.size(), 52u);
    for (const auto& [id, n] : counts) EXPECT_EQ(n, 6) << id;

    // An empty shoe rebuilds before it draws.
    BJShoe empty = BJShoe::make(1, 5);
    // One deck, so the rebuild gives 52 cards and the draw leaves 51.
    empty.cards.clear();
    empty.draw();
    EXPECT_EQ(empty.cards.size(), 51u);
}

TEST(BlackjackDeal, DealsTwoPassesToBettingSeatsThenTheDealer)
{
    const BJShoe shoe = BJShoe::make(6, 7);
    BlackjackRound r = BlackjackRound::deal({1, 0, 1}, shoe);
    // Seat 1 bets nothing and is passed over in both passes; -1 stands for the dealer, served last
    // in each.
    EXPECT_EQ(r.dealOrder, (std::vector<int>{0, 2, -1, 0, 2, -1}));
    EXPECT_EQ(r.shoe.cards.size(), 306u);
    // A seat without a bet still gets one hand, marked as sitting out, so hands[0] can be read for
    // each seat.
    EXPECT_TRUE(r.seats[1].hands[0].sitOut);
    EXPECT_TRUE(r.seats[1].hands[0].cards.empty());
    EXPECT_EQ(r.seats[1].hands[0].bet, 0);
    // The cards go out in deal order from the end of the shoe.
    const auto& c = shoe.cards;
    // The back of the untouched shoe is index 311, so the six cards go out as 311 down to 306, and
    // seat 0 gets the first and the fourth.
    EXPECT_EQ(r.seats[0].hands[0].cards, (std::vector<Card>{c[311], c[308]}));
    EXPECT_EQ(r.seats[2].hands[0].cards, (std::vector<Card>{c[310], c[307]}));
    EXPECT_EQ(r.dealer, (std::vector<Card>{c[309], c[306]}));

    BlackjackRound all = BlackjackRound::deal({1, 1, 1}, shoe);
    EXPECT_EQ(all.dealOrder, (std::vector<int>{0, 1, 2, -1, 0, 1, 2, -1}));
    EXPECT_EQ(all.shoe.cards.size(), 304u);

    // A shoe that empties mid-deal is rebuilt and the deal goes on from the new cards.
    BJShoe nearlyEmpty = stackedShoe("9c 8d 7h");
    // A rebuild goes by the shoe's own deck count. The three stacked cards go to the seats, and
    // the other five of the eight come from a full new deck, leaving 47; the cards already on the
    // table are not taken out of it.
    nearlyEmpty.decks = 1;
    BlackjackRound mid = BlackjackRound::deal({1, 1, 1}, nearlyEmpty);
    EXPECT_EQ(mid.seats[0].hands[0].cards[0], cards("9c")[0]);
    EXPECT_EQ(mid.dealer.size(), 2u);
    EXPECT_EQ(mid.shoe.cards.size(), 52u - 5u);
}

TEST(BlackjackDeal, NaturalsAtTheDealDecideHowTheRoundOpens)
{
    // Dealer natural: settled at once, hole revealed, nobody plays.
    BlackjackRound dn = BlackjackRound::deal({0, 1, 0}, stackedShoe("Ah Ac Kd Ks 5c"));
    EXPECT_EQ(dn.phase, BlackjackRound::Phase::settled());
    EXPECT_FALSE(dn.holeHidden);
    // A K against the dealer's A K: the two naturals push, and the net is zero.
    EXPECT_EQ(dn.results(1), (std::vector<BJResult>{{O::push, 0}}));

    // Every betting hand a natural: the dealer draws nothing but shows the hole card.
    BlackjackRound nat = BlackjackRound::deal({0, 1, 0}, stackedShoe("Ah 6c Kd Td 9c"));
    EXPECT_EQ(nat.phase, BlackjackRound::Phase::settled());
    EXPECT_FALSE(nat.holeHidden);
    // The dealer has 6 and ten, a 16 that would otherwise draw the waiting nine.
    EXPECT_EQ(nat.dealer.size(), 2u);
    EXPECT_EQ(nat.results(1), (std::vector<BJResult>{{O::blackjack, 2}}));

    BlackjackRound normal = BlackjackRound::deal({1, 0, 1}, stackedShoe("Tc 9c 5d 8h 4s 6d"));
    EXPECT_EQ(normal.phase, BlackjackRound::Phase::playing(0, 0));
    EXPECT_TRUE(normal.holeHidden);
    EXPECT_TRUE(normal.results(0).empty());
}

TEST(BlackjackMoves, LegalActionsAndRefusedMoves)
{
    // Seat 0: T 8 = 18, seat 1: 5 6 = 11, seat 2: 9 2; dealer 7 and hole T.
    BlackjackRound r = BlackjackRound::deal({1, 1, 1}, stackedShoe("Tc 5d 9h 7s 8c 6d 2h Td 3c 4c 5c Kc"));
    ASSERT_EQ(r.phase, BlackjackRound::Phase::playing(0, 0));
    EXPECT_EQ(r.legalActions(0, 0), (std::vector<A>{A::hit, A::stand, A::double_}));
    // Seat 1 holds a playable 11, but moves are offered only to the hand whose turn it is.
    EXPECT_TRUE(r.legalActions(1, 0).empty());

    // A refused move returns no cards and changes nothing, so the whole round is compared with a
    // copy.
    const BlackjackRound before = r;
    EXPECT_TRUE(r.apply(A::stand, 1, 0).empty()); // not this seat's turn
    EXPECT_TRUE(r.apply(A::hit, 0, 1).empty());   // no such hand
    EXPECT_EQ(r, before);

    // A stand draws nothing and so returns the same empty list as a refusal; the flag and the
    // phase show that it was taken.
    EXPECT_TRUE(r.apply(A::stand, 0, 0).empty());
    EXPECT_TRUE(r.seats[0].hands[0].stood);
    EXPECT_EQ(r.phase, BlackjackRound::Phase::playing(1, 0));

    // Go big: one card, bet doubled, hand finished, play moves on.
    EXPECT_EQ(r.apply(A::double_, 1, 0), cards("3c"));
    // The hand is now 5 6 3 = 14. It ends through the doubled flag with stood left false, so stood
    // alone does not tell whether a hand is over.
    const BJHand& doubled = r.seats[1].hands[0];
    EXPECT_EQ(doubled.cards.size(), 3u);
    EXPECT_EQ(doubled.bet, 2);
    EXPECT_TRUE(doubled.doubled);
    EXPECT_FALSE(doubled.stood);
    EXPECT_EQ(r.phase, BlackjackRound::Phase::playing(2, 0));

    // A hit that leaves the hand below 21 keeps the turn; doubling is gone after three cards.
    EXPECT_EQ(r.apply(A::hit, 2, 0), cards("4c"));
    EXPECT_EQ(r.phase, BlackjackRound::Phase::playing(2, 0));
    EXPECT_EQ(r.legalActions(2, 0), (std::vector<A>{A::hit, A::stand}));
    const BlackjackRound three = r;
    EXPECT_TRUE(r.apply(A::double_, 2, 0).empty());
    EXPECT_EQ(r, three);

    // 9 2 4 5 = 20, then K busts: no hand left, the dealer plays and the round settles.
    r.apply(A::hit, 2, 0);
    EXPECT_EQ(r.phase, BlackjackRound::Phase::playing(2, 0));
    r.apply(A::hit, 2, 0);
    // Seats 0 and 1 are still live with 18 and 14, so the dealer has to play; 7 and ten are 17,
    // which stands without asking the emptied shoe for a card.
    EXPECT_EQ(r.phase, BlackjackRound::Phase::settled());
    EXPECT_FALSE(r.holeHidden);
    EXPECT_TRUE(r.legalActions(2, 0).empty());
}

TEST(BlackjackMoves, HittingToTwentyOneFinishesTheHand)
{
    // Seat 1 gets 5 and 6, the dealer 9 and ten, and the next card is the ten that makes 21.
    BlackjackRound r = BlackjackRound::deal({0, 1, 0}, stackedShoe("5c 9d 6h Ts Tc 7c"));
    ASSERT_EQ(r.phase, BlackjackRound::Phase::playing(1, 0));
    // No stand follows. The hand ends at 21, and as it is the only one, the same call runs the
    // dealer and settles the round.
    r.apply(A::hit, 1, 0);
    EXPECT_EQ(BJ::total(r.seats[1].hands[0].cards).total, 21);
    EXPECT_TRUE(r.legalActions(1, 0).empty());
    EXPECT_EQ(r.phase, BlackjackRound::Phase::settled());
    // Dealer 9 T = 19 stands; 21 wins.
    EXPECT_EQ(r.dealer.size(), 2u);
    EXPECT_EQ(r.results(1), (std::vector<BJResult>{{O::win, 1}}));
}

TEST(BlackjackDealer, DrawsToSeventeenAndStandsOnSoftSeventeen)
{
    // The second list holds the cards waiting in the shoe. A 6 leaves the nine untouched because a
    // soft 17 stands; 2 3 2 2 2 is 11, and the eight takes it to 19 after four draws.
    struct Case {
        const char* dealer;
        const char* shoe;
        const char* finalDealer;
    } cases[] = {
        {"Ah 6c", "9d", "Ah 6c"},
        {"Tc 6c", "5d", "Tc 6c 5d"},
        {"Ah 5c", "Td 6h", "Ah 5c Td 6h"}, // soft 16, then hard 16, then 22
        {"Ah 5c", "Td 2h", "Ah 5c Td 2h"}, // hard 18
        {"2c 3d", "2h 2s 2d 8c", "2c 3d 2h 2s 2d 8c"},
    };
    for (const auto& c : cases) {
        BlackjackRound r;
        BJHand h;
        // An 18 that has stood is neither bust nor natural, so the dealer has a reason to draw.
        h.cards = cards("Tc 8d");
        h.bet = 1;
        h.stood = true;
        r.seats = {BJSeat{{h}}};
        r.dealer = cards(c.dealer);
        r.shoe = stackedShoe(c.shoe);
        r.phase = BlackjackRound::Phase::dealer();
        r.playDealer();
        EXPECT_EQ(r.dealer, cards(c.finalDealer)) << c.dealer;
        EXPECT_EQ(r.phase, BlackjackRound::Phase::settled());
        EXPECT_FALSE(r.holeHidden);
    }

    // Every betting hand bust: nothing drawn, hole still revealed.
    BlackjackRound bust;
    BJHand b;
    b.cards = cards("Tc 8d 5h");
    b.bet = 1;
    BJHand out;
    out.sitOut = true;
    // One hand is bust at 23 and the other sits out, so no stake is still open. The dealer's 12
    // would otherwise take the waiting nine.
    bust.seats = {BJSeat{{b}}, BJSeat{{out}}};
    bust.dealer = cards("Tc 2c");
    bust.shoe = stackedShoe("9d");
    bust.playDealer();
    EXPECT_EQ(bust.dealer.size(), 2u);
    EXPECT_FALSE(bust.holeHidden);
}

TEST(BlackjackSettlement, FirstMatchingRuleDecidesEachHand)
{
    // The numbers beside the rows give the order in which the rules are tried, and the first that
    // fits decides. A 23 against a dealer's 25 shows why the order matters: the bust rule comes
    // first and the star is lost, though the dealer went over as well.
    struct Case {
        const char* hand;
        const char* dealer;
        std::int64_t bet;
        O outcome;
        // The gain or loss without the stake itself: a natural on 3 gives 6, a push 0, and a lost
        // bet of 4 gives -4.
        std::int64_t net;
    } cases[] = {
        {"", "Tc 7d", 0, O::push, 0},             // 1 sat out
        {"Tc 8d 5h", "Tc 6d 9s", 1, O::bust, -1}, // 2 bust loses even against a dealer bust
        {"Ah Kd", "As Qc", 1, O::push, 0},        // 3 natural against natural
        {"Ah Kd", "Tc 7d", 3, O::blackjack, 6},   // 4 natural pays twice
        {"Ah Kd", "7c 7d 7h", 1, O::blackjack, 2},// 4 a drawn 21 is no natural
        {"Tc 9d", "As Qc", 1, O::lose, -1},       // 5 dealer natural
        {"5c 6d 2h", "Tc 6d 9s", 2, O::win, 2},   // 6 dealer bust
        {"Tc 9d", "Tc 8d", 1, O::win, 1},         // 6 higher total
        {"Tc 7d 4h", "7c 7d 7h", 1, O::push, 0},  // 7 21 against a drawn 21
        {"Tc 8d", "9c 9d", 1, O::push, 0},        // 7 equal
        {"Tc 7d", "Tc 8d", 4, O::lose, -4},       // 8 dealer higher (a doubled bet)
    };
    for (const auto& c : cases) {
        const BlackjackRound r = settledRound(c.hand, c.dealer, c.bet);
        EXPECT_EQ(r.results(0), (std::vector<BJResult>{{c.outcome, c.net}})) << c.hand << " v " << c.dealer;
    }
    // A betting hand without cards compares as 0.
    BlackjackRound empty = settledRound("", "Tc 7d", 1);
    EXPECT_EQ(empty.results(0), (std::vector<BJResult>{{O::lose, -1}}));
    BlackjackRound open = settledRound("Tc 9d", "Tc 8d");
    // The same cards give no result while the phase is still playing.
    open.phase = BlackjackRound::Phase::playing(0, 0);
    EXPECT_TRUE(open.results(0).empty());
}

TEST(BlackjackStrategy, HardAndSoftTablesCellByCell)
{
    // Rows: total, then the choices against 2..10 and the ace.
    struct Row {
        // A row can stand for a range of totals. Hard 13 and 16 share the second row, so hands
        // from both ends are tried.
        std::vector<const char*> hands; // hands giving this total
        // One letter per up card, index 0 for a two and index 9 for the ace. S stands and H hits;
        // D doubles or else hits, d doubles or else stands.
        const char* choices;
    };
    const Row hard[] = {
        {{"Tc 7d", "Tc 9d", "Tc 8d 3h"}, "SSSSSSSSSS"},
        {{"Tc 3d", "Tc 6d", "9c 5d"}, "SSSSSHHHHH"},
        {{"Tc 2d", "7c 5d"}, "HHSSSHHHHH"},
        {{"6c 5d", "7c 4d"}, "DDDDDDDDDH"},
        {{"6c 4d", "7c 3d"}, "DDDDDDDDHH"},
        {{"5c 4d", "6c 3d"}, "HDDDDHHHHH"},
        {{"5c 3d", "2c 3d", "2c 2d"}, "HHHHHHHHHH"},
    };
    const Row soft[] = {
        {{"Ac 8d", "Ac 9d", "Ac Ad 8h"}, "SSSSSSSSSS"},
        {{"Ac 7d"}, "SddddSSHHH"},
        {{"Ac 6d"}, "HDDDDHHHHH"},
        {{"Ac 4d", "Ac 5d"}, "HHDDDHHHHH"},
        {{"Ac 3d", "Ac 2d", "Ac Ad"}, "HHHDDHHHHH"},
    };
    const std::vector<A> withDouble{A::hit, A::stand, A::double_};
    const std::vector<A> noDouble{A::hit, A::stand};
    const std::int64_t ups[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 14};
    auto check = [&](const Row& row) {
        for (const char* hand : row.hands) {
            for (int col = 0; col < 10; ++col) {
                const char want = row.choices[col];
                const A withD = want == 'S' ? A::stand : want == 'H' ? A::hit : A::double_;
                // The answer when doubling is not offered. For 'D' withD is double and this is
                // hit; for 'd' it is stand; S and H stay the same either way.
                const A withoutD = want == 'D' ? A::hit : want == 'd' ? A::stand : withD;
                EXPECT_EQ(BJ::basicStrategy(cards(hand), ups[col], withDouble), withD) << hand << " v " << ups[col];
                EXPECT_EQ(BJ::basicStrategy(cards(hand), ups[col], noDouble), withoutD) << hand << " v " << ups[col];
            }
        }
    };
    for (const Row& row : hard) check(row);
    for (const Row& row : soft) check(row);
    // Face cards count as ten for the up card; a three-card 11 hits.
    EXPECT_EQ(BJ::basicStrategy(cards("6c 5d"), 13, withDouble), A::double_);
    EXPECT_EQ(BJ::basicStrategy(cards("4c 2d 5h"), 10, noDouble), A::hit);
}

TEST(BlackjackJson, RoundTripsAndRejectsWhatIsNotThere)
{
    BJHand h;
    h.cards = cards("Ah 9c");
    h.bet = 2;
    h.doubled = true;
    const Json hj = toJson(h);
    EXPECT_EQ(hj, Json::parse(R"({"cards":[{"rank":14,"suit":2},{"rank":9,"suit":0}],"bet":2,"doubled":true,"stood":false,"sitOut":false})"));
    EXPECT_EQ(bjHandFromJson(hj), h);
    // Two hands in one seat, the second with default values, show that the list is not tied to a
    // single hand.
    EXPECT_EQ(bjSeatFromJson(toJson(BJSeat{{h, BJHand{}}})), (BJSeat{{h, BJHand{}}}));
    const BJResult res{O::blackjack, 4};
    EXPECT_EQ(toJson(res), Json::parse(R"({"outcome":"blackjack","net":4})"));
    EXPECT_EQ(bjResultFromJson(toJson(res)), res);
    for (A a : BJ::allActions) EXPECT_EQ(bjActionFromJson(toJson(a)), a);
    // The move is written as a bare string, without the underscore that keeps double_ apart from
    // the C++ keyword.
    EXPECT_EQ(json::dump(toJson(A::double_)), R"("double")");
    for (auto p : {BlackjackRound::Phase::playing(2, 1), BlackjackRound::Phase::dealer(),
                   BlackjackRound::Phase::settled()}) {
        EXPECT_EQ(bjPhaseFromJson(toJson(p)), p);
    }
    EXPECT_EQ(toJson(BlackjackRound::Phase::playing(2, 1)), Json::parse(R"({"playing":{"seat":2,"hand":1}})"));

    // Two cases, no case, an unknown case, and a playing phase without its hand.
    const char* bad[] = {
        R"({"playing":{"seat":1,"hand":0},"dealer":{}})",
        R"({})",
        R"({"waiting":{}})",
        R"({"playing":{"seat":1}})",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(json::decodeText(text, bjPhaseFromJson)) << text;
    }
    // decodeText turns a failure into an empty result, so the decoder is called directly to see
    // which error it throws.
    try {
        bjPhaseFromJson(Json::object());
        // Reached only when nothing was thrown; without it the test would pass silently.
        ADD_FAILURE();
    } catch (const DecodeError& e) {
        EXPECT_STREQ(e.what(), json::kInvalidCaseCount);
    }
    EXPECT_FALSE(json::decodeText(R"("split")", bjActionFromJson));
    EXPECT_FALSE(json::decodeText(R"({"outcome":"surrender","net":0})", bjResultFromJson));
    // Only sitOut is missing here: a flag that is left out is an error and is not read as false.
    EXPECT_FALSE(json::decodeText(R"({"cards":[],"bet":1,"doubled":false,"stood":false})", bjHandFromJson));
}

TEST(BlackjackRounds, SeededRoundsPlayedByTheStrategyKeepEveryRule)
{
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        // The bets come from a generator of their own, so drawing them does not shift the order of
        // the shoe.
        SeededGenerator pick(seed * 7919);
        std::vector<std::int64_t> bets;
        for (int s = 0; s < 3; ++s) bets.push_back(static_cast<std::int64_t>(pick.nextBelow(3)));
        // Three zeros would leave no seat in the round, so seat 1 is given a star.
        if (bets == std::vector<std::int64_t>{0, 0, 0}) bets[1] = 1;
        BlackjackRound r = BlackjackRound::deal(bets, BJShoe::make(6, seed));
        int moves = 0;
        while (r.phase.isPlaying()) {
            const int s = r.phase.seat, h = r.phase.hand;
            const auto legal = r.legalActions(s, h);
            // A playing phase without a legal move would mean that the round can never end.
            ASSERT_FALSE(legal.empty()) << seed;
            const A a = BJ::basicStrategy(r.seats[s].hands[h].cards, r.dealer[0].rank, legal);
            ASSERT_NE(std::find(legal.begin(), legal.end(), a), legal.end()) << seed;
            const auto drawn = r.apply(a, s, h);
            EXPECT_EQ(drawn.size(), a == A::stand ? 0u : 1u) << seed;
            // Stops the test if the turn fails to move on, where the loop would otherwise run
            // forever.
            ASSERT_LT(++moves, 40) << seed;
        }
        ASSERT_EQ(r.phase, BlackjackRound::Phase::settled()) << seed;
        EXPECT_FALSE(r.holeHidden) << seed;

        // Cards are conserved: the shoe and the table hold the six decks exactly.
        std::map<std::int64_t, int> counts;
        // onTable tells how many cards are out and counts tells which ones, so one card swapped
        // for another is noticed as well as a missing one.
        std::size_t onTable = r.dealer.size();
        for (const Card& c : r.shoe.cards) ++counts[c.id()];
        for (const Card& c : r.dealer) ++counts[c.id()];
        bool anyLive = false;
        for (std::size_t s = 0; s < 3; ++s) {
            const BJHand& h = r.seats[s].hands[0];
            onTable += h.cards.size();
            for (const Card& c : h.cards) ++counts[c.id()];
            EXPECT_EQ(h.sitOut, bets[s] == 0) << seed;
            EXPECT_EQ(h.bet, bets[s] * (h.doubled ? 2 : 1)) << seed;
            // A live hand is one whose result depends on the dealer's draw. A natural is not: it
            // wins against any drawn total and pushes only against a dealer natural, which the
            // first two cards decide.
            if (!h.sitOut && !h.isBust() && !BJ::isNatural(h.cards)) anyLive = true;
            for (const BJResult& res : r.results(static_cast<int>(s))) {
                // h.bet already includes the double, so a doubled bet of 2 can lose 4. The upper
                // limit of twice the bet is what a natural pays.
                EXPECT_GE(res.net, -h.bet) << seed;
                EXPECT_LE(res.net, 2 * h.bet) << seed;
            }
        }
        // The round starts from a full shoe, far more than three hands and a dealer can use, so no
        // rebuild changes the total.
        EXPECT_EQ(onTable + r.shoe.cards.size(), 312u) << seed;
        EXPECT_EQ(counts.size(), 52u) << seed;
        for (const auto& [id, n] : counts) EXPECT_EQ(n, 6) << seed;
        // The dealer stops at 17 or more, unless nobody needed the dealer to draw.
        if (anyLive && !r.dealerHasNatural()) {
            EXPECT_GE(BJ::total(r.dealer).total, 17) << seed;
        }
        if (!anyLive) {
            EXPECT_EQ(r.dealer.size(), 2u) << seed;
        }
    }
}
