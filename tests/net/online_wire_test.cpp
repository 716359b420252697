/*
 * Packs message bytes into numbered text parts and feeds them back through a reassembler, checking
 * what comes out at each step. packOnlineMessage gives parts that share a sequence number and a
 * count; OnlineReassembler::add takes them one at a time and answers pending, complete or dropped,
 * and take() hands over the bytes after complete. The reassembler keeps state between calls, so
 * the tests make a new one wherever an earlier message must not influence the result. The last
 * test covers the helpers for addresses, peer text and kind names.
 */
#include "net/online_wire.hpp"

#include "core/json_support.hpp"
#include "net/net_message.hpp"
#include "wire_fixtures.hpp"

#include <gtest/gtest.h>

#include <random>

using namespace parlorix;

namespace {

// The seed fixes the bytes, so the same call gives the same text on every run and the number of
// parts does not vary.
std::string randomText(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string s(n, ' ');
    for (auto& c : s) {
        c = static_cast<char>(gen() & 0xff);
    }
    return s;
}

// A refused message is recorded as a failure but does not stop the test: the caller gets an empty
// list.
std::vector<OnlinePart> pack(std::string_view bytes, std::uint64_t seq)
{
    auto parts = packOnlineMessage(bytes, seq);
    EXPECT_TRUE(parts.has_value());
    return parts.value_or(std::vector<OnlinePart>{});
}

} // namespace

TEST(OnlineWire, StateRoundTripsAndEveryPartFitsOneStanza)
{
    const auto wire = encodeMessage(NetMessage{NetMessage::State{parlorix::testing::fullTableState()}});
    ASSERT_TRUE(wire);
    // Incompressible bytes need several parts; a table state needs one.
    for (const std::string& bytes : {*wire, randomText(20'000, 7), std::string(1, 'x')}) {
        const auto parts = pack(bytes, 5);
        OnlineReassembler r;
        // Only the last part completes the message. With three parts the answers are pending,
        // pending, complete; with one part, i + 1 is 1 at once and the first add completes.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_LE(parts[i].text.size(), kOnlinePartChars);
            EXPECT_EQ(parts[i].seq, 5u);
            EXPECT_EQ(parts[i].count, parts.size());
            EXPECT_EQ(r.add(parts[i]), i + 1 == parts.size() ? OnlineReassembler::Result::complete
                                                             : OnlineReassembler::Result::pending);
        }
        EXPECT_EQ(r.take(), bytes);
    }
    EXPECT_EQ(pack(*wire, 1).size(), 1u);
    // Random bytes do not shrink under deflate, and base64 adds a third: 20,000 bytes become about
    // 26,700 characters.
    EXPECT_GT(pack(randomText(20'000, 7), 1).size(), 2u);
    // A run of one letter would deflate to very little, so this refusal is about the length of the
    // plain bytes, not of the packed text.
    EXPECT_FALSE(packOnlineMessage(std::string(kMaxMessageBytes + 1, 'a'), 1));
}

TEST(OnlineWire, ReassemblyDropsDisorderReplaysAndOversizedParts)
{
    const std::string big = randomText(20'000, 3);
    const auto a = pack(big, 1);
    const auto b = pack(big, 2);
    // The cases below use a[2], so going on with fewer parts would read past the end.
    ASSERT_GE(a.size(), 3u);
    using R = OnlineReassembler::Result;

    struct Case {
        const char* what;
        std::vector<OnlinePart> feed;
        std::vector<R> expect;
    };
    // With more parts to follow, the first one is filled to the limit, so a single extra character
    // takes it over.
    OnlinePart huge = a[0];
    huge.text.append(1, 'A');
    OnlinePart tooMany = a[0];
    tooMany.count = kOnlineMaxParts + 1;
    // Indexes start at zero: with a count of 3 the last good one is 2, and 3 is the first one past
    // the end.
    OnlinePart badIndex = a[0];
    badIndex.index = badIndex.count;
    const std::vector<Case> cases{
        {"a skipped part spoils its message", {a[0], a[2]}, {R::pending, R::dropped}},
        {"a part repeated", {a[0], a[0]}, {R::pending, R::dropped}},
        {"the next message breaks in: the old one goes, the new one is built", {a[0], b[0]}, {R::pending, R::pending}},
        {"a message missing its first part", {a[1], a[2]}, {R::dropped, R::dropped}},
        {"a part over the stanza size", {huge}, {R::dropped}},
        {"too many parts announced", {tooMany}, {R::dropped}},
        {"an index past the count", {badIndex}, {R::dropped}},
        {"an empty part", {OnlinePart{1, 0, 1, ""}}, {R::dropped}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OnlineReassembler r;
        std::vector<R> got;
        for (const auto& p : c.feed) {
            got.push_back(r.add(p));
        }
        EXPECT_EQ(got, c.expect);
    }
    // An older message after a newer one is a replay.
    OnlineReassembler r;
    // Sequence 2 is completed but never taken; the reassembler still remembers it and refuses
    // sequence 1 afterwards.
    for (std::size_t i = 0; i < b.size(); ++i) {
        EXPECT_EQ(r.add(b[i]), i + 1 == b.size() ? R::complete : R::pending);
    }
    EXPECT_EQ(r.add(a[0]), R::dropped);
}

TEST(OnlineWire, CorruptAndBombedPayloadsAreDropped)
{
    using R = OnlineReassembler::Result;
    // Not base64, base64 of something that is not deflate, and a deflate bomb past the cap.
    const std::string bomb = json::base64Encode(deflateText(std::string(kMaxMessageBytes + 10, '{')));
    // The bomb has to fit in one part. Otherwise it would be dropped for its size as text, and the
    // cap on inflated bytes would go untested.
    ASSERT_LE(bomb.size(), kOnlinePartChars);
    // 500 random bytes deflate to about as many, so the first 100 are a valid beginning of a
    // stream that never reaches its end.
    const std::string truncated = json::base64Encode(deflateText(randomText(500, 1)).substr(0, 100));
    for (const std::string& text : {std::string("!!!not base64!!!"), json::base64Encode(std::string("plain text")), bomb, truncated}) {
        OnlineReassembler r;
        // Index 0 of count 1 is a whole message, so this one add already has to decode and inflate
        // the text.
        EXPECT_EQ(r.add(OnlinePart{1, 0, 1, text}), R::dropped);
        // The next good message still comes through.
        EXPECT_EQ(r.add(pack("{\"leave\":{}}", 2)[0]), R::complete);
        EXPECT_EQ(r.take(), "{\"leave\":{}}");
    }
}

TEST(OnlineWire, AddressesAndPeerText)
{
    EXPECT_EQ(bareAddress("ana@example.org/pc"), "ana@example.org");
    EXPECT_EQ(bareAddress("ana@example.org"), "ana@example.org");
    for (const char* good : {"ana@example.org", "a@localhost"}) {
        EXPECT_TRUE(isAccountAddress(good)) << good;
    }
    // An address with a resource is refused here too, so a full address has to go through
    // bareAddress first.
    for (const char* bad : {"", "ana", "@example.org", "ana@", "ana@b@c", "ana@example.org/pc", "a na@example.org",
                            "ana@exa\nmple.org"}) {
        EXPECT_FALSE(isAccountAddress(bad)) << bad;
    }
    // The line break and the tab each become one space, which keeps a peer's text on a single
    // line.
    EXPECT_EQ(cutPeerText("line\nbreak\tand more"), "line break and more");
    EXPECT_EQ(cutPeerText(std::string(100, 'x')).size(), kOnlinePeerTextChars);
    EXPECT_EQ(onlineKindFromName(onlineKindName(OnlineEnvelope::Kind::beat)), OnlineEnvelope::Kind::beat);
    EXPECT_FALSE(onlineKindFromName("nope"));
}
