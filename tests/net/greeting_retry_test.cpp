#include "net/greeting_retry.hpp"

#include "core/manual_scheduler.hpp"
#include "net/peer_link.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace parlorix;

namespace {

// A guest that waits for its host until told otherwise, counting what the retry did.
struct Guest {
    explicit Guest(Scheduler& scheduler) : retry(std::make_unique<GreetingRetry>(scheduler))
    {
        retry->waiting = [this] { return waiting; };
        retry->greet = [this] { ++greetings; };
        retry->onMismatch = [this] { ++mismatches; };
    }
    std::unique_ptr<GreetingRetry> retry;
    bool waiting = true;
    int greetings = 0;
    int mismatches = 0;
};

} // namespace

// Unanswered, the guest greets again every 1.5 s, 20 times, then gives up; beginning again
// while the retries run starts no second round.
TEST(GreetingRetry, GreetsTwentyMoreTimesEveryHalfSecondAndAHalfThenStops)
{
    ManualScheduler scheduler;
    Guest g(scheduler);
    g.retry->begin();
    scheduler.advance(1.4);
    EXPECT_EQ(g.greetings, 0);
    g.retry->begin(); // a second connection callback
    scheduler.advance(0.1);
    EXPECT_EQ(g.greetings, 1);
    scheduler.advance(1.5 * 18);
    EXPECT_EQ(g.greetings, 19);
    EXPECT_TRUE(g.retry->running());
    scheduler.advance(1.5);
    EXPECT_EQ(g.greetings, GreetingRetry::kTimes);
    EXPECT_FALSE(g.retry->running());
    scheduler.advance(60);
    EXPECT_EQ(g.greetings, GreetingRetry::kTimes);
    EXPECT_EQ(g.mismatches, 0);
}

// The host answered (or the link went): the next step ends quietly; cancelling or destroying
// the retry calls nothing afterwards.
TEST(GreetingRetry, EndsOnceTheGuestNoLongerWaitsAndWhenCancelledOrGone)
{
    ManualScheduler scheduler;
    Guest answered(scheduler);
    answered.retry->begin();
    scheduler.advance(3.0);
    EXPECT_EQ(answered.greetings, 2);
    answered.waiting = false;
    scheduler.advance(1.5);
    EXPECT_EQ(answered.greetings, 2);
    EXPECT_FALSE(answered.retry->running());
    // A later greeting (the link came back) starts a fresh round of twenty.
    answered.waiting = true;
    answered.retry->begin();
    scheduler.advance(1.5 * 25);
    EXPECT_EQ(answered.greetings, 2 + GreetingRetry::kTimes);

    Guest cancelled(scheduler);
    cancelled.retry->begin();
    cancelled.retry->cancel();
    EXPECT_FALSE(cancelled.retry->running());
    Guest gone(scheduler);
    gone.retry->begin();
    gone.retry.reset();
    scheduler.advance(10);
    EXPECT_EQ(cancelled.greetings, 0);
    EXPECT_EQ(gone.greetings, 0);
}

// A message that could not be decoded after the first greeting means the host speaks another
// version: the retries end with one mismatch and no further greeting. Undecodable messages
// from before the greeting do not count.
TEST(GreetingRetry, AnUndecodableMessageAfterGreetingEndsItAsAMismatch)
{
    ManualScheduler scheduler;
    ++undecodableMessageCount; // something earlier in the process
    Guest g(scheduler);
    g.retry->begin();
    scheduler.advance(1.5);
    EXPECT_EQ(g.greetings, 1);
    ++undecodableMessageCount;
    scheduler.advance(1.5);
    EXPECT_EQ(g.mismatches, 1);
    EXPECT_EQ(g.greetings, 1);
    EXPECT_FALSE(g.retry->running());
    scheduler.advance(30);
    EXPECT_EQ(g.mismatches, 1);
    EXPECT_EQ(g.greetings, 1);
}
