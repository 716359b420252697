/*
 * Opens the host, join and guest lobby screens with their real models, on top of links and a
 * browser that touch no network. A test plays the other side by handing messages to the TableHost
 * or GuestLobby, or tables to the browser. It then reads the texts from the model and saves
 * pictures of the screen. Game time moves only through scheduler.advance, while screen.wait gives
 * the window time to catch up before it is inspected. A model is created before the TableScreen
 * that shows it and registered as a context object before show, since the QML text refers to it by
 * that name.
 */
#include "table_screen.hpp"

#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "profile/progress_store.hpp"
#include "profile/stats_store.hpp"
#include "table/hosting/view/nearby_models.hpp"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <chrono>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

// A host link that goes nowhere, remembering what was sent.
class QuietHostLink final : public HostLink {
public:
    // The recipient comes first in each entry, although send takes the message first.
    std::vector<std::pair<std::string, NetMessage>> sent;
    void send(const NetMessage& m, const std::string& to) override { sent.emplace_back(to, m); }
    void close() override {}
    void setOpen(bool, const DiscoveryInfo&) override {}
    void refresh() override {}
};

// The guest's side of the connection. Whatever the lobby sends is dropped, so no answer ever comes
// back by itself and each test supplies the host's messages through receive.
class QuietLink final : public PeerLink {
public:
    void send(const NetMessage&, const std::string&) override {}
    void close() override {}
};

// A browser that lists what the test hands it.
class ListedBrowser final : public NearbyBrowser {
public:
    // Reports a table through the inherited peerFound, the same way a real search would deliver
    // one. The details are plain text keys and values.
    void list(const std::string& peer, const HostLink::DiscoveryInfo& info) { peerFound(peer, info); }
    void fail() { searchFailed(kCouldNotSearch); }

protected:
    // Reports that the search has begun, so the browser stays in its searching state until the
    // test lists a table or calls fail.
    bool beginSearch() override { return true; }
    void endSearch() override {}
    // There is no peer to connect to. The join test watches the model's onJoin callback instead
    // and does not need a link.
    std::shared_ptr<PeerLink> connect(const std::string&) override { return nullptr; }
};

// The defaults come first because the three stores are built from them, and C++ initialises
// members in the order they are declared. Nothing is written to disk, so each Stores starts out
// blank.
struct Stores {
    MemoryDefaults defaults;
    SettingsStore settings{defaults};
    StatsStore stats{defaults};
    // The clock is fixed at 20000 days after the epoch, so progress that depends on the date does
    // not change with the day of the run.
    ProgressStore progress{defaults, [] {
                               return std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
                           }};
};

const std::pair<int, int> kNearbySizes[] = {{440, 780}, {1280, 800}};

std::string sizeName(std::pair<int, int> s)
{
    // Only the width is looked at, and anything other than 440 counts as large. A third size would
    // need a name of its own here, or its pictures would overwrite the large ones.
    return s.first == 440 ? "small" : "large";
}

} // namespace

TEST(NearbyScreens, TheHostLobbyShowsTheSetupTheSeatsAndTheCountdown)
{
    // Everything is built anew for each size, so that the second pass also starts with an
    // untouched lobby and a full countdown.
    for (const auto& size : kNearbySizes) {
        Stores stores;
        ManualScheduler scheduler;
        stores.settings.setMultiplayerName("Hana");
        auto link = std::make_shared<QuietHostLink>();
        TableHost::Options options;
        // The host gets plain pointers to the stores, so the stores have to outlive it. Declaring
        // them first takes care of that.
        options.services = {&stores.settings, &stores.stats, &stores.progress};
        auto host = TableHost::create(scheduler, link, "Hana", std::nullopt, options);
        HostTableModel model(host, scheduler, stores.settings);
        TableScreen screen;
        screen.setContextObject("hostModel", &model);
        // A QML error makes show return false. The test stops there and prints the errors, since
        // the later steps need a working screen.
        ASSERT_TRUE(screen.show("HostScreen { model: hostModel }", size.first, size.second)) << screen.errors().toStdString();
        screen.wait(50);
        EXPECT_EQ(host->secondsLeft(), 300) << "showing the lobby starts the countdown";
        // The host takes up a seat too, which is why an empty lobby counts 1 of 6. While no one
        // else is there, the button offers a game with bots.
        EXPECT_EQ(model.header(), "At the table (1 of 6)");
        EXPECT_EQ(model.startTitle(), "Start with Bots");
        screen.savePng("nearby-host-empty-" + sizeName(size));

        // Two friends arrive, the host adds a computer player, a minute passes.
        for (const char* peer : {"a", "b"}) {
            // Each peer states its protocol version first and gives its name afterwards in the
            // Hello.
            host->handleLobbyMessage(peer, NetMessage{NetMessage::Version{3}});
        }
        host->handleLobbyMessage("a", NetMessage{NetMessage::Hello{"Ann"}});
        host->handleLobbyMessage("b", NetMessage{NetMessage::Hello{"Benjamin the Bold"}});
        // The bot takes a seat like a person does: the host, two friends and one bot make the 4 of
        // 6 checked below.
        model.addBot();
        model.setStructure(1);
        host->setWarning("Could not open the table to the network.");
        // 300 - 55.2 leaves 244.8 seconds, which rounds up to 245 and reads 4:05.
        scheduler.advance(55.2);
        screen.wait(50);
        EXPECT_EQ(model.header(), "At the table (4 of 6)");
        EXPECT_EQ(model.countdownLine(), "Starts by itself in 4:05. Empty seats are filled with bots.");
        EXPECT_EQ(model.startTitle(), "Start Game");
        // The table cannot be made smaller than the number of seats already taken.
        EXPECT_EQ(model.seatMinimum(), 4);
        screen.savePng("nearby-host-lobby-" + sizeName(size));
        // The seat list, the warning, the countdown and Start, scrolled into view.
        auto* scroll = screen.findItem("hostLobbyScroll");
        ASSERT_TRUE(scroll);
        // The content height minus the visible height is the offset of the bottom edge. In a tall
        // window the content may fit completely, and the max keeps the offset from going negative.
        scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
        screen.wait(50);
        screen.savePng("nearby-host-seats-" + sizeName(size));

        // "Never": no timer, no notes on the open seats.
        model.setWaitMinutes(0);
        EXPECT_EQ(model.countdownLine(), "No timer. The game starts when you press Start.");
        model.setSeats(1);
        // A request for 1 seat is raised to the four that are taken, and one for 12 below is cut
        // to the limit of 9. Neither is refused.
        EXPECT_EQ(host->seatCount(), 4);
        model.setSeats(12);
        EXPECT_EQ(host->seatCount(), 9);

        // Start: the lobby turns into the table.
        model.start();
        screen.wait(50);
        // The model has a table only after the start. The same host screen stays loaded and shows
        // it in place of the lobby.
        ASSERT_TRUE(model.table());
        EXPECT_TRUE(screen.find("hostScreen"));
    }
}

// A player who named the profile but never typed a name for friends' tables hosts under the
// profile's name: the field, the host's row and the table's name start with it.
TEST(NearbyScreens, TheHostStartsWithTheProfilesName)
{
    Stores stores;
    ManualScheduler scheduler;
    // The spaces around the name must be gone wherever it appears. No name for friends' tables is
    // set in this test, so the display name has to fall back to this one.
    stores.settings.setPlayerName(" Ada ");
    auto link = std::make_shared<QuietHostLink>();
    TableHost::Options options;
    options.services = {&stores.settings, &stores.stats, &stores.progress};
    // As the program opens a hosted table: under the name friends are to see.
    auto host = TableHost::create(scheduler, link, stores.settings.multiplayerDisplayName(), std::nullopt, options);
    HostTableModel model(host, scheduler, stores.settings);
    TableScreen screen;
    screen.setContextObject("hostModel", &model);
    ASSERT_TRUE(screen.show("HostScreen { model: hostModel }", 1060, 720)) << screen.errors().toStdString();
    screen.wait(50);
    // Finds the text input by its object name, to check what the player sees and not just what the
    // model holds.
    auto* field = screen.findItem("nameFieldInput");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->property("text").toString().toStdString(), "Ada");
    EXPECT_EQ(model.hostName().toStdString(), "Ada");
    EXPECT_EQ(host->tableName(), "Ada's table");
    screen.savePng("nearby-host-profile-name-1060x720");

    // Emptying the field leaves it empty; the host keeps the profile's name.
    model.setPlayerName("");
    // Lets the change reach the field before its text is read.
    screen.wait(20);
    EXPECT_EQ(field->property("text").toString().toStdString(), "");
    EXPECT_EQ(host->hostName(), "Ada");
    model.setPlayerName("Wei");
    // The table's name is made from the host's name, so a new name must rename the table as well.
    EXPECT_EQ(host->tableName(), "Wei's table");

    // The join screen's field starts with it too.
    stores.settings.setMultiplayerName("");
    // With the name for friends' tables empty again, the profile's name counts once more. This
    // check needs no screen, as the model alone supplies the text.
    ListedBrowser browser;
    JoinScreenModel join(browser, scheduler, stores.settings);
    EXPECT_EQ(join.playerName().toStdString(), "Ada");
}

TEST(NearbyScreens, TheJoinListShowsWhatEachTableOffers)
{
    for (const auto& size : kNearbySizes) {
        Stores stores;
        ManualScheduler scheduler;
        stores.settings.setMultiplayerName("Ann");
        ListedBrowser browser;
        // The search is already running when the model is created, so the first picture shows the
        // empty list while searching.
        browser.start();
        JoinScreenModel model(browser, scheduler, stores.settings);
        std::vector<std::pair<std::string, bool>> joins;
        // Records each request to join, so the test can check which table was meant and whether
        // the player only wants to watch.
        model.onJoin = [&](const FoundTable& t, bool spectate) { joins.emplace_back(t.id, spectate); };
        TableScreen screen;
        screen.setContextObject("joinModel", &model);
        ASSERT_TRUE(screen.show("JoinScreen { model: joinModel }", size.first, size.second)) << screen.errors().toStdString();
        screen.wait(50);
        screen.savePng("nearby-join-searching-" + sizeName(size));

        // The first table is still in its lobby, so its summary counts the seats: "3 of 6". The
        // ones marked as live say "in progress" instead.
        browser.list("Ben ~0001", {{"ver", "3"}, {"table", "Friday poker"}, {"host", "Ben"}, {"mode", "sng"},
                                   {"struct", "turbo"}, {"seats", "6"}, {"joined", "3"}});
        // No seat is vacant here, but two are held by bots. A newcomer can take over one of those,
        // which is why the action reads "Sit in".
        browser.list("Cy ~0002", {{"ver", "3"}, {"table", "Cy's table"}, {"host", "Cy"}, {"mode", "cash"},
                                  {"seats", "6"}, {"joined", "4"}, {"live", "1"}, {"vacant", "0"}, {"bots", "2"}});
        browser.list("Dee ~0003", {{"ver", "3"}, {"table", "Stay or Fold night"}, {"host", "Dee"}, {"mode", "card"},
                                   {"game", "stayFold"}, {"seats", "4"}, {"joined", "4"}, {"live", "1"}});
        // This table speaks version 4 where the others speak 3. It stays in the list marked as
        // another version, but it cannot be joined.
        browser.list("Eve ~0004", {{"ver", "4"}, {"table", "Eve's table"}, {"host", "Eve"}, {"seats", "6"},
                                   {"joined", "1"}});
        screen.wait(50);
        // This is the list as it stands now. A later change in the model does not show in it, so
        // the check after setCardTablesJoinable asks the model again.
        const auto tables = model.tables();
        // The checks below index the list, so a wrong count has to stop the test.
        ASSERT_EQ(tables.size(), 4);
        EXPECT_EQ(tables[0].toMap().value("summary").toString(), "Turbo Sit & Go · 3 of 6 seats · host Ben");
        EXPECT_EQ(tables[1].toMap().value("summary").toString(),
                  "Cash table · in progress · 2 computer players could be replaced · host Cy");
        EXPECT_EQ(tables[1].toMap().value("actionTitle").toString(), "Sit in");
        EXPECT_EQ(tables[2].toMap().value("summary").toString(), "Stay or Fold · in progress · host Dee");
        EXPECT_FALSE(tables[2].toMap().value("canJoin").toBool());
        EXPECT_FALSE(tables[2].toMap().value("canWatch").toBool()) << "no card-table guest screen here";
        // Card tables can be watched only once the program says it has a screen for them. Until
        // then a running one offers neither joining nor watching.
        model.setCardTablesJoinable(true);
        EXPECT_TRUE(model.tables()[2].toMap().value("canWatch").toBool());
        EXPECT_TRUE(tables[3].toMap().value("otherVersion").toBool());
        EXPECT_FALSE(tables[3].toMap().value("canJoin").toBool());
        screen.savePng("nearby-join-list-" + sizeName(size));
        // The table is chosen by its id and not by its position in the list, and the flag for
        // watching is passed on unchanged.
        model.join("Cy ~0002", true);
        EXPECT_EQ(joins.back(), (std::pair<std::string, bool>{"Cy ~0002", true}));
        // A failed search has to reach the player through the model, even though tables were
        // already listed.
        browser.fail();
        EXPECT_EQ(model.error().toStdString(), NearbyBrowser::kCouldNotSearch);
    }
}

TEST(NearbyScreens, TheGuestLobbyShowsTheHostsLobbyTheCountdownAndHowItEnded)
{
    for (const auto& size : kNearbySizes) {
        Stores stores;
        ManualScheduler scheduler;
        auto lobby = GuestLobby::create(scheduler, std::make_shared<QuietLink>(), "host", "Ann", false,
                                        {&stores.stats, &stores.progress});
        GuestLobbyModel model(lobby, scheduler, stores.settings);
        int lost = 0;
        // Counts the calls, so the check below also catches a loss that is reported twice.
        model.onLost = [&] { ++lost; };
        TableScreen screen;
        screen.setContextObject("lobbyModel", &model);
        ASSERT_TRUE(screen.show("GuestLobbyScreen { model: lobbyModel }", size.first, size.second))
            << screen.errors().toStdString();
        // Until the host's first message arrives, there is no lobby to show and the guest only
        // sees that the connection is being made.
        EXPECT_EQ(model.phase(), "connecting");
        EXPECT_EQ(model.waitingText(), "Connecting…");

        // The narrow window gets the longer table name, so its picture shows how a long title
        // fits. The last value is the host's countdown, 90 seconds.
        LobbyInfo info{size.first == 440 ? "Benjamin the Bold's table" : "Friday poker", "Ben", GameMode::sitAndGo(6), 6,
                       {{0, "Ben", false, true}, {1, "Ann", false, false}, {2, "Cy", false, false}, {100, "Bot", true, false}},
                       90};
        lobby->receive("host", NetMessage{NetMessage::Lobby{info}});
        // 90 - 30.6 leaves 59.4 seconds, which rounds up to a full minute. The guest counts down
        // by itself from the one number the host sent.
        scheduler.advance(30.6);
        screen.wait(50);
        EXPECT_EQ(model.phase(), "lobby");
        EXPECT_EQ(model.subtitle(), "Sit & Go · 6 seats · hosted by Ben");
        EXPECT_EQ(model.countdownLine(), "Waiting for the host. The game starts by itself in 1:00.");
        screen.savePng("nearby-guest-lobby-" + sizeName(size));
        // By now 95.6 seconds have passed, more than the 90 announced. The line stops at 0:00 and
        // the guest keeps waiting, because only the host's Started message begins the game.
        scheduler.advance(65);
        EXPECT_EQ(model.countdownLine(), "Waiting for the host. The game starts by itself in 0:00.");

        // The game starts, then the connection drops: the card asks to find the table again.
        lobby->receive("host", NetMessage{NetMessage::Started{}});
        // The table exists as soon as the game has started, before any state has arrived for it.
        ASSERT_TRUE(model.table());
        TableState st(GameMode::sitAndGo(4));
        // The seats have to exist before the loop fills them by index.
        st.seats.resize(4);
        for (int i = 0; i < 4; ++i) {
            st.seats[i].id = i;
            st.seats[i].name = info.players[i].name;
            st.seats[i].stack = 1500;
            st.seats[i].isBot = info.players[i].isBot;
        }
        // Seat 1 is Ann, the guest whose lobby this is.
        st.mySeat = 1;
        st.handNumber = 3;
        lobby->receive("host", NetMessage{NetMessage::State{st}});
        // The callback is in place before the connection drops. It does nothing, so the test sets
        // the stages of the search by hand below.
        model.onReconnect = [] {};
        lobby->peerDisconnected("host");
        EXPECT_EQ(lost, 1);
        // The ended card is pictured twice, first while the table is being searched for and then
        // with the search over.
        model.setSearch(true, false);
        screen.wait(50);
        screen.savePng("nearby-guest-lost-searching-" + sizeName(size));
        model.setSearch(false, true);
        screen.wait(50);
        EXPECT_TRUE(screen.findItem("endedCard")->isVisible());
        screen.savePng("nearby-guest-lost-" + sizeName(size));
    }
}

TEST(NearbyScreens, AGuestTurnedAwayReadsWhy)
{
    Stores stores;
    ManualScheduler scheduler;
    auto lobby = GuestLobby::create(scheduler, std::make_shared<QuietLink>(), "host", "Ann", false,
                                    {&stores.stats, &stores.progress});
    GuestLobbyModel model(lobby, scheduler, stores.settings);
    TableScreen screen;
    screen.setContextObject("lobbyModel", &model);
    ASSERT_TRUE(screen.show("GuestLobbyScreen { model: lobbyModel }", 440, 780)) << screen.errors().toStdString();
    // The reason comes from the host's own function, so the picture shows the wording a real host
    // would send. The rejection arrives before any lobby, which takes the guest from connecting
    // straight to closed.
    lobby->receive("host", NetMessage{NetMessage::Rejected{TableHost::nameTakenReason("Ann")}});
    screen.wait(50);
    EXPECT_EQ(model.phase(), "closed");
    screen.savePng("nearby-guest-refused-small");
}

TEST(NearbyScreens, AHostWhoseGameAlreadyRunsOpensOnTheTable)
{
    Stores stores;
    ManualScheduler scheduler;
    auto link = std::make_shared<QuietHostLink>();
    TableHost::Options options;
    options.services = {&stores.settings, &stores.stats, &stores.progress};
    auto host = TableHost::create(scheduler, link, "Hana", std::nullopt, options);
    // The game starts before the model and the screen exist, so the model must pick up a running
    // table when it is created instead of waiting for the start.
    host->start(false);
    HostTableModel model(host, scheduler, stores.settings);
    TableScreen screen;
    screen.setContextObject("hostModel", &model);
    ASSERT_TRUE(screen.show("HostScreen { model: hostModel }", 1280, 800)) << screen.errors().toStdString();
    screen.wait(50);
    ASSERT_TRUE(model.table());
    // The countdown begins when the lobby is shown and not when the host is created, so skipping
    // the lobby leaves it without a value.
    EXPECT_FALSE(host->secondsLeft()) << "the lobby and its countdown never came up";
    // The table made on this path must also carry the host's own warning about leaving.
    EXPECT_EQ(model.table()->leaveWarning().toStdString(), HostTableModel::kLeaveWarning);
    screen.savePng("nearby-host-table-large");
}
