/*
 * Pins the rules of tournament and cash modes with tables of inputs and expected results. Prizes
 * follow from the player count and the structure, blinds from the hand number, and ids, titles and
 * JSON from the mode itself. Ids and modes must stay distinct from each other, and JSON must lead
 * back to an equal mode. Input that can come from outside, such as huge player counts or odd JSON,
 * has to give a bounded value or a clean decoding failure.
 */
#include "poker/game_mode.hpp"
#include "localizer_guard.hpp"

#include <gtest/gtest.h>

#include <limits>

#include <unordered_set>

using namespace parlorix;

TEST(GameMode, PrizesAndPayouts)
{
    struct Case {
        std::int64_t players;
        TournamentStructure structure;
        std::vector<std::pair<std::int64_t, std::int64_t>> paid;
    };
    // The pool is 40 points a player times the structure's factor: 9 turbo players give 9 * 40 *
    // 0.75 = 270, split 50/30/20 into 135, 81 and 54. Two or three players pay one place, four to
    // six pay two at 65/35, and the larger tables here pay three. Shares are rounded one by one: 5
    // turbo players make 150, and 97.5 and 52.5 become 98 and 53, one point more than the pool.
    const std::vector<Case> cases = {
        {6, TournamentStructure::standard, {{1, 156}, {2, 84}}},
        {9, TournamentStructure::turbo, {{1, 135}, {2, 81}, {3, 54}}},
        {2, TournamentStructure::deep, {{1, 120}}},
        {5, TournamentStructure::turbo, {{1, 98}, {2, 53}}},
        {3, TournamentStructure::standard, {{1, 120}}},
        {4, TournamentStructure::deep, {{1, 156}, {2, 84}}},
        {7, TournamentStructure::standard, {{1, 140}, {2, 84}, {3, 56}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(payouts(c.players, c.structure), c.paid) << c.players;
        for (const auto& [place, points] : c.paid) EXPECT_EQ(prize(place, c.players, c.structure), points);
        // The first place past the paid ones and place 0, which nobody can finish in, both get the
        // flat 10 points.
        const auto firstUnpaid = static_cast<std::int64_t>(c.paid.size()) + 1;
        EXPECT_EQ(prize(firstUnpaid, c.players, c.structure), 10);
        EXPECT_EQ(prize(0, c.players, c.structure), 10);
    }
}

TEST(GameMode, PrizesOfAnyPlayerCountStayInRange)
{
    // A player count from a peer can be anything: the pool saturates instead of overflowing.
    constexpr auto top = std::numeric_limits<std::int64_t>::max();
    // The counts sit around the overflow edge: top / 40 is the largest whose product with 40 still
    // fits, while top / 60 + 1 is the first to overflow at the deep structure's 60 points a
    // player.
    for (const std::int64_t players : {top, top / 40, top / 60 + 1, std::int64_t{1} << 60}) {
        for (TournamentStructure s : kAllTournamentStructures) {
            const auto first = prize(1, players, s);
            EXPECT_GT(first, 0) << players;
            EXPECT_LE(first, top);
            EXPECT_EQ(prize(4, players, s), 10);
        }
    }
    // The pool saturates at the top of the range; the winner's half of it is then 2^62.
    EXPECT_EQ(prize(1, top, TournamentStructure::deep), std::int64_t{1} << 62);
}

TEST(GameMode, BlindsByHand)
{
    const auto standard = GameMode::sitAndGo(6);
    const auto turbo = GameMode::sitAndGo(6, TournamentStructure::turbo);
    const auto cash = GameMode::cash(6);
    struct Case {
        const GameMode* mode;
        std::int64_t hand;
        std::int64_t level;
        BlindLevel blinds;
    };
    // Levels last 8 hands in the standard structure and 5 in turbo, counted from hand 1: (88 - 1)
    // / 8 = 10, and hand 89 opens level 11, the last one, which still holds at hand 100000. Hands
    // 0 and -5 read as level 0. The cash table has the same 5/10 at hand 500 as at hand 1.
    const std::vector<Case> cases = {
        {&standard, 0, 0, {10, 20}},   {&standard, 1, 0, {10, 20}},     {&standard, 8, 0, {10, 20}},
        {&standard, 9, 1, {15, 30}},   {&standard, 16, 1, {15, 30}},    {&standard, 88, 10, {600, 1200}},
        {&standard, 89, 11, {1000, 2000}}, {&standard, 100000, 11, {1000, 2000}},
        {&turbo, 6, 1, {15, 30}},      {&turbo, -5, 0, {10, 20}},
        {&cash, 1, 0, {5, 10}},        {&cash, 500, 0, {5, 10}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.mode->blindLevelIndex(c.hand), c.level) << c.mode->id() << " " << c.hand;
        EXPECT_EQ(c.mode->blinds(c.hand), c.blinds) << c.mode->id() << " " << c.hand;
    }
    EXPECT_EQ(BlindLevel::levels().size(), 12u);
}

TEST(GameMode, IdsTitlesStacksAndEquality)
{
    struct Case {
        GameMode mode;
        const char* id;
        const char* title;
        std::int64_t stack;
    };
    // The id carries the player count and a letter for a structure other than standard. The
    // structure's name takes the place of Sit & Go in a title, except that a two-player table is
    // called Heads-Up and appends the structure when it is not standard.
    const std::vector<Case> cases = {
        {GameMode::sitAndGo(6), "sng6", "Sit & Go \u00B7 6 players", 1500},
        {GameMode::sitAndGo(6, TournamentStructure::turbo), "sng6t", "Turbo \u00B7 6 players", 1000},
        {GameMode::sitAndGo(9, TournamentStructure::deep), "sng9d", "Deep Stack \u00B7 9 players", 3000},
        {GameMode::sitAndGo(2), "sng2", "Heads-Up", 1500},
        {GameMode::sitAndGo(2, TournamentStructure::deep), "sng2d", "Heads-Up \u00B7 Deep Stack", 3000},
        {GameMode::cash(6), "cash6", "Cash Table \u00B7 6 seats", 1000},
    };
    std::unordered_set<std::string> ids;
    std::unordered_set<GameMode> modes;
    for (const auto& c : cases) {
        EXPECT_EQ(c.mode.id(), c.id);
        EXPECT_EQ(c.mode.title(), c.title);
        EXPECT_EQ(c.mode.startingStack(), c.stack);
        ids.insert(c.mode.id());
        modes.insert(c.mode);
    }
    // Sets drop duplicates, so sizes equal to the row count prove that no two rows share an id or
    // compare equal.
    EXPECT_EQ(ids.size(), cases.size());
    EXPECT_EQ(modes.size(), cases.size());
    EXPECT_NE(GameMode::sitAndGo(6), GameMode::sitAndGo(6, TournamentStructure::turbo));
    EXPECT_NE(GameMode::sitAndGo(6), GameMode::cash(6));
    EXPECT_EQ(GameMode::cash(4), GameMode::cash(4));

    EXPECT_EQ(title(TournamentStructure::deep), "Deep Stack");
    EXPECT_EQ(blurb(TournamentStructure::turbo), "1,000 chips. Blinds rise every 5 hands. Quick and sharp.");
    EXPECT_EQ(prizeFactor(TournamentStructure::turbo), 0.75);

    // Set up after the English checks, which need the untranslated texts. The heads-up title takes
    // two lookups: the frame with its %@, and the structure name that fills it.
    test_support::LanguageGuard french("fr", {{"Heads-Up \u00B7 %@", "Tête-à-tête \u00B7 %@"},
                                         {"Deep Stack", "Gros tapis"},
                                         {"Cash Table \u00B7 %lld seats", "Table cash \u00B7 %lld places"}});
    EXPECT_EQ(GameMode::sitAndGo(2, TournamentStructure::deep).title(), "Tête-à-tête \u00B7 Gros tapis");
    EXPECT_EQ(GameMode::cash(9).title(), "Table cash \u00B7 9 places");
}

TEST(GameMode, JsonForms)
{
    EXPECT_EQ(json::dump(toJson(GameMode::sitAndGo(6, TournamentStructure::turbo))),
              R"({"sitAndGo":{"players":6,"structure":"turbo","variant":"holdem"}})");
    EXPECT_EQ(json::dump(toJson(GameMode::cash(9))), R"({"cash":{"players":9,"variant":"holdem"}})");

    struct Case {
        const char* text;
        std::optional<GameMode> expected;
    };
    // A missing structure reads as standard, an unknown key is ignored, and sitAndGo wins when
    // both modes are present. A missing or fractional player count, an unknown structure or
    // variant, and a value that holds no known mode fail to decode.
    const std::vector<Case> cases = {
        {R"({"sitAndGo":{"players":4}})", GameMode::sitAndGo(4)},
        {R"({"sitAndGo":{"players":3,"structure":"deep"},"cash":{"players":9}})",
         GameMode::sitAndGo(3, TournamentStructure::deep)},
        {R"({"cash":{"players":5,"extra":true}})", GameMode::cash(5)},
        {R"({"sitAndGo":{"structure":"deep"}})", std::nullopt},
        {R"({"sitAndGo":{"players":3,"structure":"hyper"}})", std::nullopt},
        {R"({"cash":{"players":3,"variant":"omaha"}})", std::nullopt},
        {R"({"cash":{}})", std::nullopt},
        {R"({"tournament":{"players":3}})", std::nullopt},
        {R"({"cash":{"players":2.5}})", std::nullopt},
        {R"([1])", std::nullopt},
    };
    for (const auto& c : cases) {
        // A decoding failure becomes an empty optional here, so good and bad rows share one
        // comparison.
        const auto decoded = json::tryDecode([&] { return gameModeFromJson(Json::parse(c.text)); });
        EXPECT_EQ(decoded, c.expected) << c.text;
    }
    for (const auto& mode : {GameMode::sitAndGo(8, TournamentStructure::deep), GameMode::cash(2)}) {
        EXPECT_EQ(gameModeFromJson(toJson(mode)), mode);
    }
    // Raw names are matched with their case, so Deep is not deep.
    EXPECT_EQ(tournamentStructureFromRaw("deep"), TournamentStructure::deep);
    EXPECT_EQ(tournamentStructureFromRaw("Deep"), std::nullopt);
    EXPECT_EQ(pokerVariantFromRaw("holdem"), PokerVariant::holdem);
}
