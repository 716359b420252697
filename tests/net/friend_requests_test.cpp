#include "net/friend_requests.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace parlorix;

namespace {

std::string at(const std::string& server, int n)
{
    return "user" + std::to_string(n) + "@" + server;
}

} // namespace

// A flood from one server keeps only its newest requests and pushes out no other server's; the
// player's own server comes first and is never pushed out, however many servers ask.
TEST(FriendRequests, AFloodFromOneServerHidesNobodyElse)
{
    FriendRequests requests;
    requests.setOwnServer("home.org");
    EXPECT_TRUE(requests.add("early@elsewhere.net"));
    for (int i = 0; i < 3000; ++i) {
        requests.add(at("flood.example", i));
    }
    EXPECT_TRUE(requests.add("newpal@home.org"));
    EXPECT_FALSE(requests.add("newpal@home.org")) << "asked twice, held once";
    EXPECT_FALSE(requests.add("no-server")) << "not an account";

    const auto groups = requests.groups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0], (FriendRequests::Group{"home.org", true, {"newpal@home.org"}, 1}));
    EXPECT_EQ(groups[1], (FriendRequests::Group{"flood.example", false, {at("flood.example", 2999), at("flood.example", 2998)},
                                               FriendRequests::kMaxPerServer}));
    EXPECT_EQ(groups[2], (FriendRequests::Group{"elsewhere.net", false, {"early@elsewhere.net"}, 1}));
    EXPECT_FALSE(requests.holds(at("flood.example", 0))) << "the oldest of a flood go, not the newest";
    EXPECT_TRUE(requests.holds(at("flood.example", 2999)));
    EXPECT_EQ(requests.shown(), (std::vector<std::string>{"newpal@home.org", at("flood.example", 2999),
                                                          at("flood.example", 2998), "early@elsewhere.net"}));

    // Many servers: the one heard from least recently goes, never the player's own.
    for (int i = 0; i < 40; ++i) {
        requests.add(at("server" + std::to_string(i) + ".example", 0));
    }
    EXPECT_EQ(requests.groups().size(), FriendRequests::kMaxServers);
    EXPECT_TRUE(requests.holds("newpal@home.org"));
    EXPECT_TRUE(requests.holds(at("server39.example", 0)));
    EXPECT_FALSE(requests.holds("early@elsewhere.net"));
}

// Answering removes one request; declining a server takes all of its requests, oldest first.
TEST(FriendRequests, OneAnswerOrAWholeServerAtOnce)
{
    FriendRequests requests;
    requests.setOwnServer("home.org");
    for (int i = 0; i < 5; ++i) {
        requests.add(at("flood.example", i));
    }
    requests.add("pal@home.org");
    EXPECT_TRUE(requests.remove(at("flood.example", 2)));
    EXPECT_FALSE(requests.remove(at("flood.example", 2)));
    EXPECT_EQ(requests.takeServer("flood.example"),
              (std::vector<std::string>{at("flood.example", 0), at("flood.example", 1), at("flood.example", 3),
                                        at("flood.example", 4)}));
    EXPECT_TRUE(requests.takeServer("flood.example").empty());
    EXPECT_EQ(requests.shown(), std::vector<std::string>{"pal@home.org"});
    EXPECT_TRUE(requests.remove("pal@home.org"));
    EXPECT_TRUE(requests.groups().empty());
}
