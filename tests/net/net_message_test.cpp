/*
 * Checks the JSON form of the messages peers exchange: what encoding writes, what decoding accepts
 * or refuses, and what becomes of a message that is too large or cannot be expressed. On the wire
 * a message is an object with one known key, its kind, whose value is an object of members. The
 * tests turn a NetMessage into text, text into a NetMessage, or both, and compare by value. Their
 * fixtures give one sample of each kind and a full table picture that individual tests then
 * distort. The last test covers the record of which peers announced the current protocol version.
 */
#include "net/net_message.hpp"
#include "net/peer_link.hpp"

#include "wire_fixtures.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace parlorix;
using M = NetMessage;
using parlorix::testing::fullTableState;
using parlorix::testing::turboSitAndGo;

namespace {

// Ids are not positions: the bot is third in the list but has id 100, so a codec that renumbered
// players would fail the comparisons. The countdown is the one part that varies, because its
// absence has a wire form of its own.
LobbyInfo lobby(std::optional<std::int64_t> secondsLeft)
{
    return LobbyInfo{"Friday table", "Ana", turboSitAndGo(), 6,
                     {{0, "Ana", false, true}, {1, "Ben", false, false}, {100, "Bot", true, false}},
                     secondsLeft};
}

// One message of every kind, in kind order.
std::vector<NetMessage> everyKind()
{
    // The open seat has an empty name, so the round trip also covers an empty string and a second
    // seat kind.
    const CardLobbyInfo cardLobby{"blackjack", "Blackjack night", "Ana",
                                  {{0, "Ana", CardLobbySeat::Kind::host},
                                   {1, "", CardLobbySeat::Kind::open}}};
    // Each entry's position is compared with its kind's number, so a new kind needs its sample at
    // the same place here as in the enumeration. The card state holds 0, 0xff and 0x80, bytes a
    // JSON string cannot carry as they stand, to show that raw bytes survive.
    return {M{M::Hello{"Ben"}},
            M{M::Lobby{lobby(12)}},
            M{M::Rejected{"The table is full."}},
            M{M::Started{}},
            M{M::State{fullTableState()}},
            M{M::Action{PokerAction::raise(120)}},
            M{M::Rebuy{}},
            M{M::Leave{}},
            M{M::TimeBank{}},
            M{M::Emote{5}},
            M{M::Tip{}},
            M{M::Spectate{"Cy"}},
            M{M::HostClosed{"The host closed the table."}},
            M{M::CardLobby{cardLobby}},
            M{M::CardState{Bytes{'{', '}', 0, 0xff, 0x80}}},
            M{M::CardAction{Bytes{'"', 'h', 'i', 't', '"'}}},
            M{M::AskSeat{2, "Cy"}},
            M{M::SeatAsk{"Cy"}},
            M{M::SeatReply{true}},
            M{M::SeatDeclined{"That seat is not available."}},
            M{M::Version{protocolVersion}},
            M{M::Challenge{"00ff00ff00ff00ff00ff00ff00ff00ff"}}};
}

} // namespace

TEST(NetMessage, EveryKindSurvivesEncodeThenDecode)
{
    const auto all = everyKind();
    // Fatal, because a missing or extra sample would shift the positions compared in the loop.
    ASSERT_EQ(all.size(), NetMessage::kindCount);
    std::set<std::string> keys;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const NetMessage& m = all[i];
        EXPECT_EQ(static_cast<std::size_t>(m.kind()), i);
        const auto bytes = encodeMessage(m);
        ASSERT_TRUE(bytes) << keyOf(m.kind());
        const Json j = Json::parse(*bytes);
        ASSERT_EQ(j.size(), 1u);
        EXPECT_EQ(j.begin().key(), keyOf(m.kind()));
        EXPECT_TRUE(j.begin().value().is_object());
        keys.insert(j.begin().key());
        EXPECT_EQ(decodeMessage(*bytes), m) << *bytes;
    }
    // Two kinds sharing one key would collapse in the set and leave it short of the kind count.
    EXPECT_EQ(keys.size(), NetMessage::kindCount);
    // Different payloads of one kind are different messages.
    EXPECT_NE(M{M::Emote{5}}, M{M::Emote{6}});
    // Both hold the same text, so the difference has to come from the kind alone.
    EXPECT_NE(M{M::Rejected{"a"}}, M{M::HostClosed{"a"}});
}

TEST(NetMessage, GoldenBytes)
{
    // The exact text matters, not just its meaning. Members come out in alphabetical order:
    // AskSeat{2, "Cy"} writes name before seat although seat is given first. An empty key is left
    // out of hello and started, while an empty proof is written, because an absent proof and an
    // empty one say different things. Bytes travel as base64, so the three bytes of "hi!" become
    // "aGkh".
    const std::pair<NetMessage, const char*> golden[] = {
        {M{M::Version{3}}, R"({"version":{"_0":3}})"},
        {M{M::Started{}}, R"({"started":{}})"},
        {M{M::Tip{}}, R"({"tip":{}})"},
        {M{M::Hello{"Ben"}}, R"({"hello":{"name":"Ben"}})"},
        // The secret that gets a held seat back is an optional member older peers ignore.
        {M{M::Hello{"Ben", "5eed"}}, R"({"hello":{"key":"5eed","name":"Ben"}})"},
        {M{M::Started{"5eed"}}, R"({"started":{"key":"5eed"}})"},
        // A returning guest asks for the host's challenge, then answers it.
        {M{M::Hello{"Ben", "", ""}}, R"({"hello":{"name":"Ben","proof":""}})"},
        {M{M::Hello{"Ben", "", "9a9a"}}, R"({"hello":{"name":"Ben","proof":"9a9a"}})"},
        {M{M::Challenge{"0c0c"}}, R"({"challenge":{"nonce":"0c0c"}})"},
        {M{M::AskSeat{2, "Cy"}}, R"({"askSeat":{"name":"Cy","seat":2}})"},
        {M{M::SeatReply{false}}, R"({"seatReply":{"accept":false}})"},
        {M{M::Emote{13}}, R"({"emote":{"_0":13}})"},
        {M{M::CardState{Bytes{}}}, R"({"cardState":{"_0":""}})"},
        {M{M::CardAction{Bytes{'h', 'i', '!'}}}, R"({"cardAction":{"_0":"aGkh"}})"},
        {M{M::Action{PokerAction::fold()}}, R"({"action":{"_0":{"fold":{}}}})"},
    };
    for (const auto& [message, bytes] : golden) {
        EXPECT_EQ(encodeMessage(message), bytes);
        EXPECT_EQ(decodeMessage(bytes), message) << bytes;
    }
}

TEST(NetMessage, ReadersAcceptOrderAndExtrasAndRefuseTheRest)
{
    // Optional members are read leniently: a key of 7 or null, or a proof of 7, counts as absent
    // instead of spoiling the message. An unknown key beside the kind is skipped too. Whole
    // numbers may be written as 3.0.
    const std::pair<const char*, NetMessage> accepted[] = {
        {R"({"started":{"late":true}})", M{M::Started{}}},
        {R"({"started":{"key":7}})", M{M::Started{}}},
        {R"({"hello":{"name":"Ben","key":null}})", M{M::Hello{"Ben"}}},
        {R"({"hello":{"name":"Ben","proof":7}})", M{M::Hello{"Ben"}}},
        {R"({"hello":{"name":"Ben"},"unknown":1})", M{M::Hello{"Ben"}}},
        {R"({"askSeat":{"name":"Cy","seat":4,"x":[]}})", M{M::AskSeat{4, "Cy"}}},
        {R"( {"version" : {"_0" : 3.0}} )", M{M::Version{3}}},
        // Seat numbers and emote codes mean nothing here; the receiver judges them.
        {R"({"askSeat":{"seat":-7,"name":""}})", M{M::AskSeat{-7, ""}}},
        {R"({"emote":{"_0":99}})", M{M::Emote{99}}},
    };
    for (const auto& [text, message] : accepted) {
        EXPECT_EQ(decodeMessage(text), message) << text;
    }

    // Required members are strict where optional ones are not: a name of 7 refuses the message.
    // Two known kinds together are refused, unlike one known kind beside an unknown key. The seat
    // 2.5 is no whole number, and 9223372036854775808 is one more than a signed 64-bit integer
    // holds. Base64 fails on a lone character, on padding in the middle and on a space.
    const char* const refused[] = {
        "",
        "not json",
        "[]",
        "3",
        R"({})",
        R"({"hello":{"name":"A"},"tip":{}})",
        R"({"unknown":{}})",
        R"({"tip":[]})",
        R"({"started":null})",
        R"({"hello":{}})",
        R"({"hello":{"name":7}})",
        R"({"askSeat":{"seat":2}})",
        R"({"askSeat":{"seat":"2","name":"Cy"}})",
        R"({"askSeat":{"seat":2.5,"name":"Cy"}})",
        R"({"version":{"_0":9223372036854775808}})",
        R"({"version":{}})",
        R"({"seatReply":{"accept":"yes"}})",
        R"({"cardState":{"_0":"a"}})",
        R"({"cardState":{"_0":"aGk=aGk="}})",
        R"({"cardAction":{"_0":"a b="}})",
        R"({"action":{"_0":{"raise":{}}}})",
        R"({"action":{"_0":{"fold":{},"call":{}}}})",
        R"({"lobby":{"_0":{"tableName":"T","hostName":"H","seatCount":2,"players":[]}}})",
        R"({"cardLobby":{"_0":{"game":"poker","tableName":"T","hostName":"H","seats":[]}}})",
        R"({"state":{"_0":{"seats":[]}}})",
        R"({"hello":{"name":"A"})",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(decodeMessage(text)) << text;
    }
}

TEST(NetMessage, TheKindCountErrorIsTheConventionalOne)
{
    // No kind and two kinds are the same error, so both texts must give the same wording.
    for (const char* text : {R"({})", R"({"hello":{"name":"A"},"tip":{}})"}) {
        try {
            netMessageFromJson(Json::parse(text));
            ADD_FAILURE() << text;
        } catch (const DecodeError& e) {
            EXPECT_STREQ(e.what(), json::kInvalidCaseCount);
        }
    }
}

TEST(NetMessage, LobbyCountdownIsLeftOutWhenAbsent)
{
    const Json without = toJson(M{M::Lobby{lobby(std::nullopt)}});
    EXPECT_FALSE(without["lobby"]["_0"].contains("secondsLeft"));
    EXPECT_EQ(without["lobby"]["_0"]["players"][2],
              Json::parse(R"({"id":100,"name":"Bot","isBot":true,"isHost":false})"));
    EXPECT_EQ(netMessageFromJson(without), (M{M::Lobby{lobby(std::nullopt)}}));

    // Starts from a message that has a countdown, so the member exists before it is set to null;
    // reading must then treat null like a missing member.
    Json nulled = toJson(M{M::Lobby{lobby(30)}});
    nulled["lobby"]["_0"]["secondsLeft"] = nullptr;
    EXPECT_EQ(netMessageFromJson(nulled), (M{M::Lobby{lobby(std::nullopt)}}));
}

TEST(NetMessage, FramesBeyondTheCapsAreRefused)
{
    // A well-formed message just over the size cap.
    std::string big = R"({"hello":{"name":")" + std::string(kMaxMessageBytes, 'x') + R"("}})";
    EXPECT_FALSE(decodeMessage(big));
    // The text around the name takes 21 bytes, so the message above is 21 bytes over the cap and
    // this one is 43 under it. Together they show that size, not content, decides.
    std::string fits = R"({"hello":{"name":")" + std::string(kMaxMessageBytes - 64, 'x') + R"("}})";
    EXPECT_TRUE(decodeMessage(fits));

    // The brackets balance and an extra member such as x would otherwise be skipped, so depth is
    // the one reason to refuse. The arrays alone reach the cap, and the two enclosing objects take
    // the nesting two levels past it.
    std::string deep = R"({"hello":{"name":"A","x":)";
    deep += std::string(kMaxMessageDepth, '[') + std::string(kMaxMessageDepth, ']') + "}}";
    EXPECT_FALSE(decodeMessage(deep));
}

TEST(NetMessage, MessagesWithNumbersJsonCannotExpressAreNotEncoded)
{
    TableState s = fullTableState();
    // JSON has no way to write NaN, so encoding has to give no result instead of a picture with an
    // altered number.
    s.coach->equity = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(encodeMessage(M{M::State{s}}));
}

// A picture past the size cap goes with its newest log lines only; a message that cannot be
// made to fit is not sent and is counted.
TEST(NetMessage, APictureTooLargeIsShortenedAndWhatCannotBeSentIsCounted)
{
    TableState s = fullTableState();
    s.log.clear();
    // Sixty lines of 30,000 letters make about 1.8 million bytes of log. The number leading each
    // line tells them apart, so the check on the last line can prove that the newest one was kept.
    for (int i = 0; i < 60; ++i) s.log.push_back(std::to_string(i) + std::string(30'000, 'x'));
    // The counter keeps its value between tests, so checks are made against this starting point.
    // Shortening a picture must leave it unchanged, since the message still goes out.
    const auto before = unsendableMessageCount.load();
    const auto sent = encodeSentMessage(M{M::State{s}});
    ASSERT_TRUE(sent);
    EXPECT_LE(sent->size(), kMaxMessageBytes);
    const auto picture = decodeMessage(*sent)->as<M::State>()->state;
    ASSERT_FALSE(picture.log.empty());
    EXPECT_EQ(picture.log.back(), s.log.back());
    EXPECT_EQ(picture.seats, s.seats);
    EXPECT_EQ(unsendableMessageCount.load(), before);

    // A rejection has no log to shorten, so it cannot be made to fit.
    EXPECT_FALSE(encodeSentMessage(M{M::Rejected{std::string(kMaxMessageBytes, 'x')}}));
    // Dropping log lines does not help against NaN, so this picture fails as well and brings the
    // count to two.
    s.coach->equity = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(encodeSentMessage(M{M::State{s}}));
    EXPECT_EQ(unsendableMessageCount.load(), before + 2);
}

TEST(PeerVersions, OnlyAnAnnouncedCurrentVersionCounts)
{
    // A peer that announced nothing counts as not current, just like one that announced 2. A later
    // announcement replaces the earlier one, and names are matched with their case: "ben" is not
    // "Ben".
    PeerVersions versions;
    EXPECT_FALSE(versions.runsCurrentVersion("Ben"));
    versions.record("Ben", 2);
    EXPECT_FALSE(versions.runsCurrentVersion("Ben"));
    versions.record("Ben", protocolVersion);
    EXPECT_TRUE(versions.runsCurrentVersion("Ben"));
    EXPECT_FALSE(versions.runsCurrentVersion("ben"));
    // Pins the number itself, so raising the protocol version has to be a deliberate change here
    // too.
    EXPECT_EQ(protocolVersion, 3);
}
