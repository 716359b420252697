/*
 * Checks that what the host sends and what a guest sends back survive the trip through JSON and
 * bytes, and that a damaged message yields no value. The tests start from a dealt round, turn it
 * into a view for one viewer, and put that view into a snapshot which toJson and encodeMessage
 * write and decodeSnapshot reads. The view is rotated, so a seat index in it belongs to the viewer
 * and not to the host's round. The rejection test changes copies of the sample snapshot, so the
 * sample itself has to stay decodable.
 */
#include "blackjack/blackjack_messages.hpp"
#include "blackjack_test_support.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

// Sets round, secondsLeft and queued, which a bare snapshot leaves out of its JSON, so the round
// trip covers them too.
BlackjackSnapshot sampleSnapshot()
{
    BlackjackRound r = BlackjackRound::deal({1, 1, 1}, stackedShoe("Tc 5d 9h 7s 8c 6d 2h Td 3c 4c"));
    // Eight of the ten stacked cards are dealt; the two left and these 200 make the 202 given as
    // shoeLeft below.
    r.shoe.unseen = 200;
    BlackjackSnapshot s;
    s.round = BJRoundView::make(r, 2);
    s.stage = BlackjackStage::playing;
    s.dealt = 8;
    s.dealerShown = 1;
    s.names = {"Ann", "Bo", "Cy"};
    s.bets = {1, 1, 1};
    s.ready = {true, false, true};
    s.bots = {true, false, false};
    s.roundNumber = 4;
    s.results = {{}, {{BJResult::Outcome::win, 1}}, {}};
    s.nets = {0, 1, 0};
    s.shoeLeft = 202;
    s.secondsLeft = 17;
    s.queued = true;
    return s;
}

} // namespace

// A seat lands at (seat - viewer + 1) modulo 3. For viewer 2, seat 0 gives -1, which wraps to 2,
// and seat 2 gives 1, the middle.
TEST(BlackjackMessages, RotationPutsTheViewerInTheMiddle)
{
    const std::vector<std::string> names{"s0", "s1 host", "s2"};
    EXPECT_EQ(rotatedForViewer(names, 2), (std::vector<std::string>{"s1 host", "s2", "s0"}));
    EXPECT_EQ(rotatedForViewer(names, 0), (std::vector<std::string>{"s2", "s0", "s1 host"}));
    EXPECT_EQ(rotatedForViewer(names, 1), names);
    for (int viewer = 0; viewer < 3; ++viewer) EXPECT_EQ(rotatedSeat(viewer, viewer), 1);
    EXPECT_EQ(rotatedSeat(0, 2), 2);
    EXPECT_EQ(rotatedSeat(2, 0), 0);
}

TEST(BlackjackMessages, RoundViewMasksTheHoleCardUntilItTurns)
{
    BlackjackRound r = BlackjackRound::deal({1, 0, 1}, stackedShoe("Tc 9h 7s 8c 6d Td 5c"));
    ASSERT_TRUE(r.holeHidden);
    const BJRoundView v = BJRoundView::make(r, 2);
    // The real hole card is the ten of diamonds. The view puts a fixed two of clubs in its place,
    // so the list keeps its length without telling the value.
    EXPECT_EQ(v.dealer, (std::vector<Card>{r.dealer[0], Card{2, Suit::clubs}}));
    // Seats 0 and 2 of the round become 2 and 1 for viewer 2, while the dealer's -1 is left
    // unrotated.
    EXPECT_EQ(v.dealOrder, (std::vector<int>{2, 1, -1, 2, 1, -1}));
    EXPECT_EQ(v.phase, BlackjackRound::Phase::playing(2, 0));
    EXPECT_EQ(v.seats[1], r.seats[2]);
    EXPECT_EQ(v.shoeLeft, r.shoe.count());

    // Seat 1 sits out, so these two stands end play; the dealer's 7 and ten make 17 and need no
    // further card.
    r.apply(BJ::Action::stand, 0, 0);
    r.apply(BJ::Action::stand, 2, 0);
    // Viewer 1 gets the seats unrotated, which is why seat 0 of the copy can be compared with seat
    // 0 of the round below.
    const BJRoundView open = BJRoundView::make(r, 1);
    EXPECT_FALSE(open.holeHidden);
    EXPECT_EQ(open.dealer, r.dealer);

    // The guest's copy keeps only a count of the host's shoe.
    const BlackjackRound copy = BlackjackRound::fromView(open);
    EXPECT_TRUE(copy.shoe.cards.empty());
    EXPECT_EQ(copy.shoe.count(), r.shoe.count());
    EXPECT_EQ(copy.dealer, r.dealer);
    EXPECT_EQ(copy.results(0), r.results(0));
}

TEST(BlackjackMessages, SnapshotsAndActionsRoundTrip)
{
    const BlackjackSnapshot s = sampleSnapshot();
    EXPECT_EQ(decodeSnapshot(encodeMessage(toJson(s))), s);

    BlackjackSnapshot bare;
    const Json j = toJson(bare);
    EXPECT_FALSE(j.contains("round"));
    EXPECT_FALSE(j.contains("secondsLeft"));
    EXPECT_FALSE(j.contains("watching")); // never written as false
    EXPECT_FALSE(j.contains("queued"));
    EXPECT_EQ(j["results"], Json::parse("[[],[],[]]"));
    EXPECT_EQ(decodeSnapshot(encodeMessage(j)), bare);

    const std::pair<BlackjackAction, const char*> actions[] = {
        {BlackjackAction::readyWith(1), R"({"ready":{"bet":1}})"},
        {BlackjackAction::act(BJ::Action::double_), R"({"act":{"_0":"double"}})"},
        {BlackjackAction::moreTime(), R"({"moreTime":{}})"},
    };
    // The text is fixed on both the writing and the reading side, so a matching change to both
    // still fails here.
    for (const auto& [action, text] : actions) {
        EXPECT_EQ(toJson(action), Json::parse(text));
        EXPECT_EQ(decodeAction(encodeMessage(Json::parse(text))), action) << text;
    }
    // In turn: no case, two cases at once, an unknown move, a missing bet, an unknown case, and
    // text that is no JSON.
    for (const char* bad : {R"({})", R"({"ready":{"bet":1},"moreTime":{}})", R"({"act":{"_0":"split"}})",
                            R"({"ready":{}})", R"({"fold":{}})", "not json"}) {
        // The bytes are built by hand because encodeMessage takes a parsed Json, and the last text
        // cannot be parsed.
        const std::string t = bad;
        EXPECT_FALSE(decodeAction(Bytes(t.begin(), t.end()))) << bad;
    }
}

TEST(BlackjackMessages, MalformedSnapshotsAreRejected)
{
    const Json good = toJson(sampleSnapshot());
    // Without this, a sample that already fails to decode would make the rejections below pass for
    // nothing.
    ASSERT_TRUE(decodeSnapshot(encodeMessage(good)));
    // Several rows step just outside an accepted range: phase seats 0 to 2, deal order -1 to 2,
    // ranks 2 to 14, suits 0 to 3, shoe counts 0 to 312.
    const std::pair<const char*, std::function<void(Json&)>> cases[] = {
        {"two names", [](Json& j) { j["names"].erase(2); }},
        {"four bets", [](Json& j) { j["bets"].push_back(0); }},
        {"two ready flags", [](Json& j) { j["ready"].erase(0); }},
        {"four bots", [](Json& j) { j["bots"].push_back(true); }},
        {"two result lists", [](Json& j) { j["results"].erase(0); }},
        {"two nets", [](Json& j) { j["nets"].erase(0); }},
        {"two seats in the round", [](Json& j) { j["round"]["seats"].erase(0); }},
        {"phase seat 3", [](Json& j) { j["round"]["phase"] = Json::parse(R"({"playing":{"seat":3,"hand":0}})"); }},
        {"phase seat -1", [](Json& j) { j["round"]["phase"] = Json::parse(R"({"playing":{"seat":-1,"hand":0}})"); }},
        {"hand past the seat's hands", [](Json& j) { j["round"]["phase"] = Json::parse(R"({"playing":{"seat":1,"hand":1}})"); }},
        {"negative hand", [](Json& j) { j["round"]["phase"] = Json::parse(R"({"playing":{"seat":1,"hand":-1}})"); }},
        {"deal order 3", [](Json& j) { j["round"]["dealOrder"].push_back(3); }},
        {"deal order -2", [](Json& j) { j["round"]["dealOrder"][0] = -2; }},
        {"rank 15 in a hand", [](Json& j) { j["round"]["seats"][0]["hands"][0]["cards"][0]["rank"] = 15; }},
        {"rank 1 at the dealer", [](Json& j) { j["round"]["dealer"][0]["rank"] = 1; }},
        {"suit 4", [](Json& j) { j["round"]["dealer"][0]["suit"] = 4; }},
        {"round shoe 313", [](Json& j) { j["round"]["shoeLeft"] = 313; }},
        {"round shoe -1", [](Json& j) { j["round"]["shoeLeft"] = -1; }},
        {"shoe 313", [](Json& j) { j["shoeLeft"] = 313; }},
        {"shoe huge", [](Json& j) { j["shoeLeft"] = 1e12; }},
        {"unknown stage", [](Json& j) { j["stage"] = "waiting"; }},
        {"missing nets", [](Json& j) { j.erase("nets"); }},
        {"missing round key", [](Json& j) { j["round"].erase("holeHidden"); }},
        {"not an object", [](Json& j) { j = Json::array(); }},
    };
    for (const auto& [name, mutate] : cases) {
        // A fresh copy per case keeps the changes from adding up, so a rejection is due to the one
        // named.
        Json j = good;
        mutate(j);
        EXPECT_FALSE(decodeSnapshot(encodeMessage(j))) << name;
    }
    // The edges themselves are fine; unknown keys are ignored.
    Json edges = good;
    // Six decks of 52 make 312, the largest count accepted.
    edges["shoeLeft"] = 312;
    edges["round"]["shoeLeft"] = 0;
    edges["round"]["dealOrder"] = Json::parse("[-1, 0, 1, 2]");
    edges["extra"] = "ignored";
    EXPECT_TRUE(decodeSnapshot(encodeMessage(edges)));
}
