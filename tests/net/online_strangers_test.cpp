// What a stranger's server can make the player's program keep, against the throwaway chat
// server (Prosody on 127.0.0.1, see prosody_fixture) with a component of its own standing for
// the stranger's server.

#include "online_server_fixture.hpp"
#include "stranger_server.hpp"

#include <algorithm>
#include <string>
#include <vector>

using namespace parlorix;
using namespace parlorix::test;

namespace {

std::string presences(const std::string& from, int count, const std::string& to)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += "<presence from='" + from + "/r" + std::to_string(i) + "' to='" + to + "'/>";
    }
    return out;
}

} // namespace

// Presences from anyone reach the player: only those of friends and of the players of a match
// he is in are kept, a match player's only while the match lasts, and at most the newest few
// resources of any one account.
TEST_F(OnlineServerTest, OnlyFriendsAndMatchPlayersPresencesAreKept)
{
    auto ivy = newAccount("ivy", "i");
    auto jon = newAccount("jon", "j");
    ASSERT_TRUE(ivy->signedIn() && jon->signedIn());
    befriend(*ivy, *jon);
    StrangerServer stranger(*prosody_);
    ASSERT_TRUE(stranger.connect()) << "the stranger's server was not taken in";
    const std::string to = ivy->fullAddress();
    const std::string eve = "eve@" + StrangerServer::domain();
    const std::string mate = "mate@" + StrangerServer::domain();
    const std::string pal = "pal@" + StrangerServer::domain();

    // A friend on the stranger's server: he asks, she says yes and asks back, and he says yes
    // (again until the server has her question: it takes a yes only to a question it holds).
    stranger.send("<presence from='" + pal + "' to='" + account("ivy") + "' type='subscribe'/>");
    ASSERT_TRUE(waitFor([&] { return !ivy->friendRequests().empty(); }));
    ivy->answerFriendRequest(pal, true);
    ASSERT_TRUE(waitFor([&] {
        stranger.send("<presence from='" + pal + "' to='" + account("ivy") + "' type='subscribed'/>");
        return waitFor([&] { return ivy->isFriend(pal); }, 200);
    }, 10'000)) << "no friendship with an account of the stranger's server";

    // 2,000 addresses of a stranger, 200 resources of the friend, then a match player.
    ivy->allowPeer(mate);
    stranger.send(presences(eve, 2000, to) + presences(pal, 200, to) + "<presence from='" + mate + "/t' to='" + to
                  + "'/>");
    ASSERT_TRUE(stranger.flush());
    ASSERT_TRUE(waitFor([&] { return ivy->isAvailable(mate + "/t"); }, 30'000)) << "the match player's presence never came";
    for (const int i : {0, 1, 1000, 1999}) {
        EXPECT_FALSE(ivy->isAvailable(eve + "/r" + std::to_string(i))) << i;
    }
    EXPECT_TRUE(ivy->isAvailable(pal + "/r199"));
    EXPECT_FALSE(ivy->isAvailable(pal + "/r0")) << "every resource of one account kept";
    EXPECT_TRUE(ivy->isAvailable(jon->fullAddress()));

    // The match is over: his presence goes.
    ivy->forgetPeer(mate);
    EXPECT_FALSE(ivy->isAvailable(mate + "/t"));
    EXPECT_TRUE(ivy->signedIn());
}

// A stranger's server asks to be friends from 300 addresses, then a real person of the player's
// own server asks: his request is listed beside the stranger's newest, and the player declines
// the stranger's all at once. Answered, they are gone from the server too: the next sign-in
// brings only the real request back.
TEST_F(OnlineServerTest, AStrangersFloodOfFriendRequestsHidesNoRealOneAndIsDeclinedAtOnce)
{
    auto kim = newAccount("kim", "k");
    auto newpal = newAccount("newpal", "n");
    ASSERT_TRUE(kim->signedIn() && newpal->signedIn());
    StrangerServer stranger(*prosody_);
    ASSERT_TRUE(stranger.connect()) << "the stranger's server was not taken in";
    const std::string domain = StrangerServer::domain();
    const auto ask = [&](const std::string& who) {
        stranger.send("<presence from='" + who + "' to='" + account("kim") + "' type='subscribe'/>");
    };
    for (int i = 0; i < 300; ++i) {
        ask("user" + std::to_string(i) + "@" + domain);
    }
    ASSERT_TRUE(stranger.flush());
    const auto listed = [&](const std::string& who) {
        const auto shown = kim->friendRequests();
        return std::find(shown.begin(), shown.end(), who) != shown.end();
    };
    ASSERT_TRUE(waitFor([&] { return listed("user299@" + domain); }, 30'000)) << "the flood never came";
    newpal->addFriend(account("kim"));
    ASSERT_TRUE(waitFor([&] { return listed(account("newpal")); })) << "the real request is hidden";
    auto groups = kim->friendRequestGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].server, "localhost");
    EXPECT_EQ(groups[1].server, domain);
    EXPECT_EQ(groups[1].count, 300u);

    kim->declineFriendRequestsFrom(domain);
    EXPECT_EQ(kim->friendRequests(), std::vector<std::string>{account("newpal")});
    // Asked again in the same session: declined at once.
    ask("again@" + domain);
    ASSERT_TRUE(waitFor([&] { return stranger.heardPresence("again@" + domain, "unsubscribed"); }, 30'000))
        << "no answer reached the stranger's server";
    for (const int i : {0, 150, 299}) {
        EXPECT_TRUE(stranger.heardPresence("user" + std::to_string(i) + "@" + domain, "unsubscribed")) << i;
    }

    // The next sign-in: the server sends what is still unanswered, and then a new question.
    kim->signOut();
    ASSERT_TRUE(waitFor([&] { return !kim->signedIn(); }));
    ASSERT_FALSE(signIn(*kim, account("kim"), "k"));
    ASSERT_TRUE(waitFor([&] { return listed(account("newpal")); })) << "the real request was lost";
    ask("late@" + domain);
    ASSERT_TRUE(waitFor([&] { return listed("late@" + domain); }));
    groups = kim->friendRequestGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].shown, std::vector<std::string>{"late@" + domain}) << "the declined ones came back";
    EXPECT_EQ(groups[1].count, 1u);
}
