#include "table_fixture.hpp"

#include "core/localizer.hpp"
#include "play/watch_play.hpp"

#include <gtest/gtest.h>

namespace parlorix {
namespace {

using testing::logHas;
using testing::TableFixture;
using Phase = TableSession::Phase;

std::shared_ptr<TableSession> hosted(TableFixture& f, std::vector<TablePlayer> players, std::uint64_t seed = 7)
{
    return TableSession::create(f.scheduler, GameMode::cash(static_cast<std::int64_t>(players.size())),
                                std::move(players), true, seed, f.services());
}

TEST(TableSessionSnapshot, HoleCardsFollowTheVisibilityRulesForEveryViewer)
{
    TableFixture f;
    auto s = TableSession::create(f.scheduler, GameMode::cash(4),
                                  {TableFixture::bot("A", 1000), TableFixture::bot("B", 1000),
                                   TableFixture::bot("C", 1000), TableFixture::bot("D", 1000)},
                                  false, 3, f.services());
    auto watch = std::make_shared<WatchPlay>();
    s->setWatch(watch);
    s->start();
    ASSERT_TRUE(s->hand);
    const HoldemHand running = *s->hand;
    enum class Stage { running, settledShowdown, settledNoShowdown };
    for (const Stage stage : {Stage::running, Stage::settledShowdown, Stage::settledNoShowdown}) {
        for (const bool watched : {false, true}) {
            for (const bool showHands : {false, true}) {
                for (int foldMask = 0; foldMask < 16; ++foldMask) {
                    HoldemHand h = running;
                    for (std::size_t i = 0; i < 4; ++i) {
                        h.seats[i].folded = (foldMask >> i) & 1;
                    }
                    if (stage != Stage::running) {
                        h.result = HandResult{};
                        h.result->wentToShowdown = stage == Stage::settledShowdown;
                    }
                    s->hand = h;
                    watch->setShowHands(showHands);
                    s->setWatch(watched ? watch : nullptr);
                    for (const std::optional<std::int64_t> viewer :
                         {std::optional<std::int64_t>(), std::optional<std::int64_t>(0),
                          std::optional<std::int64_t>(1), std::optional<std::int64_t>(2),
                          std::optional<std::int64_t>(3)}) {
                        const TableState st = s->stateForViewer(viewer);
                        for (std::int64_t seat = 0; seat < 4; ++seat) {
                            const bool folded = (foldMask >> seat) & 1;
                            const bool visible = viewer == seat ||
                                                 (stage == Stage::settledShowdown && !folded) ||
                                                 (watched && showHands && !folded);
                            const auto& info = st.seats[static_cast<std::size_t>(seat)];
                            EXPECT_EQ(info.cards.has_value(), visible)
                                << "stage " << int(stage) << " watched " << watched << " show " << showHands
                                << " folds " << foldMask << " viewer " << viewer.value_or(-1) << " seat " << seat;
                            if (visible) {
                                EXPECT_EQ(*info.cards, h.seats[static_cast<std::size_t>(seat)].hole);
                            }
                            EXPECT_EQ(info.hasCards, !folded);
                        }
                    }
                }
            }
        }
    }
}

TEST(TableSessionSnapshot, ViewerFieldsPhasesBannerAndClocks)
{
    TableFixture f;
    auto s = TableSession::create(f.scheduler, GameMode::cash(3),
                                  {TableFixture::me("Ann", 1000), TableFixture::bot("Bo", 1000),
                                   TableFixture::person("p1", "Cy", 1000)},
                                  true, 3, f.services());
    const TableState before = s->stateForViewer(std::nullopt);
    EXPECT_EQ(before.pot, 0);
    EXPECT_EQ(before.button, s->button);
    EXPECT_TRUE(before.board.empty());
    s->start();
    const auto toAct = *s->hand->toAct;
    const auto other = (toAct + 1) % 3;
    EXPECT_EQ(s->stateForViewer(toAct).phase, PhaseInfo::myTurn());
    EXPECT_TRUE(s->stateForViewer(toAct).options);
    EXPECT_EQ(s->stateForViewer(other).phase, PhaseInfo::waiting(toAct));
    EXPECT_FALSE(s->stateForViewer(other).options);
    const TableState watcher = s->stateForViewer(std::nullopt);
    EXPECT_EQ(watcher.phase, PhaseInfo::waiting(toAct));
    EXPECT_FALSE(watcher.mySeat);
    EXPECT_EQ(watcher.timeBanksLeft, 0);
    EXPECT_EQ(watcher.myHandName, "");
    EXPECT_EQ(s->stateForViewer(0).timeBanksLeft, 3);

    // Banner wording per viewer.
    s->winners = {{1, 300, std::string("Pair of Aces")}, {2, 150, std::nullopt}};
    s->bannerReady = true;
    EXPECT_EQ(s->stateForViewer(1).banner,
              (std::vector<std::string>{"You win 300 with Pair of Aces", "Cy wins 150"}));
    EXPECT_EQ(s->stateForViewer(2).banner,
              (std::vector<std::string>{"Bo wins 300 with Pair of Aces", "You win 150"}));
    EXPECT_TRUE(s->stateForViewer(0).seats[1].isWinner);
    EXPECT_EQ(s->stateForViewer(0).seats[1].won, 300);
    EXPECT_EQ(s->stateForViewer(0).seats[0].won, 0);

    // Clock rounding: 4.5 s left shows 5, 4.4 s shows 4, a passed deadline 0.
    struct Clock {
        double left;
        std::int64_t shown;
    };
    for (const Clock c : {Clock{4.5, 5}, Clock{4.4, 4}, Clock{-2, 0}}) {
        s->turnDeadline = f.scheduler.now() + seconds(c.left);
        EXPECT_EQ(s->stateForViewer(0).turnSecondsLeft, c.shown) << c.left;
    }
    s->setPhase(Phase::handOver());
    s->nextDealAt = f.scheduler.now() + seconds(2.1);
    EXPECT_EQ(s->stateForViewer(0).nextHandIn, 3);

    // The log is cut to its last 60 lines.
    s->log.clear();
    for (int i = 0; i < 75; ++i) {
        s->log.push_back(std::to_string(i));
    }
    const auto st = s->stateForViewer(0);
    ASSERT_EQ(st.log.size(), 60u);
    EXPECT_EQ(st.log.front(), "15");
}

TEST(TableSessionSeats, APeerNamedLocalIsNeverTakenForThisDevicesPerson)
{
    TableFixture f;
    auto s = hosted(f, {TableFixture::person("local", "Lo", 1000), TableFixture::bot("Bo", 1000)});
    EXPECT_FALSE(s->localSeat());
    EXPECT_EQ(s->seatOfPeer("local"), 0);
    s->start();
    // The screen's driver has no seat here, whatever the guest calls itself.
    s->act(PokerAction::fold());
    s->rebuy();
    EXPECT_TRUE(s->canTakeSeat());
    // The guest asking as "local" is treated as the guest it is.
    s->seatPlayer(1, Person::remote("local"), "Lo again");
    EXPECT_TRUE(s->players[1].kind.isBot());
    // This device's watcher takes the open seat and is local, while the guest stays remote.
    s->takeSeat();
    EXPECT_EQ(s->localSeat(), 1);
    EXPECT_TRUE(s->players[0].kind.isPeer("local"));
}

TEST(TableSessionSeats, LeavingReclaimingAndTakingSeats)
{
    TableFixture f;
    auto s = hosted(f, {TableFixture::person("pa", "Ann", 1000), TableFixture::bot("Bo", 1000),
                        TableFixture::bot("Cy", 1000), TableFixture::person("pd", "Dee", 1000)});
    s->start();
    // Run until Ann is to act, then she leaves during her own turn.
    for (int i = 0; i < 2000 && s->hand->toAct != 0; ++i) {
        f.scheduler.advance(0.1);
        if (s->hand->toAct == 3) {
            s->applyAction(PokerAction::call());
        }
    }
    ASSERT_EQ(s->hand->toAct, 0);
    s->playerLeft("pa");
    EXPECT_TRUE(s->players[0].kind.isBot());
    EXPECT_EQ(s->players[0].name, "Ann");
    EXPECT_TRUE(logHas(*s, "Ann left. A bot takes the seat."));
    EXPECT_TRUE(s->isSeatHeld(0));
    EXPECT_EQ(s->phase(), Phase::waiting(0));
    // A newcomer 30 s later is not given the held seat.
    f.scheduler.advance(30);
    EXPECT_EQ(s->openSeats(), (std::vector<std::int64_t>{1, 2}));
    // Ann comes back (after 100 s too) and gets her seat back as a guest.
    f.scheduler.advance(70);
    EXPECT_FALSE(s->isSeatHeld(0));
    EXPECT_FALSE(s->reclaimSeat("Ann", "pd")); // a peer that holds a seat cannot
    EXPECT_TRUE(s->reclaimSeat("Ann", "pa2"));
    EXPECT_TRUE(s->players[0].kind.isPeer("pa2"));
    EXPECT_TRUE(logHas(*s, "Ann is back at the table."));
    EXPECT_FALSE(s->reclaimSeat("Ann", "px"));

    // Names are trimmed, cut at 20 characters and made unique.
    EXPECT_EQ(s->uniqueName("  Dee \n"), "Dee 2");
    EXPECT_EQ(s->uniqueName("   "), "Player");
    EXPECT_EQ(s->uniqueName("Abcdefghijklmnopqrstuvwxy"), "Abcdefghijklmnopqrst");
    // Hidden and direction characters go, and a look-alike of a seat's name is numbered.
    EXPECT_EQ(s->uniqueName("\u2066DEE\u200B\u2069"), "DEE 2");
    EXPECT_EQ(s->uniqueName("D\u0435e"), "D\u0435e 2"); // a Cyrillic e
    EXPECT_EQ(s->uniqueName("\u202Eeed"), "eed");
    std::string accents = "Di";
    for (int i = 0; i < 500'000; ++i) accents += "\u0301"; // a megabyte: "Di" and accents
    EXPECT_EQ(s->uniqueName(accents), "Di\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301");
    // Taking a guest's seat sends the displaced guest to the watchers.
    s->seatPlayer(3, Person::remote("pe"), "Eve");
    EXPECT_TRUE(s->players[3].kind.isPeer("pe"));
    EXPECT_EQ(s->players[3].name, "Eve");
    EXPECT_EQ(s->spectators, (std::vector<std::string>{"pd"}));
    EXPECT_TRUE(logHas(*s, "Eve takes Dee's seat."));
    EXPECT_EQ(s->timeBanksLeft(3), 3);
    s->addSpectator("pd");
    s->addSpectator("pe");
    EXPECT_EQ(s->spectators.size(), 1u);
    s->playerLeft("pd");
    EXPECT_TRUE(s->spectators.empty());
}

// Sitting down never buys time: a person who takes a seat that is to act gets what is left of
// that turn (the computer finishes a turn it was deciding), and the seat's time banks are the
// seat's for the whole game, whoever sits in it.
TEST(TableSessionSeats, ASeatTakenAsItActsGetsWhatIsLeftOfTheTurnAndKeepsItsTimeBanks)
{
    TableFixture f;
    auto s = hosted(f, {TableFixture::person("pa", "Ann", 1000), TableFixture::bot("Bo", 1000),
                        TableFixture::bot("Cy", 1000), TableFixture::person("pd", "Dee", 1000)});
    s->start();
    const auto runUntilToAct = [&](std::int64_t seat) {
        for (int i = 0; i < 4000 && !(s->hand && !s->hand->result && s->hand->toAct == seat); ++i) {
            f.scheduler.advance(0.05);
            if (s->hand && !s->hand->result && s->hand->toAct && *s->hand->toAct != seat &&
                !s->players[static_cast<std::size_t>(*s->hand->toAct)].kind.isBot()) {
                s->applyAction(s->hand->options()->canCheck ? PokerAction::check() : PokerAction::call());
            }
        }
        return s->hand && !s->hand->result && s->hand->toAct == seat;
    };

    // A computer's turn: the newcomer gets no clock, and the computer's decision comes as it
    // would have.
    ASSERT_TRUE(runUntilToAct(1));
    const std::int64_t token = s->turnToken;
    s->seatPlayer(1, Person::remote("pe"), "Eve");
    EXPECT_TRUE(s->players[1].kind.isPeer("pe"));
    EXPECT_FALSE(s->turnDeadline);
    f.scheduler.advance(4.0);
    EXPECT_NE(s->turnToken, token) << "the computer finished the turn";

    // Dee spends a time bank and hands her seat over in the middle of her turn: the newcomer
    // has her deadline, not a new one, and one time bank fewer than a fresh seat.
    ASSERT_TRUE(runUntilToAct(3));
    ASSERT_TRUE(s->turnDeadline);
    s->useTimeBank(3);
    const TimePoint deadline = *s->turnDeadline;
    f.scheduler.advance(10.0);
    s->seatPlayer(3, Person::remote("pf"), "Fay");
    ASSERT_TRUE(s->turnDeadline);
    EXPECT_EQ(*s->turnDeadline, deadline);
    EXPECT_EQ(s->timeBanksLeft(3), TableSession::kTimeBanks - 1);
    // Leaving and coming back as somebody else does not refill them either.
    s->playerLeft("pf");
    f.scheduler.advance(TableSession::kSeatHoldSeconds + 1);
    s->seatPlayer(3, Person::remote("pg"), "Gus");
    EXPECT_EQ(s->timeBanksLeft(3), TableSession::kTimeBanks - 1);
}

TEST(TableSessionSeats, TheLogKeepsItsCapWhileAGuestLeavesAndReturnsBetweenEvents)
{
    TableFixture f;
    auto s = hosted(f, {TableFixture::person("pa", "Ann", 1000), TableFixture::bot("Bo", 1000),
                        TableFixture::bot("Cy", 1000)});
    s->start();
    std::size_t longest = 0;
    for (int i = 0; i < 400; ++i) {
        s->playerLeft("pa");
        longest = std::max(longest, s->log.size());
        ASSERT_TRUE(s->reclaimSeat("Ann", "pa"));
        longest = std::max(longest, s->log.size());
    }
    EXPECT_EQ(longest, TableSession::kLogLimit);
    EXPECT_EQ(s->log.back(), "Ann is back at the table.");
}

TEST(TableSessionSeats, EmotesAreRateLimitedAndTipsNeedChipsBetweenHands)
{
    TableFixture f;
    auto s = hosted(f, {TableFixture::me("Ann", 320), TableFixture::bot("Bo", 1000)});
    s->postEmote(0, 3);
    f.scheduler.advance(0.5);
    s->postEmote(0, 4);
    s->postEmote(0, 14);
    s->postEmote(7, 1);
    ASSERT_TRUE(s->lastEmote);
    EXPECT_EQ(s->lastEmote->code, 3);
    EXPECT_EQ(s->emoteSeq, 1);
    f.scheduler.advance(0.6);
    s->sendEmote(4);
    EXPECT_EQ(s->lastEmote->code, 4);
    EXPECT_EQ(s->emoteSeq, 2);

    s->level = {50, 100};
    EXPECT_FALSE(s->canTip(0)); // not between hands
    s->setPhase(Phase::handOver());
    s->tipDealer();
    EXPECT_EQ(s->players[0].stack, 220);
    EXPECT_EQ(s->lastTip, (TipInfo{1, 0, 100}));
    EXPECT_FALSE(s->canTip(0)); // 300 is not below 220 - 100
    EXPECT_FALSE(s->canTip(1));
    EXPECT_EQ(f.progress.data().tips, std::optional<std::int64_t>(1));
}

TEST(TableSessionSeats, BotReactionsFollowThePotAndTheGenerator)
{
    TableFixture f;
    auto s = TableSession::create(f.scheduler, GameMode::cash(3),
                                  {TableFixture::me("Ann", 1000), TableFixture::bot("Bo", 1000),
                                   TableFixture::bot("Cy", 1000)},
                                  false, 1, f.services());
    s->level = {10, 20};
    const SeededGenerator before = s->rng;
    s->botReactions({1}, 119);
    EXPECT_EQ(s->rng, before); // below 6 big blinds: nothing drawn
    int reacted = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        s->rng = SeededGenerator(seed);
        const auto seq = s->emoteSeq;
        const TimePoint t0 = f.scheduler.now();
        s->botReactions({1}, 120);
        f.scheduler.advance(0.89);
        EXPECT_EQ(s->emoteSeq, seq);
        f.scheduler.advance(2.0);
        if (s->emoteSeq > seq) {
            ++reacted;
            EXPECT_LE(f.scheduler.now() - t0, seconds(2.9));
        }
        f.scheduler.advance(2.0);
    }
    EXPECT_GT(reacted, 10);
}

TEST(TableSessionSeats, DeskSeatsRequestersAndKeepsHostAndGuestsApart)
{
    TableFixture f;
    auto s = hosted(f, {TableFixture::me("Ann", 1000), TableFixture::person("host", "Hal", 1000),
                        TableFixture::bot("Bo", 1000)});
    std::vector<std::pair<std::string, NetMessage>> sent;
    s->onMessage = [&](const std::string& peer, const NetMessage& m) { sent.emplace_back(peer, m); };
    // A watcher asks for the local person's seat: the prompt shows on the host's screen.
    s->desk.requestSeat(Person::remote("w1"), "Wes", 0);
    EXPECT_EQ(s->seatPrompt(), "Wes");
    // A guest whose peer id reads "host" holds a seat of its own: asking for it is a guest request.
    s->desk.requestSeat(Person::remote("w2"), "Zed", 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "host");
    EXPECT_EQ(sent[0].second, NetMessage{NetMessage::SeatAsk{"Zed"}});
    EXPECT_EQ(s->desk.open().size(), 2u);
    // The host's answer concerns only the request to the host.
    s->answerSeatPrompt(true);
    EXPECT_FALSE(s->seatPrompt());
    EXPECT_TRUE(s->players[0].kind.isPeer("w1"));
    EXPECT_FALSE(s->localSeat());
    ASSERT_EQ(s->desk.open().size(), 1u);
    // The guest never answers: 25 s later the asker hears so.
    f.scheduler.advance(25.1);
    EXPECT_TRUE(s->desk.open().empty());
    EXPECT_EQ(sent.back(), (std::pair<std::string, NetMessage>("w2", NetMessage{NetMessage::SeatDeclined{
                                                                          SeatDesk::kNoAnswer}})));
    // This device's watcher asks for a seat nobody can give up: the notice comes back localized.
    s->requestSeat(7);
    EXPECT_EQ(s->seatNotice(), "That seat is not available.");
    // A computer player's seat is given at once.
    s->requestSeat(2);
    EXPECT_EQ(s->localSeat(), 2);
}

TEST(TableSessionResume, ReplaysTheInterruptedHandFromTheSavedStacksAndButton)
{
    TableFixture f;
    auto s = TableSession::solo(f.scheduler, GameMode::sitAndGo(6), 4242, f.services());
    s->start();
    EXPECT_FALSE(s->savedGame());
    std::optional<SavedPokerGame> saved;
    std::vector<std::int64_t> stacksBeforeHand3;
    std::int64_t buttonOfHand3 = -1;
    for (int i = 0; i < 100000 && s->handNumber < 3; ++i) {
        if (s->phase().kind == Phase::Case::humanTurn) {
            const auto o = *s->state().options;
            s->act(o.canCheck ? PokerAction::check() : PokerAction::fold());
        } else {
            f.scheduler.advance(0.1);
        }
    }
    ASSERT_EQ(s->handNumber, 3);
    saved = s->savedGame();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->handNumber, 2);
    for (const auto& p : s->players) {
        stacksBeforeHand3.push_back(p.stack);
    }
    buttonOfHand3 = s->button;
    const auto hand3 = s->hand->seats;

    auto r = TableSession::resume(f.scheduler, *saved, f.services());
    ASSERT_TRUE(r);
    for (std::size_t i = 0; i < r->players.size(); ++i) {
        EXPECT_EQ(r->players[i].stack, stacksBeforeHand3[i]);
        EXPECT_EQ(r->players[i].name, s->players[i].name);
    }
    r->start();
    EXPECT_EQ(r->handNumber, 3);
    EXPECT_EQ(r->button, buttonOfHand3);
    for (std::size_t i = 0; i < hand3.size(); ++i) {
        EXPECT_EQ(r->hand->seats[i].inHand, hand3[i].inHand);
    }
    EXPECT_TRUE(r->players[0].kind.isLocal());
    EXPECT_TRUE(r->players[1].kind.isBot());
}

// A player without a name of their own sits as "You" in the language of the moment: a game
// saved in one language and continued in another calls the seat by the new language's word.
// A name the player chose is kept as it is.
TEST(TableSessionResume, TheDefaultNameFollowsTheLanguageItIsContinuedIn)
{
    struct Case {
        const char* profileName;
        const char* startedAs; // the seat's name in the first language
        const char* stored;
        const char* continuedAs; // in the second language
    };
    for (const Case c : {Case{"You", "Du", "You", "\u3042\u306a\u305f"}, Case{" Ada ", "Ada", "Ada", "Ada"}}) {
        SCOPED_TRACE(c.profileName);
        TableFixture f;
        f.settings.setPlayerName(c.profileName);
        Localizer::shared().setLanguage("de", {{"You", "Du"}});
        auto s = TableSession::solo(f.scheduler, GameMode::cash(3), 4242, f.services());
        s->start();
        EXPECT_EQ(s->players[0].name, c.startedAs);
        for (int i = 0; i < 100000 && s->handNumber < 2; ++i) {
            if (s->phase().kind == Phase::Case::humanTurn) {
                s->act(PokerAction::fold());
            } else {
                f.scheduler.advance(0.1);
            }
        }
        const auto saved = s->savedGame();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->seats[0].name, c.stored);

        Localizer::shared().setLanguage("ja", {{"You", "\u3042\u306a\u305f"}});
        auto r = TableSession::resume(f.scheduler, *saved, f.services());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->players[0].name, c.continuedAs);
        r->start();
        EXPECT_EQ(r->state().seats[0].name, c.continuedAs);
        Localizer::shared().setLanguage("en", {});
    }
}

TEST(TableSessionResume, RejectsSavesThatCannotMakeASoundTable)
{
    TableFixture f;
    SavedPokerGame good(GameMode::sitAndGo(3));
    good.handNumber = 4;
    good.button = 2;
    for (int i = 0; i < 3; ++i) {
        SavedPokerGame::Seat seat;
        seat.name = 'S' + std::to_string(i);
        seat.role = i == 0 ? SavedPokerGame::Seat::Role::local : SavedPokerGame::Seat::Role::bot;
        seat.stack = 1500;
        good.seats.push_back(seat);
    }
    ASSERT_TRUE(TableSession::resume(f.scheduler, good, f.services()));
    struct Case {
        const char* what;
        std::function<void(SavedPokerGame&)> spoil;
    };
    const Case cases[] = {
        {"fewer seats than the mode", [](SavedPokerGame& g) { g.seats.pop_back(); }},
        {"button past the seats", [](SavedPokerGame& g) { g.button = 3; }},
        {"negative button", [](SavedPokerGame& g) { g.button = -1; }},
        {"hand number 0", [](SavedPokerGame& g) { g.handNumber = 0; }},
        {"negative hand number", [](SavedPokerGame& g) { g.handNumber = -5; }},
        {"negative stack", [](SavedPokerGame& g) { g.seats[1].stack = -10; }},
        {"place out of range", [](SavedPokerGame& g) { g.seats[1].place = 4; }},
        {"place 0", [](SavedPokerGame& g) { g.seats[1].place = 0; }},
        {"placed beyond the seats", [](SavedPokerGame& g) { g.placed = 4; }},
        {"time banks of a missing seat", [](SavedPokerGame& g) { g.timeBanks[3] = 1; }},
        {"negative time banks", [](SavedPokerGame& g) { g.timeBanks[0] = -1; }},
        {"two local seats", [](SavedPokerGame& g) { g.seats[1].role = SavedPokerGame::Seat::Role::local; }},
    };
    for (const auto& c : cases) {
        SavedPokerGame g = good;
        c.spoil(g);
        EXPECT_FALSE(TableSession::resume(f.scheduler, g, f.services())) << c.what;
    }
}

} // namespace
} // namespace parlorix
