// What the Stay or Fold table screen shows, decided without drawing: panels, controls and
// labels by stage and role, seat faces, sizes and the shake.
#include "stayfold/stay_fold_screen.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace parlorix;
using Stage = StayFoldSession::Stage;

namespace {

// Four seats of 15 stars, two cards each, every seat having paid 1 before the flop.
StayFoldScreenInput table()
{
    // The tests below start from this table and change only the fields they examine. Seat 0 is the
    // local player, and the host, guest and watch flags keep their defaults, so the plain result
    // is a solo game in which it is the player's turn.
    StayFoldScreenInput in;
    in.game = StayFoldGame({"Pat", "Ana", "Bo", "Cy"});
    in.hand.streetLevel = 1;
    const std::vector<std::vector<Card>> holes = {
        Card::parseList("As Ks"), Card::parseList("2c 7d"), Card::parseList("9h 9d"), Card::parseList("Tc Jc")};
    // A budget is what the seat held when the hand began and does not shrink as it pays; what is
    // left is budget less paid, here 15 - 1 = 14.
    for (int i = 0; i < 4; ++i) {
        SFSeat s;
        s.name = in.game.names[static_cast<std::size_t>(i)];
        s.hole = holes[static_cast<std::size_t>(i)];
        s.budget = 15;
        s.paid = 1;
        s.streetPaid = 1;
        in.hand.seats.push_back(s);
    }
    in.hand.streetLevel = 1;
    // One empty entry per seat, so a test can assign said[1] or said[2] directly without growing
    // the list first.
    in.said.assign(4, std::nullopt);
    in.stage = Stage::yourTurn;
    in.canAct = true;
    // A fresh street: nobody has answered it yet.
    for (auto& s : in.hand.seats) s.streetPaid = 0;
    return in;
}

// Keeps the costs in step with facingBold: after a Bold, staying costs 2 instead of 1, while
// boldCost is 2 either way. The equity and the verdict are set independently, so a test can pair
// any percentage with any advice.
SFHint hint(double equity, SFHint::Verdict v, bool facingBold = false)
{
    SFHint h;
    h.handName = "Ace high";
    h.equity = equity;
    h.verdict = v;
    h.stayCost = facingBold ? 2 : 1;
    h.boldCost = 2;
    h.facingBold = facingBold;
    return h;
}

} // namespace

TEST(StayFoldScreen, cardSizesFollowTheFrameWidth)
{
    struct Case {
        double w, table, board, opponent, local;
    };
    // The rows cover both limits. A frame of 324 gives a table of 300, 24 less, but 1000 gives the
    // same 696 as 720, so the table stops growing there. The board card is 39 on a table of 300,
    // yet 34 on one of 176 and 54 on one of 696, its lower and upper bounds. In each row the local
    // card is 0.95 of the board card, as in 39 × 0.95 = 37.05.
    for (const auto& c : std::vector<Case>{{324, 300, 39, 22.5, 37.05},
                                           {720, 696, 54, 32, 51.3},
                                           {1000, 696, 54, 32, 51.3},
                                           {200, 176, 34, 13.2, 32.3}}) {
        const auto z = stayFoldSizes(c.w);
        EXPECT_NEAR(z.tableWidth, c.table, 1e-9) << c.w;
        EXPECT_NEAR(z.boardCard, c.board, 1e-9) << c.w;
        EXPECT_NEAR(z.opponentCard, c.opponent, 1e-9) << c.w;
        EXPECT_NEAR(z.localCard, c.local, 1e-9) << c.w;
    }
}

TEST(StayFoldScreen, shakeRestsOnWholeValuesAndFadesOut)
{
    // A resting table must not sit off centre, whichever whole number the value has reached, so
    // several are tried besides zero.
    for (const double v : {0.0, 1.0, 2.0, 17.0}) EXPECT_NEAR(allInShakeOffset(v), 0, 1e-9);
    double early = 0, late = 0;
    // Samples the first tenth of one shake, 3.002 to 3.098, and then the last tenth, 3.9 to 3.998.
    // The largest absolute value is kept because the offset may swing to both sides and cross zero
    // at a single sample.
    for (int i = 1; i < 50; ++i) early = std::max(early, std::abs(allInShakeOffset(3 + i / 500.0)));
    for (int i = 450; i < 500; ++i) late = std::max(late, std::abs(allInShakeOffset(3 + i / 500.0)));
    // The lower bound matters as much as the fading: an offset stuck at zero would pass the other
    // checks.
    EXPECT_GT(early, 5);
    EXPECT_LT(late, 1);
    EXPECT_LE(std::abs(allInShakeOffset(4.05)), 9);
}

TEST(StayFoldScreen, stayAndBoldLabels)
{
    // Street level 1 with nothing paid on this street makes staying cost 1. The same input is
    // changed step by step below, so each label builds on the changes before it.
    auto in = table();
    EXPECT_EQ(stayButtonLabel(in), "Stay · 1★");
    EXPECT_EQ(boldButtonLabel(in), "Bold ×2 · 2★");

    in.hand.streetLevel = 2; // somebody went Bold
    EXPECT_EQ(stayButtonLabel(in), "Match · 2★");

    // Budget 2 less the 1 already paid leaves one star, so the label names what the seat can still
    // put in, not the 2 it owes. The all-in flag is a separate input and has to be set along with
    // the budget.
    in.hand.at(0).budget = 2; // one star left, owes two
    in.stayIsAllIn = true;
    EXPECT_EQ(stayButtonLabel(in), "All in · 1★");

    // A single star left: Bold stays disabled and still reads 2.
    auto poor = table();
    poor.hand.at(0).budget = 2;
    EXPECT_EQ(boldButtonLabel(poor), "Bold ×2 · 2★");
    EXPECT_FALSE(stayFoldFace(poor)["controls"]["boldEnabled"].get<bool>());
    // The untouched table is the counterpart: with 14 stars left Bold is enabled, so it is the low
    // budget that disabled it above.
    EXPECT_TRUE(stayFoldFace(table())["controls"]["boldEnabled"].get<bool>());
}

TEST(StayFoldScreen, coachCostLine)
{
    auto in = table();
    in.hint = hint(0.4, SFHint::Verdict::good);
    EXPECT_EQ(coachCostLine(in), "Staying costs 1★ · Bold costs 2★ and everyone pays 2★");
    in.canAct = false; // not the player's turn: the stay cost only
    EXPECT_EQ(coachCostLine(in), "Staying costs 1★");
    in.canAct = true;
    // Facing a Bold replaces the whole sentence: the cost becomes 2 and the line no longer offers
    // a Bold of the player's own.
    in.hint = hint(0.4, SFHint::Verdict::good, true);
    EXPECT_EQ(coachCostLine(in), "Match the Bold: 2★ more");
}

TEST(StayFoldScreen, coachPanelVerdictsAndPercent)
{
    struct Case {
        double equity;
        SFHint::Verdict verdict;
        const char* percent;
        const char* colour;
        const char* advice;
    };
    // The percentages pin the rounding: 0.4 goes down to 0, 99.5 up to 100, and 42.5 up to 43,
    // where rounding halves to the even number would give 42. Colour and advice follow the
    // verdict, not the equity; good and great share green but differ in their advice.
    for (const auto& c : std::vector<Case>{
             {0.004, SFHint::Verdict::poor, "0%", "coral", "Weak. Folding saves your stars."},
             {0.995, SFHint::Verdict::great, "100%", "green", "Strong hand. Stay, maybe go Bold!"},
             {0.425, SFHint::Verdict::good, "43%", "green", "Looks good. Stay."},
             {0.25, SFHint::Verdict::risky, "25%", "gold", "It's a coin flip. Stay if you feel lucky."}}) {
        auto in = table();
        in.hint = hint(c.equity, c.verdict);
        const auto panel = stayFoldFace(in)["panel"];
        EXPECT_EQ(panel["kind"], "coach");
        EXPECT_EQ(panel["percent"], c.percent);
        EXPECT_EQ(panel["color"], c.colour);
        EXPECT_EQ(panel["advice"], c.advice);
    }
}

TEST(StayFoldScreen, panelUnderTheTableByStage)
{
    auto in = table();
    // The hint stays set for the rest of this test, so each later panel has to win over a coach
    // that could still be shown.
    in.hint = hint(0.5, SFHint::Verdict::good);
    EXPECT_EQ(stayFoldFace(in)["panel"]["kind"], "coach");

    in.hand.at(0).folded = true;
    const auto folded = stayFoldFace(in)["panel"];
    EXPECT_EQ(folded["kind"], "folded");
    EXPECT_EQ(folded["text"], "You folded. Watching the rest of the hand.");

    in.watched = true; // a watched game never shows that line, nor a coach
    EXPECT_EQ(stayFoldFace(in)["panel"]["kind"], "none");
    in.watched = false;

    // Four seats paid 1 each, so the pot is 4 and the winner, having paid 1 of it, gains 3. The
    // walkover flag is what turns the winner's detail into "Last one in" instead of a hand name.
    SFResult r;
    r.winners = {2};
    r.deltas = {-1, -1, 3, -1};
    r.pot = 4;
    r.walkover = true;
    in.hand.result = r;
    // Out is a state of its own: this seat must read "Out" and not "Folded", although it took no
    // part in the finish.
    in.hand.at(3).out = true;
    in.stage = Stage::handDone;
    const auto result = stayFoldFace(in)["panel"];
    ASSERT_EQ(result["kind"], "result");
    EXPECT_EQ(result["pot"], "Pot 4★");
    EXPECT_EQ(result["rows"][0]["detail"], "Folded");
    EXPECT_EQ(result["rows"][2]["detail"], "Last one in");
    EXPECT_EQ(result["rows"][3]["detail"], "Out");
    EXPECT_TRUE(result["rows"][2]["highlight"].get<bool>());
    EXPECT_EQ(result["rows"][2]["delta"], 3);

    // The result is still in the hand, so this shows that the stage decides between the result and
    // the final standings.
    in.stage = Stage::gameOver;
    EXPECT_EQ(stayFoldFace(in)["panel"]["kind"], "gameOver");
}

TEST(StayFoldScreen, standingsOrderAndBanner)
{
    auto in = table();
    in.stage = Stage::gameOver;
    // Two ties are set up at once. Pat and Ana share 20 stars and keep their seat order; Bo and Cy
    // share 0 and are ordered by outAfter, where 5 comes before 3.
    in.game.stars = {20, 20, 0, 0};
    in.game.outAfter = {std::nullopt, std::nullopt, 3, 5};
    auto panel = stayFoldFace(in)["panel"];
    // Stops the test here if rows are missing, before the lines below index into them.
    ASSERT_EQ(panel["rows"].size(), 4u);
    EXPECT_EQ(panel["rows"][0]["name"], "Pat");
    EXPECT_EQ(panel["rows"][1]["name"], "Ana");
    EXPECT_EQ(panel["rows"][2]["name"], "Cy"); // out later stands first
    EXPECT_EQ(panel["rows"][3]["name"], "Bo");
    EXPECT_EQ(panel["rows"][3]["out"], "Out");
    EXPECT_EQ(panel["rows"][0]["stars"], "20★");
    EXPECT_TRUE(panel["rows"][1]["leader"].get<bool>());
    EXPECT_EQ(panel["banner"], "BannerWinner"); // a tie for the most counts
    EXPECT_EQ(panel["outLine"], "");

    // Ana alone leads now and the local player has nothing. Being out is passed in as its own
    // flag; the banner and the line under it both change with it.
    in.game.stars = {0, 30, 0, 0};
    in.localPlayerOut = true;
    panel = stayFoldFace(in)["panel"];
    EXPECT_EQ(panel["banner"], "BannerOut");
    EXPECT_EQ(panel["outLine"], "You're out of stars");

    // The out flag is still set, yet a watched game shows no banner, since nobody at the screen
    // has won or lost.
    in.watched = true;
    EXPECT_EQ(stayFoldFace(in)["panel"]["banner"], "");
}

TEST(StayFoldScreen, bottomControlsByStageAndRole)
{
    struct Case {
        Stage stage;
        bool host, guest, watched, guestWatcher;
        const char* kind;
        const char* text;
    };
    // Each row is one stage with one role. After a hand and after a game, solo players and hosts
    // can move on, while a guest gets only a waiting text. A watched table and a guest who merely
    // watches get no controls, whatever the stage.
    for (const auto& c : std::vector<Case>{
             {Stage::yourTurn, false, false, false, false, "actions", ""},
             {Stage::waiting, false, true, false, false, "actions", ""},
             {Stage::handDone, false, false, false, false, "nextHand", "Next hand"},
             {Stage::handDone, true, false, false, false, "nextHand", "Next hand"},
             {Stage::handDone, false, true, false, false, "wait", "The next hand starts in a moment…"},
             {Stage::gameOver, false, false, false, false, "gameOver", "Play again"},
             {Stage::gameOver, false, true, false, false, "gameOver", "Waiting for the host to start another game…"},
             {Stage::yourTurn, false, false, true, false, "none", ""},
             {Stage::gameOver, false, true, false, true, "none", ""}}) {
        // A fresh table for each row keeps the role flags of one case from leaking into the next.
        auto in = table();
        in.stage = c.stage;
        in.host = c.host;
        in.guest = c.guest;
        in.watched = c.watched;
        in.guestWatcher = c.guestWatcher;
        const auto controls = stayFoldFace(in)["controls"];
        EXPECT_EQ(controls["kind"], c.kind) << static_cast<int>(c.stage) << c.host << c.guest;
        // An empty text in the table means the row makes no claim about it, so the comparison is
        // skipped.
        if (std::string(c.text).size() > 0) {
            EXPECT_EQ(controls["text"], c.text);
        }
        // Peeking belongs to solo play: the button is absent for host and guest, not just
        // disabled.
        if (controls["kind"] == "actions") {
            EXPECT_EQ(controls["peek"].get<bool>(), !c.host && !c.guest);
        }
    }
}

TEST(StayFoldScreen, peekAndCountdown)
{
    auto in = table();
    // A used-up peek leaves the button visible but disabled, with the count at 0, so its place in
    // the bar does not change.
    in.game.peeksLeft = 0;
    in.canPeek = false;
    auto controls = stayFoldFace(in)["controls"];
    EXPECT_TRUE(controls["peek"].get<bool>());
    EXPECT_FALSE(controls["peekEnabled"].get<bool>());
    EXPECT_EQ(controls["peekLabel"], "Peek at a card · 0 left");

    in.guest = true;
    // Eight seconds is the last value that still counts as urgent and nine the first that does
    // not, so the pair pins the boundary.
    in.turnSecondsLeft = 8;
    controls = stayFoldFace(in)["controls"];
    EXPECT_EQ(controls["countdown"], "Your turn · 8s");
    EXPECT_TRUE(controls["urgent"].get<bool>());
    in.turnSecondsLeft = 9;
    EXPECT_FALSE(stayFoldFace(in)["controls"]["urgent"].get<bool>());
    // The seconds are still set to 9 here; losing the turn alone is enough to hide the countdown
    // and disable the bar.
    in.canAct = false; // not acting: no countdown, the bar is disabled
    controls = stayFoldFace(in)["controls"];
    EXPECT_EQ(controls["countdown"], "");
    EXPECT_FALSE(controls["enabled"].get<bool>());
}

TEST(StayFoldScreen, leaveAsksWithTheRightMessage)
{
    auto in = table();
    auto leave = stayFoldFace(in)["leave"];
    EXPECT_TRUE(leave["asks"].get<bool>());
    EXPECT_EQ(leave["message"], "Your stars from this game are lost.");
    in.host = true;
    EXPECT_EQ(stayFoldFace(in)["leave"]["message"], "The table closes for everyone.");
    // The host flag is cleared before the guest flag is set, so each message is tested with
    // exactly one role in force.
    in.host = false;
    in.guest = true;
    EXPECT_EQ(stayFoldFace(in)["leave"]["message"], "A computer player takes your seat.");
    // The guest flag stays set: watching overrides it, because someone without a seat has nothing
    // to give up by leaving.
    in.guestWatcher = true;
    EXPECT_FALSE(stayFoldFace(in)["leave"]["asks"].get<bool>());
    auto over = table();
    over.stage = Stage::gameOver;
    EXPECT_FALSE(stayFoldFace(over)["leave"]["asks"].get<bool>());
    auto watched = table();
    watched.watched = true;
    EXPECT_FALSE(stayFoldFace(watched)["leave"]["asks"].get<bool>());
}

TEST(StayFoldScreen, headerStreetAndPot)
{
    auto in = table();
    in.shownHandNumber = 1;
    // The seats have now paid 1, 1, 3 and 1, which makes the pot of 6 expected below; leaving out
    // the folded seat would give 5.
    in.hand.at(2).paid = 3;
    in.hand.at(3).folded = true; // folded seats' stars stay in the pot
    const auto face = stayFoldFace(in);
    EXPECT_EQ(face["subtitle"], "Hand 1 of 6 · 15★ each");
    EXPECT_EQ(face["street"], "Before the flop");
    EXPECT_EQ(face["pot"], "Pot 6★");
    EXPECT_EQ(face["board"].size(), 0u);
    // Street and board are set together because the label comes from the street and the cards from
    // the board; neither is worked out from the other here.
    in.hand.street = SFStreet::turn;
    in.hand.board = Card::parseList("2h 3h 4h 5s");
    EXPECT_EQ(stayFoldFace(in)["street"], "The turn");
    EXPECT_EQ(stayFoldFace(in)["board"].size(), 4u);
}

TEST(StayFoldScreen, holeCardsFaceUpOrDown)
{
    // Cases: local player, watched with and without show hands, guest watcher, showdown,
    // walkover.
    auto in = table();
    EXPECT_TRUE(seatShowsHoleCards(in, 0));
    EXPECT_FALSE(seatShowsHoleCards(in, 1));

    auto watched = table();
    watched.watched = true;
    // Seat 0 is hidden as well: in a watched game it belongs to a computer player, so the rule for
    // one's own cards does not apply.
    EXPECT_FALSE(seatShowsHoleCards(watched, 0));
    watched.showHands = true;
    EXPECT_TRUE(seatShowsHoleCards(watched, 0));
    EXPECT_TRUE(seatShowsHoleCards(watched, 3));
    // Showing hands covers seats still in play only; folding turns the cards down again even with
    // the option on.
    watched.hand.at(3).folded = true;
    EXPECT_FALSE(seatShowsHoleCards(watched, 3));

    auto guestWatcher = table();
    guestWatcher.guestWatcher = true;
    EXPECT_FALSE(seatShowsHoleCards(guestWatcher, 0));

    auto showdown = table();
    showdown.hand.at(2).folded = true;
    // Seats 0, 1 and 3 reach the showdown and seat 2 has folded. The fields are winners, deltas,
    // shown hand names, walkover and pot, in that order.
    showdown.hand.result = SFResult{{1}, {-1, 2, -1, 0}, {}, false, 3};
    EXPECT_TRUE(seatShowsHoleCards(showdown, 1));
    EXPECT_FALSE(seatShowsHoleCards(showdown, 2));
    // The same result as a walkover: the winner was never called, so the other seats keep their
    // cards hidden, while the local player still sees their own.
    showdown.hand.result->walkover = true;
    EXPECT_FALSE(seatShowsHoleCards(showdown, 1));
    EXPECT_TRUE(seatShowsHoleCards(showdown, 0));
}

TEST(StayFoldScreen, seatFaces)
{
    // Each seat stands for one state: 0 is thinking, 1 has folded, 2 went Bold and all in, and 3
    // is out of the game.
    auto in = table();
    in.hand.at(1).folded = true;
    in.said[1] = "Fold";
    in.hand.at(2).paid = 3;
    in.hand.at(2).streetPaid = 2;
    in.said[2] = "Bold!";
    in.hand.at(3).out = true;
    in.hand.at(3).hole.clear();
    in.game.stars[3] = 0;
    // Seat 2, card 1. Only that card turns face up below; its neighbour must stay down.
    in.peeked = StayFoldSession::Peeked{2, 1};
    in.thinking = 0;
    in.allInSeat = 2;
    in.reactions[1] = StayFoldSession::Reaction::pleased;
    auto seats = stayFoldFace(in)["seats"];

    EXPECT_EQ(seats[0]["badge"]["kind"], "thinking");
    EXPECT_EQ(seats[0]["ring"], "gold");
    EXPECT_TRUE(seats[0]["own"].get<bool>());
    EXPECT_EQ(seats[0]["avatarSize"], 40);
    EXPECT_EQ(seats[1]["avatarSize"], 34);

    EXPECT_DOUBLE_EQ(seats[1]["opacity"].get<double>(), 0.7);
    EXPECT_EQ(seats[1]["badge"]["color"], "coral");
    EXPECT_TRUE(seats[1]["cards"][0]["dimmed"].get<bool>());
    EXPECT_EQ(seats[1]["reaction"], "\U0001F604");

    // While the hand runs, stars are budget less paid: 15 - 3 = 12.
    EXPECT_EQ(seats[2]["stars"], "12");
    EXPECT_EQ(seats[2]["paid"], "3★ in");
    EXPECT_TRUE(seats[2]["boldMark"].get<bool>());
    EXPECT_EQ(seats[2]["badge"]["color"], "gold");
    EXPECT_TRUE(seats[2]["burst"].get<bool>());
    EXPECT_TRUE(seats[2]["cards"][0]["faceDown"].get<bool>());
    EXPECT_FALSE(seats[2]["cards"][1]["faceDown"].get<bool>()); // the peeked card
    EXPECT_TRUE(seats[2]["cards"][1]["eye"].get<bool>());

    EXPECT_EQ(seats[3]["cards"].size(), 0u);
    EXPECT_EQ(seats[3]["badge"]["kind"], "out");
    // Budget less paid would still give 14 for this seat, so a seat that is out must show 0
    // instead.
    EXPECT_EQ(seats[3]["stars"], "0");
    EXPECT_DOUBLE_EQ(seats[3]["opacity"].get<double>(), 0.45);

    // The result is known: full opacity again, settled stars, the change and hand name.
    in.hand.result = SFResult{{2}, {-1, -1, 4, 0}, {{0, "Pair of Kings"}, {2, "Three of a Kind"}}, false, 6};
    // The badges read these changes and the star counts read the game: 15 - 1 = 14 for the first
    // two seats and 15 + 4 = 19 for the winner.
    in.lastDeltas = std::vector<std::int64_t>{-1, -1, 4, 0};
    in.game.stars = {14, 14, 19, 0};
    // With the peek gone, the winner's first card can only be face up because of the showdown.
    in.peeked.reset();
    seats = stayFoldFace(in)["seats"];
    EXPECT_DOUBLE_EQ(seats[1]["opacity"].get<double>(), 1.0);
    EXPECT_EQ(seats[2]["stars"], "19");
    EXPECT_EQ(seats[2]["paid"], "");
    EXPECT_EQ(seats[2]["ring"], "cream");
    EXPECT_EQ(seats[2]["badge"]["text"], "+4★");
    EXPECT_EQ(seats[2]["badge"]["handName"], "Three of a Kind");
    // The sign is the typographic minus U+2212, not a hyphen, so a plain "-1" would fail. A change
    // of zero, as for seat 3, carries no sign.
    EXPECT_EQ(seats[0]["badge"]["text"], "\u22121★");
    EXPECT_EQ(seats[0]["badge"]["color"], "coral");
    EXPECT_EQ(seats[3]["badge"]["text"], "0★");
    EXPECT_EQ(seats[2]["cards"][0]["faceDown"], false);
    // A fold outlasts the showdown: this seat returns to full opacity, but its cards stay down.
    EXPECT_EQ(seats[1]["cards"][0]["faceDown"], true);
}

TEST(StayFoldScreen, rulesSheetHasElevenRows)
{
    const auto rules = stayFoldRules();
    // An assertion that ends the test on failure, since front and back must not be called on an
    // empty list.
    ASSERT_EQ(rules.size(), 11u);
    EXPECT_EQ(rules.front().first, "star.fill");
    EXPECT_EQ(rules.back().first, "lightbulb.fill");
}
