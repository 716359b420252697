// What a stranger's server can make the player's program keep, against the throwaway chat
// server (Prosody on 127.0.0.1, see prosody_fixture) with a component of its own standing for
// the stranger's server.

#include "online_server_fixture.hpp"
#include "stranger_server.hpp"

#include <string>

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
    ASSERT_TRUE(prosody_->registerUser("ivy", "i"));
    ASSERT_TRUE(prosody_->registerUser("jon", "j"));
    auto ivy = client();
    auto jon = client();
    ASSERT_FALSE(signIn(*ivy, account("ivy"), "i"));
    ASSERT_FALSE(signIn(*jon, account("jon"), "j"));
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
