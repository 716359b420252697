/*
 * Checks how a friends model turns sign-in state and the service's answers into a status, a friend
 * list with photos and a set of picks. A fake client plays the service, and a manual scheduler
 * supplies both the time and the queued callbacks, so answers arrive only when a test runs it. The
 * tests prepare the client, create and load a model, and drive the scheduler before they read the
 * result.
 */
#include "net/friends_model.hpp"

#include "core/manual_scheduler.hpp"
#include "fake_online.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::test;
using Status = FriendsModel::Status;

namespace {

class FriendsModelTest : public ::testing::Test {
protected:
    // Comes first because the server is built from it: members are constructed in this order and
    // destroyed in reverse.
    ManualScheduler scheduler;
    FakeOnlineServer server{scheduler};
    FakeOnlineClient& me = server.add("me@localhost");
};

} // namespace

TEST_F(FriendsModelTest, SignInWaitTwelveChecks)
{
    auto model = FriendsModel::create(me, scheduler);
    model->load();
    scheduler.advance(2.9);
    EXPECT_EQ(model->status(), Status::loading);
    // Twelve checks 0.25 s apart take 3 s, so 2.9 s falls just short of the end of the wait and
    // 3.1 s lies past it.
    scheduler.advance(0.2);
    EXPECT_EQ(model->status(), Status::signedOut);

    // Signed in after 1 s: the later checks cost nothing.
    auto late = FriendsModel::create(me, scheduler);
    late->load();
    scheduler.advance(1.0);
    me.signIn();
    // The next check, at most 0.25 s away, notices the sign-in; the friends answer is posted, so
    // it needs runPosted to arrive.
    scheduler.advance(0.25);
    scheduler.runPosted();
    EXPECT_EQ(late->status(), Status::empty);

    // Cancelled: the pauses are cut short.
    me.signOut();
    auto gone = FriendsModel::create(me, scheduler);
    gone->load();
    gone->cancel();
    scheduler.advance(0.25);
    EXPECT_EQ(gone->status(), Status::signedOut);
}

// With no account to sign in with, the list says so at once instead of waiting for a sign-in
// that cannot come.
TEST_F(FriendsModelTest, NoAccountSaysSignInAtOnce)
{
    me.signInExpected = false;
    auto model = FriendsModel::create(me, scheduler);
    model->load();
    EXPECT_EQ(model->status(), Status::signedOut);
}

TEST_F(FriendsModelTest, StatusesFromTheServiceAnswers)
{
    me.signIn();
    struct Case {
        std::optional<std::string> error;
        std::vector<OnlineFriend> friends;
        Status status;
    };
    const std::vector<Case> cases{
        {std::string("The server said no."), {}, Status::failed},
        {std::string(), {}, Status::needsPermission},
        {std::nullopt, {}, Status::empty},
        {std::nullopt, {{"a@x", "A"}}, Status::ready},
    };
    for (const auto& c : cases) {
        me.friendsError = c.error;
        me.friends_ = c.friends;
        auto model = FriendsModel::create(me, scheduler);
        model->load();
        EXPECT_EQ(model->status(), Status::loading) << "the answer comes later";
        scheduler.runPosted();
        EXPECT_EQ(model->status(), c.status);
        if (c.status == Status::failed) {
            EXPECT_EQ(model->failure(), "The server said no.");
        }
    }
}

TEST_F(FriendsModelTest, PhotosPicksAndOrder)
{
    me.signIn();
    me.friends_ = {{"a@x", "A"}, {"b@x", "B"}, {"c@x", "C"}, {"a@x", "A again"}};
    me.photos["a@x"] = Bytes{1, 2, 3};
    auto model = FriendsModel::create(me, scheduler);
    model->load();
    scheduler.runPosted();
    ASSERT_EQ(model->status(), Status::ready);
    EXPECT_EQ(model->friends()[0].photo, (Bytes{1, 2, 3}));
    EXPECT_FALSE(model->friends()[3].photo) << "a photo goes to the first friend with the id only";
    EXPECT_FALSE(model->friends()[1].photo);

    model->toggle("c@x");
    model->toggle("a@x");
    model->toggle("b@x");
    model->toggle("b@x");
    model->toggle("zzz@x"); // no such friend: counted, never handed on
    // c@x, a@x and zzz@x remain, since the second toggle of b@x took it out again. The 3 friends
    // below are a different 3: zzz@x matches nobody, a@x matches two entries, and they come in
    // list order, not in the order of the picks.
    EXPECT_EQ(model->selected().size(), 3u);
    const auto picked = model->selectedFriends();
    ASSERT_EQ(picked.size(), 3u); // A, C, and the second A entry
    EXPECT_EQ(picked[0].id, "a@x");
    EXPECT_EQ(picked[1].id, "c@x");

    // A photo for a model that is gone is dropped.
    auto dropped = FriendsModel::create(me, scheduler);
    dropped->load();
    scheduler.runPosted();
    std::weak_ptr<FriendsModel> weak = dropped;
    dropped.reset();
    scheduler.runPosted();
    // Holds only if no callback still owns the model.
    EXPECT_TRUE(weak.expired());
}
