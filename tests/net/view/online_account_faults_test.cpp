// Settings' online account against a misbehaving chat server of the test's own on 127.0.0.1
// (fault_xmpp_server): a sign-in that never ends, a stream that breaks after the sign-in.

#include "core/defaults.hpp"
#include "net/event_loop_wait.hpp"
#include "net/fault_xmpp_server.hpp"
#include "net/test_certificates.hpp"
#include "platform/keyring.hpp"
#include "platform/view/online_bridges.hpp"
#include "platform/xmpp_online_service.hpp"
#include "net/view/settings_section_screen.hpp"
#include "support/screen_test.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::test;
using parlorix::testing::ScreenTest;

// A server that stops answering: "Signing in…" offers Cancel, which gives the fields back and
// keeps no password. Later, signed in, a friend request sent, the server breaks the stream:
// Settings says the connection failed, not that the request was sent.
TEST(OnlineAccountFaults, ACancelledSignInKeepsNothingAndABrokenStreamIsShown)
{
    parlorix::testing::screenApp();
    QTemporaryDir folder;
    if (!folder.isValid() || !makeTestCertificates(folder.path(), {{"server", "serverAuth"}})) {
        GTEST_SKIP() << "no test certificates (is openssl installed?)";
    }
    FaultXmppServer::Options serverOptions;
    serverOptions.certificateFile = folder.filePath("server.crt").toStdString();
    serverOptions.keyFile = folder.filePath("server.key").toStdString();
    FaultXmppServer good(serverOptions);
    serverOptions.stallAfterProceed = true;
    FaultXmppServer stalling(serverOptions);

    XmppOnlineService::Options options;
    options.caFiles = {folder.filePath("ca.crt").toStdString()};
    XmppOnlineService ann(options);
    MemoryPasswordStore passwords;
    MemoryDefaults defaults;
    OnlineAccountModel account(ann, passwords, defaults);
    ScreenTest screen;
    ASSERT_TRUE(loadSettingsSection(screen, account)) << screen.errors().toStdString();
    const auto address = [](const FaultXmppServer& s) { return QStringLiteral("127.0.0.1:%1").arg(s.port()); };

    account.signIn("ann@localhost", "a guess", address(stalling));
    ASSERT_TRUE(waitFor([&] { return stalling.proceeded(); }));
    screen.wait(30);
    EXPECT_TRUE(account.busy());
    EXPECT_TRUE(screen.findItem("cancelSignIn")->isVisible());
    EXPECT_FALSE(screen.findItem("createAccount")->isVisible());
    EXPECT_FALSE(screen.findItem("accountField")->isEnabled());
    screen.savePng("online-settings-signing-in-440x780");
    QMetaObject::invokeMethod(screen.find("cancelSignIn"), "clicked");
    screen.wait(30);
    EXPECT_FALSE(account.busy());
    EXPECT_FALSE(ann.mightSignIn());
    EXPECT_TRUE(screen.findItem("accountField")->isEnabled());
    EXPECT_TRUE(screen.findItem("createAccount")->isVisible());
    EXPECT_TRUE(passwords.entries.empty()) << "a password nobody checked was kept";
    EXPECT_EQ(shownProblem(screen), "");

    account.signIn("ann@localhost", "secret", address(good));
    ASSERT_TRUE(waitFor([&] { return ann.signedIn() && !account.busy(); })) << shownProblem(screen);
    EXPECT_EQ(passwords.entries["ann@localhost"], "secret");
    account.addFriend("bob@localhost");
    EXPECT_EQ(account.notice().toStdString(),
              "Friend request sent. Your friend accepts it in their own Settings, under Online play.");
    good.sendCloseNotify();
    ASSERT_TRUE(waitFor([&] { return !ann.signedIn(); }, 3000));
    screen.wait(30);
    EXPECT_EQ(shownProblem(screen), "The online service connection failed.");
    screen.savePng("online-settings-connection-lost-440x780");
}
