/*
 * Runs the host's side of a card table from lobby to closing, with a recording link, fake sessions
 * and a manual clock. Peers are plain strings, and the tests speak for them through the link. A
 * peer sends its version first and then a hello to play or a spectate to watch; the host answers
 * by seating, listing or rejecting it. Starting turns the lobby slots into a session, after which
 * seats are held, reclaimed or requested through the session's core. What the host advertises is
 * read from the last entry of the link's opened list.
 */
#include "cardtables/card_table_host.hpp"

#include "card_table_fakes.hpp"
#include "core/manual_scheduler.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace parlorix;
using namespace parlorix::testing;
using M = NetMessage;

namespace {

struct HostFixture : ::testing::Test {
    // Repeats what happens when a host opens a table: create, advertise, send the lobby. Each call
    // gives a new link and host, while the clock and the list of made sessions carry on.
    void make(CardGameKind kind, const std::string& name = "Hana")
    {
        link = std::make_shared<RecordingHostLink>();
        CardSessionMakers makers;
        // The same fake serves whatever kind is asked for, so differences between games in these
        // tests come from the host itself.
        makers.host = [this](CardGameKind, CardTableSetup setup) {
            auto s = std::make_shared<FakeCardSession>(scheduler, std::move(setup), std::nullopt);
            made.push_back(s);
            return s;
        };
        host = CardTableHost::create(scheduler, kind, link, name, makers);
        host->advertise();
        host->broadcastLobby();
    }
    // For use after start(), which makes the session. It asks the current host, so it stays right
    // when make() is called again.
    std::shared_ptr<FakeCardSession> game() const { return host->session()->as<FakeCardSession>(); }

    ManualScheduler scheduler;
    std::shared_ptr<RecordingHostLink> link;
    std::shared_ptr<CardTableHost> host;
    std::vector<std::shared_ptr<FakeCardSession>> made;
};

} // namespace

TEST_F(HostFixture, ALobbyOfStayOrFoldHasFourSeatsAndAdvertisesThem)
{
    make(CardGameKind::stayFold, "A very long host name indeed");
    // Cut to 20 characters; the table name is then built from the shortened form.
    EXPECT_EQ(host->hostName(), "A very long host nam");
    EXPECT_EQ(host->tableName(), "A very long host nam's table");
    EXPECT_EQ(host->slots(), (std::vector<CardSlot>{CardSlot::host(), CardSlot::open(), CardSlot::open(), CardSlot::open()}));
    ASSERT_EQ(link->opened.size(), 1u);
    const auto& info = link->opened[0].second;
    EXPECT_EQ(info.at("mode"), "card");
    EXPECT_EQ(info.at("game"), "stayFold");
    EXPECT_EQ(info.at("seats"), "4");
    // The host counts as joined, and the values are text rather than numbers.
    EXPECT_EQ(info.at("joined"), "1");
    host->advertise(); // unchanged: the link is not called again
    EXPECT_EQ(link->opened.size(), 1u);
}

TEST_F(HostFixture, GreetingsNeedTheCurrentVersion)
{
    make(CardGameKind::stayFold);
    // A hello with no version before it is treated like a wrong version, and so is version 2 from
    // the next peer. Neither gets a slot.
    link->deliver("a", M{M::Hello{"Ana"}});
    link->greet("b", "Ben", 2);
    EXPECT_EQ(link->to<M::Rejected>("a").at(0).reason, CardTableHost::kVersionsDiffer);
    EXPECT_EQ(link->to<M::Rejected>("b").at(0).reason, CardTableHost::kVersionsDiffer);
    EXPECT_TRUE(host->guestSlots().empty());
    link->greet("c", "Cy");
    // This peer already greeted properly, so the refusal concerns watching alone: there is no game
    // to watch before the start.
    link->deliver("c", M{M::Spectate{"Cy"}});
    EXPECT_EQ(link->to<M::Rejected>("c").at(0).reason, CardTableHost::kNotStarted);
}

TEST_F(HostFixture, ATwentyOneLobbyFillsUpAndNamesAreMadeUnique)
{
    // This game seats three, the host and two guests, so the third greeting finds the table full.
    // In the names, a guest called like the host is numbered and an empty name becomes Player.
    make(CardGameKind::blackjack);
    link->greet("a", "Hana");
    link->greet("b", "");
    EXPECT_EQ(host->slots()[1], CardSlot::guest("a", "Hana 2"));
    EXPECT_EQ(host->slots()[2], CardSlot::guest("b", "Player"));
    const auto lobbyMessages = link->to<M::CardLobby>("a").size();
    link->greet("a", "Hana"); // a repeated greeting changes nothing and sends nothing
    EXPECT_EQ(link->to<M::CardLobby>("a").size(), lobbyMessages);
    link->greet("c", "Cy");
    EXPECT_EQ(link->to<M::Rejected>("c").at(0).reason, CardTableHost::kFull);

    host->removeGuest(1);
    EXPECT_EQ(link->to<M::HostClosed>("a").at(0).reason, CardTableHost::kRemoved);
    // Being turned away earlier does not bar a peer: the same connection gets the slot that the
    // removal opened.
    link->greet("c", "Cy");
    EXPECT_EQ(host->slots()[1], CardSlot::guest("c", "Cy"));
}

TEST_F(HostFixture, AComputerSlotGivesWayToAGuest)
{
    make(CardGameKind::stayFold);
    host->fillWithComputers();
    const auto joinedBefore = link->opened.back().second.at("joined");
    link->greet("a", "Ana");
    EXPECT_EQ(host->slots()[1], CardSlot::guest("a", "Ana"));
    EXPECT_EQ(host->openSlotCount(), 0);
    // In the lobby a computer's slot already counts as joined, so swapping it for a guest leaves
    // the number alone.
    EXPECT_EQ(link->opened.back().second.at("joined"), joinedBefore);
    const auto lobby = host->lobbyInfo();
    EXPECT_EQ(lobby.seats[1].kind, CardLobbySeat::Kind::guest);
    EXPECT_EQ(lobby.seats[2].kind, CardLobbySeat::Kind::bot);
    // Computers travel without a name in the lobby message; they are named when the game starts.
    EXPECT_EQ(lobby.seats[2].name, "");
}

TEST_F(HostFixture, SlotsMoveOnlyWithinTheGuestSeats)
{
    make(CardGameKind::stayFold);
    host->addComputer(3);
    const auto slots = host->slots();
    // Three refused moves: out of the host's seat, onto itself, and past the last seat, which is
    // 3.
    for (auto [a, b] : std::vector<std::pair<int, int>>{{0, 1}, {2, 2}, {1, 4}}) {
        host->moveSlot(a, b);
        EXPECT_EQ(host->slots(), slots);
    }
    host->moveSlot(3, 1);
    EXPECT_EQ(host->slots()[1], CardSlot::bot());
    host->removeComputer(1);
    EXPECT_EQ(host->slots()[1], CardSlot::open());
}

TEST_F(HostFixture, StartingSeatsComputersUnderDistinctNamesOnce)
{
    make(CardGameKind::stayFold);
    link->greet("a", "Mei");
    host->start();
    // The second call must not build another session or start the first one again.
    host->start();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(game()->starts, 1);
    const auto& setup = *game()->core.table();
    // The two slots still open at the start become computers, so the session begins with no empty
    // seat.
    EXPECT_EQ(setup.kinds, (std::vector<CardSeatKind>{CardSeatKind::local(), CardSeatKind::remote("a"),
                                                      CardSeatKind::bot(), CardSeatKind::bot()}));
    EXPECT_EQ(setup.names[0], "Hana");
    EXPECT_EQ(setup.names[1], "Mei");
    // Putting both names into a set leaves two entries only if they differ. The guest was called
    // Mei on purpose, since no computer may share a person's name.
    const std::set<std::string> computers{setup.names[2], setup.names[3]};
    EXPECT_EQ(computers.size(), 2u);
    EXPECT_FALSE(computers.contains("Mei"));
    const auto& live = link->opened.back().second;
    EXPECT_EQ(live.at("live"), "1");
    // Once the game runs, joined counts people only, here Hana and Mei, and computers are listed
    // separately under bots.
    EXPECT_EQ(live.at("joined"), "2");
    EXPECT_EQ(live.at("bots"), "2");
    EXPECT_EQ(live.at("vacant"), "0");

    // The outlets reach the link as card states and messages.
    setup.send("a", Bytes{'{', '}'});
    EXPECT_EQ(link->to<M::CardState>("a").size(), 1u);
}

TEST_F(HostFixture, RunningTableSeatsReturningPeopleNewcomersAndWatchers)
{
    make(CardGameKind::stayFold);
    link->greet("a", "Ana");
    host->start();
    link->greet("late", "Lou"); // a newcomer takes the first computer seat
    EXPECT_EQ(game()->core.seatOfPeer("late"), 2);
    link->deliver("a", M{M::Leave{}});
    // Seat 1 is held for Ana and counts as vacant, not as a computer. Lou took seat 2, so one bot,
    // in seat 3, remains.
    EXPECT_EQ(link->opened.back().second.at("vacant"), "1");
    EXPECT_EQ(link->opened.back().second.at("bots"), "1");

    // Thirty of the ninety seconds pass, so Ana's seat is still held during the greetings that
    // follow.
    scheduler.advance(30.0);
    link->deliver("w", M{M::Version{3}});
    link->deliver("w", M{M::Spectate{"Wes"}});
    link->greet("x", "Xi"); // takes seat 3, the last free one
    link->greet("y", "Yo");
    EXPECT_EQ(link->to<M::Rejected>("y").at(0).reason, CardTableHost::kFull);
    // A watcher who asks to play is declined but keeps watching, unlike a stranger such as the
    // peer before it, who is rejected outright.
    link->greet("w", "Wes");
    EXPECT_EQ(link->to<M::SeatDeclined>("w").at(0).reason, CardTableHost::kNoComputer);

    // Her name in another spelling is no proof; her own device with the secret it was handed
    // gets the seat back.
    link->greet("f", "  ana ");
    EXPECT_NE(game()->core.seatOfPeer("f"), 1);
    // The secret was sent to Ana's old connection at the start. It proves who she is, and the odd
    // spelling of the name no longer matters.
    link->greetBack("a2", "a", "  ana ");
    EXPECT_EQ(game()->core.seatOfPeer("a2"), 1);
    EXPECT_EQ(link->opened.back().second.at("vacant"), "0");

    // Lou leaves 130 seconds into the test, which starts a fresh hold on seat 2. Seat 3 belongs to
    // someone and Ana is back, so no computer seat is free until the 91 seconds below have passed.
    scheduler.advance(100.0);
    link->deliver("late", M{M::Leave{}});
    EXPECT_EQ(link->opened.back().second.at("bots"), "0"); // held for 90 s
    scheduler.advance(91.0);
    link->deliver("zz", M{M::Version{3}});
    link->deliver("zz", M{M::Spectate{"Zz"}}); // changes the watchers: advertised again
    EXPECT_EQ(link->opened.back().second.at("bots"), "1");
}

// While Ana's seat is held, strangers greeting as Ana with hidden characters or look-alike
// letters sit under numbered names; a megabyte name is cut to a short one.
TEST_F(HostFixture, LookAlikesOfAHeldNameAreNumbered)
{
    make(CardGameKind::stayFold);
    link->greet("a", "Ana");
    host->start();
    link->deliver("a", M{M::Leave{}});
    link->greet("s", "\u2066Ana\u200B\u2069");
    std::string longName = "Bo";
    // Each combining mark takes two bytes in UTF-8, so the name sent has 800,002 bytes. What
    // remains in the seat is Bo with nine marks, 20 bytes.
    for (int i = 0; i < 400'000; ++i) longName += "\u0308";
    link->greet("t", longName);
    const auto& names = game()->core.table()->names;
    const auto s = game()->core.seatOfPeer("s");
    const auto t = game()->core.seatOfPeer("t");
    ASSERT_TRUE(s && t);
    // The held seat keeps the name Ana. The stranger's hidden characters are dropped, the name
    // then equals the held one, and so it is numbered.
    EXPECT_EQ(names.at(static_cast<std::size_t>(*s)), "Ana 2");
    EXPECT_EQ(names.at(static_cast<std::size_t>(*t)), "Bo\u0308\u0308\u0308\u0308\u0308\u0308\u0308\u0308\u0308");
    EXPECT_NE(*s, 1); // the held seat waits for Ana
    link->greetBack("a2", "a", "Ana");
    EXPECT_EQ(game()->core.seatOfPeer("a2"), 1);
}

TEST_F(HostFixture, TheTableTakesEightPeopleAtMost)
{
    make(CardGameKind::stayFold);
    link->greet("a", "Ana");
    link->greet("b", "Ben");
    host->start();
    // Hana, Ana and Ben make three people, so five watchers fill the table and the sixth, w5, is
    // turned away. The computer in the last seat does not count.
    for (int i = 0; i < 6; ++i) {
        const std::string peer = 'w' + std::to_string(i);
        link->deliver(peer, M{M::Version{3}});
        link->deliver(peer, M{M::Spectate{peer}});
    }
    EXPECT_EQ(game()->core.watchers().size(), 5u);
    EXPECT_EQ(link->to<M::Rejected>("w5").at(0).reason, CardTableHost::kFull);
}

TEST_F(HostFixture, SeatRequestsAreAnsweredByTheHolder)
{
    make(CardGameKind::stayFold);
    link->greet("a", "Ana");
    host->start();
    link->deliver("w", M{M::Version{3}});
    link->deliver("w", M{M::Spectate{"Wes"}});
    link->deliver("b", M{M::SeatReply{true}}); // holds no request: nothing
    // Seat 1 has a person in it, so the request becomes a question to that person and waits for
    // the answer. A no goes back to the asker alone.
    link->deliver("w", M{M::AskSeat{1, "Wes"}});
    EXPECT_EQ(link->to<M::SeatAsk>("a").at(0).name, "Wes");
    link->deliver("a", M{M::SeatReply{false}});
    EXPECT_EQ(link->to<M::SeatDeclined>("w").at(0).reason, SeatDesk::kKeeps);
    EXPECT_TRUE(link->to<M::SeatDeclined>("a").empty());
    link->deliver("w", M{M::AskSeat{1, "Wes"}});
    link->deliver("a", M{M::SeatReply{true}});
    // A yes swaps the two: the asker sits down and the former holder goes on watching.
    EXPECT_EQ(game()->core.seatOfPeer("w"), 1);
    EXPECT_EQ(game()->core.watchers(), std::vector<std::string>{"a"});
    // The host hands a card action to the session even from a peer that is only watching, as this
    // one is by now.
    link->deliver("a", M{M::CardAction{Bytes{'x'}}});
    ASSERT_EQ(game()->actions.size(), 1u);
}

TEST_F(HostFixture, AHeldSeatIsNobodysUntilItsHoldEndsAndOnlyGreetedPeopleMayAsk)
{
    // Run for both games because their tables differ in size; seat 1 is a guest seat in either.
    for (const auto kind : {CardGameKind::stayFold, CardGameKind::blackjack}) {
        make(kind);
        link->greet("a", "Ana");
        host->start();
        link->deliver("w", M{M::Version{3}});
        link->deliver("w", M{M::Spectate{"Wes"}});
        link->deliver("a", M{M::Leave{}}); // seat 1 is held for Ana
        // A stranger who never greeted (no version, no hello) is not answered at all; a
        // watcher of this version is told the seat is not available.
        link->deliver("s", M{M::AskSeat{1, "Sly"}});
        // A version 2 peer does not become a watcher by sending a spectate, so its request later
        // goes unanswered, just like the stranger's.
        link->deliver("old", M{M::Version{2}});
        link->deliver("old", M{M::Spectate{"Old"}});
        link->deliver("old", M{M::AskSeat{1, "Old"}});
        // This peer greeted properly and deserves an answer, but the held seat has neither a
        // person to ask nor a computer to replace.
        link->deliver("w", M{M::AskSeat{1, "Wes"}});
        EXPECT_FALSE(game()->core.seatOfPeer("s"));
        EXPECT_TRUE(link->to<M::SeatDeclined>("s").empty());
        EXPECT_TRUE(link->to<M::SeatDeclined>("old").empty());
        EXPECT_EQ(link->to<M::SeatDeclined>("w").at(0).reason, SeatDesk::kNotAvailable);
        EXPECT_FALSE(game()->core.seatOfPeer("w"));
        // The owner comes back to the seat.
        link->greetBack("a2", "a", "Ana");
        EXPECT_EQ(game()->core.seatOfPeer("a2"), 1);
        // Once a hold is over the computer seat is anyone's who greeted.
        link->deliver("a2", M{M::Leave{}});
        // The second departure started a new hold of 90 seconds, and 91 takes it past the end. The
        // seat is then a plain computer seat, given without asking anyone.
        scheduler.advance(91.0);
        link->deliver("w", M{M::AskSeat{1, "Wes"}});
        EXPECT_EQ(game()->core.seatOfPeer("w"), 1);
    }
}

TEST_F(HostFixture, ClosingTellsEveryoneOnceAndClosesTheLinkLater)
{
    make(CardGameKind::stayFold);
    link->greet("a", "Ana");
    host->start();
    link->greet("late", "Lou");
    link->deliver("w", M{M::Version{3}});
    link->deliver("w", M{M::Spectate{"Wes"}});
    host->close();
    // Closing twice must not repeat the message or stop the session again, as the exact counts
    // below require.
    host->close();
    // One peer from the lobby, one who joined the running game and one watcher: the news has to
    // reach people however they came.
    for (const char* peer : {"a", "late", "w"}) {
        ASSERT_EQ(link->to<M::HostClosed>(peer).size(), 1u) << peer;
        EXPECT_EQ(link->to<M::HostClosed>(peer)[0].reason, CardTableHost::kClosed);
    }
    EXPECT_EQ(game()->stops, 1);
    EXPECT_FALSE(link->opened.back().first);
    scheduler.advance(0.3);
    // At 0.3 seconds the link is still open, and at 0.4 it is closed. The notices have been sent
    // by then, but the link must outlast them for a moment.
    EXPECT_EQ(link->closes, 0);
    // The pending close has to work without the host object, so it cannot depend on the host still
    // being alive.
    host.reset(); // leaving the screen does not keep the link open
    scheduler.advance(0.1);
    EXPECT_EQ(link->closes, 1);
}

TEST_F(HostFixture, BecomingActiveAdvertisesAgain)
{
    make(CardGameKind::stayFold);
    host->appBecameActive();
    // The refresh is checked after posted work has run, since becoming active may queue it on the
    // scheduler.
    scheduler.runPosted();
    EXPECT_EQ(link->refreshes, 1);
}
