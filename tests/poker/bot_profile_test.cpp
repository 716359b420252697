/*
 * Pins the difficulty levels with their raw values, texts and JSON form, and the fixed bot roster
 * with its order. Unknown raw values are refused, both directly and when decoding.
 */
#include "poker/bot_profile.hpp"
#include "core/seeded_generator.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

TEST(Difficulty, RawValuesTitlesAndJson)
{
    EXPECT_EQ(difficultyFromRaw(2), Difficulty::hard);
    EXPECT_EQ(difficultyFromRaw(3), std::nullopt);
    EXPECT_EQ(difficultyFromRaw(-1), std::nullopt);
    EXPECT_EQ(title(Difficulty::easy), "Friendly");
    EXPECT_EQ(title(Difficulty::normal), "Regular");
    EXPECT_EQ(title(Difficulty::hard), "Sharp");
    EXPECT_EQ(blurb(Difficulty::hard), "Careful about odds, bluffs when it pays.");
    EXPECT_EQ(json::dump(toJson(Difficulty::normal)), "1");
    EXPECT_EQ(difficultyFromJson(Json(0)), Difficulty::easy);
    EXPECT_FALSE(json::tryDecode([] { return difficultyFromJson(Json(7)); }));
}

TEST(BotProfile, RosterOrderAndSeededShuffle)
{
    const auto& roster = BotProfile::roster();
    ASSERT_EQ(roster.size(), 8u);
    EXPECT_EQ(roster.front(), (BotProfile{"Mei", -0.03, 0.45, 0.05}));
    EXPECT_EQ(roster.back(), (BotProfile{"Lena", 0.03, 0.7, 0.18}));
    std::vector<std::string> names;
    for (const auto& p : roster) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Mei", "Wei", "Rosa", "Sam", "Hiro", "Dana", "Jun", "Lena"}));
    // These are copies, so shuffling them leaves the shared roster in order. Equal seeds must then
    // give equal orders.
    auto a = roster, b = roster;
    SeededGenerator ga(314), gb(314);
    ga.shuffle(a);
    gb.shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, roster);
    // Comparing addresses shows that repeated calls return the same object, so references to it
    // can be kept.
    EXPECT_EQ(&roster, &BotProfile::roster());
}
