/*
 * Covers the plain helpers shared by card tables and the seat bookkeeping of the table core. The
 * helpers are pure: they decode banners, make seat names unique and turn seats to a player's view.
 * The core keeps who sits where, who watches and which seats are held for people who left; it
 * reports changes through onChange and talks to peers through the message outlet. Its seat desk
 * decides on requests but leaves the actual move to its perform callback.
 */
#include "cardtables/card_table_core.hpp"
#include "cardtables/card_table_types.hpp"

#include "core/manual_scheduler.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

TEST(CardTableTypes, BannerInfoNeedsAllThreeKeysAndAKnownTint)
{
    const BannerInfo banner{"You win +3★", "star.fill", BannerInfo::Tint::neon};
    const auto back = json::tryDecode([&] { return bannerInfoFromJson(toJson(banner)); });
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, banner);
    // Each text breaks one rule: the icon is missing, the tint is unknown, the text is missing.
    for (const char* text : {R"({"text":"a","tint":"gold"})", R"({"text":"a","icon":"x","tint":"purple"})",
                             R"({"icon":"x","tint":"gold"})"}) {
        EXPECT_FALSE(json::decodeText(text, bannerInfoFromJson)) << text;
    }
}

TEST(CardTableTypes, UniqueSeatNames)
{
    struct Case {
        std::string name;
        std::vector<std::string> taken;
        std::string expected;
    };
    const std::string longName = "Abcdefghijklmnopqrstuvwxy"; // 25 characters
    // Names are trimmed and cut to 20 characters, and an empty one becomes Player. The number is
    // added after the cut, so the long name ends up with 22 characters. Numbering skips what is
    // taken: with Ana and Ana 2 present the next is Ana 3.
    const std::vector<Case> cases{
        {"  Ana\n", {}, "Ana"},
        {"", {}, "Player"},
        {" \t", {"Player"}, "Player 2"},
        {"Ana", {"Ana", "Ana 2"}, "Ana 3"},
        {longName, {longName.substr(0, 20)}, longName.substr(0, 20) + " 2"},
        // Hidden and direction characters go; a name that then reads like a taken one, in
        // any case, width or look-alike letters, is numbered.
        {"ana", {"Ana"}, "ana 2"},
        {"Ana\u200B", {"Ana"}, "Ana 2"},
        {"\u2066Ana\u2069", {"Ana"}, "Ana 2"},
        {"Ana\u00AD", {"Ana"}, "Ana 2"},
        {"\u0410na", {"Ana"}, "\u0410na 2"},
        {"\uFF21na", {"Ana", "ANA 2"}, "\uFF21na 3"},
        {"\u202EanA", {"Ana"}, "anA 2"},
        {"Ann", {"Ana"}, "Ann"},
        {"Zoë", {"Zoe"}, "Zoë"},
        // Names that differ only in case, whatever letters they hold.
        {"BILL", {"Bill"}, "BILL 2"},
        {"LISA", {"Lisa"}, "LISA 2"},
        {"IRIS", {"Iris"}, "IRIS 2"},
        {"Mia", {"MIA"}, "Mia 2"},
    };
    // Look-alike letters count when names are compared but are kept in the result, so the Cyrillic
    // spelling comes back unchanged apart from its number. Accented letters do tell names apart.
    for (const auto& c : cases) {
        EXPECT_EQ(uniqueSeatName(c.name, c.taken), c.expected) << c.name;
    }
}

TEST(CardTableTypes, RotatedSeatAndValues)
{
    EXPECT_EQ(rotatedSeat(std::nullopt, 2, 4), std::nullopt);
    EXPECT_EQ(rotatedSeat(0, 2, 4), 2);
    // The result is the seat minus the viewer's seat, wrapped around the table: 3 - 3 is 0, and 1
    // - 3 + 4 is 2 in the next line. A viewer always lands on 0.
    EXPECT_EQ(rotatedSeat(3, 3, 4), 0);
    EXPECT_EQ(rotatedSeat(1, 3, 4), 2);
    // Matches rotatedSeat: the value of seat 2 comes first, and seat 3, rotated by 2, is at index
    // 1.
    EXPECT_EQ(rotatedValues(std::vector<int>{0, 1, 2, 3}, 2), (std::vector<int>{2, 3, 0, 1}));
    EXPECT_TRUE(rotatedValues(std::vector<int>{}, 3).empty());
}

TEST(CardTableTypes, SeatKindsAndSlotsCompareByPeer)
{
    EXPECT_EQ(CardSeatKind::remote("a"), CardSeatKind::remote("a"));
    EXPECT_NE(CardSeatKind::remote("a"), CardSeatKind::remote("b"));
    EXPECT_NE(CardSeatKind::remote("a"), CardSeatKind::local());
    // Slots compare the name as well as the peer, so a renamed guest makes a different slot.
    EXPECT_NE(CardSlot::guest("a", "Ana"), CardSlot::guest("a", "Ann"));
}

namespace {

// A host-side core, which has a setup and no port: the host in seat 0, Ana in seat 1 and computers
// in 2 and 3. The scheduler is declared before the core and so outlives it.
struct CoreFixture : ::testing::Test {
    CoreFixture()
    {
        CardTableSetup setup;
        setup.names = {"Host", "Ana", "Mei", "Hao"};
        setup.kinds = {CardSeatKind::local(), CardSeatKind::remote("ana"), CardSeatKind::bot(), CardSeatKind::bot()};
        setup.message = [this](const std::string& peer, const NetMessage& m) { messages.emplace_back(peer, m); };
        core = std::make_unique<CardTableCore>(scheduler, setup, std::nullopt);
        // Attached after construction, so the count starts at zero for each test.
        core->onChange = [this] { ++changes; };
    }
    ManualScheduler scheduler;
    std::unique_ptr<CardTableCore> core;
    std::vector<std::pair<std::string, NetMessage>> messages;
    int changes = 0;
};

} // namespace

TEST_F(CoreFixture, ASeatIsHeldNinetySecondsForThePersonWhoLeft)
{
    EXPECT_EQ(core->humanCount(), 2);
    scheduler.advance(5.0);
    EXPECT_EQ(core->peerLeft("ana"), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(core->table()->kinds[1], CardSeatKind::bot());
    // Ana left at 5 seconds, so her hold lasts until 95. At 65 her seat is played by a computer
    // but is not offered as free; the later step to 95.5 frees it.
    scheduler.advance(60.0);
    EXPECT_EQ(core->freeBotSeats(), (std::vector<std::int64_t>{2, 3}));
    EXPECT_EQ(core->vacatedSeat("  ANA \n"), 1);
    EXPECT_TRUE(core->hasVacantSeat());
    scheduler.advance(30.5);
    EXPECT_EQ(core->freeBotSeats(), (std::vector<std::int64_t>{1, 2, 3}));
    // The end of the hold only opens the seat to others. Ana can still be matched to it until
    // somebody sits down there.
    EXPECT_EQ(core->vacatedSeat("ana"), 1);

    core->seatPeer(1, "zed");
    EXPECT_EQ(core->vacatedSeat("ana"), std::nullopt);
    EXPECT_FALSE(core->hasVacantSeat());
}

TEST_F(CoreFixture, ReclaimingByNameWalksTheSeatsInOrder)
{
    core->seatPeer(3, "bob");
    core->setSeatName("Ana", 3); // two seats once held people called Ana
    // Seat 3 is vacated first, yet seat 1 is found, because the search goes by seat number and not
    // by time of leaving.
    core->peerLeft("bob");
    core->peerLeft("ana");
    EXPECT_EQ(core->vacatedSeat("Ana"), 1);
}

TEST_F(CoreFixture, WatchersAndStrangers)
{
    core->addWatcher("w");
    // Adding the same watcher twice neither lists it twice nor reports a second change.
    core->addWatcher("w");
    EXPECT_EQ(core->watchers(), std::vector<std::string>{"w"});
    EXPECT_EQ(changes, 1);
    core->addWatcher("ana"); // seated: not a watcher
    EXPECT_EQ(core->watchers().size(), 1u);

    // A watcher leaves no seat behind, so there is no seat number to return and nothing to hold.
    EXPECT_EQ(core->peerLeft("w"), std::nullopt);
    EXPECT_TRUE(core->watchers().empty());
    EXPECT_TRUE(core->vacated().empty());
    const int before = changes;
    EXPECT_EQ(core->peerLeft("nobody"), std::nullopt);
    EXPECT_EQ(changes, before);

    // A core with a port and no setup is the guest's side. It has no table to manage and ignores
    // watchers.
    CardTableCore guestCore(scheduler, std::nullopt, CardGuestPort{});
    guestCore.addWatcher("w");
    EXPECT_TRUE(guestCore.watchers().empty());
}

TEST_F(CoreFixture, SeatingAPeerOverAGuestMakesTheGuestAWatcher)
{
    core->addWatcher("w");
    // The newcomer leaves the watchers as it sits down, and the guest it replaces takes its place
    // there, so nobody is dropped from the table.
    core->seatPeer(1, "w");
    EXPECT_EQ(core->seatOfPeer("w"), 1);
    EXPECT_EQ(core->watchers(), std::vector<std::string>{"ana"});
    const auto kinds = core->table()->kinds;
    core->seatPeer(2, "w"); // already seated
    EXPECT_EQ(core->table()->kinds, kinds);
    // Seat 9 does not exist at a table of four; the call must change nothing.
    core->seatPeer(9, "x");
    EXPECT_EQ(core->table()->kinds, kinds);
}

TEST_F(CoreFixture, TheDeskAsksGuestsGivesComputerSeatsAndRefusesTheHostSeat)
{
    std::vector<std::int64_t> performed;
    core->desk().perform = [&](const SeatDesk::Request& r) { performed.push_back(r.seat); };
    core->desk().requestSeat(Person::remote("w"), "Wes", 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "w");
    EXPECT_EQ(messages[0].second.as<NetMessage::SeatDeclined>()->reason, SeatDesk::kNotAvailable);

    // A computer seat needs nobody's consent: perform runs at once and no message goes out, which
    // is why the count below rises just to two.
    core->desk().requestSeat(Person::remote("w"), "Wes", 2);
    EXPECT_EQ(performed, std::vector<std::int64_t>{2});

    core->desk().requestSeat(Person::remote("w"), "Wes", 1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].first, "ana");
    EXPECT_EQ(messages[1].second.as<NetMessage::SeatAsk>()->name, "Wes");
    EXPECT_EQ(core->desk().open().size(), 1u);
    // Stopping withdraws the open request and its timer. Otherwise the unanswered question could
    // still send a message later.
    core->stop();
    EXPECT_TRUE(core->desk().open().empty());
    scheduler.advance(30.0);
    EXPECT_EQ(messages.size(), 2u); // the withdrawn request's timer is gone
}
