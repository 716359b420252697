/*
 * Checks the star wallet of StarStore: a balance, a refill count, the biggest win and the highest
 * balance reached. Tests compare the values held by the store with those under its four keys,
 * since an accepted change is saved at once while loading writes nothing. The remaining cases
 * cover refused spends, unreadable or extreme stored numbers, and two wallets side by side.
 */
#include "profile/star_store.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace parlorix;

namespace {

// Field order matters, because the expected values below are written as plain lists: balance,
// refills, biggest win, peak.
struct Wallet {
    std::int64_t stars, refills, biggestWin, peak;
    friend bool operator==(const Wallet&, const Wallet&) = default;
};

// A missing key reads as -99, which no test expects, so it cannot pass for a stored 0.
Wallet stored(const Defaults& d)
{
    return {d.integer("prx.stars.count").value_or(-99), d.integer("prx.stars.refills").value_or(-99),
            d.integer("prx.stars.bigWin").value_or(-99), d.integer("prx.stars.peak").value_or(-99)};
}

Wallet held(const StarStore& s)
{
    return {s.stars(), s.refills(), s.biggestWin(), s.peakStars()};
}

} // namespace

TEST(StarStore, LoadingFromStoredValues)
{
    using V = Defaults::Value;
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, V>> values;
        Wallet expected;
    };
    // Only a missing or unreadable balance gives the 10 starting stars; a stored 0 stays 0. The
    // peak is lifted to at least the balance, so 40 with a stored peak of 25 loads as 40.
    const Row rows[] = {
        {"fresh install", {}, {10, 0, 0, 10}},
        {"empty balance stays empty", {{"prx.stars.count", V(std::int64_t{0})}}, {0, 0, 0, 0}},
        {"peak below the balance", {{"prx.stars.count", V(std::int64_t{40})}, {"prx.stars.peak", V(std::int64_t{25})}}, {40, 0, 0, 40}},
        {"all four", {{"prx.stars.count", V(std::int64_t{7})}, {"prx.stars.refills", V(std::int64_t{3})}, {"prx.stars.bigWin", V(std::int64_t{12})}, {"prx.stars.peak", V(std::int64_t{50})}}, {7, 3, 12, 50}},
        {"numbers as text", {{"prx.stars.count", V(std::string("8"))}}, {8, 0, 0, 8}},
        {"unreadable balance", {{"prx.stars.count", V(std::string("lots"))}, {"prx.stars.refills", V(Bytes{1})}}, {10, 0, 0, 10}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryDefaults d;
        for (const auto& [k, v] : row.values) d.set(k, v);
        StarStore s(d);
        EXPECT_EQ(held(s), row.expected);
    }
}

TEST(StarStore, SpendAddRefillAndReset)
{
    MemoryDefaults d;
    d.setInteger("prx.stars.count", 2);
    StarStore s(d);
    int published = 0;
    ScopedConnection c = s.changed.connect([&] { ++published; });

    // Spending more than the balance or a negative amount is refused without a signal or a save.
    EXPECT_FALSE(s.spend(3));
    EXPECT_FALSE(s.spend(-1));
    EXPECT_EQ(published, 0);
    EXPECT_FALSE(d.contains("prx.stars.peak")); // a refused spend writes nothing

    EXPECT_TRUE(s.spend(0)); // writes the unchanged values
    EXPECT_EQ(stored(d), (Wallet{2, 0, 0, 2}));

    s.refill(); // not empty: nothing
    EXPECT_EQ(held(s), (Wallet{2, 0, 0, 2}));

    // Empties the wallet, which a refill requires. The refill then gives 5 stars and counts
    // itself, but leaves the peak at 2.
    EXPECT_TRUE(s.spend(2));
    s.refill();
    EXPECT_EQ(held(s), (Wallet{5, 1, 0, 2}));
    EXPECT_EQ(stored(d), held(s));

    s.add(4, -3); // a loss never counts as the biggest win; the balance lifts the peak
    EXPECT_EQ(held(s), (Wallet{9, 1, 0, 9}));
    s.add(3, 2);
    EXPECT_EQ(held(s), (Wallet{12, 1, 2, 12}));
    // 12 - 5 = 7. The peak stays at 12, and a win of 1 does not replace the 2.
    s.add(-5, 1);
    EXPECT_EQ(held(s), (Wallet{7, 1, 2, 12}));
    EXPECT_EQ(stored(d), held(s));

    s.reset();
    EXPECT_EQ(stored(d), (Wallet{10, 0, 0, 10}));
    EXPECT_EQ(held(s), (Wallet{10, 0, 0, 10}));

    s.setBiggestWin(30);
    EXPECT_EQ(stored(d), (Wallet{10, 0, 30, 10}));
}

TEST(StarStore, UnreadableValuesAreKeptAsideBeforeTheyAreReplaced)
{
    MemoryDefaults d;
    d.setString("prx.stars.count", "lots");
    d.setInteger("prx.stars.peak", 3);
    StarStore s(d);
    EXPECT_FALSE(d.contains("prx.stars.count.bad")); // loading writes nothing
    EXPECT_TRUE(s.spend(1));
    EXPECT_EQ(d.string("prx.stars.count.bad"), "lots");
    EXPECT_FALSE(d.contains("prx.stars.peak.bad"));
    // The unreadable balance loaded as 10, so spending 1 leaves 9, and the stored peak of 3 was
    // raised to 10 on loading.
    EXPECT_EQ(stored(d), (Wallet{9, 0, 0, 10}));
}

TEST(StarStore, AHandEditedBalanceNearTheLimitDoesNotOverflow)
{
    MemoryDefaults d;
    d.setInteger("prx.stars.count", std::numeric_limits<std::int64_t>::max() - 1);
    StarStore s(d);
    // The sum would pass the limit by 4, and signed overflow is undefined in C++, so the balance
    // has to stop at the maximum.
    s.add(5, 5);
    EXPECT_EQ(s.stars(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(s.peakStars(), std::numeric_limits<std::int64_t>::max());
}

TEST(StarStore, WalletsOverSeparateDomainsAreIndependent)
{
    MemoryDefaults player, watched;
    StarStore mine(player);
    StarStore theirs(watched);
    EXPECT_TRUE(theirs.spend(10));
    EXPECT_EQ(mine.stars(), 10);
    // The untouched wallet shows its 10 stars from memory and has saved nothing.
    EXPECT_FALSE(player.contains("prx.stars.count"));
    EXPECT_EQ(watched.integer("prx.stars.count"), 0);
}
