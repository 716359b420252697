// What the 21 screen decides without drawing: roles, texts, controls, the tip, the seat layout,
// the cards shown during the deal and the badges.
#include "blackjack/blackjack_screen.hpp"
#include "session_fixture.hpp"

using namespace parlorix;
using namespace parlorix::testing;
using namespace parlorix::blackjack_screen;
using A = BJ::Action;

namespace {

// Adds a solo start to the shared table fixture. In these solo games the player has seat 1 and the
// computers have seats 0 and 2.
struct BlackjackScreenRules : TableFixture {
    // Solo with the stacked cards (deal order: seat 0, 1, 2, dealer, twice round), played
    // to the player's first turn.
    void soloToTurn(std::string_view cards)
    {
        services.settingsStore.setSoloClock(0);
        openSolo(cards);
        session->dealMeIn();
        // A failed ASSERT returns from this helper only, so the calling test still runs on.
        ASSERT_TRUE(runUntilTurn(1));
    }
    // Builds the table face anew on each call and so shows the session as it is at that moment.
    Json seat(int s) { return tableFace(*session)["seats"][static_cast<std::size_t>(s)]; }
};

// Takes one hand out of a seat's Json. It returns a copy, so the result does not depend on the
// temporary that seat() passes in.
Json hand(const Json& seatFace, std::size_t h = 0)
{
    return seatFace["hands"][h];
}

} // namespace

TEST(BlackjackTableLayout, SizesFollowTheWidthWithinTheirLimits)
{
    struct Case {
        double width, p, q;
    };
    // The rows fit a dealer a fifth of the width wide, held between 80 and 120, and a card unit of
    // 0.085 of the width, capped at 40. At 300 the fifth is 60 and is raised to 80, while the unit
    // is 25.5; at 500 the unit would be 42.5 and is cut to 40.
    for (const Case c : {Case{300, 80, 25.5}, Case{500, 100, 40}, Case{1000, 120, 40}, Case{440, 88, 37.4}}) {
        const auto t = TableLayout::make(c.width, 600);
        EXPECT_DOUBLE_EQ(t.dealerWidth, c.p) << c.width;
        EXPECT_DOUBLE_EQ(t.cardUnit, c.q) << c.width;
        // For width 300 this is 67.2 + 19.125 = 86.325.
        EXPECT_DOUBLE_EQ(t.dealerCards.y, 0.84 * c.p + 0.75 * c.q);
        // With the dealer centred, this point lies 70 to the left of the dealer's edge: at 500 it
        // is 250 - 50 - 70 = 130.
        EXPECT_DOUBLE_EQ(t.speech.x, 0.5 * c.width - 0.5 * c.p - 70);
    }
    const auto t = TableLayout::make(400, 500);
    // The viewer's seat sits in the middle, lower and with larger cards than the side seats.
    EXPECT_EQ(t.seats[0], (Point{72, 355}));
    // y grows downwards, so 380 is lower than 355. The side seats are 72 from either edge: 400 -
    // 72 = 328.
    EXPECT_EQ(t.seats[1], (Point{200, 380}));
    EXPECT_EQ(t.seats[2], (Point{328, 355}));
    EXPECT_GT(t.seatCardWidth[1], t.seatCardWidth[0]);
    EXPECT_DOUBLE_EQ(t.seatCardWidth[0], t.seatCardWidth[2]);
    EXPECT_EQ(t.rules, (Point{200, 240}));
}

TEST(BlackjackTableLayout, TotalsAreWrittenSoftOrHard)
{
    struct Case {
        const char* cards;
        const char* text;
    };
    // A soft hand shows both readings, ten apart: A 6 is 7 or 17. Ace and king are written as 21
    // alone, and a hand that went over still shows its sum, here 25.
    for (const Case c : {Case{"Ah 6c", "7/17"}, Case{"Ah 6c Td", "17"}, Case{"Ah Kd", "21"}, Case{"Td 6c 9h", "25"},
                         Case{"Ah Ad", "2/12"}, Case{"Ah 9d", "10/20"}, Case{"5c 6d", "11"}}) {
        EXPECT_EQ(totalText(cards(c.cards)), c.text) << c.cards;
    }
    EXPECT_EQ(tipText(A::hit), "Tip: hit.");
    EXPECT_EQ(tipText(A::stand), "Tip: stand.");
    EXPECT_EQ(tipText(A::double_), "Tip: go big!");
}

TEST_F(BlackjackScreenRules, SoloBeforeTheFirstDealAndWithAnEmptyWallet)
{
    BlackjackSession::Options o; // a fresh six-deck shoe
    open(std::move(o));
    session->start();
    EXPECT_EQ(role(*session), Role::solo);
    EXPECT_EQ(subtitle(*session), "10 ★ · 312 cards in the shoe");
    EXPECT_EQ(statusText(*session, true), "One star a round. Deal when you are ready.");
    EXPECT_FALSE(statusWarning(*session));
    EXPECT_EQ(actionArea(*session), ActionArea::deal);
    EXPECT_EQ(dealButton(*session), (Button{"deal", "Deal me in · 1 ★", "star.fill", "gold", true, 1}));
    EXPECT_FALSE(countdownText(*session));
    EXPECT_FALSE(leaveAsks(*session));
    // The message can be had even while leaving is not asked about, so whether to ask has to come
    // from leaveAsks.
    EXPECT_EQ(leaveMessage(*session), "The star on the table is lost.");
    EXPECT_EQ(tipsButton(true), (Button{"tips", "Tips on", "lightbulb.fill", "quiet", true, 1}));
    // Switching tips off only fades the button to 0.6; it stays enabled so that they can be
    // switched on again.
    EXPECT_EQ(tipsButton(false), (Button{"tips", "Tips off", "lightbulb.fill", "quiet", true, 0.6}));
    // Computer seats are ready and show their star; the player's seat is empty until Deal.
    EXPECT_EQ(seat(0)["starsVisible"], true);
    EXPECT_EQ(seat(1)["starsVisible"], false);
    // One's own seat is drawn larger, 34 against 30, which later tests use to tell whether a seat
    // counts as the player's.
    EXPECT_EQ(seat(1)["avatarSize"], 34);
    EXPECT_EQ(seat(0)["avatarSize"], 30);
    EXPECT_EQ(seat(0)["gettingReady"], false);
    EXPECT_TRUE(tableFace(*session)["dealer"]["slots"].empty());

    NumberStyle grouped{[](std::int64_t v) { return NumberStyle::groupDigits(v, ","); }, {}};
    // Four digits are needed to see the grouping: 10 + 1990 = 2000.
    services.stars.add(1990, 0);
    EXPECT_EQ(subtitle(*session, grouped), "2,000 ★ · 312 cards in the shoe");

    // Empties the wallet: 2000 - 2000 = 0, less than the one star a round costs.
    services.stars.add(-2000, 0);
    EXPECT_EQ(statusText(*session, true), "Out of stars. Take a few fresh ones.");
    // The id changes along with the text, so a press in the same place now asks for something else
    // than a deal.
    EXPECT_EQ(dealButton(*session), (Button{"freshStars", "Get 5 fresh stars", "star.circle.fill", "gold", true, 1}));
}

TEST_F(BlackjackScreenRules, ThePlayersTurnReadsTheHandAgainstTheUpCardWithTheTip)
{
    // In the strings the player's cards are the second and sixth and the up card is the fourth. A
    // king reads as 10, and "an" goes before A and 8. A 6 and 10 7 are both 17 against a 6, but
    // the soft one gets the tip to go big and the hard one to stand.
    struct Case {
        const char* cards;
        const char* withTip;
        const char* withoutTip;
    };
    // Seat 0 and 2 hold 20; the player 9 6 (15); the dealer's up card first, then 7.
    for (const Case c : {Case{"Tc 9c Td Ts Th 6c Ts 7d", "You have 15 against a 10 · Tip: hit.", "You have 15 against a 10"},
                         Case{"Tc 9c Td Ks Th 6c Ts 7d", "You have 15 against a 10 · Tip: hit.", "You have 15 against a 10"},
                         Case{"Tc 9c Td Ah Th 6c Ts 7d", "You have 15 against an A · Tip: hit.", "You have 15 against an A"},
                         Case{"Tc 9c Td 8h Th 6c Ts 7d", "You have 15 against an 8 · Tip: hit.", "You have 15 against an 8"},
                         Case{"Tc 9c Td 6s Th 2c Ts 7d", "You have 11 against a 6 · Tip: go big!", "You have 11 against a 6"},
                         Case{"Tc Ac Td 6s Th 6c Ts 7d", "You have 17 against a 6 · Tip: go big!", "You have 17 against a 6"},
                         Case{"Tc Tc Td 6s Th 7c Ts 7d", "You have 17 against a 6 · Tip: stand.", "You have 17 against a 6"}}) {
        soloToTurn(c.cards);
        EXPECT_EQ(statusText(*session, true), c.withTip) << c.cards;
        EXPECT_EQ(statusText(*session, false), c.withoutTip) << c.cards;
    }
}

TEST_F(BlackjackScreenRules, PlayButtonsFollowTheTurnAndTheLegalMoves)
{
    // Collects the enabled flags in button order (Hit, Stand, Go big) and checks on the way that a
    // disabled button is faded to 0.4.
    const auto enabled = [&] {
        std::vector<bool> out;
        for (const Button& b : playButtons(*session)) {
            out.push_back(b.enabled);
            EXPECT_DOUBLE_EQ(b.opacity, b.enabled ? 1.0 : 0.4);
        }
        return out;
    };
    services.settingsStore.setSoloClock(0);
    openSolo("Tc 9c Td Ts Th 6c Ts 7d 2h Kh");
    session->dealMeIn();
    // Nothing has advanced the scheduler yet, so this is the state right after the press: the
    // buttons are laid out but stay disabled until the turn comes.
    EXPECT_EQ(state().stage, BlackjackStage::dealing);
    EXPECT_EQ(actionArea(*session), ActionArea::play);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(statusText(*session, true), "Dealing…");
    // The star is on the table from the deal on, so leaving is asked about.
    EXPECT_TRUE(leaveAsks(*session));

    ASSERT_TRUE(runUntilTurn(1));
    const auto buttons = playButtons(*session);
    // Asserted before the indexing below, which would otherwise read past the end of a shorter
    // list.
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0].label, "Hit");
    EXPECT_EQ(buttons[0].kind, "call");
    EXPECT_EQ(buttons[1].label, "Stand");
    EXPECT_EQ(buttons[1].kind, "gold");
    EXPECT_EQ(buttons[2].label, "Go big");
    EXPECT_EQ(buttons[2].kind, "raise");
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(isActing(*session, 1));
    EXPECT_EQ(seat(1)["acting"], true);
    EXPECT_EQ(hand(seat(1))["active"], true);
    EXPECT_EQ(hand(seat(0))["active"], false);

    // act returns nothing when the move is taken and a message when it is refused.
    EXPECT_EQ(session->act(A::hit), std::nullopt); // 9 6 2 = 17: Go big is gone
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(hand(seat(1))["total"]["text"], "17");

    session->act(A::stand);
    // Seat 2 still has its turn before the dealer, so the stage does not change at once.
    ASSERT_TRUE(runUntil(BlackjackStage::dealer));
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(statusText(*session, true), "The dealer plays");
}

TEST_F(BlackjackScreenRules, TheDealRevealsCardsOneAtATimeWithTheHoleCardDown)
{
    // The up card is the 7 and the hole card the king. No move is made for the player in this
    // test, yet the round has to reach its end.
    openSolo("Tc 9c Td 7s Th 6c Ts Kd");
    session->dealMeIn();
    ASSERT_EQ(state().stage, BlackjackStage::dealing);
    while (state().dealt < 4) scheduler.advance(0.01);
    // Four cards are one pass, so each seat and the dealer (-1) shows one. The steps of 0.01 above
    // are small enough to look at the table before the fifth card.
    for (int s : {0, 1, 2, -1}) EXPECT_EQ(visibleCards(*session, s), 1) << s;
    Json dealer = tableFace(*session)["dealer"];
    // The dealer's second slot does not exist until its card is dealt.
    EXPECT_EQ(dealer["slots"].size(), 1u);
    EXPECT_EQ(hand(seat(1))["cards"].size(), 1u);
    EXPECT_EQ(hand(seat(1))["total"]["text"], "9");

    while (state().dealt < 8) scheduler.advance(0.01);
    // All eight cards are out but the stage has not moved on, so the full deal can be checked
    // before the first turn.
    ASSERT_EQ(state().stage, BlackjackStage::dealing);
    for (int s : {0, 1, 2, -1}) EXPECT_EQ(visibleCards(*session, s), 2) << s;
    // Fetched again, because a Json taken earlier does not follow the session.
    dealer = tableFace(*session)["dealer"];
    ASSERT_EQ(dealer["slots"].size(), 2u);
    EXPECT_EQ(dealer["slots"][0]["faceDown"], false);
    EXPECT_EQ(dealer["slots"][1]["faceDown"], true);
    // Only the up card counts while the hole card is down; a 17 here would give the king away. The
    // fainter badge goes with the partial total.
    EXPECT_EQ(dealer["badge"]["text"], "7");
    EXPECT_DOUBLE_EQ(dealer["badge"]["opacity"].get<double>(), 0.7);

    // The dealer's turn turns the hole card: the badge counts both at full strength.
    ASSERT_TRUE(runUntil(BlackjackStage::settled));
    dealer = tableFace(*session)["dealer"];
    EXPECT_EQ(dealer["slots"][1]["faceDown"], false);
    EXPECT_EQ(dealer["badge"]["text"], "17");
    EXPECT_DOUBLE_EQ(dealer["badge"]["opacity"].get<double>(), 1.0);
}

TEST_F(BlackjackScreenRules, SettledRoundsShowResultBadgesAndTheNet)
{
    struct Case {
        // The rows in numbers: A K pays twice for +2; 5 6 2 = 13 loses a doubled bet to 19; 10 9
        // beats 17; 10 7 equals it; 10 6 K is bust at 26.
        const char* cards;
        // Empty for the natural, which gives the player no turn to move in.
        std::optional<A> move;
        // Losses are written with the minus sign U+2212; a plain hyphen would not compare equal.
        const char* badge;
        const char* fill;
        const char* status;
        // Null means that the banner is not checked for this row, not that there is none.
        const char* banner;
    };
    // The player's cards are the 2nd and 6th; the dealer's the 4th and 8th.
    for (const Case c : {Case{"Tc Ac Td 9s Th Kd Ts 8d", std::nullopt, "21! +2 ★", "gold", "You won 2 ★. Deal again?", "Natural 21! · +2 ★"},
                         Case{"Tc 5c Td Ts Th 6d Ts 9d 2h", A::double_, "LOSE \u22122 ★", "coral", "You lost 2 ★. Deal again?", nullptr},
                         Case{"Tc Tc Td 9s Th 9d Ts 8d", A::stand, "WIN +1 ★", "green", "You won 1 ★. Deal again?", "You win · +1 ★"},
                         Case{"Tc Tc Td 9s Th 7d Ts 8d", A::stand, "PUSH", "white", "Push. Deal again?", "Push"},
                         Case{"Tc Tc Td 9s Th 6d Ts 8d Kh", A::hit, "BUST \u22121 ★", "coral", "You lost 1 ★. Deal again?", nullptr}}) {
        // Clearing comes before the clock is set, so that it cannot undo the setting.
        services.clear();
        services.settingsStore.setSoloClock(0);
        openSolo(c.cards);
        session->dealMeIn();
        if (c.move) {
            ASSERT_TRUE(runUntilTurn(1)) << c.cards;
            session->act(*c.move);
            // Ends the turn if the move left the hand open; after a bust, a double or a stand
            // there is nothing left to end.
            if (session->canAct()) session->act(A::stand);
        }
        ASSERT_TRUE(runUntil(BlackjackStage::settled)) << c.cards;
        EXPECT_EQ(hand(seat(1))["result"]["text"], c.badge) << c.cards;
        EXPECT_EQ(hand(seat(1))["result"]["fill"], c.fill) << c.cards;
        EXPECT_EQ(statusText(*session, true), c.status) << c.cards;
        if (c.banner) {
            // The banner is optional, so it is asserted before it is read.
            ASSERT_TRUE(state().banner) << c.cards;
            EXPECT_EQ(state().banner->text, c.banner) << c.cards;
        }
        // The player's stake row is gone once settled; the computers keep theirs.
        EXPECT_EQ(seat(1)["showStake"], false);
        EXPECT_EQ(seat(0)["showStake"], true);
        EXPECT_EQ(leaveAsks(*session), false);
    }
    // A natural shows the gold "21!" total; a doubled hand its mark and two stars while it runs.
    services.settingsStore.setSoloClock(0);
    openSolo("Tc Ac Td 9s Th Kd Ts 8d");
    session->dealMeIn();
    // Stops short of the settlement, so the hand shows its running total and not yet a result
    // badge.
    ASSERT_TRUE(runUntil(BlackjackStage::playing));
    EXPECT_EQ(hand(seat(1))["total"], (Json{{"text", "21!"}, {"fill", "gold"}}));
    openSolo("Tc 5c Td Ts Th 6d Ts 9d 2h");
    session->dealMeIn();
    ASSERT_TRUE(runUntilTurn(1));
    // Seat 2 has still to play after this, so the round is running while the doubled hand is
    // checked.
    session->act(A::double_);
    EXPECT_EQ(hand(seat(1))["doubled"], true);
    // The stake follows the doubled bet, 1 x 2 = 2, and the seat shows as many stars.
    EXPECT_EQ(stake(*session, 1), 2);
    EXPECT_EQ(seat(1)["stars"], 2);
    EXPECT_EQ(hand(seat(0))["doubled"], false);
}

TEST_F(BlackjackScreenRules, WatchingTheComputersShowsNoControlsAndNoSeatOfOnesOwn)
{
    BlackjackSession::Options o;
    // dealMeIn is not called in this mode; the table starts the round by itself, which the waits
    // below rely on.
    o.watch = true;
    o.shoe = tableShoe("Tc 9c Td 7s Th 6c Ts Kd");
    open(std::move(o));
    session->start();
    EXPECT_EQ(role(*session), Role::watchingComputers);
    EXPECT_EQ(actionArea(*session), ActionArea::none);
    // Unlike the player's line, a watcher's has no star count in front.
    EXPECT_EQ(subtitle(*session), "112 cards in the shoe");
    EXPECT_FALSE(leaveAsks(*session));
    EXPECT_FALSE(playerSeat(*session));
    ASSERT_TRUE(runUntil(BlackjackStage::dealing));
    EXPECT_EQ(statusText(*session, true), "Dealing…");
    ASSERT_TRUE(runUntil(BlackjackStage::playing));
    // The name is looked up from the seat to play, so the check holds whichever computer is on
    // turn.
    EXPECT_EQ(statusText(*session, true), state().names[static_cast<std::size_t>(state().round->phase.seat)] + " is deciding…");
    ASSERT_TRUE(runUntil(BlackjackStage::settled));
    EXPECT_EQ(statusText(*session, true), "");
    for (int s = 0; s < 3; ++s) {
        // One's own seat would be 34, so 30 in all three places means that none is taken for the
        // watcher's.
        EXPECT_EQ(seat(s)["avatarSize"], 30);
        EXPECT_EQ(seat(s)["isMe"], false);
        EXPECT_EQ(seat(s)["showStake"], true);
    }
}

namespace {

// A guest session whose host is played by the fixture: what the guest sends lands in sent, and the
// host's states come in through show().
struct BlackjackGuestScreen : TableFixture {
    std::vector<Bytes> sent;
    void openGuest()
    {
        CardGuestPort port;
        port.sendAction = [this](const Bytes& b) { sent.push_back(b); };
        port.leave = [] {};
        BlackjackSession::Options o;
        o.guestPort = port;
        open(std::move(o));
    }
    // Passes the snapshot through JSON and bytes as a host's message would be, so a field lost in
    // encoding is missing on the screen too.
    void show(BlackjackSnapshot s) { session->applyHostState(encodeMessage(toJson(s))); }
    // The pause between rounds as Ann sees it. The lists are already rotated, so index 1 is the
    // guest's own seat; Hana is the host, and Mei is a computer that is ready with one star.
    static BlackjackSnapshot between()
    {
        BlackjackSnapshot s;
        s.stage = BlackjackStage::betting;
        s.names = {"Hana", "Ann", "Mei"};
        s.bots = {false, false, true};
        s.ready = {false, false, true};
        s.bets = {0, 0, 1};
        s.shoeLeft = 300;
        return s;
    }
};

} // namespace

TEST_F(BlackjackGuestScreen, FriendsSeeWhoIsGettingReadyTheirCountdownAndTheirRole)
{
    openGuest();
    show(between());
    EXPECT_EQ(role(*session), Role::guest);
    EXPECT_EQ(subtitle(*session), "10 ★ · 300 cards in the shoe");
    const Json table = tableFace(*session);
    EXPECT_EQ(table["seats"][0]["gettingReady"], true);  // the host has not pressed Deal
    EXPECT_EQ(table["seats"][1]["gettingReady"], false); // never one's own seat
    EXPECT_EQ(table["seats"][2]["gettingReady"], false); // never a computer

    auto counting = between();
    counting.ready = {true, false, true};
    counting.bets = {1, 0, 1};
    counting.secondsLeft = 12;
    show(counting);
    EXPECT_EQ(tableFace(*session)["seats"][0]["gettingReady"], false);
    EXPECT_EQ(countdownText(*session), "The round starts in 12s");
    EXPECT_EQ(actionArea(*session), ActionArea::deal);

    // No new snapshot follows this press, yet the area changes: the guest's own press counts at
    // once, without an answer from the host.
    session->dealMeIn();
    EXPECT_EQ(actionArea(*session), ActionArea::waiting);
    EXPECT_EQ(waitingText(*session), "Waiting for the others · 12s");
    // The waiting text carries the seconds now, so the separate countdown goes away.
    EXPECT_FALSE(countdownText(*session));
    // With no seconds in the snapshot, the text ends in dots instead of a time.
    counting.secondsLeft.reset();
    counting.ready = {true, true, true};
    show(counting);
    EXPECT_EQ(waitingText(*session), "Waiting for the others…");

    // Mid-round a guest is asked before leaving, with its own message.
    BlackjackRound r = BlackjackRound::deal({1, 1, 1}, tableShoe("Tc 9c Td 7s Th 6c Ts Kd"));
    auto dealing = counting;
    dealing.stage = BlackjackStage::dealing;
    // Viewer 1 is in the middle already, so the view keeps the round's seat order and matches the
    // names.
    dealing.round = BJRoundView::make(r, 1);
    dealing.roundNumber = 1;
    show(dealing);
    EXPECT_TRUE(leaveAsks(*session));
    EXPECT_EQ(leaveMessage(*session), "A computer player takes your seat.");
}

TEST_F(BlackjackGuestScreen, SpectatorsAndQueuedFriendsSeeTheirLineAndNoDealButton)
{
    openGuest();
    auto s = between();
    s.watching = true;
    show(s);
    EXPECT_EQ(role(*session), Role::spectator);
    EXPECT_EQ(statusText(*session, true), "You are watching");
    EXPECT_EQ(actionArea(*session), ActionArea::emptyStrip);
    EXPECT_FALSE(leaveAsks(*session));
    for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(tableFace(*session)["seats"][static_cast<std::size_t>(seat)]["avatarSize"], 30);

    BlackjackRound r = BlackjackRound::deal({1, 1, 1}, tableShoe("Tc 9c Td 7s Th 6c Ts Kd"));
    // These two stands bring the turn to seat 2, Mei. They go to the round itself and not through
    // the session, as they would on the host's side.
    r.apply(A::stand, 0, 0);
    r.apply(A::stand, 1, 0);
    s.stage = BlackjackStage::playing;
    s.round = BJRoundView::make(r, 1);
    s.roundNumber = 1;
    // watching is still true here, so this shows that the queued line wins over the plain watching
    // line.
    s.queued = true;
    show(s);
    EXPECT_EQ(statusText(*session, true), "You sit down at the next round.");
    // During play the buttons are laid out even for a watcher, but none of them is enabled.
    EXPECT_EQ(actionArea(*session), ActionArea::play);
    for (const Button& b : playButtons(*session)) EXPECT_FALSE(b.enabled);
    EXPECT_FALSE(leaveAsks(*session));

    // Another seat's turn: the line names who decides, and a move is refused.
    s.watching = false;
    // With both flags cleared the viewer is the player of seat 1 again, whose turn is already
    // over.
    s.queued = false;
    show(s);
    EXPECT_EQ(statusText(*session, true), "Mei is deciding…");
    EXPECT_EQ(session->act(A::hit), "Not your turn.");
}

TEST_F(BlackjackScreenRules, AHostIsWarnedThatLeavingClosesTheTable)
{
    CardTableSetup setup;
    setup.names = {"Hana", "Ann", "Mei"};
    // Kinds and names belong together by index, so seat 0 is the host's own, seat 1 the friend's
    // and seat 2 the computer's.
    setup.kinds = {CardSeatKind::local(), CardSeatKind::remote("ann"), CardSeatKind::bot()};
    BlackjackSession::Options o;
    o.tableSetup = setup;
    o.shoe = tableShoe("Tc 9c Td 7s Th 6c Ts Kd");
    open(std::move(o));
    session->start();
    EXPECT_EQ(role(*session), Role::host);
    EXPECT_EQ(leaveMessage(*session), "The table closes for everyone.");
    // Ann is seat 1 in the setup but 2 on the screen: turning the host's seat 0 to the middle
    // moves her to (1 - 0 + 1) modulo 3 = 2.
    EXPECT_EQ(tableFace(*session)["seats"][2]["gettingReady"], true); // Ann has not pressed Deal
    // Ann is still not ready, so the press starts a wait and not the deal.
    session->dealMeIn();
    EXPECT_EQ(countdownText(*session), std::nullopt); // the host is ready and waits
    EXPECT_EQ(waitingText(*session), "Waiting for the others · 20s");
}
