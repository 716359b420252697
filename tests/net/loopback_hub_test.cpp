/*
 * Checks an in-process hub that joins one host link with its guest links. Messages and notices of
 * connecting and closing wait on a manual scheduler, so the tests act first, call runPosted, and
 * then compare a journal of what the links heard, in order. Together they pin down the order of
 * delivery, who hears of a close, and what still works once the hub or a link's owner has let go.
 * The last test covers the counter of messages that fail to decode.
 */
#include "net/loopback_hub.hpp"

#include "core/manual_scheduler.hpp"
#include "wire_fixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace parlorix;
using M = NetMessage;

namespace {

// A hub with a host and two guests whose callbacks write into one shared journal.
class LoopbackHubTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hub = LoopbackHub::create(scheduler);
        host = hub->makeHostLink("host");
        ana = hub->makeLink("ana");
        ben = hub->makeLink("ben");
        for (const auto& link : {host, ana, ben}) {
            watch(link);
        }
        // Delivers the connection notices of the three links and then drops them from the journal,
        // so a test starts with nothing queued and nothing recorded.
        scheduler.runPosted();
        journal.clear();
    }

    void watch(const std::shared_ptr<LoopbackHub::Link>& link)
    {
        // The callbacks keep the id by value and not the link: a link held by its own callback
        // would never be freed, and the test that lets go of Ben expects him to be.
        const std::string id = link->id();
        link->onMessage = [this, id](const std::string& from, const NetMessage& m) {
            journal.push_back(id + " <- " + from + " " + std::string(keyOf(m.kind())));
            received.push_back(m);
        };
        link->onPeerConnected = [this, id](const std::string& peer) {
            journal.push_back(id + " connected " + peer);
        };
        link->onPeerDisconnected = [this, id](const std::string& peer) {
            journal.push_back(id + " lost " + peer);
        };
    }

    ManualScheduler scheduler;
    std::shared_ptr<LoopbackHub> hub;
    std::shared_ptr<LoopbackHub::Link> host, ana, ben;
    std::vector<std::string> journal;
    std::vector<NetMessage> received;
};

using Journal = std::vector<std::string>;

} // namespace

TEST(LoopbackHub, HostAndGuestsHearOfEachOtherAfterTheCallThatMadeThem)
{
    ManualScheduler scheduler;
    auto hub = LoopbackHub::create(scheduler);
    Journal journal;
    auto early = hub->makeLink("early");
    auto host = hub->makeHostLink("host");
    auto late = hub->makeLink("late");
    EXPECT_FALSE(hub->makeLink("late"));     // ids are unique
    EXPECT_FALSE(hub->makeHostLink("other")); // one host per hub
    for (auto* link : {early.get(), host.get(), late.get()}) {
        const std::string id = link->id();
        link->onPeerConnected = [&journal, id](const std::string& p) {
            journal.push_back(id + " connected " + p);
        };
    }
    // The handlers were set after the links were made and still miss nothing, because the notices
    // wait for runPosted. Early, made before there was a host, is announced too.
    EXPECT_TRUE(journal.empty());
    scheduler.runPosted();
    EXPECT_EQ(journal, (Journal{"host connected early", "early connected host",
                                "host connected late", "late connected host"}));
    EXPECT_EQ(hub->links().size(), 3u);
    EXPECT_EQ(hub->hostLink(), host);
}

TEST_F(LoopbackHubTest, DeliversAfterTheSendingCallInOrderThroughTheWireFormat)
{
    const TableState state = parlorix::testing::fullTableState();
    ana->send(M{M::Version{3}}, "host");
    ana->send(M{M::Hello{"Ana"}}, "host");
    host->send(M{M::State{state}}, "ben");
    ben->send(M{M::Leave{}}, "ben"); // a link may send to itself
    EXPECT_TRUE(journal.empty());    // never within the sender's call

    scheduler.runPosted();
    EXPECT_EQ(journal, (Journal{"host <- ana version", "host <- ana hello", "ben <- host state",
                                "ben <- ben leave"}));
    // One list takes the messages of all three links in delivery order, so index 1 is what the
    // host got from Ana and index 2 what Ben got from the host.
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[1], (M{M::Hello{"Ana"}}));
    EXPECT_EQ(received[2], (M{M::State{state}}));
}

TEST_F(LoopbackHubTest, AMessageSentFromACallbackArrivesAfterItReturns)
{
    // Replaces the handler set by watch. The reply to Ana queues behind Ben's hello, which is
    // already waiting, so both hellos reach the host before either guest hears back.
    host->onMessage = [this](const std::string& from, const NetMessage& m) {
        journal.push_back("host <- " + from + " " + std::string(keyOf(m.kind())));
        host->send(M{M::Started{}}, from);
        journal.push_back("host replied");
    };
    ana->send(M{M::Hello{"Ana"}}, "host");
    ben->send(M{M::Hello{"Ben"}}, "host");
    scheduler.runPosted();
    EXPECT_EQ(journal, (Journal{"host <- ana hello", "host replied", "host <- ben hello",
                                "host replied", "ana <- host started", "ben <- host started"}));
}

TEST_F(LoopbackHubTest, UnknownClosedAndClosingTargetsDropSilently)
{
    ana->send(M{M::Tip{}}, "nobody");
    ana->send(M{M::Tip{}}, "ben");
    ben->close(); // closes before the message in flight is delivered
    ana->send(M{M::Tip{}}, "ben");
    ben->send(M{M::Tip{}}, "host"); // a closed link sends nothing
    ben->close();                   // and a second close does nothing
    scheduler.runPosted();
    // None of the four tips arrives, and the two closes give a single notice.
    EXPECT_EQ(journal, (Journal{"host lost ben"}));
    EXPECT_FALSE(ben->alive());
    EXPECT_EQ(hub->links().count("ben"), 0u);
}

TEST_F(LoopbackHubTest, ClosingTheHostTellsEveryGuestAndAGuestTellsOnlyTheHost)
{
    ana->close();
    scheduler.runPosted();
    EXPECT_EQ(journal, (Journal{"host lost ana"}));

    journal.clear();
    auto cy = hub->makeLink("cy");
    watch(cy);
    host->close();
    scheduler.runPosted();
    // Cy's connection notice finds the host closed and is dropped; every remaining link
    // hears the host is gone, the closed Ana nothing.
    EXPECT_EQ(journal, (Journal{"ben lost host", "cy lost host"}));
}

TEST_F(LoopbackHubTest, ALinkOnlyTheHubHoldsSurvivesItsOwnClose)
{
    // The owner let go of Ben: the hub's entry is the last reference, and closing through it
    // must not free the link while close() still runs (the sanitizer build catches that).
    const std::weak_ptr<LoopbackHub::Link> weak = ben;
    ben.reset();
    ASSERT_FALSE(weak.expired());
    hub->links().at("ben")->close();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(hub->links().count("ben"), 0u);
    // The host's notice is still to come although Ben's link is already freed, so delivering it
    // must not depend on that link.
    scheduler.runPosted();
    EXPECT_EQ(journal, (Journal{"host lost ben"}));
}

TEST_F(LoopbackHubTest, AReleasedHubDeliversNothing)
{
    ana->send(M{M::Tip{}}, "host");
    hub.reset();
    ana->send(M{M::Tip{}}, "host");
    ben->close();
    // Neither the tip queued before the release nor the one sent after it arrives, and the host
    // hears nothing of Ben's close; the close itself still takes effect on his link.
    scheduler.runPosted();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(ben->alive());
    EXPECT_TRUE(ana->alive());
}

TEST(UndecodableMessages, AreCountedAndDropped)
{
    // The counter is shared by the whole process, so the test compares with its value at the
    // start. The two refusals add one each; the tip, which decodes, adds nothing.
    const auto before = undecodableMessageCount.load();
    EXPECT_FALSE(decodeReceivedMessage(R"({"hello":{}})"));
    EXPECT_FALSE(decodeReceivedMessage(std::string(kMaxMessageBytes + 1, '{')));
    EXPECT_TRUE(decodeReceivedMessage(R"({"tip":{}})"));
    EXPECT_EQ(undecodableMessageCount.load(), before + 2);
}
