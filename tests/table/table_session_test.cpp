/*
 * Plays whole hands and tournaments at a table on virtual time and checks the outcome: the exact
 * course of a seeded game, places and chip totals, the set-up of button and blinds, and the turn
 * clock. Each test builds a table on its fixture's scheduler, starts it, and then alternates
 * between advancing that scheduler, which lets computers think and clocks expire, and acting for
 * the local person when the phase says so. Because time moves only through the scheduler and the
 * draws come from a given seed, exact results can be expected. Loops that wait for a phase are
 * bounded, so a stalled table fails a check instead of hanging.
 */
#include "table_fixture.hpp"

#include "play/watch_play.hpp"

#include <gtest/gtest.h>

#include <numeric>

namespace parlorix {
namespace {

using testing::logHas;
using testing::TableFixture;
using Phase = TableSession::Phase;

// Sums the stacks of all seats. The 64-bit start value matters: std::accumulate adds in the type
// of that argument, so a plain 0 would sum in int.
std::int64_t chips(const TableSession& s)
{
    return std::accumulate(s.players.begin(), s.players.end(), std::int64_t{0},
                           [](std::int64_t a, const TablePlayer& p) { return a + p.stack; });
}

// Moves virtual time on until the local person is to act (or the game ends).
void runToHumanTurn(TableFixture& f, TableSession& s, double limit = 600)
{
    // The phase is tested before each step, so nothing advances if the person is already to act.
    // Reaching the limit is not reported; a caller that depends on the turn has to check the phase
    // itself.
    for (double t = 0; t < limit && s.phase().kind != Phase::Case::humanTurn &&
                       s.phase().kind != Phase::Case::gameOver;
         t += 0.05) {
        f.scheduler.advance(0.05);
    }
}

// What one game leaves behind for comparison: its actions in order, the place of each seat (empty
// if none was given) and the number of the last hand.
struct Played {
    std::vector<std::string> actions;
    std::vector<std::optional<std::int64_t>> places;
    std::int64_t hands = 0;
};

// A whole seeded solo sit-and-go; the person calls anything up to 150 and folds to more.
Played playSolo(TableFixture& f, std::uint64_t seed)
{
    auto s = TableSession::solo(f.scheduler, GameMode::sitAndGo(6), seed, f.services());
    Played out;
    std::int64_t seenSeq = 0;
    // Connected before start() so that the first action is recorded too. The signal also fires for
    // changes that are not actions, so an action is taken only when its sequence number is higher
    // than the last one seen.
    ScopedConnection c = s->changed.connect([&] {
        if (s->lastActed && s->lastActed->seq > seenSeq) {
            seenSeq = s->lastActed->seq;
            const auto& a = *s->lastActed;
            // Seat, kind and amount are joined without separators, and a nonzero target follows a
            // slash: seat 0 calling 20 gives "0call20".
            out.actions.push_back(std::to_string(a.seat) + rawValue(a.kind).data() + std::to_string(a.amount) +
                                  (a.to ? '/' + std::to_string(a.to) : ""));
        }
    });
    const std::int64_t total = chips(*s);
    s->start();
    for (int guard = 0; guard < 200000 && s->phase().kind != Phase::Case::gameOver; ++guard) {
        if (s->phase().kind == Phase::Case::humanTurn) {
            const auto o = s->state().options;
            EXPECT_TRUE(o.has_value());
            if (o->canCheck) {
                s->act(PokerAction::check());
            } else if (o->callAmount <= 150) {
                s->act(PokerAction::call());
            } else {
                s->act(PokerAction::fold());
            }
            // Acting may already have changed the phase, so it is looked at again before any time
            // passes.
            continue;
        }
        if (s->phase().kind == Phase::Case::handOver) {
            // Between hands the stacks must add up to the starting total: a hand moves chips from
            // seat to seat but creates and loses none.
            EXPECT_EQ(chips(*s), total);
        }
        f.scheduler.advance(0.25);
    }
    EXPECT_EQ(s->phase().kind, Phase::Case::gameOver);
    for (const auto& p : s->players) {
        out.places.push_back(p.place);
    }
    out.hands = s->handNumber;
    return out;
}

// Condenses the action list into one number that depends on order. The newline added to each entry
// keeps the boundaries in the hash, so "ab","c" differs from "a","bc". Unsigned arithmetic wraps
// at 64 bits by definition, and reading the bytes as unsigned char gives the same value whether or
// not char is signed.
std::uint64_t fnv(const std::vector<std::string>& lines)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const auto& l : lines) {
        for (unsigned char c : l + "\n") {
            h = (h ^ c) * 1099511628211ull;
        }
    }
    return h;
}

// Any change in the order of draws from the table's generator (deal, think times, equity
// simulations, decisions, reactions) changes this game.
TEST(TableSessionGame, SeededSoloSitAndGoIsPinned)
{
    TableFixture f;
    const Played game = playSolo(f, 20261216);
    TableFixture again;
    const Played replay = playSolo(again, 20261216);
    EXPECT_EQ(game.actions, replay.actions);

    // Must stop the test here if it fails, since begin() + 6 below would run past a shorter list.
    ASSERT_GE(game.actions.size(), 6u);
    const std::vector<std::string> firstSix(game.actions.begin(), game.actions.begin() + 6);
    // One round at blinds 10/20: seat 0 calls the full 20, seat 4 adds 10 to its small blind, and
    // seat 5, the big blind, has nothing to add and checks.
    EXPECT_EQ(firstSix, (std::vector<std::string>{"0call20", "1fold0", "2fold0", "3fold0", "4call10", "5check0"}));
    EXPECT_EQ(game.actions.size(), 857u);
    EXPECT_EQ(fnv(game.actions), 18100707897405322107ull);
    EXPECT_EQ(game.hands, 80);
    // The person in seat 0 goes out third, which ends the game, so the two seats still in play
    // have no place.
    EXPECT_EQ(game.places, (std::vector<std::optional<std::int64_t>>{3, 6, std::nullopt, std::nullopt, 4, 5}));

    // The person's tournament is recorded once.
    EXPECT_EQ(f.stats.stats().tournamentsPlayed, 1);
}

TEST(TableSessionGame, ComputersOnlyTournamentsEndWithOneWinnerAndAllPlacesGiven)
{
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        TableFixture f;
        std::vector<TablePlayer> players;
        for (int i = 0; i < 6; ++i) {
            players.push_back(TableFixture::bot('B' + std::to_string(i), 1500));
        }
        auto s = TableSession::create(f.scheduler, GameMode::sitAndGo(6, TournamentStructure::turbo), players,
                                      false, seed, f.services());
        // Without a watch and without people the game would end at once: watch it.
        s->setWatch(std::make_shared<WatchPlay>());
        const std::int64_t total = chips(*s);
        s->start();
        for (int guard = 0; guard < 2000000 && s->phase().kind != Phase::Case::gameOver; ++guard) {
            f.scheduler.advance(0.05);
        }
        ASSERT_EQ(s->phase().kind, Phase::Case::gameOver) << seed;
        std::vector<std::int64_t> places;
        for (const auto& p : s->players) {
            ASSERT_TRUE(p.place) << seed;
            places.push_back(*p.place);
        }
        std::sort(places.begin(), places.end());
        EXPECT_EQ(places, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(chips(*s), total);
        EXPECT_EQ(s->log.size() <= TableSession::kLogLimit, true);
        // A watched table starts again by itself 8 s later at normal speed.
        f.scheduler.advance(7.9);
        // The loop notices the end at most one 0.05 s step late, so at most 7.95 s have passed
        // here. The next 0.2 s takes it past 8 s.
        EXPECT_EQ(s->phase().kind, Phase::Case::gameOver);
        f.scheduler.advance(0.2);
        EXPECT_EQ(s->handNumber, 1);
    }
}

TEST(TableSessionSetup, SameSeedSameButtonAndDealsAndFirstHandRules)
{
    TableFixture f;
    auto a = TableSession::solo(f.scheduler, GameMode::sitAndGo(6), 99, f.services());
    auto b = TableSession::solo(f.scheduler, GameMode::sitAndGo(6), 99, f.services());
    EXPECT_EQ(a->button, b->button);
    EXPECT_EQ(a->players, b->players);
    EXPECT_EQ(a->level, (BlindLevel{10, 20}));
    a->start();
    b->start();
    a->start(); // a second start deals nothing more
    EXPECT_EQ(a->handNumber, 1);
    EXPECT_EQ(a->hand->seats, b->hand->seats);
    EXPECT_EQ(a->handsUntilBlinds, 8);
    EXPECT_EQ(a->players[0].name, f.settings.displayName());
    EXPECT_TRUE(a->players[0].kind.isLocal());

    auto empty = TableSession::create(f.scheduler, GameMode::cash(6), {}, false, 5, f.services());
    EXPECT_EQ(empty->button, 0);
    SeededGenerator g(5);
    // An empty table must leave its generator in the state that one draw with bound 1 produces; a
    // bound of 0 would leave no value to pick.
    g.nextBelow(1);
    EXPECT_EQ(empty->rng, g);
    EXPECT_EQ(empty->level, (BlindLevel{5, 10}));
}

TEST(TableSessionSetup, ButtonSkipsSeatsWithoutChipsAndBlindsRiseByTheStructure)
{
    TableFixture f;
    std::vector<TablePlayer> players{TableFixture::bot("A", 0)};
    for (int i = 1; i < 6; ++i) {
        players.push_back(TableFixture::bot('B' + std::to_string(i), 1500));
    }
    auto s = TableSession::create(f.scheduler, GameMode::sitAndGo(6), players, false, 3, f.services());
    s->setWatch(std::make_shared<WatchPlay>());
    // Set up as if hand 8 had just been played. From seat 5 the button wraps to seat 0, which has
    // no chips, and moves on to seat 1. Levels last eight hands, so hand 9 is the first at 15/30
    // and again shows 8 hands to go.
    s->button = 5;
    s->handNumber = 8;
    s->startHand();
    EXPECT_EQ(s->button, 1);
    EXPECT_EQ(s->handNumber, 9);
    EXPECT_EQ(s->level, (BlindLevel{15, 30}));
    EXPECT_EQ(s->handsUntilBlinds, 8);
    EXPECT_EQ(s->buttonBeforeHand, 5);
}

TEST(TableSessionClock, TimeoutChecksOrFoldsAndTimeBanksExtend)
{
    TableFixture f;
    auto s = TableSession::create(f.scheduler, GameMode::cash(2),
                                  {TableFixture::me("Ann", 1000), TableFixture::bot("Bo", 1000)}, false, 12,
                                  f.services());
    s->start();
    runToHumanTurn(f, *s);
    ASSERT_EQ(s->phase().kind, Phase::Case::humanTurn);
    EXPECT_EQ(s->state().turnTotal, 30);
    EXPECT_EQ(s->state().turnSecondsLeft, 30);
    f.scheduler.advance(25);
    // 5 s of the 30 are left and a time bank adds 20, giving 25 left of a total of 50. The next
    // two raise the total to 90, with about 65 s left.
    s->useTimeBank();
    EXPECT_EQ(s->state().turnSecondsLeft, 25);
    EXPECT_EQ(s->state().turnTotal, 50);
    EXPECT_EQ(s->state().timeBanksLeft, 2);
    s->useTimeBank();
    s->useTimeBank();
    EXPECT_EQ(s->timeBanksLeft(0), 0);
    s->useTimeBank(); // a fourth does nothing
    EXPECT_EQ(s->state().turnTotal, 90);
    // Read while the turn is still open, because options are only given to the viewer who is to
    // act.
    const bool couldCheck = s->state().options->canCheck;
    f.scheduler.advance(64.9);
    EXPECT_FALSE(logHas(*s, "Ann ran out of time"));
    f.scheduler.advance(0.2);
    EXPECT_TRUE(logHas(*s, "Ann ran out of time"));
    EXPECT_EQ(s->lastActions[0], couldCheck ? "Check" : "Fold");
}

TEST(TableSessionClock, AnActionJustBeforeTheExpiryIsNotActedForAgain)
{
    TableFixture f;
    auto s = TableSession::create(f.scheduler, GameMode::cash(2),
                                  {TableFixture::me("Ann", 1000), TableFixture::bot("Bo", 1000)}, false, 8,
                                  f.services());
    s->start();
    runToHumanTurn(f, *s);
    f.scheduler.advance(29.99);
    const auto o = *s->state().options;
    s->act(o.canCheck ? PokerAction::check() : PokerAction::call());
    const auto seq = s->actionSeq;
    // Crosses the end of the turn already answered (29.99 + 0.02 = 30.01 s), so a timer left over
    // from it would show up in the log.
    f.scheduler.advance(0.02);
    EXPECT_FALSE(logHas(*s, "Ann ran out of time"));
    // The person's next turn (if any) has its own full clock.
    runToHumanTurn(f, *s);
    if (s->phase().kind == Phase::Case::humanTurn) {
        EXPECT_EQ(s->state().turnSecondsLeft, 30);
    }
    EXPECT_GE(s->actionSeq, seq);
}

TEST(TableSessionClock, NoClockWhenTheSoloClockIsOffAndFortyFiveSecondsWithFriends)
{
    TableFixture f;
    f.settings.setSoloClock(0);
    auto s = TableSession::create(f.scheduler, GameMode::cash(2),
                                  {TableFixture::me("Ann", 1000), TableFixture::bot("Bo", 1000)}, false, 8,
                                  f.services());
    s->start();
    runToHumanTurn(f, *s);
    EXPECT_FALSE(s->turnDeadline);
    EXPECT_FALSE(s->state().turnTotal);
    // With no deadline there is nothing to extend, so the time bank must not be spent.
    s->useTimeBank();
    EXPECT_EQ(s->timeBanksLeft(0), 3);
    auto hosted = TableSession::create(f.scheduler, GameMode::cash(2),
                                       {TableFixture::me("Ann", 1000), TableFixture::person("p", "Pat", 1000)},
                                       true, 8, f.services());
    // The solo clock is still set to 0 in these settings, yet both seats of the hosted table get
    // 45 s, the local one included.
    EXPECT_EQ(hosted->turnSeconds(0), 45);
    EXPECT_EQ(hosted->turnSeconds(1), 45);
}

} // namespace
} // namespace parlorix
