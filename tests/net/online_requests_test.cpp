// What other accounts learn by asking the player's program, against a real chat server
// (Prosody on 127.0.0.1, see prosody_fixture), and the resource it signs in under.

#include "platform/xmpp_online_service.hpp"
#include "platform/xmpp_online_service_requests.hpp"
#include "core/signal.hpp"
#include "event_loop_wait.hpp"
#include "own_chat_client.hpp"
#include "prosody_fixture.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gloox/tag.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace parlorix;
using namespace parlorix::test;

namespace {

// Another account's own chat client that sends requests as written and keeps what comes back,
// as an outline: the type, then each child with its namespace (an error with its type and
// condition). gloox's blocking socket, polled by the test.
class Asker final : public OwnChatClient {
public:
    Asker(const std::string& account, int port, const std::string& caFile)
        : OwnChatClient(account + "/asker", "pw", port, caFile)
    {
    }
    // The outline of the answer to a request of `type` carrying `payload`; empty without one.
    std::string ask(const std::string& to, const std::string& payload, const std::string& type = "get")
    {
        const std::string id = 'q' + std::to_string(++serial_);
        send("<iq type='" + type + "' id='" + id + "' to='" + to + "'>" + payload + "</iq>");
        waitFor([&] {
            recv(0);
            return answers_.count(id) != 0;
        });
        return answers_.count(id) ? answers_[id] : std::string();
    }
    void handleTag(gloox::Tag* tag) override
    {
        if (tag && tag->name() == "iq" && tag->hasAttribute("id")) {
            const std::string id = tag->findAttribute("id");
            if (id.rfind('q', 0) == 0) {
                answers_[id] = outline(tag);
                raw_[id] = tag->xml();
            }
        }
        if (tag && tag->name() == "presence") {
            presences.push_back(tag->xml());
        }
        gloox::Client::handleTag(tag);
    }
    void sendRaw(const std::string& xml) { send(xml); }
    // The last answer, as written.
    std::string rawAnswer() const { return raw_.empty() ? std::string() : raw_.rbegin()->second; }
    // Every presence that reached this client, as written.
    std::vector<std::string> presences;

private:
    static std::string outline(const gloox::Tag* tag)
    {
        std::string out = tag->findAttribute("type");
        for (const gloox::Tag* child : tag->children()) {
            out += " " + child->name() + "(" + child->xmlns() + ")";
            if (child->name() == "error") {
                out += "[" + child->findAttribute("type");
                for (const gloox::Tag* condition : child->children()) {
                    out += " " + condition->name();
                }
                out += "]";
            }
        }
        return out;
    }
    int serial_ = 0;
    std::map<std::string, std::string> answers_;
    std::map<std::string, std::string> raw_;
};

// The event loop the services and the server's process run on, made once for the program.
void needEventLoop()
{
    static int argc = 1;
    static char arg0[] = "test_online_server";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// Each test on a chat server of its own.
class OnlineRequests : public ::testing::Test {
protected:
    OnlineRequests() { needEventLoop(); }
    void SetUp() override
    {
        prosody_ = std::make_unique<ProsodyFixture>();
        if (!prosody_->running()) {
            GTEST_SKIP() << "no test server: " << prosody_->why();
        }
    }

    std::unique_ptr<XmppOnlineService> service(Defaults* defaults = nullptr)
    {
        XmppOnlineService::Options options;
        options.caFiles = {prosody_->caFile()};
        options.defaults = defaults;
        return std::make_unique<XmppOnlineService>(options);
    }
    bool signIn(XmppOnlineService& s, const std::string& node)
    {
        bool finished = false;
        std::optional<std::string> problem;
        s.signIn(node + "@localhost", "pw", OnlineServerAddress{"127.0.0.1", prosody_->port()},
                 [&](std::optional<std::string> p) {
                     problem = std::move(p);
                     finished = true;
                 });
        return waitFor([&] { return finished; }) && !problem;
    }
    // Ola and Pim, signed in and friends.
    void signInFriends(std::unique_ptr<XmppOnlineService>& ola, std::unique_ptr<XmppOnlineService>& pim)
    {
        for (const char* node : {"ola", "pim"}) {
            ASSERT_TRUE(prosody_->registerUser(node, "pw"));
        }
        ola = service();
        pim = service();
        ASSERT_TRUE(signIn(*ola, "ola"));
        ASSERT_TRUE(signIn(*pim, "pim"));
        ola->addFriend(pim->account());
        ASSERT_TRUE(waitFor([&] { return !pim->friendRequests().empty(); }));
        pim->answerFriendRequest(ola->account(), true);
        ASSERT_TRUE(waitFor([&] { return ola->isFriend(pim->account()) && pim->isFriend(ola->account()); }));
    }
    std::unique_ptr<Asker> asker(const std::string& node)
    {
        auto a = std::make_unique<Asker>(node + "@localhost", prosody_->port(), prosody_->caFile());
        EXPECT_TRUE(a->signIn()) << node << " could not sign in";
        return a;
    }

    std::unique_ptr<ProsodyFixture> prosody_;
};

std::string resourceOf(const std::string& full)
{
    return full.substr(full.find('/') + 1);
}

} // namespace

// A stranger asks the signed-in player's program whether it is there, what it is, its time, its
// idle time and anything else: each answer is the one the server gives for an address nobody
// is signed in at. A contact still gets the ping and disco answers, but nobody learns what the
// program runs on: the version query gets the offline answer from a contact too, disco lists no
// version query, and the player's presence names no software. Nobody but the server changes the
// player's contacts.
TEST_F(OnlineRequests, StrangersGetTheOfflineAnswerAndContactsTheUsualOnes)
{
    ASSERT_TRUE(prosody_->registerUser("eve", "pw"));
    std::unique_ptr<XmppOnlineService> ola, pim;
    ASSERT_NO_FATAL_FAILURE(signInFriends(ola, pim));

    auto eve = asker("eve");
    auto friendly = asker("pim");
    const std::string player = ola->fullAddress();
    const std::string nobody = "ola@localhost/" + std::string(16, '0');
    struct Request {
        const char* what;
        std::string payload;
        const char* contactGets; // the start of the contact's answer; nothing: the offline answer
    };
    const std::vector<Request> requests{
        {"ping", "<ping xmlns='urn:xmpp:ping'/>", "result"},
        {"version", "<query xmlns='jabber:iq:version'/>", nullptr},
        {"disco", "<query xmlns='http://jabber.org/protocol/disco#info'/>", "result query(http://jabber.org/protocol/disco#info)"},
        {"time", "<time xmlns='urn:xmpp:time'/>", nullptr},
        {"last activity", "<query xmlns='jabber:iq:last'/>", nullptr},
        {"unknown", "<whatever xmlns='urn:example:anything'/>", nullptr},
        {"empty", "", nullptr},
    };
    for (const auto& r : requests) {
        SCOPED_TRACE(r.what);
        const std::string offline = eve->ask(nobody, r.payload);
        ASSERT_EQ(offline.rfind("error", 0), 0u) << offline;
        EXPECT_EQ(eve->ask(player, r.payload), offline);
        const std::string contact = friendly->ask(player, r.payload);
        if (r.contactGets) {
            EXPECT_EQ(contact.rfind(r.contactGets, 0), 0u) << contact;
        } else {
            EXPECT_EQ(contact, offline);
        }
    }
    friendly->ask(player, "<query xmlns='http://jabber.org/protocol/disco#info'/>");
    const std::string disco = friendly->rawAnswer();
    EXPECT_EQ(disco.find("jabber:iq:version"), std::string::npos) << disco;
    EXPECT_EQ(disco.find("gloox"), std::string::npos) << disco;
    // The contact's client heard the player's presence when it came online.
    ASSERT_TRUE(waitFor([&] {
        friendly->recv(0);
        return std::any_of(friendly->presences.begin(), friendly->presences.end(),
                           [&](const std::string& p) { return p.find(player) != std::string::npos; });
    })) << "the player's presence never reached the contact";
    for (const auto& presence : friendly->presences) {
        if (presence.find("/asker'") != std::string::npos) {
            continue; // the contact's own client, not ours
        }
        EXPECT_EQ(presence.find("http://jabber.org/protocol/caps"), std::string::npos) << presence;
        EXPECT_EQ(presence.find("gloox"), std::string::npos) << presence;
    }

    // A roster push naming the sender a friend, from a stranger and from a contact.
    for (Asker* forger : {eve.get(), friendly.get()}) {
        const std::string push = "<query xmlns='jabber:iq:roster'><item jid='eve@localhost' subscription='both'/></query>";
        EXPECT_EQ(forger->ask(player, push, "set"), eve->ask(nobody, push, "set"));
    }
    EXPECT_FALSE(ola->isFriend("eve@localhost"));
    EXPECT_TRUE(ola->signedIn());
    EXPECT_TRUE(ola->isFriend(pim->account()));
}

// A contact's error bounce (servers may send back what was sent, payload and all) carries
// neither an invitation nor a table message: only the same payloads in ordinary messages count.
TEST_F(OnlineRequests, AnErrorBounceCarriesNoInvitationNorTableMessage)
{
    std::unique_ptr<XmppOnlineService> ola, pim;
    ASSERT_NO_FATAL_FAILURE(signInFriends(ola, pim));

    // Every invitation filed and every table message heard, as they come.
    std::vector<std::string> invited;
    std::vector<std::string> heard;
    ScopedConnection filed = ola->changed.connect([&] {
        for (const auto& i : ola->invites()) {
            if (std::find(invited.begin(), invited.end(), i.match) == invited.end()) {
                invited.push_back(i.match);
            }
        }
    });
    ScopedConnection received = ola->envelopeReceived.connect(
        [&](const std::string&, const OnlineEnvelope& e) { heard.push_back(e.match); });

    auto friendly = asker("pim");
    const std::string player = ola->fullAddress();
    const auto message = [&](const char* type, const std::string& payload) {
        friendly->sendRaw("<message type='" + std::string(type) + "' to='" + player + "'>" + payload + "</message>");
    };
    const auto table = [](const char* kind, const char* match) {
        return "<table xmlns='urn:parlorix:table' kind='" + std::string(kind) + "' match='" + match
            + "' seq='1' part='0' parts='1'>eJwDAAAAAAE=</table>";
    };
    message("error", "<body>Join my Parlorix poker table!</body>" + table("invite", "bounced-invite")
                         + "<error type='cancel'><service-unavailable xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>");
    message("error", table("data", "bounced-data"));
    message("headline", table("data", "real-data"));
    message("headline", table("invite", "real-invite"));
    ASSERT_TRUE(waitFor([&] {
        friendly->recv(0);
        return !invited.empty() && !heard.empty();
    })) << "the ordinary messages never came";
    EXPECT_EQ(invited, std::vector<std::string>{"real-invite"});
    EXPECT_EQ(heard, std::vector<std::string>{"real-data"});
}

// Each installation signs in under a resource of its own, kept in its defaults: the same at
// every sign-in of one (also after a restart, which reads the file again), another for a second
// installation, which therefore does not sign the first out.
TEST_F(OnlineRequests, EachInstallationKeepsARandomResourceOfItsOwn)
{
    ASSERT_TRUE(prosody_->registerUser("uma", "pw"));
    QTemporaryDir first, second;
    auto firstDefaults = std::make_unique<FileDefaults>(first.filePath("defaults.json").toStdString());
    FileDefaults secondDefaults(second.filePath("defaults.json").toStdString());

    auto one = service(firstDefaults.get());
    ASSERT_TRUE(signIn(*one, "uma"));
    const std::string resource = resourceOf(one->fullAddress());
    EXPECT_TRUE(isInstallationResource(resource)) << resource;
    one->signOut();
    ASSERT_TRUE(signIn(*one, "uma"));
    EXPECT_EQ(resourceOf(one->fullAddress()), resource);
    one->signOut();
    firstDefaults = std::make_unique<FileDefaults>(first.filePath("defaults.json").toStdString());
    one = service(firstDefaults.get());
    ASSERT_TRUE(signIn(*one, "uma"));
    EXPECT_EQ(resourceOf(one->fullAddress()), resource);

    auto two = service(&secondDefaults);
    ASSERT_TRUE(signIn(*two, "uma"));
    EXPECT_NE(resourceOf(two->fullAddress()), resource);
    EXPECT_TRUE(isInstallationResource(resourceOf(two->fullAddress())));
    waitFor([] { return false; }, 300);
    EXPECT_TRUE(one->signedIn());
    EXPECT_TRUE(two->signedIn());
}

// A kept resource we would not make (the old fixed one, another program's, an edited one) is
// replaced once by a random one.
TEST(InstallationResource, AKeptValueWeWouldNotMakeIsReplaced)
{
    const std::vector<Defaults::Value> kept{std::string("parlorix"), std::string(""),
                                            std::string("0123456789ABCDEF"), std::string("0123456789abcde"),
                                            std::string("0123456789abcdef0"), std::string("01234567/9abcdef"),
                                            std::int64_t(12345), Bytes{1, 2, 3}};
    for (const auto& value : kept) {
        MemoryDefaults d;
        d.set(kResourceKey, value);
        const std::string made = installationResource(d);
        EXPECT_TRUE(isInstallationResource(made)) << made;
        EXPECT_EQ(d.string(kResourceKey), made);
        EXPECT_EQ(installationResource(d), made);
    }
    MemoryDefaults a, b;
    EXPECT_NE(installationResource(a), installationResource(b));
}
