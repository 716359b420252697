/*
 * Checks dealer selection and face timing against fake portrait sets, so no image files are
 * needed. Each selection test builds a predicate that says which portrait names exist and passes
 * it to the roster, day and id lookups, which must agree on who is available. The last test covers
 * the mood and time functions, which take no predicate.
 */
#include "ui/dealer.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace parlorix;

namespace {

Dealer::AssetCheck assetsFor(std::set<std::string> ids)
{
    // Captured by value because the returned predicate outlives the parameter.
    return [ids](const std::string& asset) {
        for (const auto& id : ids) {
            for (const char* face : {"calm", "pleased", "surprised", "blink"}) {
                if (asset == Dealer::portraitName(id, face)) return true;
            }
        }
        return false;
    };
}

} // namespace

TEST(Dealer, DayRotationWithEveryPortrait)
{
    const auto all = assetsFor({"pip", "moss", "nana", "bean"});
    const char* expected[] = {"Pip", "Moss", "Nana", "Bean", "Pip"};
    for (int day = 0; day < 5; ++day) {
        EXPECT_EQ(Dealer::ofTheDay(day, all).name, expected[day]) << day;
    }
    // Negative days must wrap to a valid index, which plain % does not do: -1 % 4 is -1, yet slot
    // 3 (Bean) is expected.
    EXPECT_EQ(Dealer::ofTheDay(-1, all).name, "Bean");
    EXPECT_EQ(Dealer::ofTheDay(-4, all).name, "Pip");
}

TEST(Dealer, RosterSkipsDealersWithoutEveryFace)
{
    const auto some = assetsFor({"moss", "bean"});
    const auto roster = Dealer::roster(some);
    // Must stop the test on failure, since the indexing below needs two entries.
    ASSERT_EQ(roster.size(), 2u);
    EXPECT_EQ(roster[0].name, "Moss");
    EXPECT_EQ(roster[1].name, "Bean");
    // The day wraps over the filtered roster: 7 mod 2 is 1, Bean.
    EXPECT_EQ(Dealer::ofTheDay(7, some).name, "Bean");
    EXPECT_EQ(Dealer::ofTheDay(8, some).name, "Moss");
    EXPECT_EQ(Dealer::byID("pip", 8, some).name, "Moss"); // pip has no portraits: the day's dealer

    // Missing one face is enough to leave a dealer out.
    const Dealer::AssetCheck noBlink = [](const std::string& a) { return a.find("blink") == std::string::npos; };
    EXPECT_TRUE(Dealer::roster(noBlink).empty());
    // With no portraits at all the whole built-in list stands in.
    const Dealer::AssetCheck none = [](const std::string&) { return false; };
    EXPECT_EQ(Dealer::ofTheDay(2, none).name, "Nana");
    // Day 0 alone would give Pip, so Bean shows the id still counts here.
    EXPECT_EQ(Dealer::byID("bean", 0, none).name, "Bean");
}

TEST(Dealer, ChoiceByIdOrToday)
{
    const auto all = assetsFor({"pip", "moss", "nana", "bean"});
    for (int day = 0; day < 4; ++day) {
        EXPECT_EQ(Dealer::byID("nana", day, all).name, "Nana");
        EXPECT_EQ(Dealer::byID("today", day, all), Dealer::ofTheDay(day, all));
        // Day 2 gives Nana either way; the other days prove the fallback.
        EXPECT_EQ(Dealer::byID("Nana", day, all), Dealer::ofTheDay(day, all)); // ids match exactly
    }
}

TEST(Dealer, FacesBlinkOnlyWhileCalm)
{
    struct Case {
        DealerMood mood;
        double t;
        const char* face;
    };
    // At 430.05 a calm face blinks and by 430.11 it has reopened; other moods keep their face at
    // the same offset.
    const Case cases[] = {
        {DealerMood::calm, 4.3 * 100 + 0.05, "blink"},  {DealerMood::calm, 4.3 * 100 + 0.11, "calm"},
        {DealerMood::happy, 4.3 * 100 + 0.05, "pleased"}, {DealerMood::surprised, 0.05, "surprised"},
        {DealerMood::calm, 2.0, "calm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dealerFace(c.mood, c.t), c.face) << c.t;
    }
    EXPECT_NEAR(dealerBob(0), 0, 1e-12);
    EXPECT_LE(std::abs(dealerBob(1.0)), 0.008);
}
