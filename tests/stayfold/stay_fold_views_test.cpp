/*
 * Checks what a viewer receives from a Stay or Fold table: viewOf masks the cards that viewer may
 * not see and renumbers the seats so their own comes first, and the JSON functions carry views,
 * actions and whole snapshots. The helpers build one seeded deal, a valid snapshot made from it,
 * and the bytes of a JSON value. The decoding tests start from that valid data and alter it,
 * expecting no value back when a field is missing or out of range.
 */
#include "stayfold/stay_fold_messages.hpp"
#include "stayfold/stay_fold_views.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

namespace {

// The fixed seed gives the same cards on each call, so two deals can stand for the same hand. The
// button is seat 1, and D starts with 0 stars, unlike the other three.
StayFoldHand dealt()
{
    SeededGenerator gen(9);
    auto h = StayFoldHand::deal({"A", "B", "C", "D"}, 1, {15, 15, 15, 0}, gen);
    return h;
}

// all_of is true for an empty list, so the first condition is needed: a seat without cards is not
// a masked one.
bool masked(const SFSeat& s)
{
    return !s.hole.empty() && std::all_of(s.hole.begin(), s.hole.end(), [](const Card& c) { return c == kHiddenCard; });
}

} // namespace

// Which hole cards each viewer sees, over viewer × seat × stage.
TEST(StayFoldViews, HoleCardsShownExactlyWhereAllowed)
{
    struct Stage {
        const char* name;
        std::optional<SFResult> result;
        std::vector<bool> folded;
    };
    // At the showdown seats 0 and 2 remain; in the walkover only seat 2 does. The walkover flag,
    // not the presence of a result, decides whether cards open.
    SFResult showdown{{0}, {3, -1, -1, 0}, {{0, "x"}, {2, "y"}}, false, 3};
    SFResult walkover{{2}, {-1, -1, 2, 0}, {}, true, 3};
    const std::vector<Stage> stages{
        {"in play", std::nullopt, {false, false, false, true}},
        {"showdown", showdown, {false, true, false, true}},
        {"walkover", walkover, {true, true, false, true}},
    };
    for (const auto& stage : stages) {
        auto h = dealt();
        h.result = stage.result;
        for (std::size_t i = 0; i < 4; ++i) h.seats[i].folded = stage.folded[i];
        // Viewer -1 stands for someone without a seat. That viewer gets the table as seen from
        // seat 0, but with the watcher flag, so seat 0 is masked like the others.
        for (int viewer = -1; viewer < 4; ++viewer) {
            const bool watcher = viewer < 0;
            const auto v = viewOf(h, watcher ? 0 : viewer, watcher);
            const int offset = watcher ? 0 : viewer;
            for (int seat = 0; seat < 4; ++seat) {
                // Finds where a real seat lands in the view. For viewer 1, seat 0 is at (0 - 1 +
                // 4) % 4 = 3; adding 4 keeps the remainder from going negative.
                const auto& shown = v.seats[static_cast<std::size_t>((seat - offset + 4) % 4)];
                const auto& real = h.seats[static_cast<std::size_t>(seat)];
                const bool own = !watcher && seat == viewer;
                // The expected rule, written out apart from the code under test: other seats open
                // only at a real showdown and only if they stayed in. One's own cards show
                // regardless, even after a fold.
                const bool open = stage.result && !stage.result->walkover && !real.folded;
                if (real.hole.empty()) {
                    EXPECT_TRUE(shown.hole.empty());
                } else if (own || open) {
                    EXPECT_EQ(shown.hole, real.hole) << stage.name << " viewer " << viewer << " seat " << seat;
                } else {
                    EXPECT_TRUE(masked(shown)) << stage.name << " viewer " << viewer << " seat " << seat;
                }
                // What a seat has paid is public, so it comes through unchanged even where the
                // cards are masked.
                EXPECT_EQ(shown.paid, real.paid);
            }
        }
    }
}

TEST(StayFoldViews, SeatNumbersAreReIndexedForTheViewer)
{
    auto h = dealt();
    h.turn = 0;
    // Seen from seat 2, C comes first and A is at (0 - 2 + 4) % 4 = 2. The turn moves by the same
    // rule as the seats, or it would point at the wrong player.
    const auto v = viewOf(h, 2, false);
    EXPECT_EQ(v.seats[0].name, "C");
    EXPECT_EQ(v.seats[2].name, "A");
    EXPECT_EQ(v.button, 3); // seat 1 seen from seat 2
    EXPECT_EQ(v.turn, 2);

    SFResult r{{0, 3}, {2, -1, -1, 0}, {{0, "a"}, {2, "c"}}, false, 4};
    // Winners 0 and 3 become 3 and 2, and the list comes back in ascending order. The keys of the
    // shown names move too: 0 to 3 and 2 to 1.
    const auto fromOne = r.rotated(1, 4);
    EXPECT_EQ(fromOne.winners, (std::vector<std::int64_t>{2, 3}));
    EXPECT_EQ(fromOne.shownNames, (std::map<std::int64_t, std::string>{{3, "a"}, {1, "c"}}));
    // Here the list itself turns: old seat 3 with its 0 comes first, followed by seats 0, 1 and 2.
    EXPECT_EQ(r.rotated(3, 4).deltas, (std::vector<std::int64_t>{0, 2, -1, -1}));

    StayFoldGame g({"A", "B", "C", "D"});
    g.outAfter[1] = 2;
    const auto gv = viewOf(g, 3, false);
    EXPECT_EQ(gv.names, (std::vector<std::string>{"D", "A", "B", "C"}));
    EXPECT_EQ(gv.button, 1);
    // Seat 1 is at position 2 for viewer 3. Seats still in the game are written as null, because
    // leaving them out would shift the positions after them.
    EXPECT_EQ(toJson(gv)["outAfter"], Json::parse("[null, null, 2, null]"));
}

TEST(StayFoldViews, ViewsSurviveJson)
{
    auto h = dealt();
    // The optional fields are filled in before the round trip, so that they are compared as well.
    h.at(0).answered = SFStreet::preflop;
    h.result = SFResult{{0}, {3, -1, -1, 0}, {{0, "Pair"}}, false, 3};
    const auto v = viewOf(h, 1, false);
    EXPECT_EQ(json::tryDecode([&] { return sfHandViewFromJson(toJson(v)); }), v);
    auto noTurn = toJson(viewOf(dealt(), 0, true));
    noTurn.erase("turn");
    EXPECT_TRUE(json::tryDecode([&] { return sfHandViewFromJson(noTurn); }));
    // Built from the JSON that has just decoded without a turn, so the missing board is the only
    // new reason to fail. A turn may be absent; a board may not.
    auto noBoard = noTurn;
    noBoard.erase("board");
    EXPECT_FALSE(json::tryDecode([&] { return sfHandViewFromJson(noBoard); }));
}

TEST(StayFoldMessages, ActionFormat)
{
    EXPECT_EQ(toJson(StayFoldAction{SFChoice::bold}), Json::parse(R"({"choose":{"_0":"bold"}})"));
    const auto decode = [](const char* text) {
        const std::string s(text);
        return decodeStayFoldAction(Bytes(s.begin(), s.end()));
    };
    // An extra key is ignored, while an unknown action, an unknown choice or empty input gives no
    // value.
    EXPECT_EQ(decode(R"({"choose":{"_0":"fold"},"extra":1})"), StayFoldAction{SFChoice::fold});
    EXPECT_FALSE(decode(R"({"pick":{"_0":"fold"}})"));
    EXPECT_FALSE(decode(R"({"choose":{"_0":"raise"}})"));
    EXPECT_FALSE(decode(""));
}

namespace {

// Each per-seat list holds four entries, as the decoder requires, and the view is that of seat 1.
// What was said travels as a key such as "stay", not as a label. The optional fields stay unset,
// so tests can add them one at a time.
StayFoldSnapshot goodSnapshot()
{
    auto h = dealt();
    StayFoldGame g({"A", "B", "C", "D"});
    StayFoldSnapshot s;
    s.game = viewOf(g, 1, false);
    s.hand = viewOf(h, 1, false);
    s.stage = "waiting";
    s.said = {std::nullopt, std::string("stay"), std::nullopt, std::nullopt};
    s.reactions.assign(4, std::nullopt);
    s.bots = {false, true, false, true};
    return s;
}

Bytes bytesOf(const Json& j)
{
    const auto text = j.dump();
    return Bytes(text.begin(), text.end());
}

} // namespace

TEST(StayFoldMessages, SnapshotSurvivesJsonAndLeavesNilKeysOut)
{
    auto s = goodSnapshot();
    const auto j = toJson(s);
    // An unset field must leave its key out altogether; a key holding null would fail this check.
    for (const char* key : {"lastDeltas", "thinking", "banner", "allInSeat", "turnSeconds", "watching"}) {
        EXPECT_FALSE(j.contains(key)) << key;
    }
    EXPECT_EQ(decodeStayFoldSnapshot(encodeStayFoldSnapshot(s)), s);
    // The second round trip sets several of the optional fields, so both forms of the snapshot are
    // covered.
    s.banner = BannerInfo{"x", "star.fill", BannerInfo::Tint::gold};
    s.watching = true;
    s.lastDeltas = std::vector<std::int64_t>{1, -1, 0, 0};
    s.turnSeconds = 4;
    EXPECT_EQ(decodeStayFoldSnapshot(encodeStayFoldSnapshot(s)), s);
}

// A guest drops a snapshot it cannot show safely, like one that does not decode.
TEST(StayFoldMessages, MalformedSnapshotsAreDropped)
{
    using Edit = std::function<void(Json&)>;
    // Each edit breaks one thing in a snapshot that is otherwise valid. With four seats, 4 is the
    // first seat number out of range, so it tests the boundary itself. The paid and budget cases
    // use values near the ends of the 64-bit range, which parse as numbers and must be refused for
    // their size.
    const std::vector<std::pair<const char*, Edit>> cases{
        {"short stars", [](Json& j) { j["game"]["stars"].erase(0); }},
        {"short seats", [](Json& j) { j["hand"]["seats"].erase(0); }},
        {"short said", [](Json& j) { j["said"].erase(0); }},
        {"short bots", [](Json& j) { j["bots"].erase(0); }},
        {"short reactions", [](Json& j) { j["reactions"].erase(0); }},
        {"turn out of range", [](Json& j) { j["hand"]["turn"] = 4; }},
        {"negative button", [](Json& j) { j["hand"]["button"] = -1; }},
        {"game button out of range", [](Json& j) { j["game"]["button"] = 9; }},
        {"thinking out of range", [](Json& j) { j["thinking"] = 5; }},
        {"all-in seat out of range", [](Json& j) { j["allInSeat"] = -2; }},
        {"three hole cards", [](Json& j) { j["hand"]["seats"][0]["hole"].push_back(Json{{"rank", 3}, {"suit", 1}}); }},
        {"six board cards", [](Json& j) { j["hand"]["board"] = Json::parse(R"([{"rank":2,"suit":0},{"rank":3,"suit":0},{"rank":4,"suit":0},{"rank":5,"suit":0},{"rank":6,"suit":0},{"rank":7,"suit":0}])"); }},
        {"rank out of range", [](Json& j) { j["hand"]["board"] = Json::parse(R"([{"rank":40,"suit":0}])"); }},
        {"suit out of range", [](Json& j) { j["hand"]["board"] = Json::parse(R"([{"rank":4,"suit":7}])"); }},
        {"short last deltas", [](Json& j) { j["lastDeltas"] = Json::parse("[1, 2]"); }},
        {"result winner out of range", [](Json& j) { j["hand"]["result"] = Json::parse(R"({"winners":[7],"deltas":[0,0,0,0],"shownNames":{},"walkover":true,"pot":0})"); }},
        {"missing stage", [](Json& j) { j.erase("stage"); }},
        {"negative paid", [](Json& j) { j["hand"]["seats"][1]["paid"] = -9223372036854775807LL; }},
        {"huge budget", [](Json& j) { j["hand"]["seats"][0]["budget"] = 9223372036854775807LL; }},
        {"negative stars", [](Json& j) { j["game"]["stars"][2] = -1; }},
        {"street level 3", [](Json& j) { j["hand"]["streetLevel"] = 3; }},
        {"bad banner tint", [](Json& j) { j["banner"] = Json{{"text", "x"}, {"icon", "y"}, {"tint", "pink"}}; }},
    };
    const Json good = toJson(goodSnapshot());
    // If the unedited snapshot did not decode, the cases below would pass without testing
    // anything.
    EXPECT_TRUE(decodeStayFoldSnapshot(bytesOf(good)));
    for (const auto& [what, edit] : cases) {
        // A copy for each case, so that edits do not pile up.
        Json j = good;
        edit(j);
        EXPECT_FALSE(decodeStayFoldSnapshot(bytesOf(j))) << what;
    }
    Json unknownStage = good;
    unknownStage["stage"] = "dancing"; // a plain text: decodes, shown as waiting
    EXPECT_TRUE(decodeStayFoldSnapshot(bytesOf(unknownStage)));
}
