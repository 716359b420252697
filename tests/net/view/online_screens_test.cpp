// The online screens rendered offscreen at a phone-like and a desktop size, over the in-process
// fake service on virtual time.

#include "core/manual_scheduler.hpp"
#include "net/event_loop_wait.hpp"
#include "net/fake_online.hpp"
#include "net/prosody_fixture.hpp"
#include "net/stranger_server.hpp"
#include "platform/keyring.hpp"
#include "platform/view/online_bridges.hpp"
#include "platform/xmpp_online_service.hpp"
#include "net/view/settings_section_screen.hpp"
#include "support/screen_test.hpp"
#include "table/hosting/online_table.hpp"
#include "table/table_fixture.hpp"
#include "table/hosting/view/nearby_models.hpp"
#include "ui/view/kit_screen.hpp"
#include "ui/view/ui_settings.hpp"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QQmlContext>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

// Loads the online QML screens into test windows, drives their models and checks named items and
// visible texts, saving a picture of each state. The OnlineScreens tests run on a fake server
// whose work moves only when the ManualScheduler is run or advanced, while screen.wait() lets the
// QML side catch up, so a change usually needs the scheduler first and the wait second. The
// OnlineAccountScreens tests use the real XmppOnlineService against a local server, poll for
// results, and skip themselves when that server does not run. Clicks are made by invoking the
// `clicked` signal of an item found by name.
Q_IMPORT_QML_PLUGIN(Parlorix_UiPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_OnlinePlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_ProfilePlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_TablePlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_Table_HostingPlugin)

using namespace parlorix;
using namespace parlorix::test;
using parlorix::testing::ScreenTest;

namespace {

// Width and height. The tests that loop over these sizes do so inside one test body, so the
// fixture, its server and its clients carry over from the first round to the second. A round must
// therefore undo, or the next one set again, whatever it changes.
const std::vector<std::pair<int, int>> kSizes{{440, 780}, {1280, 800}};

// Goes at the end of a picture's name, as in "440x780", so that the second round does not
// overwrite the first one's file.
std::string sizeName(int w, int h)
{
    return std::to_string(w) + "x" + std::to_string(h);
}

// Makes a photo without any file on disk: a white head and shoulders on the given colour, encoded
// as PNG in memory. The shoulders' ellipse reaches down to y 80 in an image 64 high, so the lower
// edge cuts it off.
Bytes pngPhoto(QColor colour)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(20, 12, 24, 24));
    p.drawEllipse(QRect(8, 40, 48, 40));
    // Painting must be finished before the image is saved, and the painter itself lives on until
    // the function returns.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(bytes.begin(), bytes.end());
}

// Sam's client `me` and three friends on one fake server, all signed in before each test starts.
// The tests use the clients directly to play the other side of an invitation.
class OnlineScreens : public ::testing::Test {
protected:
    // Runs once, before any test of the suite makes a screen. The tests without this fixture call
    // screenApp() themselves.
    static void SetUpTestSuite() { parlorix::testing::screenApp(); }

    void SetUp() override
    {
        me.signIn();
        for (auto* c : {&mia, &theo, &ivy}) {
            c->signIn();
            // Signing in and befriending come before any model exists, so a test that needs the
            // signed-out state has to sign `me` out itself.
            FakeOnlineServer::befriend(me, *c);
        }
        me.friends_ = {{"mia@chat.example", "Mia"}, {"theo@chat.example", "Theo"}, {"ivy@chat.example", "Ivy"}};
        // Only Mia gets a photo, so the friends sheet is drawn with and without one in the same
        // list.
        me.photos["mia@chat.example"] = pngPhoto(QColor(230, 120, 90));
    }

    // Loads the QML at the given size, lets it settle and saves a picture. The context objects the
    // QML names must be set before the call, since its bindings are evaluated while it loads. A
    // load error is added as a failure and returned as false, because ASSERT macros only work in
    // functions returning void; callers wrap the call in ASSERT_TRUE to stop there.
    bool render(ScreenTest& screen, const QByteArray& qml, const std::string& name, int w, int h)
    {
        screen.engine().addImportPath("qrc:/qt/qml");
        if (!screen.loadText(qml, {{"width", w}, {"height", h}}, w, h)) {
            ADD_FAILURE() << screen.errors().toStdString();
            return false;
        }
        screen.wait(150);
        screen.savePng("online-" + name + "-" + sizeName(w, h));
        return true;
    }

    // Sam (me) invites Mia, who accepts; Sam presses Play: the host's and the guest's tables.
    std::pair<std::shared_ptr<OnlineTable>, std::shared_ptr<OnlineTable>>
    meet(parlorix::testing::TableFixture& hostDevice, parlorix::testing::TableFixture& guestDevice)
    {
        // One set of options serves both tables: the services come from the host's device, the
        // stores from the guest's. The stores are pointers into guestDevice, so callers declare
        // the devices before the tables and thereby destroy them after.
        OnlineTable::Options options;
        options.host.services = hostDevice.services();
        options.host.seed = 3;
        options.stores = {&guestDevice.stats, &guestDevice.progress};
        auto host = OnlineTable::create(OnlineModel::create(me, scheduler, OnlineModel::Role::host, std::nullopt,
                                                            {{"mia@chat.example", "Mia"}}, "Sam"),
                                        scheduler, options);
        // Creating the host's model does not yet bring Mia her invitation; the posted work has to
        // run first, or the list below would be empty and back() invalid.
        scheduler.runPosted();
        // A copy, because it is used again for the guest's model after Mia has accepted, when her
        // list of invitations may have changed.
        const OnlineInvite invite = mia.invites().back();
        mia.acceptInvite(invite);
        auto guest = OnlineTable::create(OnlineModel::create(mia, scheduler, OnlineModel::Role::guest, invite, {}, "Mia"),
                                         scheduler, options);
        // Mia's arrival has to reach the host before play() is called on its model.
        scheduler.runPosted();
        host->model().play();
        // Delivers the start of the match, so that on return the host has its table and the guest
        // its lobby.
        scheduler.runPosted();
        return {host, guest};
    }

    // The order of these members matters: the server is built with the scheduler, and the clients
    // are references to what the server hands out. Destruction runs the other way round.
    ManualScheduler scheduler;
    FakeOnlineServer server{scheduler};
    FakeOnlineClient& me = server.add("me@chat.example");
    FakeOnlineClient& mia = server.add("mia@chat.example");
    FakeOnlineClient& theo = server.add("theo@chat.example");
    FakeOnlineClient& ivy = server.add("ivy@chat.example");
};

// The online screen alone, with no tableScreen given. `bridge` is the context object each test
// sets before loading.
const QByteArray kScreen = R"(
import QtQuick
import Parlorix.Online
OnlineScreen { model: bridge }
)";

} // namespace

TEST_F(OnlineScreens, WaitingMatchmakerAndFailure)
{
    for (const auto& [w, h] : kSizes) {
        // Without a sign-in the model cannot get past connecting, which holds the waiting state
        // still for the picture. In the second round `me` is signed in again from the first, so
        // this is needed each time.
        me.signOut();
        auto model = OnlineModel::create(me, scheduler, OnlineModel::Role::host, std::nullopt,
                                         {{"mia@chat.example", "Mia"}, {"theo@chat.example", "Theo"}}, "Sam");
        // The bridge lives on the stack and the QML reaches it only by name, so it is declared
        // before the screen: locals are destroyed in reverse order, and the screen goes first.
        OnlineScreenModel bridge(model);
        ScreenTest screen;
        screen.setContextObject("bridge", &bridge);
        ASSERT_TRUE(render(screen, kScreen, "screen-waiting", w, h));
        EXPECT_EQ(screen.find("statusText")->property("text").toString(), "Connecting to the online service…");

        me.signIn();
        // Signing in alone is not enough; virtual time has to move before the invitations lie with
        // Mia and Theo. Reading them with at(0) also counts on the round before having left none
        // behind.
        scheduler.advance(0.25);
        // Mia accepts, Theo declines.
        mia.acceptInvite(mia.invites().at(0));
        auto miaModel = OnlineModel::create(mia, scheduler, OnlineModel::Role::guest, mia.acceptedInvite(), {}, "Mia");
        theo.declineInvite(theo.invites().at(0));
        scheduler.runPosted();
        scheduler.runPosted();
        // One of two invited friends is in and the other has declined: the host need not have
        // everyone to play.
        EXPECT_TRUE(bridge.canPlay());
        screen.wait(50);
        screen.savePng("online-screen-matchmaker-host-" + sizeName(w, h));
        EXPECT_TRUE(screen.findItem("matchmakerSheet")->isVisible());
        EXPECT_TRUE(screen.findItem("matchPlay")->isEnabled());

        // The guest's side.
        {
            // The inner block ends the guest's screen and bridge before the host cancels. miaModel
            // stays alive outside it, and its failure is checked at the end of the round.
            OnlineScreenModel guestBridge(miaModel);
            ScreenTest guest;
            guest.setContextObject("bridge", &guestBridge);
            ASSERT_TRUE(render(guest, kScreen, "screen-matchmaker-guest", w, h));
            // The guest gets the same matchmaker screen, but starting the game is left to the
            // host.
            EXPECT_FALSE(guest.findItem("matchPlay")->isVisible());
        }

        // Emitting the signal runs the QML handler without a mouse event, whatever the item's
        // position or state. That is why visibility and enabledness are checked separately before
        // a click.
        QMetaObject::invokeMethod(screen.find("matchCancel"), "clicked");
        screen.wait(50);
        screen.savePng("online-screen-failed-" + sizeName(w, h));
        EXPECT_EQ(screen.find("failureText")->property("text").toString(), "The invitation was cancelled.");
        EXPECT_FALSE(screen.findItem("matchmakerSheet")->isVisible());
        // The host's screen shows the failure at once, while Mia's model learns of the cancelling
        // only when the posted message is delivered.
        scheduler.runPosted();
        EXPECT_EQ(miaModel->failed(), "The invitation was cancelled.");
    }
}

TEST_F(OnlineScreens, FriendsSheetStates)
{
    // The root keeps the ids passed to onInvite in `handed`, where the test can read them as a
    // property.
    const QByteArray qml = R"(
import QtQuick
import Parlorix.Online
FriendsSheet { model: bridge; onInvite: (ids) => handed = ids; property var handed: null }
)";
    for (const auto& [w, h] : kSizes) {
        // Loading, then the list with one photo.
        {
            // A new model has no answer until the scheduler runs, so the loading state lasts
            // through the real waiting time inside render().
            FriendsSheetModel bridge(me, scheduler);
            ScreenTest screen;
            screen.setContextObject("bridge", &bridge);
            ASSERT_TRUE(render(screen, qml, "friends-loading", w, h));
            EXPECT_TRUE(screen.findItem("loadingRow")->isVisible());
            scheduler.runPosted();
            scheduler.runPosted();
            screen.wait(80);
            screen.savePng("online-friends-ready-" + sizeName(w, h));
            EXPECT_EQ(bridge.status(), "ready");
            EXPECT_FALSE(screen.findItem("inviteBar")->isVisible());
            EXPECT_TRUE(screen.findItem("friendPhoto")->property("ready").toBool());

            // Theo is picked before Mia, yet the ids handed over below have Mia first: their order
            // does not follow the order of picking.
            bridge.toggle("theo@chat.example");
            bridge.toggle("mia@chat.example");
            screen.wait(50);
            screen.savePng("online-friends-picked-" + sizeName(w, h));
            EXPECT_TRUE(screen.findItem("inviteBar")->isVisible());
            EXPECT_EQ(screen.find("inviteButton")->property("text").toString(), "Invite 2 and start a table");
            QMetaObject::invokeMethod(screen.find("inviteButton"), "clicked");
            EXPECT_EQ(screen.root()->property("handed").toStringList(),
                      (QStringList{"mia@chat.example", "theo@chat.example"}));
        }
        // No friends, signed out, a failure from the server.
        struct Case {
            // One outcome that leaves the sheet without a list: what the fake service is set to
            // answer, and the message expected for it. The name goes into the picture's file name
            // and the failure output.
            const char* name;
            std::vector<OnlineFriend> friends;
            std::optional<std::string> error;
            bool signedIn;
            const char* text;
        };
        // The last case has markup in the server's own words; it must arrive in the message's text
        // property unchanged, with nothing stripped or added.
        const std::vector<Case> cases{
            {"empty", {}, std::nullopt, true,
             "You have no friends on the online service yet. Add some in Settings under Online play, or choose below. "
             "A friend appears here once they accept your request in their own Settings."},
            {"signedout", {}, std::nullopt, false, "Sign in to the online service in Settings to see your friends."},
            {"failed", {}, std::string("The server <b>refused</b> the roster."), true, "The server <b>refused</b> the roster."},
        };
        // The cases below replace the friends with empty lists, so the real list is put aside for
        // the next size.
        const auto keep = me.friends_;
        for (const auto& c : cases) {
            me.friends_ = c.friends;
            me.friendsError = c.error;
            c.signedIn ? me.signIn() : me.signOut();
            // Made anew for each case, after the service has been set up, so no state of the case
            // before can show through.
            FriendsSheetModel bridge(me, scheduler);
            ScreenTest screen;
            screen.setContextObject("bridge", &bridge);
            // Loaded without render(), which would save a picture before the scheduler has run;
            // the only one wanted here is of the final message.
            screen.engine().addImportPath("qrc:/qt/qml");
            ASSERT_TRUE(screen.loadText(qml, {{"width", w}, {"height", h}}, w, h));
            scheduler.advance(3.5);
            scheduler.runPosted();
            screen.wait(60);
            screen.savePng(std::string("online-friends-") + c.name + "-" + sizeName(w, h));
            EXPECT_EQ(screen.find("messageText")->property("text").toString(), QString::fromUtf8(c.text)) << c.name;
            QMetaObject::invokeMethod(screen.find("chooseInService"), "clicked");
            EXPECT_EQ(screen.root()->property("handed").toStringList(), QStringList{});
        }
        // The last case leaves an empty list and an error behind. Without putting all three back,
        // the next size would fail in its first part, which expects a ready list.
        me.friends_ = keep;
        me.friendsError.reset();
        me.signIn();
    }
}

// Settings' "Online play" and the invitation banner, over the real service and a throwaway
// server (signed in, a friend request, an invitation).
TEST(OnlineAccountScreens, SettingsSectionAndInvitation)
{
    // There is no fixture here to do this, and it has to come before the first screen.
    parlorix::testing::screenApp();
    ProsodyFixture prosody;
    // Skipping returns from the test at once, so nothing below needs to handle a missing server.
    if (!prosody.running()) {
        GTEST_SKIP() << "no test server: " << prosody.why();
    }
    ASSERT_TRUE(prosody.registerUser("sam", "s"));
    ASSERT_TRUE(prosody.registerUser("mia", "m"));
    ASSERT_TRUE(prosody.registerUser("noa", "n"));
    XmppOnlineService::Options options;
    // The throwaway server has its own certificate authority, and the services are given its file
    // for their connection.
    options.caFiles = {prosody.caFile()};
    XmppOnlineService sam(options), mia(options), noa(options);
    // Kept in memory so that the test can look at what the account model stored, and where. The
    // model is built on these and on `sam`, so they are declared before it.
    MemoryPasswordStore passwords;
    MemoryDefaults defaults;
    OnlineAccountModel account(sam, passwords, defaults);
    // The accounts are named @localhost while the server listens on a port the fixture reports, so
    // the address is given explicitly at each sign-in.
    const QString server = QStringLiteral("127.0.0.1:%1").arg(prosody.port());
    const QByteArray qml = R"(
import QtQuick
import Parlorix.Ui
import Parlorix.Online
Rectangle {
    color: "#5a3d9a"
    Column {
        x: 20; y: 20; width: parent.width - 40; spacing: 16
        OnlineSettingsSection { width: parent.width; account: bridge }
        InvitationBanner { width: Math.min(parent.width, 420); account: bridge }
    }
}
)";
    // The real service cannot be advanced like the fake one, so this polls while the screen runs:
    // at most 400 waits of 10 each. The condition is asked once more at the end, so a change
    // during the last wait still counts.
    const auto wait = [](ScreenTest& s, const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            s.wait(10);
        }
        return done();
    };
    // Outside the loop, so that the stranger's connection stays for both sizes, and after the
    // server fixture it is built from, so that it is destroyed first.
    std::unique_ptr<StrangerServer> stranger;
    for (const auto& [w, h] : kSizes) {
        ScreenTest screen;
        screen.engine().addImportPath("qrc:/qt/qml");
        screen.setContextObject("bridge", &account);
        ASSERT_TRUE(screen.loadText(qml, {}, w, h)) << screen.errors().toStdString();
        // Accounts, friends and requests are set up in the first round only. The second finds Sam
        // signed in and draws the same state at the other size, so the picture of the refused
        // password exists for the first size alone.
        if (!sam.signedIn()) {
            account.signIn("sam@localhost", "wrong", server);
            ASSERT_TRUE(wait(screen, [&] { return !account.busy(); }));
            screen.wait(50);
            screen.savePng("online-settings-problem-" + sizeName(w, h));
            EXPECT_EQ(screen.find("onlineProblem")->property("text").toString(),
                      "The online service did not accept that account and password.");
            EXPECT_TRUE(passwords.entries.empty()) << "a refused password is not kept";

            account.signIn("sam@localhost", "s", server);
            ASSERT_TRUE(wait(screen, [&] { return sam.signedIn() && !account.busy(); }));
            // The password belongs in the password store, under the account's name. The defaults
            // keep the account name, and the check on them makes sure no password is put there.
            EXPECT_EQ(passwords.entries["sam@localhost"], "s");
            EXPECT_EQ(defaults.string(OnlineAccountModel::kAccountKey), "sam@localhost");
            EXPECT_FALSE(defaults.string("online.password").has_value());

            bool in = false;
            mia.signIn("mia@localhost", "m", *OnlineServerAddress::parse(server.toStdString()), [&](auto) { in = true; });
            noa.signIn("noa@localhost", "n", *OnlineServerAddress::parse(server.toStdString()), [&](auto) { in = in && true; });
            ASSERT_TRUE(wait(screen, [&] { return mia.signedIn() && noa.signedIn(); }));
            mia.addFriend("sam@localhost");
            ASSERT_TRUE(wait(screen, [&] { return sam.friendRequests().size() == 1; }));
            // Mia's request is accepted and both sides are waited for, so that she is a friend
            // when her invitation arrives. Noa's request, made next, is left unanswered for the
            // screen to show.
            sam.answerFriendRequest("mia@localhost", true);
            ASSERT_TRUE(wait(screen, [&] { return sam.isFriend("mia@localhost") && mia.isFriend("sam@localhost"); }));
            noa.addFriend("sam@localhost");
            // Noa's request must have arrived before the stranger's begin, or its place at the top
            // could not be relied on.
            ASSERT_TRUE(wait(screen, [&] { return sam.friendRequests().size() == 1; }));
            // A stranger's server asks from five addresses: its newest two are shown, the rest
            // counted, beside Noa's request, which comes first.
            stranger = std::make_unique<StrangerServer>(prosody);
            ASSERT_TRUE(stranger->connect());
            for (int i = 0; i < 5; ++i) {
                stranger->send("<presence type='subscribe' to='sam@localhost' from='flood" + std::to_string(i) + "@"
                               + StrangerServer::domain() + "'/>");
            }
            // Noa's one request and two of the stranger's five make 3.
            ASSERT_TRUE(wait(screen, [&] { return sam.friendRequests().size() == 3; }));
            OnlineEnvelope invite;
            invite.kind = OnlineEnvelope::Kind::invite;
            invite.match = "0123";
            invite.name = "Mia";
            invite.body = "Join my Parlorix poker table!";
            mia.sendEnvelope("sam@localhost", invite);
            ASSERT_TRUE(wait(screen, [&] { return sam.invites().size() == 1; }));
        }
        screen.wait(50);
        screen.savePng("online-settings-signedin-" + sizeName(w, h));
        const QStringList texts = parlorix::testing::visibleTexts(screen.rootItem());
        EXPECT_TRUE(texts.contains("noa@localhost")) << texts.join(" | ").toStdString();
        // The requests go out as flood0 to flood4, so the newest two are flood3 and flood4. flood0
        // is not listed, yet it still counts in the 5 expected below.
        EXPECT_TRUE(texts.contains(QString::fromStdString("flood4@" + StrangerServer::domain())));
        EXPECT_FALSE(texts.contains(QString::fromStdString("flood0@" + StrangerServer::domain())));
        EXPECT_TRUE(texts.contains(QString::fromStdString(StrangerServer::domain() + ": 5 requests in all")));
        EXPECT_TRUE(screen.findItem("invitationBanner")->isVisible());
        // As Sam's contact list names her, not as she wrote.
        EXPECT_EQ(screen.find("inviterName")->property("text").toString(), "mia");
    }
    // Called by name, as QML would call it. One call for the server's domain clears its listed
    // requests and leaves Noa's alone.
    QMetaObject::invokeMethod(&account, "declineFriendRequestsFrom", Q_ARG(QString, QString::fromStdString(StrangerServer::domain())));
    EXPECT_EQ(sam.friendRequests(), std::vector<std::string>{"noa@localhost"});
    // The argument is a position in the list of invitations, which holds just Mia's. Accepting
    // takes it off the list and keeps it as the accepted one.
    QMetaObject::invokeMethod(&account, "acceptInvite", Q_ARG(int, 0));
    EXPECT_TRUE(sam.invites().empty());
    ASSERT_TRUE(sam.acceptedInvite().has_value());
    // The envelope said "Mia"; the accepted invitation too carries the contact list's "mia".
    EXPECT_EQ(sam.acceptedInvite()->fromName, "mia");
}

// The keyring in Settings: a failure gives the keyring's own reason; Sign In without typing the
// password asks the keyring again (it may have come up since the start); Sign Out clears what was
// said about the account.
TEST(OnlineAccountScreens, TheKeyringIsAskedAgainAtSignIn)
{
    parlorix::testing::screenApp();
    ProsodyFixture prosody;
    if (!prosody.running()) {
        GTEST_SKIP() << "no test server: " << prosody.why();
    }
    ASSERT_TRUE(prosody.registerUser("sam", "s"));
    XmppOnlineService::Options options;
    options.caFiles = {prosody.caFile()};
    XmppOnlineService sam(options);
    MemoryPasswordStore passwords;
    MemoryDefaults defaults;
    const std::string server = "127.0.0.1:" + std::to_string(prosody.port());
    // Sets up a player who signed in earlier: account and server are remembered, and only the
    // password has to come from the keyring.
    defaults.setString(OnlineAccountModel::kAccountKey, "sam@localhost");
    defaults.setString(OnlineAccountModel::kServerKey, server);
    // While this is set, the store answers with the failure instead of a password.
    passwords.failure = "No keyring daemon is running.";
    OnlineAccountModel account(sam, passwords, defaults);
    ScreenTest screen;
    ASSERT_TRUE(loadSettingsSection(screen, account)) << screen.errors().toStdString();

    // At the start the keyring is not there: no sign-in, and the reason is told.
    account.start();
    screen.wait(30);
    // Not being busy shows that no sign-in was begun without a password.
    EXPECT_FALSE(account.busy());
    EXPECT_EQ(shownProblem(screen), "No keyring daemon is running.");

    // Still not there at Sign In without a password: asked again, the reason again.
    account.signIn("sam@localhost", "", QString::fromStdString(server));
    // Checked straight after the call: the keyring's refusal ends the attempt before anything goes
    // to the server.
    EXPECT_FALSE(account.busy());
    EXPECT_EQ(shownProblem(screen), "No keyring daemon is running.");

    // The keyring came up, holding the password: Sign In alone signs in with it.
    passwords.failure.reset();
    passwords.entries["sam@localhost"] = "s";
    account.signIn("sam@localhost", "", QString::fromStdString(server));
    // This time the server is really asked, so the result has to be waited for.
    ASSERT_TRUE(waitFor([&] { return sam.signedIn() && !account.busy(); }, 10'000)) << shownProblem(screen);
    EXPECT_EQ(shownProblem(screen), "");

    // A notice about the account, then Sign Out: nothing of it stays.
    account.addFriend("not an address");
    EXPECT_EQ(account.notice().toStdString(), "Write your friend's account as name@server.");
    account.signOut();
    screen.wait(30);
    EXPECT_EQ(account.notice().toStdString(), "");
    EXPECT_EQ(shownProblem(screen), "");
    EXPECT_TRUE(passwords.entries.empty()) << "signing out forgets the password";
}

namespace {

// Scrolls the sheet holding `item` so that it shows near the top.
void scrollTo(QQuickItem* item)
{
    // Climbs from the item to the nearest ancestor with a contentY, which is how a Flickable is
    // recognised. A null item, or one with no such ancestor, leaves everything as it was.
    for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem()) {
        if (p->metaObject()->indexOfProperty("contentY") >= 0) {
            // The position inside the scrolled content, which stays the same however far it is
            // scrolled at the moment.
            const QPointF at = item->mapToItem(p->property("contentItem").value<QQuickItem*>(), QPointF(0, 0));
            // The furthest the content can scroll. Content shorter than the view would give a
            // negative number; 0 keeps the range for clamp valid.
            const double most = std::max(0.0, p->property("contentHeight").toDouble() - p->height());
            // Leaves 160 above the item where there is room. With content 1500 high in a view of
            // 780 the limit is 720: an item at 500 scrolls to 340, one at 900 would want 740 and
            // gets 720.
            p->setProperty("contentY", std::clamp(at.y() - 160, 0.0, most));
            return;
        }
    }
}

} // namespace

// The style sheet offers the online service's photo only while there is one; chosen, the
// avatar shows it.
TEST_F(OnlineScreens, ThePhotoChoiceInTheStyleSheet)
{
    SettingsStore& settings = SettingsStore::shared();
    // The settings store is shared by the whole process, so the player's choice is remembered here
    // and put back after the loop.
    const bool before = settings.useGamePhoto();
    for (const auto& [w, h] : kSizes) {
        // The round before ends with the choice switched on, so both the choice and the photo are
        // cleared before the view loads.
        settings.setUseGamePhoto(false);
        UiSettings::setGamePhoto(QString());
        ScreenTest screen;
        screen.engine().addImportPath("qrc:/qt/qml");
        ASSERT_TRUE(screen.loadText("import QtQuick\nimport Parlorix.Profile\nCustomizeView {}\n", {}, w, h))
            << screen.errors().toStdString();
        screen.wait(50);
        QQuickItem* toggle = screen.findItem("gamePhotoToggle");
        QQuickItem* avatarPhoto = screen.findItem("avatarPhoto");
        ASSERT_TRUE(toggle && avatarPhoto);
        EXPECT_FALSE(toggle->isVisible());

        UiSettings::setGamePhoto(photoUrl(pngPhoto(QColor(70, 130, 220))));
        screen.wait(50);
        EXPECT_TRUE(toggle->isVisible());
        // Having a photo only offers the choice; the avatar does not change until the toggle is
        // clicked.
        EXPECT_FALSE(avatarPhoto->isVisible());
        // Only for the picture: isVisible() is also true for an item scrolled out of sight.
        scrollTo(toggle);
        screen.wait(50);
        screen.savePng("customize-photo-off-" + sizeName(w, h));

        QMetaObject::invokeMethod(toggle, "clicked");
        screen.wait(50);
        EXPECT_TRUE(settings.useGamePhoto());
        EXPECT_TRUE(avatarPhoto->isVisible());
        screen.savePng("customize-photo-on-" + sizeName(w, h));

        // The photo goes (signed out): the choice stays, the avatar falls back to what it shows
        // without one (a person, for a player who has not given a name).
        UiSettings::setGamePhoto(QString());
        screen.wait(50);
        EXPECT_FALSE(toggle->isVisible());
        EXPECT_FALSE(avatarPhoto->isVisible());
        EXPECT_TRUE(screen.findItem("avatarSymbol")->isVisible());
        EXPECT_EQ(screen.findItem("avatarSymbol")->property("name").toString(), QStringLiteral("person.fill"));
        EXPECT_TRUE(settings.useGamePhoto());
    }
    settings.setUseGamePhoto(before);
}

// Once the match is found the online screen becomes the host's lobby for the inviter and the
// guest lobby for the friend, the same screens as at a nearby table.
TEST_F(OnlineScreens, TheMatchOpensTheHostsAndTheGuestsTable)
{
    for (const auto& [w, h] : kSizes) {
        parlorix::testing::TableFixture hostDevice;
        parlorix::testing::TableFixture guestDevice;
        auto [host, guest] = meet(hostDevice, guestDevice);
        ASSERT_TRUE(host->host() && guest->lobby());

        // host->model() gives a reference, while the bridge takes shared ownership of the model.
        OnlineScreenModel hostBridge(host->model().shared_from_this());
        HostTableModel hostTable(host->host(), scheduler, hostDevice.settings);
        ScreenTest hostScreen;
        hostScreen.setContextObject("bridge", &hostBridge);
        // The table's model is a second context object, because the HostScreen inside the
        // tableScreen component is bound to it and not to `bridge`.
        hostScreen.setContextObject("hostTable", &hostTable);
        ASSERT_TRUE(render(hostScreen, R"(
import QtQuick
import Parlorix.Online
import Parlorix.Table
import Parlorix.Table.Hosting
OnlineScreen { model: bridge; tableScreen: Component { HostScreen { model: hostTable } } }
)", "table-host", w, h));
        // Gives the guest's joining time to reach the host's table, so that Mia is among the names
        // shown.
        scheduler.advance(0.5);
        hostScreen.wait(50);
        hostScreen.savePng("online-table-host-" + sizeName(w, h));
        QStringList texts = parlorix::testing::visibleTexts(hostScreen.rootItem());
        EXPECT_FALSE(hostScreen.findItem("waitingPanel")->isVisible());
        EXPECT_TRUE(texts.contains(
            "Your friends online are connected. Add bots for empty seats and press Start when you like."))
            << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.contains("Mia")) << texts.join(" | ").toStdString();

        OnlineScreenModel guestBridge(guest->model().shared_from_this());
        GuestLobbyModel guestLobby(guest->lobby(), scheduler, guestDevice.settings);
        // Does nothing on purpose: the table is left at the end of the round while this model
        // still exists.
        guestLobby.onLost = [] {};
        ScreenTest guestScreen;
        guestScreen.setContextObject("bridge", &guestBridge);
        guestScreen.setContextObject("guestLobby", &guestLobby);
        ASSERT_TRUE(render(guestScreen, R"(
import QtQuick
import Parlorix.Online
import Parlorix.Table
import Parlorix.Table.Hosting
OnlineScreen { model: bridge; tableScreen: Component { GuestLobbyScreen { model: guestLobby } } }
)", "table-guest", w, h));
        texts = parlorix::testing::visibleTexts(guestScreen.rootItem());
        EXPECT_EQ(guestLobby.phase(), "lobby");
        // The name comes from the "Sam" that meet() gave the host's model.
        EXPECT_TRUE(texts.contains("Sam's table")) << texts.join(" | ").toStdString();
        // Both sides leave and time moves on, so that the next round's meet() does not find this
        // table's players still connected on the shared server.
        host->leave();
        guest->leave();
        scheduler.advance(1);
    }
}

// The host's own link fails at the running table: a card in front of the table says what the
// service says (as Settings does) and that computer players now play the friends' seats; the
// host may play on.
TEST_F(OnlineScreens, TheHostIsToldAtItsTableWhenItsOwnLinkFails)
{
    const std::string failed = "The online service connection failed.";
    for (const auto& [w, h] : kSizes) {
        // The round before cut the link of `me`, so both clients sign in again. In the first round
        // they already are.
        me.signIn();
        mia.signIn();
        parlorix::testing::TableFixture hostDevice;
        parlorix::testing::TableFixture guestDevice;
        auto [host, guest] = meet(hostDevice, guestDevice);
        scheduler.advance(0.5);
        ASSERT_TRUE(host->host());
        // The card is about a game in progress, so the game is started before the screen is made.
        host->host()->start(false);
        scheduler.advance(0.5);

        HostTableModel hostTable(host->host(), scheduler, hostDevice.settings);
        ScreenTest screen;
        screen.setContextObject("hostTable", &hostTable);
        ASSERT_TRUE(render(screen, R"(
import QtQuick
import Parlorix.Table.Hosting
HostScreen { model: hostTable }
)", "table-host-running", w, h));
        EXPECT_FALSE(screen.findItem("linkLostCard")->isVisible());

        // The reason is set before the link goes, so that it is there to be read when the host's
        // table handles the loss.
        me.setSignInProblem(failed);
        server.kill(me);
        me.lose();
        scheduler.advance(0.5);
        screen.wait(100);
        screen.savePng("online-table-host-link-lost-" + sizeName(w, h));
        // Stops here if the card is missing, since the texts and the button looked for below
        // belong to it.
        ASSERT_TRUE(screen.findItem("linkLostCard")->isVisible());
        const QStringList texts = parlorix::testing::visibleTexts(screen.rootItem());
        EXPECT_TRUE(texts.contains(QString::fromStdString(failed))) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.contains("Your friends can no longer reach this table. Computer players play their seats."));
        EXPECT_TRUE(texts.contains("Keep Playing"));
        EXPECT_TRUE(texts.contains("Back to Menu"));
        // Playing on: the card goes and stays gone.
        QMetaObject::invokeMethod(screen.findItem("keepPlayingButton"), "clicked");
        screen.wait(50);
        EXPECT_FALSE(screen.findItem("linkLostCard")->isVisible());
        host->leave();
        guest->leave();
        scheduler.advance(1);
    }
}
