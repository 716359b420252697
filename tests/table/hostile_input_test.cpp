// Hostile documents through every decoder that reads what a peer sent or a file holds: each is
// decoded or refused as its caps say, and none costs more than one pass (the decode benchmark
// measures the time).
#include "net/hostile_shapes.hpp"
#include "net/net_message.hpp"
#include "net/wire_fixtures.hpp"
#include "table/saved_poker_game.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace parlorix;
using parlorix::testing::hostileShapes;
using parlorix::testing::withPadding;

namespace {

// One decoder with the caps it is expected to hold. Wrapping the call in a function that returns
// bool hides the differing result types, so messages, pictures and saved games go through the same
// loop.
struct Decoder {
    const char* name;
    std::string document; // a valid document the shapes are added to
    int maxDepth;
    std::size_t maxBytes;
    std::function<bool(const std::string&)> decodes;
};

// The three seats match the three-player mode, giving a complete document for the shapes to be
// added to.
SavedPokerGame aSavedGame()
{
    SavedPokerGame g(GameMode::cash(3));
    g.seats = {{"Ana", SavedPokerGame::Seat::Role::local, 1000, std::nullopt, 0.5, 0.5, 0.1},
               {"Bot", SavedPokerGame::Seat::Role::bot, 1000, std::nullopt, 0.6, 0.4, 0.1},
               {"Cy", SavedPokerGame::Seat::Role::bot, 1000, std::nullopt, 0.3, 0.7, 0.05}};
    g.handNumber = 2;
    g.summary = "Cash";
    return g;
}

// Each encoder's result is dereferenced at once, so the fixtures must be encodable. The picture
// and saved-game caps are written out here as 32 and 16 levels and 1,048,576 bytes; if those
// decoders change their caps, these numbers have to follow.
std::vector<Decoder> decoders()
{
    return {
        {"message", *encodeMessage(NetMessage{NetMessage::Hello{"Ben"}}), kMaxMessageDepth, kMaxMessageBytes,
         [](const std::string& t) { return decodeMessage(t).has_value(); }},
        {"state message", *encodeMessage(NetMessage{NetMessage::State{parlorix::testing::fullTableState()}}),
         kMaxMessageDepth, kMaxMessageBytes, [](const std::string& t) { return decodeMessage(t).has_value(); }},
        {"table picture", *encodeTableState(parlorix::testing::fullTableState()), 32, 1u << 20,
         [](const std::string& t) { return decodeTableState(t).has_value(); }},
        {"saved game", *encodeSavedPokerGame(aSavedGame()), 16, 1u << 20,
         [](const std::string& t) { return decodeSavedPokerGame(t).has_value(); }},
    };
}

} // namespace

TEST(HostileInput, ShapesWithinTheCapsDecodeAndDeeperOrLargerOnesAreRefused)
{
    for (const Decoder& d : decoders()) {
        SCOPED_TRACE(d.name);
        // The untouched document has to decode first, or the refusals further down would prove
        // nothing about the shapes.
        ASSERT_TRUE(d.decodes(d.document));
        // The shapes at an eighth of the cap keep the suite quick in the debug build; the decode
        // benchmark runs them at the full cap.
        const std::size_t room = (d.maxBytes - d.document.size() - 16) / 8;
        // The document's own object is one level: a shape nested to the cap less one fits.
        for (const auto& shape : hostileShapes(room, d.maxDepth - 1)) {
            const std::string text = withPadding(d.document, shape.json);
            // Rules out size as the cause if the next check fails.
            ASSERT_LE(text.size(), d.maxBytes) << shape.name;
            EXPECT_TRUE(d.decodes(text)) << shape.name;
        }
        // Asking for one more level splits the shapes by their own depth. With a cap of 16, a
        // shape 15 deep makes 16 levels inside the document and decodes, while one 16 deep makes
        // 17 and is refused. Shapes that stay shallow must still decode.
        for (const auto& shape : hostileShapes(room, d.maxDepth)) {
            const std::string text = withPadding(d.document, shape.json);
            EXPECT_EQ(d.decodes(text), shape.depth < d.maxDepth) << shape.name << " nested one deeper";
        }
        // The string alone has as many characters as the cap has bytes, so its quotes and the
        // document around it push the text over. It adds no nesting, which leaves size as the
        // reason for refusal.
        const std::string tooLong = withPadding(d.document, "\"" + std::string(d.maxBytes, 'x') + "\"");
        EXPECT_FALSE(d.decodes(tooLong));
        // Broken at the very end, after a megabyte of work.
        const auto shapes = hostileShapes(room, d.maxDepth - 1);
        std::string truncated = withPadding(d.document, shapes.front().json);
        // Without its last character the document is incomplete, though everything before the cut
        // is well formed.
        truncated.pop_back();
        EXPECT_FALSE(d.decodes(truncated));
    }
}

// Each edit is made to a fresh copy of a picture known to decode, so the outcome can be put down
// to that edit alone.
TEST(HostileInput, TablePicturesWithNumbersNoTableHasAreRefused)
{
    const Json good = toJson(parlorix::testing::fullTableState());
    // Works on the parsed value, not on text, so the byte and depth caps play no part and only the
    // checks on the picture's contents are exercised.
    const auto read = [](const Json& j) { return json::tryDecode([&] { return tableStateFromJson(j); }); };
    ASSERT_TRUE(read(good));
    // This still fits the 64-bit field, so a refusal has to come from a range check and not from a
    // failed conversion.
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    // The fixture is a sit-and-go with three seats, which sets the limits used here: a count of 4
    // leaves one seat missing, a fourth seat is one too many, and place 4 lies past the last
    // place, 3. The added seat gets id 3 to match its index, so that only the number of seats is
    // wrong.
    const std::pair<const char*, std::function<void(Json&)>> refused[] = {
        {"one player", [](Json& j) { j["mode"]["sitAndGo"]["players"] = 1; }},
        {"ten players", [](Json& j) { j["mode"]["sitAndGo"]["players"] = 10; }},
        {"a huge player count", [&](Json& j) { j["mode"]["sitAndGo"]["players"] = huge; }},
        {"a negative player count", [](Json& j) { j["mode"]["sitAndGo"]["players"] = -3; }},
        {"fewer seats than players", [](Json& j) { j["mode"]["sitAndGo"]["players"] = 4; }},
        {"more seats than players", [](Json& j) { j["seats"].push_back(j["seats"][2]); j["seats"][3]["id"] = 3; }},
        {"seat ids out of order", [](Json& j) { j["seats"][0]["id"] = 1; j["seats"][1]["id"] = 0; }},
        {"a repeated seat id", [](Json& j) { j["seats"][1]["id"] = 0; }},
        {"negative turn seconds", [](Json& j) { j["turnSecondsLeft"] = -1; }},
        {"negative turn total", [](Json& j) { j["turnTotal"] = -45; }},
        {"negative next-hand seconds", [](Json& j) { j["nextHandIn"] = -6; }},
        {"place zero", [](Json& j) { j["seats"][2]["place"] = 0; }},
        {"negative place", [](Json& j) { j["seats"][2]["place"] = -1; }},
        {"place past the players", [](Json& j) { j["seats"][2]["place"] = 4; }},
        {"my place negative", [](Json& j) { j["myPlace"] = -2; }},
        {"my place huge", [&](Json& j) { j["myPlace"] = huge; }},
        {"a blind past 64 bits", [](Json& j) { j["bigBlind"] = 1e300; }},
    };
    for (const auto& [what, breakIt] : refused) {
        Json j = good;
        breakIt(j);
        EXPECT_FALSE(read(j)) << what;
    }
    // Large but representable amounts are the host's business; rewards saturate on them.
    const std::pair<const char*, std::function<void(Json&)>> accepted[] = {
        {"a huge big blind", [&](Json& j) { j["bigBlind"] = huge; }},
        {"a negative big blind", [](Json& j) { j["bigBlind"] = std::numeric_limits<std::int64_t>::min(); }},
        {"nine players", [](Json& j) {
             // The count and the seats must grow together. Copies of seat 0 fill indexes 3 to 8,
             // making nine, and each gets its index as id because repeated or misordered ids are
             // refused.
             j["mode"]["sitAndGo"]["players"] = 9;
             for (int i = 3; i < 9; ++i) {
                 Json seat = j["seats"][0];
                 seat["id"] = i;
                 j["seats"].push_back(seat);
             }
         }},
        {"the blank picture of a nine-seat table", [](Json& j) {
             // Replaces the whole picture, mode included, so this case also covers a cash table
             // before any play.
             j = toJson(TableState::initial(GameMode::cash(9)));
         }},
        {"zero seconds and the last place", [](Json& j) {
             // These sit exactly on the edge of what is allowed: zero seconds where -1 is refused,
             // and place 3 of three where 4 is refused.
             j["turnSecondsLeft"] = 0;
             j["nextHandIn"] = 0;
             j["seats"][2]["place"] = 3;
             j["myPlace"] = 1;
         }},
    };
    for (const auto& [what, change] : accepted) {
        Json j = good;
        change(j);
        EXPECT_TRUE(read(j)) << what;
    }
}
