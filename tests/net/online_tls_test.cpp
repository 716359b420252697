// The online service's TLS step and sign-in against a chat server of the test's own on
// 127.0.0.1 that misbehaves on purpose (fault_xmpp_server). Real sockets on the event loop:
// every wait ends as soon as what it waits for has happened.

#include "core/signal.hpp"
#include "event_loop_wait.hpp"
#include "fault_xmpp_server.hpp"
#include "net/xml_stream_guard.hpp"
#include "platform/xmpp_online_service.hpp"
#include "test_certificates.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <functional>

using namespace parlorix;
using namespace parlorix::test;
using namespace std::chrono_literals;

namespace {

const std::string kRefused = "The online service could not prove who it is, so Parlorix did not sign in.";
const std::string kLost = "The online service connection failed.";
const std::string kTooLong = "The online service did not answer in time.";
const std::string kCancelled = "The sign-in was cancelled.";
const std::string kElsewhere = "This account was signed in on another computer, so Parlorix signed out here.";

class OnlineTlsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_online_tls";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
        folder_ = new QTemporaryDir();
        // Built before the condition: g++ 12 at -O3 takes the strings of temporaries made on one
        // branch only for uninitialized.
        const QList<TestLeaf> leaves{{"server", "serverAuth"},
                                     {"client-only", "clientAuth"},
                                     {"weak-leaf", "serverAuth", 1024},
                                     {"under-weak-ca", "serverAuth", 2048, "weak-ca"},
                                     {"under-strong-ca", "serverAuth", 2048, "strong-ca"}};
        const QList<TestIntermediate> intermediates{{"weak-ca", 1024}, {"strong-ca", 2048}};
        made_ = folder_->isValid() && makeTestCertificates(folder_->path(), leaves, intermediates);
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override
    {
        if (!made_) {
            GTEST_SKIP() << "no test certificates (is openssl installed?)";
        }
    }

    static std::string file(const QString& name) { return folder_->filePath(name).toStdString(); }
    static FaultXmppServer::Options serverOptions(const QString& leaf = "server")
    {
        FaultXmppServer::Options options;
        options.certificateFile = file(leaf + ".crt");
        options.keyFile = file(leaf + ".key");
        // Ben is a friend: his presences are read (a stranger's are not).
        options.rosterItems = "<item jid='ben@localhost' subscription='both'/>";
        return options;
    }
    static std::unique_ptr<XmppOnlineService> client(std::chrono::milliseconds limit = 10s,
                                                     std::chrono::milliseconds pingAfter = 45s,
                                                     std::chrono::milliseconds replyWithin = 30s)
    {
        XmppOnlineService::Options options;
        options.caFiles = {file("ca.crt")};
        options.signInLimit = limit;
        options.pingAfter = pingAfter;
        options.replyWithin = replyWithin;
        return std::make_unique<XmppOnlineService>(options);
    }
    static OnlineServerAddress at(const FaultXmppServer& server) { return {"127.0.0.1", server.port()}; }

    // Signs in and waits for the answer: nothing on success, else the sentence.
    static std::optional<std::string> signIn(XmppOnlineService& c, const FaultXmppServer& server)
    {
        bool finished = false;
        std::optional<std::string> problem;
        c.signIn("ann@localhost", "secret", at(server), [&](std::optional<std::string> p) {
            problem = std::move(p);
            finished = true;
        });
        EXPECT_TRUE(waitFor([&] { return finished; }, 8000)) << "the sign-in never ended";
        return problem;
    }

    static QTemporaryDir* folder_;
    static bool made_;
};

QTemporaryDir* OnlineTlsTest::folder_ = nullptr;
bool OnlineTlsTest::made_ = false;

} // namespace

// After the sign-in, whatever breaks the TLS stream ends the session as a lost connection does:
// signed out, the connection-lost signal once, the failure sentence; quickly, not when TCP
// gives up minutes later.
TEST_F(OnlineTlsTest, AStreamThatBreaksAfterSignInIsALostConnection)
{
    const std::vector<std::pair<std::string, std::function<void(FaultXmppServer&)>>> faults{
        {"garbage", [](FaultXmppServer& s) { s.sendGarbage(); }},
        {"a record that does not decrypt", [](FaultXmppServer& s) { s.sendBadRecord(); }},
        {"a fatal alert", [](FaultXmppServer& s) { s.sendFatalAlert(); }},
        {"close_notify", [](FaultXmppServer& s) { s.sendCloseNotify(); }},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        FaultXmppServer server(serverOptions());
        auto ann = client();
        ASSERT_EQ(signIn(*ann, server), std::nullopt);
        ASSERT_TRUE(ann->signedIn());
        int lost = 0;
        ScopedConnection watch = ann->connectionLost.connect([&] { ++lost; });
        fault(server);
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(waitFor([&] { return !ann->signedIn(); }, 3000)) << "still signed in on a dead stream";
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_EQ(lost, 1);
        EXPECT_EQ(ann->problem(), kLost);
        EXPECT_FALSE(ann->mightSignIn());
        EXPECT_TRUE(waitFor([&] { return server.clientGone(); }, 3000)) << "the socket stays open";
    }
}

// Servers that only offer old protocols, a key exchange without forward secrecy or SHA-1
// signatures, a certificate made for a client, and keys weaker than 2048-bit RSA in the chain,
// are all refused with the sentence of every TLS failure; a server whose certificate is turned
// down hears why.
TEST_F(OnlineTlsTest, WeakServersAndAClientCertificateAreRefused)
{
    struct Case {
        std::string name;
        std::string priorities;
        QString leaf;
        bool clientTurnsDown; // else the server finds nothing in common with the client
    };
    const std::vector<Case> cases{
        {"TLS 1.0 and 1.1 only", "NORMAL:-VERS-ALL:+VERS-TLS1.1:+VERS-TLS1.0", "server", false},
        {"RSA key exchange only", "NORMAL:-VERS-ALL:+VERS-TLS1.2:-KX-ALL:+RSA", "server", false},
        {"SHA-1 signatures only", "NORMAL:-VERS-ALL:+VERS-TLS1.2:-SIGN-ALL:+SIGN-RSA-SHA1", "server", false},
        {"a certificate for client authentication only", "NORMAL", "client-only", true},
        {"a 1024-bit RSA key", "NORMAL", "weak-leaf", true},
        {"a 1024-bit RSA intermediate", "NORMAL", "under-weak-ca", true},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        auto options = serverOptions(one.leaf);
        options.priorities = one.priorities;
        FaultXmppServer server(options);
        auto ann = client();
        EXPECT_EQ(signIn(*ann, server), kRefused);
        EXPECT_FALSE(ann->signedIn());
        EXPECT_EQ(ann->problem(), kRefused);
        EXPECT_FALSE(server.bound());
        if (one.clientTurnsDown) {
            EXPECT_TRUE(waitFor([&] { return server.alertFromClient().has_value(); }, 2000)) << "no alert was sent";
            EXPECT_EQ(server.alertFromClient(), GNUTLS_A_BAD_CERTIFICATE);
        }
    }
    // The same server with its proper certificate and protocols, or a chain through a
    // 2048-bit intermediate: signed in.
    for (const QString leaf : {"server", "under-strong-ca"}) {
        FaultXmppServer good(serverOptions(leaf));
        auto ann = client();
        EXPECT_EQ(signIn(*ann, good), std::nullopt);
        EXPECT_TRUE(ann->signedIn());
    }
}

// A server that stops answering after <proceed/>: the sign-in (and an account creation) ends
// with a sentence after the time allowed, and the player may cancel before; a cancelled
// attempt is not reported as a success nor as the service's problem.
TEST_F(OnlineTlsTest, ASignInThatStallsEndsOrIsCancelled)
{
    auto options = serverOptions();
    options.stallAfterProceed = true;
    FaultXmppServer server(options);

    auto ann = client(300ms);
    EXPECT_EQ(signIn(*ann, server), kTooLong);
    EXPECT_EQ(ann->problem(), kTooLong);
    EXPECT_FALSE(ann->mightSignIn());
    bool created = false;
    std::optional<std::string> creation;
    ann->createAccount("ann@localhost", "secret", at(server), [&](std::optional<std::string> p) {
        creation = std::move(p);
        created = true;
    });
    ASSERT_TRUE(waitFor([&] { return created; }, 5000));
    EXPECT_EQ(creation, kTooLong);

    auto bob = client(); // the usual time, but the player does not wait for it
    std::optional<std::optional<std::string>> answer;
    bob->signIn("ann@localhost", "secret", at(server), [&](std::optional<std::string> p) { answer = std::move(p); });
    ASSERT_TRUE(waitFor([&] { return server.proceeded(); }));
    EXPECT_TRUE(bob->mightSignIn());
    bob->cancelSignIn();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, kCancelled);
    EXPECT_FALSE(bob->mightSignIn());
    EXPECT_FALSE(bob->signedIn());
    EXPECT_EQ(bob->problem(), std::nullopt);
}

// A second sign-in replaces one under way: the first hears it was cancelled, never success.
TEST_F(OnlineTlsTest, AReplacedSignInIsNotASuccess)
{
    auto stalling = serverOptions();
    stalling.stallAfterProceed = true;
    FaultXmppServer slow(stalling);
    FaultXmppServer good(serverOptions());
    auto ann = client();
    std::optional<std::optional<std::string>> first;
    ann->signIn("ann@localhost", "first-guess", at(slow), [&](std::optional<std::string> p) { first = std::move(p); });
    EXPECT_EQ(signIn(*ann, good), std::nullopt);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, kCancelled);
    EXPECT_TRUE(ann->signedIn());
}

// A TLS 1.2 warning alert in the same bytes as the rest of the server's reply: the handshake
// goes on with what it already has.
TEST_F(OnlineTlsTest, AWarningInTheServersReplyDoesNotStallTheSignIn)
{
    auto options = serverOptions();
    options.priorities = "NORMAL:-VERS-ALL:+VERS-TLS1.2";
    options.warningInReply = true;
    FaultXmppServer server(options);
    auto ann = client(3s);
    EXPECT_EQ(signIn(*ann, server), std::nullopt);
    EXPECT_TRUE(ann->signedIn());
}

// Signing out: the connection-lost signal once, and the server gets close_notify.
TEST_F(OnlineTlsTest, SigningOutSaysGoodbyeOnce)
{
    FaultXmppServer server(serverOptions());
    auto ann = client();
    ASSERT_EQ(signIn(*ann, server), std::nullopt);
    int lost = 0;
    ScopedConnection watch = ann->connectionLost.connect([&] { ++lost; });
    ann->signOut();
    EXPECT_FALSE(ann->signedIn());
    EXPECT_TRUE(waitFor([&] { return server.clientGone(); }, 3000));
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(server.closeNotifyFromClient());
    EXPECT_EQ(ann->problem(), std::nullopt);
}

namespace {

const std::string kStanzaStart = "<message from='ben@localhost/parlorix' to='ann@localhost/parlorix' type='headline'>";

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

} // namespace

// Stanzas past the guard's limits (too deep, too many elements, too long) are dropped and
// the session goes on: what follows them is read as usual. So is a large stanza within them.
TEST_F(OnlineTlsTest, StanzasPastTheLimitsAreDroppedAndTheSessionGoesOn)
{
    FaultXmppServer server(serverOptions());
    auto ann = client();
    ASSERT_EQ(signIn(*ann, server), std::nullopt);
    int lost = 0;
    ScopedConnection watch = ann->connectionLost.connect([&] { ++lost; });
    const std::vector<std::pair<std::string, std::string>> stanzas{
        {"40 levels", kStanzaStart + repeated("<a>", 40) + repeated("</a>", 40) + "</message>"},
        {"70,000 elements side by side", kStanzaStart + repeated("<a/>", 70'000) + "</message>"},
        {"55,000 levels (385 KB)", kStanzaStart + repeated("<a>", 55'000) + repeated("</a>", 55'000) + "</message>"},
        {"a 3 MB stanza", kStanzaStart + "<body>" + std::string(3u * 1024 * 1024, 'x') + "</body></message>"},
        {"a 400 KB stanza within the limits",
         kStanzaStart + "<body>" + std::string(400 * 1024, 'x') + "</body>" + repeated("<a>", 30) + repeated("</a>", 30)
             + "</message>"},
    };
    const auto droppedBefore = droppedStanzaCount.load();
    int n = 0;
    for (const auto& [name, stanza] : stanzas) {
        SCOPED_TRACE(name);
        const std::string after = "ben@localhost/after" + std::to_string(++n);
        server.send(stanza + "<presence from='" + after + "'/>");
        ASSERT_TRUE(waitFor([&] { return ann->isAvailable(after); }, 5000)) << "what followed was not read";
        EXPECT_TRUE(ann->signedIn());
    }
    EXPECT_EQ(droppedStanzaCount.load() - droppedBefore, 4);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(ann->problem(), std::nullopt);
}

// A stanza that never ends, or ends past the hard limit, ends the stream with a stream error
// and the session as a lost connection; the client stops reading soon after the limit.
TEST_F(OnlineTlsTest, AStanzaPastTheHardLimitEndsTheStreamCleanly)
{
    const std::vector<std::pair<std::string, std::function<void(FaultXmppServer&)>>> faults{
        {"three million levels never closed (9 MB)",
         [](FaultXmppServer& s) { s.send(kStanzaStart + repeated("<a>", 3'000'000)); }},
        {"a 200 MB stanza", [](FaultXmppServer& s) { s.streamStanza(200u * 1024 * 1024); }},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        FaultXmppServer server(serverOptions());
        auto ann = client();
        ASSERT_EQ(signIn(*ann, server), std::nullopt);
        int lost = 0;
        ScopedConnection watch = ann->connectionLost.connect([&] { ++lost; });
        const std::size_t before = server.written();
        fault(server);
        // Megabytes through TLS on both sides: slow under a sanitizer on a busy machine.
        ASSERT_TRUE(waitFor([&] { return !ann->signedIn(); }, 30'000)) << "still signed in";
        EXPECT_EQ(lost, 1);
        EXPECT_EQ(ann->problem(), kLost);
        ASSERT_TRUE(waitFor([&] { return server.clientGone(); }, 10'000)) << "the socket stays open";
        // Of the endless stanza, little more than the hard limit was ever taken in.
        EXPECT_LT(server.written() - before, std::size_t{16} * 1024 * 1024);
    }
}

namespace {

const std::string kPlainHeader = "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
                                 "id='fault' from='localhost' version='1.0'>";
// A declaration that the parser would end at its '?' while a reader looking for "?>" reads
// on, with a message 74,000 levels deep in between.
const std::string kDeclarationTrick = "<?xml ? >" + kPlainHeader + kStanzaStart + repeated("<a>", 74'000)
    + repeated("</a>", 74'000) + "</message>?>";
// A header without the streams namespace: the parser takes it for an ordinary element.
const std::string kHeaderWithoutNamespace = "<stream:stream xmlns='jabber:client' id='fault' version='1.0'>";

} // namespace

// Bytes that are not a well-formed stream (a declaration hiding a deep stanza, a header without
// the streams namespace or where no stream starts) end the sign-in or the session with
// not-well-formed, before TLS, right after it and signed in; no crash, no memory taken.
TEST_F(OnlineTlsTest, ABrokenStreamEndsTheSignInOrTheSession)
{
    struct Case {
        std::string name;
        std::optional<std::string> beforeTls;
        std::optional<std::string> afterTls;
    };
    const std::vector<Case> starts{
        {"the declaration trick before TLS", kDeclarationTrick, std::nullopt},
        {"a header without the namespace before TLS", kHeaderWithoutNamespace, std::nullopt},
        {"the declaration trick after TLS", std::nullopt, kDeclarationTrick},
        {"a header without the namespace after TLS", std::nullopt, kHeaderWithoutNamespace},
    };
    for (const auto& one : starts) {
        SCOPED_TRACE(one.name);
        auto options = serverOptions();
        options.headerBeforeTls = one.beforeTls;
        options.headerAfterTls = one.afterTls;
        FaultXmppServer server(options);
        auto ann = client();
        EXPECT_EQ(signIn(*ann, server), kLost);
        EXPECT_FALSE(ann->signedIn());
        EXPECT_FALSE(server.bound());
        if (one.afterTls) {
            ASSERT_TRUE(waitFor([&] { return server.clientGone(); }, 3000));
            EXPECT_NE(server.heard().find("<not-well-formed xmlns='urn:ietf:params:xml:ns:xmpp-streams'/>"),
                      std::string::npos);
        }
    }
    const std::vector<std::pair<std::string, std::string>> signedIn{
        {"the declaration trick", kDeclarationTrick},
        {"a header without the namespace, and 16 MB after it",
         kHeaderWithoutNamespace + repeated("<message><body>" + std::string(1000, 'x') + "</body></message>", 16'000)},
        {"a header with the namespace", kPlainHeader + "<presence from='ben@localhost/x'/>"},
    };
    for (const auto& [name, bytes] : signedIn) {
        SCOPED_TRACE(name);
        FaultXmppServer server(serverOptions());
        auto ann = client();
        ASSERT_EQ(signIn(*ann, server), std::nullopt);
        server.send(bytes);
        ASSERT_TRUE(waitFor([&] { return !ann->signedIn(); }, 5000)) << "still signed in";
        EXPECT_EQ(ann->problem(), kLost);
        EXPECT_FALSE(ann->isAvailable("ben@localhost/x"));
        ASSERT_TRUE(waitFor([&] { return server.clientGone(); }, 5000)) << "the socket stays open";
    }
}

// Valid XML in shapes the chat library's parser refuses (characters past U+FFFF as references,
// a quote inside a value, blanks in end tags, CDATA sections) is read as meant.
TEST_F(OnlineTlsTest, ValidShapesAreReadAsMeant)
{
    FaultXmppServer server(serverOptions());
    auto ann = client();
    ASSERT_EQ(signIn(*ann, server), std::nullopt);
    server.send("<presence from='ben@localhost/x&#x1F0A1;\"y' to=\"ann@localhost/parlorix\" ><status >&#x1F0A1;"
                "<![CDATA[<ok>]]></status ></presence\n>");
    ASSERT_TRUE(waitFor([&] { return ann->isAvailable("ben@localhost/x\xF0\x9F\x82\xA1\"y"); }, 3000));
    EXPECT_TRUE(ann->signedIn());
}

namespace {

// A roster answer of `friends` contacts with long names, each in `groups` groups.
std::string rosterOf(int friends, int groups)
{
    std::string items;
    for (int i = 0; i < friends; ++i) {
        const std::string n = std::to_string(10000 + i);
        items += "<item jid='friend" + n + "@chat.example.org' name='A friend with a long name " + n
            + "' subscription='both'>";
        for (int g = 0; g < groups; ++g) {
            items += "<group>Thursday poker night " + std::to_string(g) + "</group>";
        }
        items += "</item>";
    }
    return items;
}

} // namespace

// A roster of 5,000 friends, each with a long name and in four groups, is taken in one answer.
TEST_F(OnlineTlsTest, ARosterOfFiveThousandFriendsSignsIn)
{
    auto options = serverOptions();
    options.rosterItems = rosterOf(5000, 4);
    ASSERT_GT(options.rosterItems.size(), 1024u * 1024);
    FaultXmppServer server(options);
    auto ann = client();
    const auto droppedBefore = droppedStanzaCount.load();
    ASSERT_EQ(signIn(*ann, server), std::nullopt);
    ASSERT_TRUE(waitFor([&] { return ann->friends().size() == 5000; }, 5000)) << ann->friends().size() << " friends";
    EXPECT_TRUE(ann->isFriend("friend14999@chat.example.org"));
    EXPECT_EQ(droppedStanzaCount.load(), droppedBefore);
}

// A roster too big to take in ends the sign-in as soon as it has come, with a sentence that
// says so, not after the sign-in's time is up.
TEST_F(OnlineTlsTest, ARosterTooBigEndsTheSignInAtOnceSayingSo)
{
    auto options = serverOptions();
    options.rosterItems = rosterOf(5000, 20);
    FaultXmppServer server(options);
    auto ann = client(30s);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(signIn(*ann, server), "Your contact list on the online service is too long for Parlorix to sign in.");
    EXPECT_LT(clock.elapsed(), 15'000);
    EXPECT_FALSE(ann->signedIn());
    EXPECT_EQ(ann->problem(), "Your contact list on the online service is too long for Parlorix to sign in.");
}

// The server's end of the stream without closing the connection: answered with ours, the
// connection closed, the session ended as a lost one.
TEST_F(OnlineTlsTest, TheServerEndingTheStreamEndsTheSession)
{
    FaultXmppServer server(serverOptions());
    auto ann = client();
    ASSERT_EQ(signIn(*ann, server), std::nullopt);
    int lost = 0;
    ScopedConnection watch = ann->connectionLost.connect([&] { ++lost; });
    server.send("</stream:stream>");
    ASSERT_TRUE(waitFor([&] { return !ann->signedIn(); }, 3000)) << "still signed in on an ended stream";
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(ann->problem(), kLost);
    ASSERT_TRUE(waitFor([&] { return server.clientGone(); }, 3000));
    EXPECT_NE(server.heard().find("</stream:stream>"), std::string::npos);
}

// A SASL success once signed in is no step of any sign-in: the stream is broken, the server is
// told so, and the player hears that the connection failed, not that his password was refused.
TEST_F(OnlineTlsTest, AStraySuccessOnceSignedInIsABrokenStream)
{
    FaultXmppServer server(serverOptions());
    auto ann = client();
    ASSERT_EQ(signIn(*ann, server), std::nullopt);
    int lost = 0;
    ScopedConnection watch = ann->connectionLost.connect([&] { ++lost; });
    server.send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
    ASSERT_TRUE(waitFor([&] { return !ann->signedIn(); }, 3000)) << "still signed in";
    EXPECT_EQ(ann->problem(), kLost);
    EXPECT_EQ(lost, 1);
    ASSERT_TRUE(waitFor([&] { return server.clientGone(); }, 3000));
    EXPECT_NE(server.heard().find("<not-well-formed xmlns='urn:ietf:params:xml:ns:xmpp-streams'/>"), std::string::npos);
}

// The server ends the session because the account signed in elsewhere: the player is told so,
// not that the connection failed, and the program does not sign in again to take it back.
TEST_F(OnlineTlsTest, SignedInElsewhereSaysSoAndDoesNotFightBack)
{
    FaultXmppServer server(serverOptions());
    auto ann = client();
    ASSERT_EQ(signIn(*ann, server), std::nullopt);
    int lost = 0;
    ScopedConnection watch = ann->connectionLost.connect([&] { ++lost; });
    server.send("<stream:error><conflict xmlns='urn:ietf:params:xml:ns:xmpp-streams'/>"
                "<text xmlns='urn:ietf:params:xml:ns:xmpp-streams'>Replaced by new connection</text></stream:error>"
                "</stream:stream>");
    ASSERT_TRUE(waitFor([&] { return !ann->signedIn(); }, 3000));
    EXPECT_EQ(ann->problem(), kElsewhere);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(ann->mightSignIn());
    ASSERT_TRUE(waitFor([&] { return server.clientGone(); }, 3000));
    // A while later: still one connection, still signed out.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(server.connections(), 1);
    EXPECT_FALSE(ann->signedIn());
}

// Signed in, a server that goes quiet (the connection open, nothing sent any more) is noticed
// within the keepalive's deadline (shortened here) and the session ends as a lost one; a server
// that answers the pings keeps it.
TEST_F(OnlineTlsTest, AServerThatGoesQuietIsNoticedWithinTheDeadline)
{
    const auto pingAfter = 150ms;
    const auto replyWithin = 250ms;
    FaultXmppServer server(serverOptions());
    auto ann = client(10s, pingAfter, replyWithin);
    ASSERT_EQ(signIn(*ann, server), std::nullopt);
    int lost = 0;
    ScopedConnection watch = ann->connectionLost.connect([&] { ++lost; });

    waitFor([] { return false; }, 1200);
    EXPECT_TRUE(ann->signedIn());
    EXPECT_NE(server.heard().find("urn:xmpp:ping"), std::string::npos) << "no ping was sent";

    server.goQuiet();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitFor([&] { return !ann->signedIn(); }, 3000)) << "still signed in on a silent link";
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_LT(clock.elapsed(), 150 + 250 + 600);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(ann->problem(), kLost);
    EXPECT_FALSE(ann->mightSignIn());
    EXPECT_TRUE(waitFor([&] { return server.clientGone(); }, 3000)) << "the socket stays open";
}
