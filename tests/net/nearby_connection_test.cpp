// The nearby wire: frames, introductions, heartbeat and closing, on virtual time with the
// two ends joined in memory (the socket backends only carry these bytes).
#include "core/manual_scheduler.hpp"
#include "net/nearby_connection.hpp"
#include "net/nearby_frame.hpp"
#include "net/peer_link.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

using namespace parlorix;

namespace {

std::string lengthPrefix(std::uint32_t n)
{
    return {char(n >> 24), char((n >> 16) & 0xff), char((n >> 8) & 0xff), char(n & 0xff)};
}

TEST(NearbyFrame, wholeFramesComeOutHoweverTheBytesAreSplit)
{
    const std::string stream = encodeFrame(FrameKind::intro, "Ann ~3f9a") +
                               *encodeMessageFrame(NetMessage{NetMessage::Hello{"Ann"}}) +
                               encodeFrame(FrameKind::heartbeat, {});
    for (std::size_t chunk = 1; chunk <= stream.size(); ++chunk) {
        FrameReader reader;
        std::vector<Frame> frames;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            reader.append(std::string_view(stream).substr(at, chunk));
            while (auto f = reader.next()) {
                frames.push_back(*f);
            }
        }
        ASSERT_EQ(frames.size(), 3u) << "chunk " << chunk;
        EXPECT_EQ(frames[0].kind, FrameKind::intro);
        EXPECT_EQ(frames[0].payload, "Ann ~3f9a");
        EXPECT_EQ(decodeMessage(frames[1].payload), NetMessage{NetMessage::Hello{"Ann"}});
        EXPECT_EQ(frames[2].kind, FrameKind::heartbeat);
        EXPECT_TRUE(frames[2].payload.empty());
        EXPECT_EQ(reader.buffered(), 0u);
        EXPECT_FALSE(reader.failed());
    }
}

TEST(NearbyFrame, aLengthOfZeroOrPastTheCapFailsTheReaderBeforeBuffering)
{
    for (const std::uint32_t length : {std::uint32_t(0), std::uint32_t(kMaxFrameBody + 1), std::uint32_t(0xffffffff)}) {
        FrameReader reader;
        reader.append(lengthPrefix(length) + "\x01{}");
        EXPECT_FALSE(reader.next().has_value());
        EXPECT_TRUE(reader.failed()) << length;
        reader.append(encodeFrame(FrameKind::heartbeat, {}));
        EXPECT_FALSE(reader.next().has_value()) << "a failed reader stays failed";
        EXPECT_EQ(reader.buffered(), 0u);
    }
    // The cap itself is allowed: the largest message a host accepts fits.
    FrameReader reader;
    reader.append(lengthPrefix(std::uint32_t(kMaxFrameBody)));
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_FALSE(reader.failed());
}

TEST(NearbyFrame, aMessageTooLargeForTheCapIsNotFramed)
{
    NetMessage big{NetMessage::Hello{std::string(kMaxMessageBytes, 'x')}};
    EXPECT_FALSE(encodeMessageFrame(big).has_value());
}

// Two connections joined by queues: what one writes, the other receives when pumped.
struct Pair {
    ManualScheduler scheduler;
    struct End {
        std::unique_ptr<NearbyConnection> connection;
        std::deque<std::string> outbox; // written, not yet delivered
        bool finished = false;
        bool aborted = false;
        int ended = 0;
        std::string introduced;
        std::vector<NetMessage> messages;
    };
    End a, b;
    bool deliver = true; // false: a's bytes are lost (its process hung)

    explicit Pair(NearbyConnection::Timing timing = {})
    {
        make(a, "Host ~0001", timing);
        make(b, "Ann ~3f9a", timing);
    }
    void make(End& e, const std::string& name, NearbyConnection::Timing timing)
    {
        NearbyConnection::Io io;
        io.write = [&e](std::string_view bytes) { e.outbox.emplace_back(bytes); };
        io.finish = [&e] { e.finished = true; };
        io.abort = [&e] { e.aborted = true; };
        e.connection = std::make_unique<NearbyConnection>(scheduler, io, name, timing);
        e.connection->onEnded = [&e] { ++e.ended; };
        e.connection->onIntroduced = [&e](const std::string& n) { e.introduced = n; };
        e.connection->onMessage = [&e](const NetMessage& m) { e.messages.push_back(m); };
    }
    void pump()
    {
        while (!a.outbox.empty() || !b.outbox.empty()) {
            while (!a.outbox.empty()) {
                if (deliver) b.connection->received(a.outbox.front());
                a.outbox.pop_front();
            }
            while (!b.outbox.empty()) {
                a.connection->received(b.outbox.front());
                b.outbox.pop_front();
            }
        }
    }
    // Time passes with both ends exchanging what they write.
    void run(double secondsTotal)
    {
        for (int i = 0; i < int(secondsTotal * 10); ++i) {
            scheduler.advance(0.1);
            pump();
        }
    }
    void start()
    {
        a.connection->start();
        b.connection->start();
        pump();
    }
};

TEST(NearbyConnection, introductionsThenMessagesInOrder)
{
    Pair p;
    p.start();
    EXPECT_EQ(p.a.introduced, "Ann ~3f9a");
    EXPECT_EQ(p.b.introduced, "Host ~0001");
    EXPECT_EQ(p.b.connection->peerName(), "Host ~0001");
    for (int i = 0; i < 5; ++i) {
        p.b.connection->send(NetMessage{NetMessage::Emote{i}});
    }
    p.a.connection->send(NetMessage{NetMessage::Rejected{"The table is full."}});
    p.pump();
    ASSERT_EQ(p.a.messages.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p.a.messages[i], NetMessage{NetMessage::Emote{i}});
    }
    ASSERT_EQ(p.b.messages.size(), 1u);
    EXPECT_EQ(p.a.connection->refusedFrames() + p.b.connection->refusedFrames(), 0);
}

TEST(NearbyConnection, badFramesAreRefusedAndCountedAndTheConnectionGoesOn)
{
    Pair p;
    p.start();
    const auto before = undecodableMessageCount.load();
    // Each of these is refused alone; the heartbeat after them still arrives normally.
    const std::vector<std::string> bad = {
        encodeFrame(FrameKind::message, "{}"),                       // not a message
        encodeFrame(FrameKind::message, R"({"teleport":{}})"),       // a kind of a later version
        encodeFrame(static_cast<FrameKind>(9), "future"),            // a frame kind we do not know
        encodeFrame(FrameKind::intro, "Someone else"),               // a second introduction
    };
    for (const auto& frame : bad) {
        p.a.connection->received(frame);
    }
    p.a.connection->received(*encodeMessageFrame(NetMessage{NetMessage::Leave{}}));
    EXPECT_EQ(p.a.connection->refusedFrames(), 4);
    EXPECT_EQ(undecodableMessageCount.load() - before, 4);
    EXPECT_EQ(p.a.introduced, "Ann ~3f9a");
    ASSERT_EQ(p.a.messages.size(), 1u);
    EXPECT_TRUE(p.a.connection->isOpen());
    EXPECT_EQ(p.a.ended, 0);
}

TEST(NearbyConnection, anOversizedFrameEndsTheConnection)
{
    Pair p;
    p.start();
    const auto before = undecodableMessageCount.load();
    p.a.connection->received(lengthPrefix(std::uint32_t(kMaxFrameBody + 1)));
    EXPECT_FALSE(p.a.connection->isOpen());
    EXPECT_TRUE(p.a.aborted);
    EXPECT_EQ(p.a.ended, 1);
    EXPECT_EQ(p.a.connection->refusedFrames(), 1);
    EXPECT_EQ(undecodableMessageCount.load() - before, 1);
    // Nothing more is read or sent on it.
    p.a.connection->received(*encodeMessageFrame(NetMessage{NetMessage::Leave{}}));
    p.a.connection->send(NetMessage{NetMessage::Leave{}});
    EXPECT_TRUE(p.a.messages.empty());
    EXPECT_TRUE(p.a.outbox.empty());
}

TEST(NearbyConnection, aFloodIsHandledATurnAtATimeAndReadInBoundedChunks)
{
    Pair p;
    p.start();
    // The pull side: the socket holds a flood of small frames; each turn takes one chunk at
    // most and handles a bounded number of frames, then lets the event loop run.
    std::string socket;
    const auto emote = *encodeMessageFrame(NetMessage{NetMessage::Emote{1}});
    for (int i = 0; i < 5000; ++i) {
        socket += emote;
    }
    std::size_t largestRead = 0;
    NearbyConnection::Io io;
    io.write = [](std::string_view) {};
    io.read = [&](std::size_t max) {
        largestRead = std::max(largestRead, max);
        std::string taken = socket.substr(0, max);
        socket.erase(0, taken.size());
        return taken;
    };
    io.moreToRead = [&] { return !socket.empty(); };
    NearbyConnection c(p.scheduler, io, "Host ~0001");
    std::size_t handled = 0;
    c.onMessage = [&](const NetMessage&) { ++handled; };
    c.start();
    const std::size_t waiting = p.scheduler.pendingCount();
    c.received(encodeFrame(FrameKind::intro, "Flood ~f10d"));
    c.readable();
    // One turn: one chunk taken, one turn's frames handled, and the next turn left to the
    // event loop.
    EXPECT_EQ(handled, std::size_t(NearbyConnection::kFramesPerTurn));
    EXPECT_LE(largestRead, NearbyConnection::kReadChunk);
    EXPECT_LE(c.bufferedBytes(), NearbyConnection::kReadChunk);
    EXPECT_FALSE(socket.empty());
    EXPECT_EQ(p.scheduler.pendingCount(), waiting + 1);
    p.scheduler.runPosted();
    EXPECT_EQ(handled, 5000u);
    EXPECT_TRUE(socket.empty());
    EXPECT_TRUE(c.isOpen());
}

TEST(NearbyConnection, aPeerThatLetsItsQueueGrowOrKeepsSendingRefusedFramesIsDropped)
{
    // Queued bytes: the send that would pass the cap ends the connection on the next turn,
    // not in the middle of the sender's work.
    {
        Pair p;
        p.start();
        std::size_t queued = 0;
        NearbyConnection::Io io;
        io.write = [&](std::string_view bytes) { queued += bytes.size(); };
        bool aborted = false;
        io.abort = [&] { aborted = true; };
        io.queuedBytes = [&] { return queued; };
        NearbyConnection c(p.scheduler, io, "Host ~0001");
        int ended = 0;
        c.onEnded = [&] { ++ended; };
        c.start();
        const std::string state(NearbyConnection::kMaxQueuedBytes / 3, 'x');
        for (int i = 0; i < 4; ++i) {
            c.sendFrame(state);
        }
        EXPECT_LE(queued, NearbyConnection::kMaxQueuedBytes);
        EXPECT_EQ(ended, 0);
        p.scheduler.runPosted();
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(aborted);
        EXPECT_FALSE(c.isOpen());
    }
    // Refused frames: a handful is a newer version talking; a stream of them is not a peer.
    {
        Pair p;
        p.start();
        for (int i = 0; i < NearbyConnection::kMaxRefusedFrames; ++i) {
            p.a.connection->received(encodeFrame(static_cast<FrameKind>(9), "future"));
            p.scheduler.runPosted();
        }
        EXPECT_TRUE(p.a.connection->isOpen());
        p.a.connection->received(encodeFrame(static_cast<FrameKind>(9), "future"));
        EXPECT_FALSE(p.a.connection->isOpen());
        EXPECT_TRUE(p.a.aborted);
        EXPECT_EQ(p.a.ended, 1);
    }
}

TEST(NearbyConnection, messagesBeforeTheIntroductionAreDropped)
{
    Pair p;
    p.a.connection->start();
    p.a.connection->received(*encodeMessageFrame(NetMessage{NetMessage::Hello{"Ann"}}));
    EXPECT_TRUE(p.a.messages.empty());
    EXPECT_EQ(p.a.connection->refusedFrames(), 1);
}

TEST(NearbyConnection, theHeartbeatKeepsAQuietConnectionAndNoticesASilentPeer)
{
    Pair p;
    p.start();
    p.run(60);
    EXPECT_TRUE(p.a.connection->isOpen());
    EXPECT_TRUE(p.b.connection->isOpen());
    EXPECT_EQ(p.a.ended + p.b.ended, 0);

    // a's process hangs: nothing more reaches b, which gives up within a few seconds.
    p.deliver = false;
    p.run(4.5);
    EXPECT_TRUE(p.b.connection->isOpen());
    p.run(1.5);
    EXPECT_FALSE(p.b.connection->isOpen());
    EXPECT_TRUE(p.b.aborted);
    EXPECT_EQ(p.b.ended, 1);
    p.run(10);
    EXPECT_EQ(p.b.ended, 1);
}

TEST(NearbyConnection, aPeerThatNeverIntroducesItselfIsDropped)
{
    Pair p;
    p.a.connection->start();
    // Heartbeats alone keep it heard, but it must say who it is within ten seconds.
    for (int i = 0; i < 95; ++i) {
        p.scheduler.advance(0.1);
        if (i % 10 == 0) p.a.connection->received(encodeFrame(FrameKind::heartbeat, {}));
    }
    EXPECT_TRUE(p.a.connection->isOpen());
    p.scheduler.advance(1.0);
    p.a.connection->received(encodeFrame(FrameKind::heartbeat, {}));
    p.scheduler.advance(0.5);
    EXPECT_FALSE(p.a.connection->isOpen());
    EXPECT_EQ(p.a.ended, 1);
}

TEST(NearbyConnection, closeFlushesWithoutCallbackAndThePeerHearsTheEnd)
{
    Pair p;
    p.start();
    p.a.connection->send(NetMessage{NetMessage::HostClosed{"The host closed the table."}});
    p.a.connection->close();
    EXPECT_TRUE(p.a.finished);
    EXPECT_FALSE(p.a.aborted);
    EXPECT_EQ(p.a.ended, 0);
    // What was queued before the close still goes out; nothing after it.
    p.a.connection->send(NetMessage{NetMessage::Leave{}});
    p.pump();
    ASSERT_EQ(p.b.messages.size(), 1u);
    EXPECT_EQ(p.b.messages[0], NetMessage{NetMessage::HostClosed{"The host closed the table."}});
    p.b.connection->transportClosed();
    p.b.connection->transportClosed();
    p.scheduler.advance(0);
    EXPECT_EQ(p.b.ended, 1);
    p.run(30);
    EXPECT_EQ(p.a.ended, 0);
    EXPECT_TRUE(p.a.outbox.empty()) << "no heartbeat after close";
}

// A socket reports a write to a peer that just hung up from inside the write. Its owner may
// free everything it keeps for that peer when told of the end, so the end is told after the
// sender returns, and nothing is sent to the dead peer meanwhile.
TEST(NearbyConnection, aSocketFailingInsideAWriteEndsTheConnectionAfterTheSenderReturns)
{
    ManualScheduler scheduler;
    std::unique_ptr<NearbyConnection> connection;
    int writes = 0;
    NearbyConnection::Io io;
    io.write = [&](std::string_view) {
        // The introduction went out; then the peer hung up and every write fails.
        if (++writes > 1) {
            connection->transportClosed();
        }
    };
    connection = std::make_unique<NearbyConnection>(scheduler, io, "Host ~0001");
    bool sending = false;
    int ended = 0;
    int endedWhileSending = 0;
    connection->onEnded = [&] {
        ++ended;
        endedWhileSending += sending ? 1 : 0;
    };
    connection->start();
    sending = true;
    connection->send(NetMessage{NetMessage::Rejected{"The table is full."}});
    connection->send(NetMessage{NetMessage::Rejected{"The table is full."}});
    sending = false;
    EXPECT_EQ(writes, 2) << "nothing more goes to a peer whose socket failed";
    EXPECT_EQ(endedWhileSending, 0);
    scheduler.advance(0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(connection->isOpen());
    connection->transportClosed();
    scheduler.advance(1);
    EXPECT_EQ(ended, 1) << "the end is told once";
}

TEST(NearbyConnection, theOwnerMayDestroyTheConnectionFromACallback)
{
    Pair p;
    p.start();
    p.b.connection->onMessage = [&](const NetMessage&) { p.b.connection.reset(); };
    p.a.connection->send(NetMessage{NetMessage::Leave{}});
    p.a.connection->send(NetMessage{NetMessage::Leave{}});
    const std::string bytes = p.a.outbox[0] + p.a.outbox[1];
    p.a.outbox.clear();
    p.b.connection->received(bytes);
    EXPECT_EQ(p.b.connection, nullptr);
}

} // namespace
