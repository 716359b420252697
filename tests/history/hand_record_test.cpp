#include "history/hand_record.hpp"
#include "history_fixtures.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using parlorix::testing::sampleHand;

TEST(HandRecord, RoundTripsFullAndMinimalRecords)
{
    HandRecord minimal;
    minimal.id = "A1B2C3D4-0000-4000-8000-000000000001";
    minimal.date = json::fromReferenceSeconds(0);
    for (const HandRecord& r : {sampleHand(3, true), minimal}) {
        const auto read = decodeHandRecords(encodeHandRecords({r}));
        EXPECT_FALSE(read.damaged);
        ASSERT_EQ(read.records.size(), 1u);
        EXPECT_EQ(read.records[0], r);
    }
    // Every key is written, also for empty values.
    EXPECT_EQ(toJson(minimal).size(), 19u);
}

TEST(HandRecord, MissingKeysTakeTheirDefaultsAndHandNumberIsRequired)
{
    const auto read = decodeHandRecords(R"([{"handNumber": 7, "won": null}])");
    ASSERT_EQ(read.records.size(), 1u);
    const HandRecord& r = read.records[0];
    EXPECT_EQ(r.handNumber, 7);
    EXPECT_EQ(r.id.size(), 36u); // a fresh identity
    EXPECT_LT(std::chrono::system_clock::now() - r.date, std::chrono::minutes(1));
    EXPECT_FALSE(r.won);
    EXPECT_TRUE(r.frames.empty());
    EXPECT_TRUE(r.holeCards.empty());

    // Two loads of a record without an id give it two identities.
    EXPECT_NE(decodeHandRecords(R"([{"handNumber": 7}])").records[0].id,
              decodeHandRecords(R"([{"handNumber": 7}])").records[0].id);
}

TEST(HandRecord, RecordsThatDoNotReadAreDroppedAndTheRestKept)
{
    const std::string good = json::dump(toJson(sampleHand(1)));
    struct Case {
        const char* what;
        std::string text;
        std::size_t kept;
        bool damaged;
    };
    const Case cases[] = {
        {"all good", "[" + good + "," + good + "]", 2, false},
        {"no hand number", "[" + good + R"(,{"won":true},)" + good + "]", 2, true},
        {"wrong type", "[" + good + R"(,{"handNumber":4,"net":"lots"}])", 1, true},
        {"bad frame", "[" + good + R"(,{"handNumber":4,"frames":[{"caption":"x"}]}])", 1, true},
        {"not a record", "[" + good + ",42]", 1, true},
        {"not an array", R"({"handNumber":4})", 0, true},
        {"not JSON", "[{\"handNumber\":", 0, true},
        {"empty list", "[]", 0, false},
    };
    for (const Case& c : cases) {
        const auto read = decodeHandRecords(c.text);
        EXPECT_EQ(read.records.size(), c.kept) << c.what;
        EXPECT_EQ(read.damaged, c.damaged) << c.what;
    }
}

TEST(HandRecord, CardListsUseLabelsAndJokerNames)
{
    EXPECT_EQ(cardList({{14, Suit::spades}, {10, Suit::hearts}, {15, Suit::clubs}}),
              "A\u2660 10\u2665 small joker");
    EXPECT_EQ(cardList({}), "");
}
