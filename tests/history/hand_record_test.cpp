/*
 * Holds the text form of recorded hands to its rules: records are encoded to JSON, decoded again
 * and compared, broken input is fed to the decoder, and the encoder's output is set against the
 * same records dumped as JSON trees. Decoding gives both the records that read and a damaged flag,
 * and the two are separate results. The small sampleHand fills lists where position matters, while
 * richHands brings the extreme values. Comparison with a stored file turns any change in key
 * order, escaping or number format into a byte difference.
 */
#include "history/hand_record.hpp"
#include "history_fixtures.hpp"

#include "core/atomic_file.hpp"
#include "poker/table_state_writer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace parlorix;
using parlorix::testing::fullTableState;
using parlorix::testing::richHands;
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
    // A null reads like an absent key and takes the default false; it does not make the record
    // unreadable.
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
    // Damage is counted by record: good, {"won":true}, good keeps 2 and sets the flag. One bad
    // frame costs its whole hand, not just that frame. Text that is no array or does not parse
    // keeps nothing; an empty array also keeps nothing but is undamaged.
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

namespace {

// The file as the tree-based writer wrote it: each record's tree, dumped, in an array.
std::string writtenThroughTrees(const std::vector<HandRecord>& records)
{
    std::string out = "[";
    for (const HandRecord& r : records) {
        auto text = json::dumpFinite(toJson(r));
        if (!text) continue;
        // The comma depends on what has been written, not on the record's index: if the first
        // record was skipped, out is still the lone bracket and the next one gets no leading
        // comma.
        if (out.size() > 1) out += ',';
        out += *text;
    }
    return out + "]";
}

std::string fixture(const char* name)
{
    // A file that cannot be read gives empty text, so the caller has to check for that before
    // comparing.
    return readFile(std::filesystem::path(PARLORIX_SOURCE_DIR) / "tests" / "history" / "data" / name)
        .value_or("");
}

} // namespace

// hands-v1.json was written by the tree-based writer. Files written before must read, and
// files written now must be the same bytes, so an older reader reads them as before.
TEST(HandRecord, TheFileWrittenBeforeReadsAndIsWrittenTheSameNow)
{
    const std::string before = fixture("hands-v1.json");
    ASSERT_FALSE(before.empty());
    const auto read = decodeHandRecords(before);
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(read.records, richHands());
    // This checks the writer alone; encoding what was just read, on the next line, also shows that
    // reading lost nothing the file held.
    EXPECT_EQ(encodeHandRecords(richHands()), before);
    EXPECT_EQ(encodeHandRecords(read.records), before);
}

TEST(HandRecord, TheDirectWriterGivesTheTreesText)
{
    const TableState full = fullTableState();
    std::vector<TableState> states = {full, TableState::initial(GameMode::cash(6))};
    for (PhaseInfo phase : {PhaseInfo::dealing(), PhaseInfo::myTurn(), PhaseInfo::handOver(),
                            PhaseInfo::runout(), PhaseInfo::gameOver()}) {
        TableState s = full;
        s.phase = phase;
        states.push_back(s);
    }
    TableState bare = full; // every optional part absent
    bare.mySeat.reset();
    bare.options.reset();
    bare.coach.reset();
    bare.myPlace.reset();
    bare.turnSecondsLeft.reset();
    bare.myResult.reset();
    bare.action.reset();
    bare.turnTotal.reset();
    bare.emote.reset();
    bare.tip.reset();
    bare.nextHandIn.reset();
    bare.seats[0].cards.reset();
    bare.seats[1].lastAction.reset();
    bare.seats[2].place.reset();
    states.push_back(bare);
    states.push_back(TableState::initial(GameMode::sitAndGo(2, TournamentStructure::turbo)));
    for (const TableState& s : states) {
        std::string out;
        JsonWriter w(out);
        writeJson(w, s);
        EXPECT_TRUE(w.finite());
        EXPECT_EQ(out, *encodeTableState(s));
    }

    std::vector<HandRecord> records = richHands();
    records.push_back(sampleHand(5));
    records.push_back(HandRecord{});
    EXPECT_EQ(encodeHandRecords(records), writtenThroughTrees(records));
}

TEST(HandRecord, ARecordWithAFigureJsonCannotHoldIsLeftOutWhereverItStands)
{
    HandRecord bad = richHands()[0];
    // The last frame of the first rich hand holds the full table state, the one with a coach to
    // change. The infinity sits behind frames that are fine, yet the whole record must go.
    bad.frames.back().state.coach->equity = std::numeric_limits<double>::infinity();
    const HandRecord a = sampleHand(1), b = sampleHand(2);
    // Position matters for the commas: {a, bad, b} must give [a,b], {bad, a, b} no leading comma,
    // {a, b, bad} no trailing one, and {bad} alone just [].
    const std::vector<std::vector<HandRecord>> lists = {
        {bad}, {bad, a, b}, {a, bad, b}, {a, b, bad}, {bad, bad, a}, {a, bad, bad}};
    for (const auto& list : lists) {
        const std::string text = encodeHandRecords(list);
        EXPECT_EQ(text, writtenThroughTrees(list));
        const auto read = decodeHandRecords(text);
        EXPECT_FALSE(read.damaged) << text.substr(0, 40);
        for (const HandRecord& r : read.records) EXPECT_NE(r.id, bad.id);
    }
    // A buffer kept from the last save is written over, not added to.
    std::string buffer = "left from before";
    encodeHandRecords({a}, buffer);
    EXPECT_EQ(buffer, encodeHandRecords({a}));
}

// A long file is read by several threads: the records keep the file's order, a record that
// does not read is dropped wherever it stands, and an element that is no JSON spoils the lot.
TEST(HandRecord, ALongFileReadsInOrderWithItsBadRecordsDropped)
{
    std::vector<HandRecord> hands;
    // Hand numbers rise from 1 to 60, so no two hands are equal and comparing the vectors checks
    // the order too.
    for (int i = 0; i < 60; ++i) hands.push_back(sampleHand(i + 1, i % 3 == 0));
    const std::string good = encodeHandRecords(hands);
    auto read = decodeHandRecords(good);
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(read.records, hands);

    std::string withBad = good;
    // Offset 1 is just behind the opening bracket, so this object brings its comma after it; the
    // next goes before the closing bracket with its comma in front. Both are valid JSON but no
    // hand.
    withBad.insert(1, R"({"won":true},)");
    withBad.insert(withBad.size() - 1, R"(,{"handNumber":"x"})");
    read = decodeHandRecords(withBad);
    EXPECT_TRUE(read.damaged);
    EXPECT_EQ(read.records, hands);

    std::string notJson = good;
    // The comma before the closing brace is what makes this element invalid JSON.
    notJson.insert(notJson.size() - 1, R"(,{"handNumber":1,})");
    read = decodeHandRecords(notJson);
    EXPECT_TRUE(read.damaged);
    EXPECT_TRUE(read.records.empty());
}
