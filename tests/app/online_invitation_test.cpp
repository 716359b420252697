// Two friends play online through the program's own screens, against a throwaway chat server on
// 127.0.0.1: Ana invites Ben from the Friends sheet, Ben accepts from the invitation banner, both
// reach the table and a hand is dealt. Each player is a copy of the program in a process of its
// own (its own profile, its own password store): this test is Ana, and it starts this same
// binary again as Ben, who reports on his output how far he got.

#include "app_screen.hpp"

#include "app/app_model.hpp"
#include "app/screens/online_screens.hpp"
#include "core/defaults.hpp"
#include "net/event_loop_wait.hpp"
#include "net/prosody_fixture.hpp"
#include "platform/keyring.hpp"
#include "platform/view/online_bridges.hpp"
#include "platform/xmpp_online_service.hpp"
#include "profile/settings_store.hpp"
#include "support/second_copy.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace parlorix;
using namespace parlorix::testing;
using parlorix::test::ProsodyFixture;

namespace {

constexpr const char* kGuestVariable = "PARLORIX_ONLINE_GUEST";

bool shown(AppScreen& s, const char* name)
{
    QQuickItem* i = s.item(QString::fromUtf8(name));
    return i && i->isVisible();
}

// Runs the program's clock and Qt's events until `done` holds or `seconds` of real time pass.
bool until(AppScreen& s, const std::function<bool()>& done, double seconds = 30)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > seconds * 1000) {
            return false;
        }
        s.advance(0.05);
    }
    return true;
}

QString summary(AppScreen& s)
{
    QQuickItem* line = s.item(QStringLiteral("summaryLine"));
    return line && line->isVisible() ? line->property("text").toString() : QString();
}

QString title(AppScreen& s)
{
    QQuickItem* line = s.item(QStringLiteral("tableTitle"));
    return line && line->isVisible() ? line->property("text").toString() : QString();
}

// The program signed in as `account` on its own, as at a start with the password in the
// keyring: account and server in the defaults, the password in the store.
void prepareProgram(const std::string& name, const std::string& account, const std::string& password,
                    const std::string& server, const std::string& caFile)
{
    useFreshProfileFolders();
    SettingsStore::shared().setMultiplayerName(name);
    standardDefaults().setString(OnlineAccountModel::kAccountKey, account);
    standardDefaults().setString(OnlineAccountModel::kServerKey, server);
    auto passwords = std::make_unique<MemoryPasswordStore>();
    passwords->entries[account] = password;
    OnlinePlay::prepare({caFile}, std::move(passwords));
}

// What follows `lead` up to the end of its line in what a second copy printed.
std::string addressSaid(const QByteArray& heard, const char* lead)
{
    const qsizetype at = heard.indexOf(lead);
    if (at < 0) {
        return {};
    }
    const qsizetype from = at + qsizetype(std::strlen(lead));
    const qsizetype end = heard.indexOf('\n', from);
    return heard.mid(from, end < 0 ? -1 : end - from).trimmed().toStdString();
}

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

// Ben's side, run only by the test below (in a process of its own).
TEST(OnlineInvitationGuest, AcceptsFromTheBannerAndPlays)
{
    const char* setup = std::getenv(kGuestVariable);
    if (!setup) {
        GTEST_SKIP() << "Ben's side: started by OnlineInvitation.FromTheFriendsSheetToADealtHand";
    }
    // "port ca-file"
    const QStringList parts = QString::fromUtf8(setup).split(QLatin1Char(' '));
    ASSERT_EQ(parts.size(), 2);
    prepareProgram("Ben", "ben@localhost", "ben's secret", "127.0.0.1:" + parts[0].toStdString(), parts[1].toStdString());

    AppScreen s;
    ASSERT_TRUE(s.loadMain(1060, 800)) << s.errors().toStdString();
    s.passSplash();
    AppModel* m = appModel(s);
    ASSERT_NE(m, nullptr);
    XmppOnlineService& service = OnlinePlay::shared().service();
    ASSERT_TRUE(until(s, [&] { return service.signedIn(); })) << service.problem().value_or("not signed in");
    // Each installation signs in under a resource of its own: Ana looks for Ben's full address.
    say(("BEN signed in as " + service.fullAddress()).c_str());

    // The invitation shows over the concourse; Ben joins.
    ASSERT_TRUE(until(s, [&] { return shown(s, "acceptInvite"); }, 180)) << "no invitation came";
    // As Ben's contact list names her.
    EXPECT_EQ(s.item(QStringLiteral("inviterName"))->property("text").toString(), QStringLiteral("ana"));
    s.shot("app-online-banner-large");
    ASSERT_TRUE(s.clickItem(QStringLiteral("acceptInvite")));
    ASSERT_TRUE(until(s, [&] { return m->screen() == QStringLiteral("online"); }, 10));
    say("BEN accepted");

    // Ana starts the table: Ben's lobby becomes the table and the first hand is dealt.
    ASSERT_TRUE(until(s, [&] { return shown(s, "tableView") && summary(s).contains(QStringLiteral("Hand 1")); }, 180))
        << "no hand at Ben's table; screen " << m->screen().toStdString();
    EXPECT_TRUE(title(s).endsWith(QStringLiteral("· online"))) << title(s).toStdString();
    s.shot("app-online-guest-table-large");
    say("BEN dealt");
    // Stays at the table until Ana has seen him there.
    until(s, [] { return false; }, 3);
}

TEST(OnlineInvitation, FromTheFriendsSheetToADealtHand)
{
    ProsodyFixture prosody;
    if (!prosody.running()) {
        GTEST_SKIP() << "no test server: " << prosody.why();
    }
    ASSERT_TRUE(prosody.registerUser("ana", "ana's secret"));
    ASSERT_TRUE(prosody.registerUser("ben", "ben's secret"));
    const std::string server = "127.0.0.1:" + std::to_string(prosody.port());
    prepareProgram("Ana", "ana@localhost", "ana's secret", server, prosody.caFile());

    AppScreen s;
    ASSERT_TRUE(s.loadMain(1060, 800)) << s.errors().toStdString();
    s.passSplash();
    AppModel* m = appModel(s);
    ASSERT_NE(m, nullptr);
    XmppOnlineService& ana = OnlinePlay::shared().service();
    ASSERT_TRUE(until(s, [&] { return ana.signedIn(); })) << ana.problem().value_or("not signed in");

    // Ben became Ana's friend earlier (his request, her answer), through the service alone.
    {
        XmppOnlineService::Options options;
        options.caFiles = {prosody.caFile()};
        XmppOnlineService ben(options);
        ben.signIn("ben@localhost", "ben's secret", *OnlineServerAddress::parse(server));
        ASSERT_TRUE(until(s, [&] { return ben.signedIn(); }));
        ben.addFriend("ana@localhost");
        ASSERT_TRUE(until(s, [&] { return ana.friendRequests().size() == 1; }));
        ana.answerFriendRequest("ben@localhost", true);
        ASSERT_TRUE(until(s, [&] { return ana.isFriend("ben@localhost") && ben.isFriend("ana@localhost"); }));
        ben.signOut();
    }

    // Ben's copy of the program.
    SecondCopy guest(kGuestVariable,
                     QStringLiteral("%1 %2").arg(prosody.port()).arg(QString::fromStdString(prosody.caFile())),
                     QStringLiteral("OnlineInvitationGuest.AcceptsFromTheBannerAndPlays"));
    ASSERT_TRUE(guest.started());
    const auto guestSaid = [&](const char* line) { return guest.said(line); };
    const auto report = [&] { return guest.report(); };
    ASSERT_TRUE(until(s, [&] { return guestSaid("BEN signed in as "); }, 120)) << report();
    const std::string benAddress = addressSaid(guest.heard(), "BEN signed in as ");
    ASSERT_TRUE(benAddress.starts_with("ben@localhost/")) << report();
    ASSERT_TRUE(until(s, [&] { return ana.isAvailable(benAddress); })) << "Ben never showed as online";

    // "Choose in the online service instead" opens the online table with nobody invited yet,
    // every friend offered in its invitation panel; cancelling it there leads back.
    ASSERT_TRUE(s.clickItem(QStringLiteral("menu_friends")));
    ASSERT_TRUE(until(s, [&] { return shown(s, "friendRow_0"); })) << "the Friends sheet listed nobody";
    ASSERT_TRUE(s.clickItem(QStringLiteral("chooseInService")));
    ASSERT_TRUE(until(s, [&] { return m->screen() == QStringLiteral("online"); }, 5)) << "the choice went nowhere";
    EXPECT_TRUE(m->sheet().isEmpty());
    ASSERT_TRUE(until(s, [&] { return shown(s, "invitable_ben@localhost"); })) << "no friend offered";
    s.shot("app-online-choose-in-service-large");
    ASSERT_TRUE(s.clickItem(QStringLiteral("matchCancel")));
    ASSERT_TRUE(until(s, [&] { return shown(s, "backToMenu"); }, 5));
    ASSERT_TRUE(s.clickItem(QStringLiteral("backToMenu")));
    ASSERT_TRUE(until(s, [&] { return m->screen() != QStringLiteral("online"); }, 5));

    // Friends → Ben → "Invite 1 and start a table".
    ASSERT_TRUE(s.clickItem(QStringLiteral("menu_friends")));
    ASSERT_TRUE(until(s, [&] { return shown(s, "friendRow_0"); })) << "the Friends sheet listed nobody";
    s.shot("app-online-friends-large");
    ASSERT_TRUE(s.clickItem(QStringLiteral("friendRow_0")));
    ASSERT_TRUE(shown(s, "inviteButton"));
    EXPECT_EQ(s.item(QStringLiteral("inviteButton"))->property("text").toString(),
              QStringLiteral("Invite 1 and start a table"));
    ASSERT_TRUE(s.clickItem(QStringLiteral("inviteButton")));
    ASSERT_TRUE(until(s, [&] { return m->screen() == QStringLiteral("online"); }, 5)) << "the invitation went nowhere";
    EXPECT_TRUE(m->sheet().isEmpty());

    // Ben accepts; Ana plays and starts the table.
    ASSERT_TRUE(until(s, [&] { return guestSaid("BEN accepted"); }, 120)) << report();
    ASSERT_TRUE(until(s, [&] { return shown(s, "matchPlay") && s.item(QStringLiteral("matchPlay"))->isEnabled(); }))
        << "Ana never heard Ben accept";
    s.shot("app-online-matchmaker-large");
    ASSERT_TRUE(s.clickItem(QStringLiteral("matchPlay")));
    ASSERT_TRUE(until(s, [&] { return shown(s, "startButton"); })) << "no host lobby";
    ASSERT_TRUE(until(s, [&] {
        return s.texts().filter(QStringLiteral("Ben")).size() > 0;
    })) << "Ben never sat down: " << s.texts().join(", ").toStdString();
    s.shot("app-online-host-lobby-large");
    ASSERT_TRUE(s.clickItem(QStringLiteral("startButton")));
    ASSERT_TRUE(until(s, [&] { return shown(s, "tableView") && summary(s).contains(QStringLiteral("Hand 1")); }))
        << "no hand at Ana's table";
    EXPECT_TRUE(title(s).endsWith(QStringLiteral("· online"))) << title(s).toStdString();
    s.shot("app-online-host-table-large");

    ASSERT_TRUE(until(s, [&] { return guestSaid("BEN dealt"); }, 120)) << report();
    ASSERT_TRUE(until(s, [&] { return !guest.running(); }, 30)) << report();
    EXPECT_TRUE(guest.endedWell()) << report();
}
