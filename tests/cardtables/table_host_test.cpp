/*
 * Drives a TableHost over a recording link, with no network and no guest programs: a test delivers
 * messages under made-up peer ids and then reads what the host sent to each peer. The fixture
 * makes and advertises a new host before each of its tests. Guests greet in the lobby, and once
 * start is called the session holds the seats and decides who may take or regain one. Time passes
 * only when a test advances the manual scheduler, so seat holds and the delayed closing of the
 * link run out exactly when asked.
 */
#include "card_table_fakes.hpp"
#include "nearby_world.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;
using M = NetMessage;

namespace {

struct HostLobby : ::testing::Test {
    void SetUp() override
    {
        TableHost::Options options;
        options.services = device.services();
        options.seed = 3;
        host = TableHost::create(scheduler, link, "Hana", std::nullopt, options);
        host->advertise();
    }
    // The host is declared last, so its reference is released first, while the scheduler and the
    // stores behind its services still exist.
    ManualScheduler scheduler;
    Device device;
    std::shared_ptr<RecordingHostLink> link = std::make_shared<RecordingHostLink>();
    std::shared_ptr<TableHost> host;
};

} // namespace

TEST_F(HostLobby, GreetingsNeedTheCurrentVersionAndWatchingWaitsForTheStart)
{
    // A bare Hello with no version before it is refused just like Ben's explicit version 2.
    link->deliver("a", M{M::Hello{"Ann"}});
    link->greet("b", "Ben", 2);
    link->greet("c", "Cy");
    link->deliver("c", M{M::Spectate{"Cy"}});
    link->deliver("b", M{M::Spectate{"Ben"}});
    EXPECT_EQ(link->to<M::Rejected>("a").at(0).reason, TableReasons::versionsDiffer);
    EXPECT_EQ(link->to<M::Rejected>("b").at(0).reason, TableReasons::versionsDiffer);
    // Ben's second refusal answers his request to watch: the version is checked before whether the
    // game has started, otherwise he would be told notStarted as Cy is.
    EXPECT_EQ(link->to<M::Rejected>("b").at(1).reason, TableReasons::versionsDiffer);
    EXPECT_EQ(link->to<M::Rejected>("c").at(0).reason, TableReasons::notStarted);
    // Only Cy is in the lobby, and being refused as a watcher did not cost him his place there.
    ASSERT_EQ(host->guests().size(), 1u);
    const auto lobbies = link->to<M::Lobby>("c").size();
    link->greet("c", "Cy"); // a repeated greeting changes nothing and sends nothing
    EXPECT_EQ(link->to<M::Lobby>("c").size(), lobbies);
}

TEST_F(HostLobby, NamesAreNumberedInTheLobbyWhoeverHasThemAlready)
{
    // Nine seats leave room for the host and all the guests below, so no refusal can come from a
    // full table.
    host->setSeatCount(9);
    link->greet("a", "Hana");
    link->greet("b", "");
    link->greet("c", "  A name of twenty-five ch  ");
    link->greet("d", "Hana"); // "Hana" is the host; the guest seated as Hana 2 is someone else
    link->greet("e", "Hana 2");
    link->greet("f", "Player"); // two friends who never set a name both sit down
    ASSERT_EQ(host->guests().size(), 6u);
    // An empty name becomes "Player". The padded name is trimmed and then cut to 20 characters.
    // The second "Hana" skips 2, which peer a has, and gets 3; "Hana 2" is itself taken by then,
    // so it is numbered as a whole and becomes "Hana 2 2".
    const std::vector<std::string> expected{"Hana 2", "Player", "A name of twenty-fiv", "Hana 3", "Hana 2 2",
                                            "Player 2"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(host->guests()[i].name, expected[i]);
    }
    for (const char* peer : {"a", "b", "c", "d", "e", "f"}) {
        EXPECT_TRUE(link->to<M::Rejected>(peer).empty()) << peer;
    }
    // Once the first one has gone the name is free again.
    host->guestLeft("a");
    // The lowest free number is given out again: peer d keeps "Hana 3" and the newcomer gets 2.
    link->greet("g", "Hana");
    EXPECT_EQ(host->guests().back(), (TableHost::Guest{"g", "Hana 2"}));
    EXPECT_EQ(localizedReason(TableHost::nameTakenReason("Ann")), TableHost::nameTakenReason("Ann"));
}

TEST_F(HostLobby, AtTheRunningTableNamesAreCheckedAgainstThePeopleConnected)
{
    host->setTournament(false);
    // The host, four guests and one computer player fill the six seats exactly.
    host->setSeatCount(6);
    link->greet("a", "Bob");
    link->greet("b", "Cy");
    link->greet("c", "A name of twenty-five ch"); // seated past the cut as "… 2" below
    link->greet("d", "A name of twenty-five ch");
    host->addBot();
    host->start(false);
    auto session = host->session();
    const auto longSeat = *session->seatOfPeer("d");
    // The number is added after the cut to 20 characters, so this seat name is 22 characters long.
    ASSERT_EQ(session->players[static_cast<std::size_t>(longSeat)].name, "A name of twenty-fiv 2");
    // A second connection claiming the name of a person who is connected is refused.
    link->greet("x", "Cy");
    // In the lobby a second Cy would have been numbered; here the first one is connected at the
    // running table, so the claim is turned away.
    EXPECT_EQ(link->to<M::Rejected>("x").at(0).reason, TableHost::nameTakenReason("Cy"));
    // Bob leaves after the start and comes back: the lobby's list names nobody any more.
    const auto bobSeat = *session->seatOfPeer("a");
    link->deliver("a", M{M::Leave{}});
    link->greetBack("a2", "a", "Bob");
    EXPECT_EQ(session->seatOfPeer("a2"), bobSeat);
    EXPECT_TRUE(link->to<M::Rejected>("a2").empty());
    // Bob leaves again and his held seat is given up; he is seated anew, not refused.
    link->deliver("a2", M{M::Leave{}});
    // One second beyond the hold, so the seat has certainly lapsed.
    scheduler.advance(TableSession::kSeatHoldSeconds + 1);
    link->greet("a3", "Bob");
    EXPECT_TRUE(session->seatOfPeer("a3"));
    EXPECT_TRUE(link->to<M::Rejected>("a3").empty());
    // The numbered seat name past the cut is its owner's key back to the seat.
    link->deliver("d", M{M::Leave{}});
    // Cutting this name to 20 characters again would drop the number and leave the other guest's
    // name, so the return has to be matched to the seat despite the length.
    link->greetBack("d2", "d", "A name of twenty-fiv 2");
    EXPECT_EQ(session->seatOfPeer("d2"), longSeat);
}

TEST_F(HostLobby, TheTableFillsUpAndNewcomersTakeComputerPlayersPlaces)
{
    host->setSeatCount(4);
    host->addBot();
    host->addBot();
    host->addBot(); // four seated: the table is full
    host->addBot();
    EXPECT_EQ(host->botCount(), 3);
    link->greet("a", "Ann");
    link->greet("b", "Ben");
    // Each guest replaces one computer player, so the count goes from 3 to 1 while four stay
    // seated.
    EXPECT_EQ(host->botCount(), 1);
    EXPECT_EQ(host->seatedCount(), 4);
    link->greet("c", "Cy");
    link->greet("d", "Dee");
    // Cy takes the last computer player's place, which leaves Dee nobody to replace.
    EXPECT_EQ(host->botCount(), 0);
    EXPECT_EQ(link->to<M::Rejected>("d").at(0).reason, TableReasons::full);
    host->setSeatCount(9);
    for (const char* p : {"e", "f", "g", "h", "i"}) {
        link->greet(p, p);
    }
    // Ann, Ben and Cy plus e, f, g and h make seven. With the host that is eight people at nine
    // seats, so the last refusal comes from the limit on guests and not from the seats.
    EXPECT_EQ(host->guests().size(), 7u);
    EXPECT_EQ(link->to<M::Rejected>("i").at(0).reason, TableReasons::full) << "seven guests at most";
    const auto info = host->lobbyInfo();
    EXPECT_EQ(info.players.front(), (LobbyPlayer{0, "Hana", false, true}));
    EXPECT_EQ(info.players.back().id, 7);
}

TEST_F(HostLobby, RenamingRemovingAndAdvertising)
{
    host->renameHost("  Ann  ");
    EXPECT_EQ(host->hostName(), "Ann");
    // The table's name follows the host's until one is set by hand; after that, renaming the host
    // leaves "Friday" alone.
    EXPECT_EQ(host->tableName(), "Ann's table");
    EXPECT_FALSE(host->tableNameCustom());
    host->setTableName("Friday");
    host->renameHost("");
    EXPECT_EQ(host->hostName(), "Player");
    EXPECT_EQ(host->tableName(), "Friday");
    const auto adverts = link->opened.size();
    host->setSeatCount(8); // stores only: the screen advertises
    EXPECT_EQ(link->opened.size(), adverts);
    host->advertise();
    EXPECT_EQ(link->opened.back().second.at("seats"), "8");
    EXPECT_EQ(link->opened.back().second.at("table"), "Friday");
    link->greet("a", "Ann");
    host->removeGuest("a");
    // A removed guest gets the same message as when the table closes, and only the reason tells
    // the two apart.
    EXPECT_EQ(link->to<M::HostClosed>("a").at(0).reason, TableReasons::removed);
    EXPECT_TRUE(host->guests().empty());
}

TEST_F(HostLobby, StartingAloneGivesAHeadsUpGameAndClosingTellsEveryoneOnce)
{
    host->setTournament(true);
    host->setStructure(TournamentStructure::turbo);
    host->start(false);
    ASSERT_TRUE(host->session());
    EXPECT_EQ(host->session()->players.size(), 2u);
    EXPECT_EQ(host->session()->mode, GameMode::sitAndGo(2, TournamentStructure::turbo));
    const auto& seats = host->session()->hand->seats;
    // Chips already bet have left the stack for committed, so both are added to get the whole
    // 2000.
    EXPECT_EQ(seats[0].stack + seats[0].committed + seats[1].stack + seats[1].committed, 2000);
    EXPECT_EQ(link->opened.back().second.at("live"), "1");
    link->greet("w", "Wes"); // takes the computer player's seat
    EXPECT_EQ(link->to<M::Started>("w").size(), 1u);
    EXPECT_TRUE(host->session()->seatOfPeer("w"));
    link->greet("x", "Xi");
    // The host and Wes now hold both seats and no computer player is left to give way. The refusal
    // concerns the seat only: the same peer may still watch, since the game is running.
    EXPECT_EQ(link->to<M::Rejected>("x").at(0).reason, TableHost::noEmptySeatReason("Xi"));
    link->deliver("x", M{M::Spectate{"Xi"}});
    EXPECT_EQ(link->to<M::Started>("x").size(), 1u);
    host->close();
    host->close();
    EXPECT_EQ(link->to<M::HostClosed>("w").size(), 1u);
    EXPECT_EQ(link->to<M::HostClosed>("x").size(), 1u);
    // The guests are told at once, but the link itself closes only after the scheduler has moved
    // on, and just once in spite of the two calls.
    EXPECT_EQ(link->closes, 0);
    scheduler.advance(0.5);
    EXPECT_EQ(link->closes, 1);
    // Starting after the close must not bring the table back.
    host->start(false);
    EXPECT_TRUE(host->closed());
}

TEST_F(HostLobby, AHeldSeatWaitsForItsOwnerWithHisChips)
{
    host->setTournament(false);
    link->greet("a", "Ann");
    host->addBot();
    host->start(false);
    auto session = host->session();
    const auto seat = *session->seatOfPeer("a");
    auto& ann = session->players[static_cast<std::size_t>(seat)];
    link->deliver("a", M{M::Leave{}});
    // An unusual amount, so that finding it again below proves the held stack was kept and not
    // dealt out afresh.
    ann.stack = 4321; // what the dropped player had
    // Wes gives his version and watches, so the host knows him and answers his request for the
    // seat with a refusal; Sly gets no answer at all.
    link->deliver("w", M{M::Version{3}});
    link->deliver("w", M{M::Spectate{"Wes"}});
    link->deliver("s", M{M::AskSeat{seat, "Sly"}}); // never greeted: not answered
    link->deliver("w", M{M::AskSeat{seat, "Wes"}});
    EXPECT_TRUE(link->to<M::SeatDeclined>("s").empty());
    EXPECT_FALSE(session->seatOfPeer("s"));
    EXPECT_EQ(link->to<M::SeatDeclined>("w").at(0).reason, SeatDesk::kNotAvailable);
    // Her name alone, in any spelling, does not get the seat: such a greeting is seated apart
    // under a numbered name.
    for (const char* forged : {"Ann", " Ann ", "ann"}) {
        const std::string peer = std::string("f") + forged;
        link->greet(peer, forged);
        EXPECT_NE(session->seatOfPeer(peer), seat) << forged;
        // A forger may be seated elsewhere or not at all, and both are accepted as long as the
        // seat is not Ann's. He leaves again so that he is not connected when the next spelling is
        // tried.
        if (const auto other = session->seatOfPeer(peer)) {
            EXPECT_NE(session->players[static_cast<std::size_t>(*other)].name, "Ann") << forged;
            link->deliver(peer, M{M::Leave{}});
        }
    }
    link->greetBack("a2", "a", "Ann");
    EXPECT_EQ(session->seatOfPeer("a2"), seat);
    EXPECT_EQ(session->players[static_cast<std::size_t>(seat)].stack, 4321);
    EXPECT_EQ(link->to<M::Started>("a2").size(), 1u);
}

// Each sentence is expected back word for word, also with an empty name in it. A changed capital
// or a missing full stop makes it a different sentence, which passes through untouched.
TEST(RefusalReasons, KnownSentencesAreTranslatedAndOthersShownAsReceived)
{
    EXPECT_EQ(localizedReason("The table is full."), "The table is full.");
    EXPECT_EQ(localizedReason(TableHost::noEmptySeatReason("Ann")), TableHost::noEmptySeatReason("Ann"));
    EXPECT_EQ(localizedReason(TableHost::noEmptySeatReason("")), TableHost::noEmptySeatReason(""));
    EXPECT_EQ(localizedReason("the table is full."), "the table is full.");
    EXPECT_EQ(localizedReason("The table is full"), "The table is full");
}

TEST_F(HostLobby, HiddenCharactersGoAndLookAlikeNamesAreNumbered)
{
    host->setSeatCount(9);
    link->greet("a", "hana");
    link->greet("b", "\u2066Hana\u2069\u200B");
    link->greet("c", "\uFF28ana");        // a full-width H
    link->greet("d", "\u202Eana\u00AD"); // reads "ana" once the override goes
    link->greet("e", "H\u0430na");        // a Cyrillic a
    // Names are compared by how they look but keep their own letters. "hana" clashes with the host
    // and takes 2, and the later look-alikes share the same count: 3 once the hidden characters
    // are stripped, 4 for the full-width H and 5 for the Cyrillic letter. "ana" resembles none of
    // them and stays unnumbered.
    const std::vector<std::string> expected{"hana 2", "Hana 3", "\uFF28ana 4", "ana", "H\u0430na 5"};
    ASSERT_EQ(host->guests().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(host->guests()[i].name, expected[i]);
    }
}
