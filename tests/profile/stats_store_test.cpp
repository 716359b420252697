#include "profile/stats_store.hpp"

#include "poker/hand_value.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace parlorix;

namespace {

// Scores as the evaluator lays them out: category in bits 20-23, ranks below.
constexpr std::uint32_t score(std::uint32_t category, std::uint32_t r1, std::uint32_t r2 = 0,
                              std::uint32_t r3 = 0)
{
    return category << 20 | r1 << 16 | r2 << 12 | r3 << 8;
}
constexpr std::uint32_t kFlushKingHigh = score(5, 13, 10, 8);
constexpr std::uint32_t kFullHouse = score(6, 13, 9);

// A value with some fields set; the rest stay zero.
PlayerStats statsWith(std::function<void(PlayerStats&)> set)
{
    PlayerStats s;
    set(s);
    return s;
}

void storeText(Defaults& d, std::string_view text)
{
    d.setData("wqb.stats.v1", Bytes(text.begin(), text.end()));
}

} // namespace

TEST(HandValueNames, EnglishNamesOfEveryCategory)
{
    const std::pair<std::uint32_t, const char*> rows[] = {
        {score(0, 14, 9, 7), "Ace-high"},
        {score(1, 6, 14), "Pair of Sixes"},
        {score(1, 2, 14), "Pair of Twos"},
        {score(2, 13, 9, 4), "Kings and Nines"},
        {score(3, 12, 8), "Three Queens"},
        {score(4, 5), "Five-high Straight"},
        {score(5, 14, 12), "Ace-high Flush"},
        {score(6, 13, 9), "Kings full of Nines"},
        {score(7, 10, 3), "Four Tens"},
        {score(8, 9), "Nine-high Straight Flush"},
        {score(8, 14), "Royal Flush"},
        {score(1, 0), "Pair of Twos"}, // a slot outside 3 to 14 reads as a two
        {score(1, 15), "Pair of Twos"},
    };
    for (const auto& [s, name] : rows) {
        EXPECT_EQ(HandValue::englishName(s), name) << s;
    }
    EXPECT_EQ(HandValue::standardScore(0xFF000000u | kFullHouse), kFullHouse);
}

TEST(StatsStore, RecordingHands)
{
    MemoryDefaults d;
    StatsStore s(d);
    int published = 0;
    ScopedConnection c = s.changed.connect([&] { ++published; });

    s.recordHand(false, -40, 300, kFullHouse); // a loss: only the hand count
    EXPECT_EQ(s.stats(), statsWith([](auto& s) { s.handsPlayed = 1; }));
    EXPECT_EQ(published, 1);
    ASSERT_TRUE(d.contains("wqb.stats.v1"));

    s.recordHand(true, -10, 120, std::nullopt); // won back less than was put in
    EXPECT_EQ(s.stats().handsWon, 1);
    EXPECT_EQ(s.stats().chipsWonTotal, 0);
    EXPECT_EQ(s.stats().biggestPot, 120);

    s.recordHand(true, 50, 80, kFlushKingHigh);
    EXPECT_EQ(s.stats().bestHandName, "King-high Flush");
    s.recordHand(true, 60, 90, score(5, 13, 10, 8)); // the same score keeps the first name
    s.recordHand(true, 70, 100, kFullHouse);
    EXPECT_EQ(s.stats().bestHandName, "Kings full of Nines");
    EXPECT_EQ(s.stats().bestHandScore, kFullHouse);
    s.recordHand(true, 10, 20, score(5, 14, 13)); // a later flush does not replace it
    EXPECT_EQ(s.stats().bestHandName, "Kings full of Nines");
    s.recordHand(false, 0, 5000, score(8, 14)); // a lost royal flush counts for nothing

    const PlayerStats expected = statsWith([](auto& s) {
        s.handsPlayed = 7;
        s.handsWon = 5;
        s.chipsWonTotal = 190;
        s.biggestPot = 120;
        s.bestHandScore = kFullHouse;
        s.bestHandName = "Kings full of Nines";
    });
    EXPECT_EQ(s.stats(), expected);
    EXPECT_EQ(StatsStore(d).stats(), expected);
}

TEST(StatsStore, BestPlaceByRelativeRank)
{
    struct Step {
        std::int64_t place, players;
        std::int64_t bestPlace, bestPlayers;
    };
    const std::vector<std::vector<Step>> sequences = {
        // 1st of 2, then 1st of 6: both rank 0, the larger field wins; another 1st of 6 changes nothing.
        {{1, 2, 1, 2}, {1, 6, 1, 6}, {1, 6, 1, 6}},
        // 2nd of 9 (0.125) beats 2nd of 6 (0.2).
        {{2, 6, 2, 6}, {2, 9, 2, 9}},
        // 3rd of 3 (1.0) replaces only an equal rank from a smaller field.
        {{2, 2, 2, 2}, {3, 3, 3, 3}, {2, 6, 2, 6}, {3, 3, 2, 6}},
        // A field of one has rank 1.0.
        {{1, 1, 1, 1}, {2, 2, 2, 2}},
    };
    for (const auto& steps : sequences) {
        MemoryDefaults d;
        StatsStore s(d);
        std::int64_t won = 0;
        for (const auto& step : steps) {
            s.recordTournament(step.place, step.players);
            won += step.place == 1;
            EXPECT_EQ(s.stats().bestPlace, step.bestPlace) << step.place << " of " << step.players;
            EXPECT_EQ(s.stats().bestPlacePlayers, step.bestPlayers) << step.place << " of " << step.players;
        }
        EXPECT_EQ(s.stats().tournamentsPlayed, static_cast<std::int64_t>(steps.size()));
        EXPECT_EQ(s.stats().tournamentsWon, won);
    }
}

TEST(StatsStore, StoredJsonReadingAndResets)
{
    struct Row {
        const char* stored;
        PlayerStats expected;
    };
    const Row rows[] = {
        {R"({"handsPlayed": 5, "handsWon": 2, "bestPlace": 1})", statsWith([](auto& s) {
             s.handsPlayed = 5;
             s.handsWon = 2;
             s.bestPlace = 1;
         })},
        {R"({"bestHandName": "Four Tens", "bestHandScore": 7998208, "extra": [1]})", statsWith([](auto& s) {
             s.bestHandScore = 7998208;
             s.bestHandName = "Four Tens";
         })},
        {R"({"handsPlayed": 5, "handsWon": "2"})", {}},
        {R"({"bestHandScore": -1})", {}},
        {R"({"bestHandName": 4})", {}},
        {R"("stats")", {}},
        {R"({"handsPlayed": 5)", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        MemoryDefaults d;
        storeText(d, row.stored);
        StatsStore s(d);
        EXPECT_EQ(s.stats(), row.expected);
        EXPECT_EQ(d.data("wqb.stats.v1").value().size(), std::string_view(row.stored).size()); // untouched
    }

    // Unreadable stored data is kept aside by the save that replaces it.
    MemoryDefaults d;
    storeText(d, R"({"handsWon": "lots"})");
    StatsStore s(d);
    s.recordHand(true, 5, 10, std::nullopt);
    const auto kept = d.data("wqb.stats.v1.bad");
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::string(kept->begin(), kept->end()), R"({"handsWon": "lots"})");
    EXPECT_EQ(StatsStore(d).stats().handsWon, 1);

    s.reset();
    EXPECT_EQ(s.stats(), PlayerStats{});
    EXPECT_EQ(StatsStore(d).stats(), PlayerStats{});
    const auto bytes = d.data("wqb.stats.v1").value();
    EXPECT_EQ(Json::parse(std::string(bytes.begin(), bytes.end())).size(), 10u); // all ten written
}
