/*
 * Checks how pickSeeded fills seats with bots: names in use are skipped, the free roster profiles
 * are shuffled by the caller's generator, and numbered bots take the seats left over. The tests
 * seed their own generators, so a pick can be compared with a second run or with a shuffle done by
 * hand.
 */
#include "table/bot_pick.hpp"

#include <gtest/gtest.h>

#include <set>

namespace parlorix {
namespace {

TEST(BotPick, SkipsNamesInUseAndRepeatsForTheSameGeneratorState)
{
    SeededGenerator a(77);
    SeededGenerator b(77);
    const auto first = pickSeeded(5, {"Mei", "Sam"}, 1500, a);
    const auto second = pickSeeded(5, {"Mei", "Sam"}, 1500, b);
    EXPECT_EQ(first, second);
    // Equal generators afterwards mean both runs drew the same amount, so later draws agree too.
    EXPECT_EQ(a, b);
    std::set<std::string> names;
    for (const auto& p : first) {
        EXPECT_NE(p.name, "Mei");
        EXPECT_NE(p.name, "Sam");
        EXPECT_TRUE(p.kind.isBot());
        EXPECT_EQ(p.kind.profile.name, p.name);
        EXPECT_EQ(p.stack, 1500);
        EXPECT_FALSE(p.place);
        names.insert(p.name);
    }
    EXPECT_EQ(names.size(), 5u);
}

TEST(BotPick, ShufflesTheFreeProfilesWithTheGivenGenerator)
{
    SeededGenerator g(5);
    const auto picked = pickSeeded(3, {"Lena"}, 100, g);
    std::vector<BotProfile> expected;
    for (const auto& p : BotProfile::roster()) {
        if (p.name != "Lena") {
            expected.push_back(p);
        }
    }
    SeededGenerator h(5);
    // The list is filtered first and shuffled second; the other order would give different picks
    // from the same seed.
    h.shuffle(expected);
    ASSERT_EQ(picked.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(picked[i].kind.profile, expected[i]);
    }
    EXPECT_EQ(g, h);
}

TEST(BotPick, FillsBeyondTheRosterWithNumberedBotsAndStillShufflesForNone)
{
    SeededGenerator g(9);
    const auto picked = pickSeeded(9, {"Mei", "Wei"}, 1000, g);
    ASSERT_EQ(picked.size(), 9u);
    // Six free profiles, then positions 7 to 9 counted from 1.
    EXPECT_EQ(picked[6].name, "Bot 7");
    EXPECT_EQ(picked[7].name, "Bot 8");
    EXPECT_EQ(picked[8].name, "Bot 9");
    const auto& roster = BotProfile::roster();
    // Six free profiles and two taken make a roster of eight, so index 6 borrows from roster[6]
    // and index 8 wraps round to roster[0].
    EXPECT_EQ(picked[6].kind.profile.aggression, roster[6].aggression);
    EXPECT_EQ(picked[8].kind.profile.looseness, roster[0].looseness);
    EXPECT_EQ(picked[8].kind.profile.name, "Bot 9");

    SeededGenerator none(3);
    EXPECT_TRUE(pickSeeded(0, {}, 10, none).empty());
    EXPECT_NE(none, SeededGenerator(3)); // the shuffle is drawn even for no seats
}

} // namespace
} // namespace parlorix
