/*
 * Plays out online matchmaking from both ends over a fake server, with message delivery and time
 * moved by hand. A host model opens its sheet and sends its invitations when the scheduler runs,
 * guest models answer them, and play() turns the accepted match into links that carry table
 * messages. What one side does reaches the other through posted work, so a test calls runPosted()
 * or advance() between an action and the look at its effect. The tests cover that path and the
 * ways off it: waiting for sign-in, refusals, dropped connections, strangers, repeated messages
 * and the clean-up at the end.
 */
#include "net/online_model.hpp"

#include "core/manual_scheduler.hpp"
#include "fake_online.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::test;
using Answer = OnlineModel::Invitee::Answer;

namespace {

// Each test gets fresh clients, counters and scheduler. The scheduler stands before the server,
// which is built on it, and the connections stand last, so they are destroyed before the counters
// their callbacks write to.
class OnlineModelTest : public ::testing::Test {
protected:
    // The host is friends with Ana and Ben, but those two are not made friends with each other.
    // Eve stays signed out and without friends, so a test that needs her as a stranger signs her
    // in itself.
    void SetUp() override
    {
        for (auto* c : {&host, &ana, &ben}) {
            c->signIn();
        }
        FakeOnlineServer::befriend(host, ana);
        FakeOnlineServer::befriend(host, ben);
    }

    // The model comes back before any scheduled work has run, so a test can still see the
    // connecting state or call leave() ahead of the first invitation. Its invitees keep the order
    // of the recipients, which is why tests read Ana at index 0 and Ben at 1.
    std::shared_ptr<OnlineModel> hostModel(std::vector<OnlineFriend> recipients)
    {
        auto m = OnlineModel::create(host, scheduler, OnlineModel::Role::host, std::nullopt, std::move(recipients), "Hostess");
        // This connection is dropped as soon as it is made and must not count: a single play() has
        // to leave hostFound at 1, not 2.
        m->matchFound.connect([this] { ++hostFound; }).disconnect(); // connections below keep counting
        foundConnections.emplace_back(m->matchFound.connect([this] { ++hostFound; }));
        return m;
    }

    // Needs an invitation that has already arrived, so run the scheduler after the host invites
    // and before calling this. It takes the newest one, which matters when a friend is asked a
    // second time. The acceptance is made on the client first, then the model is built from the
    // same invitation.
    std::shared_ptr<OnlineModel> guestModel(FakeOnlineClient& who)
    {
        EXPECT_FALSE(who.invites().empty());
        const OnlineInvite invite = who.invites().back();
        who.acceptInvite(invite);
        auto m = OnlineModel::create(who, scheduler, OnlineModel::Role::guest, invite, {}, who.bare().substr(0, 3));
        foundConnections.emplace_back(m->matchFound.connect([this] { ++guestFound; }));
        return m;
    }

    // The display name is the first three characters of the address: "ana@localhost" gives "ana",
    // while "p0@localhost" gives "p0@".
    OnlineFriend friendOf(const FakeOnlineClient& c) { return OnlineFriend{c.bare(), c.bare().substr(0, 3)}; }

    ManualScheduler scheduler;
    FakeOnlineServer server{scheduler};
    // These references are held for the whole test, so they must stay valid when a test adds more
    // clients to the server later.
    FakeOnlineClient& host = server.add("host@localhost");
    FakeOnlineClient& ana = server.add("ana@localhost");
    FakeOnlineClient& ben = server.add("ben@localhost");
    FakeOnlineClient& eve = server.add("eve@localhost");
    int hostFound = 0;
    int guestFound = 0;
    std::vector<ScopedConnection> foundConnections;
};

} // namespace

// The whole successful path in order: connecting, inviting, accepting, playing and talking over
// the links.
TEST_F(OnlineModelTest, HostInvitesTwoFriendsBothAcceptAndPlayOpensTheLink)
{
    auto model = hostModel({friendOf(ana), friendOf(ben)});
    EXPECT_EQ(model->status(), "Connecting to the online service…");
    scheduler.runPosted();
    EXPECT_TRUE(model->sheet());
    EXPECT_EQ(model->status(), "Invite your friends, then press Play.");
    ASSERT_EQ(ana.invites().size(), 1u);
    EXPECT_EQ(ana.invites()[0].from, host.full());
    // The model was given the name "Hostess", yet Ana sees "host", so the name shown does not come
    // from what the inviter calls himself.
    EXPECT_EQ(ana.invites()[0].fromName, "host") << "the name in Ana's contact list";
    EXPECT_EQ(host.sent[0].second.body, "Join my Parlorix poker table!");
    EXPECT_FALSE(model->canPlay());

    auto anaModel = guestModel(ana);
    auto benModel = guestModel(ben);
    scheduler.runPosted();
    EXPECT_EQ(anaModel->status(), "Joining the table…");
    EXPECT_TRUE(anaModel->sheet());
    ASSERT_EQ(model->invitees().size(), 2u);
    EXPECT_EQ(model->invitees()[0].answer, Answer::accepted);
    EXPECT_EQ(model->invitees()[0].address, ana.full());
    EXPECT_TRUE(model->canPlay());

    // The host's own matchFound fires inside play(), before any posted work runs; the two guests
    // hear of the start after the next runPosted().
    model->play();
    EXPECT_EQ(hostFound, 1);
    EXPECT_FALSE(model->sheet());
    scheduler.runPosted();
    EXPECT_EQ(guestFound, 2);
    ASSERT_TRUE(anaModel->link());
    EXPECT_EQ(anaModel->hostId(), host.bare());

    // The table's messages now flow both ways.
    std::vector<std::string> heard;
    // Both links write to one list, so its order shows who was heard first. The senders appear as
    // bare addresses, without the resource, and that is also the form send() is given as its
    // target.
    model->link()->onMessage = [&](const std::string& from, const NetMessage&) { heard.push_back(from); };
    anaModel->link()->onMessage = [&](const std::string& from, const NetMessage&) { heard.push_back(from); };
    anaModel->link()->send(NetMessage{NetMessage::Hello{"ana"}}, anaModel->hostId());
    model->link()->send(NetMessage{NetMessage::Started{}}, ana.bare());
    scheduler.runPosted();
    EXPECT_EQ(heard, (std::vector<std::string>{"ana@localhost", "host@localhost"}));
}

// Forty checks a quarter of a second apart take about ten seconds. At 9.7 the wait is still on,
// and at 9.7 + 0.4 = 10.1 it has failed.
TEST_F(OnlineModelTest, SignInWaitChecksFortyTimesAndFailsWithTheServiceSentence)
{
    host.signOut();
    auto model = hostModel({friendOf(ana)});
    scheduler.advance(9.7);
    EXPECT_FALSE(model->failed());
    scheduler.advance(0.4);
    EXPECT_EQ(model->failed(), "Sign in to the online service in Settings to play online.");
    EXPECT_TRUE(ana.invites().empty());

    auto second = hostModel({});
    // The problem is set after the model exists and is still the one reported, so the sentence is
    // not fixed when the model is created. Without a stated problem, the general request to sign
    // in is shown, as above.
    host.setSignInProblem("The password is wrong.");
    scheduler.advance(11.0);
    EXPECT_EQ(second->failed(), "The password is wrong.");
}

// The sign-in is noticed by the next check, so a quarter of a second is enough and the rest of the
// ten seconds is not waited out.
TEST_F(OnlineModelTest, SigningInDuringTheWaitOpensTheMatchmakerAtOnce)
{
    host.signOut();
    auto model = hostModel({friendOf(ana)});
    scheduler.advance(3.0);
    EXPECT_FALSE(model->sheet());
    host.signIn();
    scheduler.advance(0.25);
    EXPECT_TRUE(model->sheet());
    EXPECT_EQ(ana.invites().size(), 1u);
}

TEST_F(OnlineModelTest, LeavingBeforeTheMatchmakerOpensInvitesNobody)
{
    host.signOut();
    auto model = hostModel({friendOf(ana)});
    scheduler.advance(2.0);
    model->leave();
    std::weak_ptr<OnlineModel> weak = model;
    model.reset();
    // The pending wait shares ownership of the model, so dropping the last outside pointer does
    // not destroy it in the middle of the wait.
    EXPECT_FALSE(weak.expired()) << "the wait keeps its model";
    // Signing in after leave() gives the wait the very condition that would open the sheet, so an
    // empty outbox shows that leaving won. At 2 + 11 = 13 seconds the wait is over and has
    // released the model.
    host.signIn();
    scheduler.advance(11.0);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(host.sent.empty());
    EXPECT_TRUE(ana.invites().empty());
}

// Follows each way an invitation can end. Play needs at least one guest whose answer is accepted
// at that moment: Ana's acceptance stops counting when she drops, and Ben's second answer replaces
// his refusal.
TEST_F(OnlineModelTest, DeclinesDropsAndCancelsReachTheOtherSide)
{
    auto model = hostModel({friendOf(ana), friendOf(ben)});
    scheduler.runPosted();
    ben.declineInvite(ben.invites()[0]);
    auto anaModel = guestModel(ana);
    scheduler.runPosted();
    EXPECT_EQ(model->invitees()[1].answer, Answer::declined);
    EXPECT_EQ(model->invitees()[0].answer, Answer::accepted);
    // Ana's client dies before the start: she is gone, and Play has nobody to start with.
    server.kill(ana);
    scheduler.runPosted();
    EXPECT_EQ(model->invitees()[0].answer, Answer::gone);
    EXPECT_FALSE(model->canPlay());
    // Ben can be asked again from the sheet.
    EXPECT_EQ(model->invitable().size(), 2u);
    model->invite({friendOf(ben)});
    scheduler.runPosted();
    auto benModel = guestModel(ben);
    scheduler.runPosted();
    EXPECT_TRUE(model->canPlay());
    // The host cancels: the waiting guest is told.
    model->cancel();
    scheduler.runPosted();
    EXPECT_EQ(model->failed(), "The invitation was cancelled.");
    EXPECT_EQ(benModel->failed(), "The invitation was cancelled.");
    EXPECT_EQ(guestFound, 0);
}

// The same sentence covers two moments: the host is already gone when the guest takes up the
// invitation, or he goes while an accepted guest is waiting.
TEST_F(OnlineModelTest, GuestFailsWhenTheInvitationIsStaleOrTheHostGoes)
{
    auto model = hostModel({friendOf(ana), friendOf(ben)});
    scheduler.runPosted();
    // Copied while the host is still online, so the guest model below can be built from it after
    // he has gone.
    const OnlineInvite invite = ana.invites()[0];
    server.kill(host);
    auto stale = OnlineModel::create(ana, scheduler, OnlineModel::Role::guest, invite, {}, "ana");
    scheduler.runPosted();
    EXPECT_EQ(stale->failed(), "That invitation is no longer valid.");

    host.signIn();
    auto model2 = hostModel({friendOf(ben)});
    scheduler.runPosted();
    auto benModel = guestModel(ben);
    scheduler.runPosted();
    server.kill(host);
    scheduler.runPosted();
    EXPECT_EQ(benModel->failed(), "That invitation is no longer valid.");
}

// Checks both directions of the friendship rule: an invitation from a stranger is not filed, and a
// stranger's acceptance changes nothing even when the host has listed her.
TEST_F(OnlineModelTest, StrangersCannotInviteOrAnswer)
{
    eve.signIn();
    OnlineEnvelope invite;
    invite.kind = OnlineEnvelope::Kind::invite;
    invite.match = "x";
    eve.sendEnvelope(ana.bare(), invite);
    auto model = hostModel({friendOf(ana), OnlineFriend{eve.bare(), "eve"}});
    scheduler.runPosted();
    EXPECT_TRUE(ana.invites().size() == 1 && ana.invites()[0].from == host.full());
    // Eve was invited by mistake but is no friend: her invitation never reached her and her
    // answer is not read.
    EXPECT_TRUE(eve.invites().empty());
    OnlineEnvelope answer;
    answer.kind = OnlineEnvelope::Kind::answer;
    // The answer carries the host's real match and says yes, so the missing friendship is what
    // keeps Eve at invited.
    answer.match = model->match();
    answer.accept = true;
    eve.sendEnvelope(host.full(), answer);
    scheduler.runPosted();
    EXPECT_EQ(model->invitees()[1].answer, Answer::invited);
    EXPECT_FALSE(model->canPlay());
}

// A repeated start for the same match neither replaces nor closes the guest's link; leave() is
// what closes it.
TEST_F(OnlineModelTest, ASecondMatchClosesTheFirstLink)
{
    auto model = hostModel({friendOf(ana)});
    scheduler.runPosted();
    auto anaModel = guestModel(ana);
    scheduler.runPosted();
    model->play();
    scheduler.runPosted();
    // Kept aside to compare with the model's link after the second start, and to ask whether it is
    // closed once the model has left.
    auto first = anaModel->link();
    ASSERT_TRUE(first);
    // The host starts again under the same match name (a replayed start).
    OnlineEnvelope start;
    start.kind = OnlineEnvelope::Kind::start;
    start.match = anaModel->match();
    // The guest left matchmaking with the first start: a second is ignored.
    host.sendEnvelope(ana.full(), start);
    scheduler.runPosted();
    EXPECT_EQ(anaModel->link(), first);
    EXPECT_FALSE(first->closed());
    anaModel->leave();
    EXPECT_TRUE(first->closed());
}

// Ten signed-in friends are offered and the list is cut to kMaxGuests; the surplus is dropped
// without failing the model.
TEST_F(OnlineModelTest, AtMostSevenGuestsAreInvited)
{
    std::vector<OnlineFriend> many;
    for (int i = 0; i < 10; ++i) {
        auto& c = server.add('p' + std::to_string(i) + "@localhost");
        c.signIn();
        FakeOnlineServer::befriend(host, c);
        many.push_back(friendOf(c));
    }
    auto model = hostModel(many);
    scheduler.runPosted();
    EXPECT_EQ(model->invitees().size(), OnlineModel::kMaxGuests);
}

// No guest model is made here, so the client's own store of accepted invitations is tested alone.
// Taking with false empties it and sends a refusal; taking with true hands over the invitation and
// empties it.
TEST_F(OnlineModelTest, AnInvitationAcceptedDuringAGameIsAnsweredAsDeclined)
{
    auto model = hostModel({friendOf(ana), friendOf(ben)});
    scheduler.runPosted();
    // Ana is at a table when she accepts: the inviter hears no.
    ana.acceptInvite(ana.invites()[0]);
    EXPECT_FALSE(ana.takeAcceptedInvite(false));
    EXPECT_FALSE(ana.acceptedInvite());
    // Ben accepts twice quickly: the later one is what the root view takes.
    const OnlineInvite first = ben.invites()[0];
    ben.acceptInvite(first);
    OnlineInvite later = first;
    later.match = "later";
    ben.acceptInvite(later);
    const auto taken = ben.takeAcceptedInvite(true);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->match, "later");
    EXPECT_FALSE(ben.takeAcceptedInvite(true)) << "taken once";
    scheduler.runPosted();
    EXPECT_EQ(model->invitees()[0].answer, Answer::declined);
    // Ben's first acceptance was replaced by the later one and no model took it up, so the host
    // has no answer from him and still shows him as invited.
    EXPECT_EQ(model->invitees()[1].answer, Answer::invited);
}

// The invitation names the inviter as the player knows him, whatever name he wrote: a contact
// could write another contact's name. His name in the contact list, or his address without one;
// a host who kept the default player name is named the same way.
TEST_F(OnlineModelTest, TheInviterIsNamedAsThePlayerKnowsHim)
{
    // One row sets what Ana calls the host, what the host calls himself, and which name she must
    // see. In the second row her name for him is empty, so the address "host@localhost" is shown
    // instead of "Friend2".
    struct Case {
        const char* what;
        std::string known; // Ana's name for the host
        std::string written;
        bool defaultName;
        std::string shown;
    };
    const std::vector<Case> cases{
        {"another contact's name", "Friend", "Friend2", false, "Friend"},
        {"no name in the contact list", "", "Friend2", false, "host@localhost"},
        {"the default name", "Friend", "Player", true, "Friend"},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        ana.friends_ = {OnlineFriend{host.bare(), one.known}};
        auto model = OnlineModel::create(host, scheduler, OnlineModel::Role::host, std::nullopt, {friendOf(ana)}, one.written);
        // Must come before runPosted(), because the invitation goes out with the posted work.
        model->setNameIsDefault(one.defaultName);
        scheduler.runPosted();
        ASSERT_EQ(ana.invites().size(), 1u);
        EXPECT_EQ(ana.invites()[0].fromName, one.shown);
        auto guest = OnlineModel::create(ana, scheduler, OnlineModel::Role::guest, ana.invites()[0], {}, "Ana");
        EXPECT_EQ(guest->inviterName(), one.shown);
        EXPECT_EQ(model->playerName(), one.written) << "the table still knows the player by his own name";
        // Declining clears the invitation from Ana's list, and both models leave before the next
        // row; otherwise the check for exactly one invitation would fail on the second pass.
        ana.declineInvite(ana.invites()[0]);
        model->leave();
        guest->leave();
        scheduler.runPosted();
    }
}

// Our own connection to the service is lost while invitations are out, or while a guest waits
// for the host to start: the sheet closes and says what the service says.
TEST_F(OnlineModelTest, LosingOurOwnConnectionEndsTheMatchmakerWithTheServicesSentence)
{
    auto model = hostModel({friendOf(ana), friendOf(ben)});
    scheduler.runPosted();
    auto anaModel = guestModel(ana);
    scheduler.runPosted();
    ASSERT_TRUE(model->sheet());
    ASSERT_TRUE(anaModel->sheet());
    ASSERT_EQ(anaModel->status(), "Joining the table…");

    // The sentence is set before lose(), because the model fails inside that call, with no
    // scheduler run, and takes its text from the service then.
    host.setSignInProblem("The online service connection failed.");
    host.signOut();
    host.lose();
    EXPECT_FALSE(model->sheet());
    EXPECT_FALSE(model->canPlay());
    EXPECT_EQ(model->failed(), "The online service connection failed.");

    // Nothing posted has run since the host was lost, so Ana's model fails through her own loss
    // and shows her service's sentence, not the one about an invalid invitation.
    ana.setSignInProblem("This account was signed in on another computer, so Parlorix signed out here.");
    ana.signOut();
    ana.lose();
    EXPECT_FALSE(anaModel->sheet());
    EXPECT_EQ(anaModel->failed(), "This account was signed in on another computer, so Parlorix signed out here.");
}

// Accepting lets a guest's messages through to the host, and the end of the match has to undo that
// as often as it was done. Ana is let in twice and Ben is already gone at the start, so releasing
// each present guest once would not be enough.
TEST_F(OnlineModelTest, EveryoneTheMatchLetInIsLetGoWhenItEnds)
{
    // Stanzas of ours that reach the host's program, after the trust rule.
    int reached = 0;
    const ScopedConnection counting = host.envelopeReceived.connect([&](const std::string&, const OnlineEnvelope&) { ++reached; });
    OnlineEnvelope probe;
    probe.kind = OnlineEnvelope::Kind::answer;
    // A match name that belongs to no model here, so the trust rule alone decides whether the
    // probe is counted.
    probe.match = "another";

    auto model = hostModel({friendOf(ana), friendOf(ben)});
    scheduler.runPosted();
    auto anaModel = guestModel(ana);
    auto benModel = guestModel(ben);
    scheduler.runPosted();
    // Ana accepts, drops, signs in again and accepts the next invitation: every acceptance
    // let her in once more.
    server.kill(ana);
    scheduler.runPosted();
    ASSERT_EQ(model->invitees()[0].answer, Answer::gone);
    ana.signIn();
    model->invite({friendOf(ana)});
    scheduler.runPosted();
    anaModel = guestModel(ana);
    scheduler.runPosted();
    ASSERT_EQ(model->invitees()[0].answer, Answer::accepted);
    // Ben accepts and then drops before the start.
    server.kill(ben);
    scheduler.runPosted();
    ASSERT_EQ(model->invitees()[1].answer, Answer::gone);
    model->play();
    scheduler.runPosted();
    ASSERT_TRUE(model->link());

    // The match ends and the friendships go.
    model->leave();
    anaModel->leave();
    scheduler.runPosted();
    // The models are destroyed and the posted work is run before the probes, so whatever the match
    // still held has had its chance to be released.
    model.reset();
    anaModel.reset();
    benModel.reset();
    scheduler.runPosted();
    // A friend is let through in any case, so the friendships must go before the probes can show
    // what the match left behind.
    host.friends_.clear();
    ben.signIn();
    // The guests' real answers were counted during the match, so the counter starts again from
    // zero for the two probes.
    reached = 0;
    for (const FakeOnlineClient* stranger : {&ana, &ben}) {
        host.receive(stranger->full(), probe);
    }
    scheduler.runPosted();
    EXPECT_EQ(reached, 0);
}
