/*
 * Covers the saved card game records, the game kinds that key them, and the banners shown during
 * play. The store tests plant raw text in a MemoryDefaults, build a CardGameStore on it and check
 * both what the store reports and what ends up in the defaults. Bad input matters as much as good:
 * it must load as empty, and its bytes must survive the next save under a second key.
 */
#include "profile/card_game_store.hpp"

#include "profile_test_support.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace parlorix;

namespace {

// Writes the bytes directly, past the store, so that a test can plant text the store would not
// produce itself, including broken JSON.
void storeText(Defaults& d, std::string_view text)
{
    d.setData("wqb.cardgames.v1", Bytes(text.begin(), text.end()));
}

// Needs data under the key, since the result is dereferenced unchecked. Returning parsed JSON
// keeps whitespace out of the comparisons.
Json storedJson(const Defaults& d)
{
    const auto bytes = d.data("wqb.cardgames.v1");
    return Json::parse(std::string(bytes->begin(), bytes->end()));
}

} // namespace

TEST(CardGameKind, RawValuesTitlesAndHosting)
{
    struct Row {
        CardGameKind kind;
        const char* raw;
        const char* title;
        bool hostable;
    };
    // Raw values and titles differ: "twenty48" is stored but "2048" is shown, and the title is
    // refused as a raw value below.
    const Row rows[] = {
        {CardGameKind::blackjack, "blackjack", "21", true},
        {CardGameKind::solitaire, "solitaire", "Solitaire", false},
        {CardGameKind::freecell, "freecell", "FreeCell", false},
        {CardGameKind::spider, "spider", "Spider", false},
        {CardGameKind::twenty48, "twenty48", "2048", false},
        {CardGameKind::stayFold, "stayFold", "Stay or Fold", true},
    };
    ASSERT_EQ(std::size(rows), std::size(kAllCardGameKinds));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(kAllCardGameKinds[i], row.kind);
        EXPECT_EQ(rawValue(row.kind), row.raw);
        EXPECT_EQ(cardGameKindFromRaw(row.raw), row.kind);
        EXPECT_EQ(title(row.kind), row.title);
        EXPECT_FALSE(blurb(row.kind).empty());
        EXPECT_EQ(isHostable(row.kind), row.hostable);
        EXPECT_EQ(cardGameKindFromJson(toJson(row.kind)), row.kind);
    }
    EXPECT_EQ(blurb(CardGameKind::spider), "Build whole suits from king to ace. One, two or four suits.");
    for (const char* text : {"", "Blackjack", "klondike", "2048", "stayfold"}) {
        EXPECT_FALSE(cardGameKindFromRaw(text)) << text;
    }
    // An unknown kind gives an empty result when looked up from text, but throws when decoded from
    // JSON.
    EXPECT_THROW(cardGameKindFromJson(Json("poker")), DecodeError);
}

TEST(CardGameStore, LenientRecordsAndUnreadableMaps)
{
    struct Row {
        const char* stored;
        CardGameRecord blackjack;
        bool readable;
    };
    // Absent or null fields count as 0, unknown fields are ignored and points may be negative. A
    // wrong type anywhere discards the whole map: a fractional "won" for spider also loses
    // blackjack's 4 games. The last row lacks its closing brace.
    const Row rows[] = {
        {R"({"blackjack": {}})", {0, 0, 0, 0}, true},
        {R"({"blackjack": {"played": 4}})", {4, 0, 0, 0}, true},
        {R"({"blackjack": {"played": 4, "won": null, "points": -3, "bestPoints": 6, "extra": "x"}})", {4, 0, -3, 6}, true},
        {R"({"blackjack": {"played": 4, "won": "three"}})", {}, false},
        {R"({"blackjack": {"played": 4}, "spider": {"won": 1.5}})", {}, false},
        {R"({"blackjack": 3})", {}, false},
        {R"([1, 2])", {}, false},
        {R"({"blackjack": {"played": 1})", {}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        MemoryDefaults d;
        storeText(d, row.stored);
        CardGameStore s(d);
        EXPECT_EQ(s.record(CardGameKind::blackjack), row.blackjack);
        EXPECT_EQ(s.records().empty(), !row.readable);
        EXPECT_FALSE(d.contains("wqb.cardgames.v1.bad")); // nothing written while loading
    }
}

TEST(CardGameStore, RecordingKeepsUnknownKindsAndBacksUpUnreadableData)
{
    MemoryDefaults d;
    storeText(d, R"({"mahjong": {"played": 2, "won": 1, "points": 9, "bestPoints": 9}, "spider": {"played": 1}})");
    CardGameStore s(d);
    EXPECT_EQ(s.record(CardGameKind::twenty48), CardGameRecord{});
    EXPECT_EQ(s.records().size(), 2u); // asking changed nothing

    int published = 0;
    ScopedConnection c = s.changed.connect([&] { ++published; });
    // counting returns an updated record without storing it; setRecord saves it and notifies
    // listeners, once per call.
    s.setRecord(CardGameKind::twenty48, s.record(CardGameKind::twenty48).counting(false, 512));
    EXPECT_EQ(published, 1);
    // The unknown mahjong entry survives the save unchanged, while spider, stored with one field,
    // is written back with its zeros filled in.
    EXPECT_EQ(storedJson(d), Json::parse(R"({
        "mahjong": {"played": 2, "won": 1, "points": 9, "bestPoints": 9},
        "spider": {"played": 1, "won": 0, "points": 0, "bestPoints": 0},
        "twenty48": {"played": 1, "won": 0, "points": 512, "bestPoints": 512}})"));

    // Unreadable data gives way at the next save, but is kept aside first.
    MemoryDefaults bad;
    storeText(bad, R"({"spider": {"won": "many"}})");
    CardGameStore t(bad);
    t.setRecord(CardGameKind::spider, CardGameRecord{}.counting(true, 3));
    const auto kept = bad.data("wqb.cardgames.v1.bad");
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::string(kept->begin(), kept->end()), R"({"spider": {"won": "many"}})");
    // A second store on the same defaults proves the new record was saved under the main key, not
    // just held in memory.
    EXPECT_EQ(CardGameStore(bad).record(CardGameKind::spider), (CardGameRecord{1, 1, 3, 3}));
}

TEST(CardGameRecord, CountingResults)
{
    // Step by step as played, won, points, bestPoints: {1, 1, 5, 5}, {2, 1, 3, 5}, {3, 2, 6, 5}.
    // Points add up, while bestPoints is the highest single result, so it stays 5 when the total
    // reaches 6. It starts at 0, so a first result of -4 leaves it there.
    CardGameRecord r;
    r = r.counting(true, 5);
    r = r.counting(false, -2);
    r = r.counting(true, 3);
    EXPECT_EQ(r, (CardGameRecord{3, 2, 6, 5}));
    EXPECT_EQ(CardGameRecord{}.counting(false, -4), (CardGameRecord{1, 0, -4, 0}));
}

TEST(GameBanner, EveryBannerIsANewOne)
{
    const SrgbColor tint{0.9, 0.7, 0.2};
    // Equal arguments still give unequal banners, because each construction draws a new id. A copy
    // keeps the id, yet equality also looks at the text.
    const GameBanner a("Blackjack!", "star.fill", tint);
    const GameBanner b("Blackjack!", "star.fill", tint);
    EXPECT_NE(a, b);
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a.text, b.text);
    // The banner handed on (a copy) is the same banner; one whose text changed is not.
    GameBanner carried = a;
    EXPECT_EQ(carried, a);
    carried.text = "Bust!";
    EXPECT_NE(carried, a);

    std::set<std::string> ids;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = GameBanner("x", "y", tint).id;
        // The length must hold before single characters are read. In the 36-character UUID form,
        // index 14 is the version digit and index 19 the variant, which is 8, 9, A or B, here in
        // upper case.
        ASSERT_EQ(id.size(), 36u);
        EXPECT_EQ(id[14], '4'); // version 4
        EXPECT_NE(std::string("89AB").find(id[19]), std::string::npos);
        ids.insert(id);
    }
    // The set drops duplicates, so a full 1000 means no id came up twice.
    EXPECT_EQ(ids.size(), 1000u);
}
