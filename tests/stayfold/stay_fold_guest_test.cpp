/*
 * Tests a guest session against snapshots that a real host session produced, with no network
 * between them. The host's deliveries pile up as bytes in `sent`; a test takes the newest one for
 * "ana", may edit its JSON, and feeds it to the guest. The guest's moves land in `actions`, and
 * the test decides when the host gets them. Both sessions share one manual scheduler and one
 * profile, so time passes only when a test advances it, and xp from either session lands in one
 * total.
 */
#include "stay_fold_fixture.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;
using Stage = StayFoldSession::Stage;

namespace {

// A host session whose one remote seat (seat 1) and watcher deliveries are kept, and a guest
// session that the test feeds by hand.
struct GuestFixture : ::testing::Test {
    GuestFixture()
    {
        CardTableSetup setup;
        setup.names = {"Hana", "Ana", "Mei", "Hao"};
        setup.kinds = {CardSeatKind::local(), CardSeatKind::remote("ana"), CardSeatKind::bot(), CardSeatKind::bot()};
        setup.send = [this](const std::string& peer, const Bytes& data) { sent.emplace_back(peer, data); };
        StayFoldSession::Options h;
        h.seed = 5;
        h.table = setup;
        host = StayFoldSession::make(scheduler, h, profile.services());
        StayFoldSession::Options g;
        // A port in place of a table makes this session a guest: the first callback carries its
        // moves, the second is called when it leaves.
        g.port = CardGuestPort{[this](const Bytes& data) { actions.push_back(data); }, [this] { ++leaves; }};
        guest = StayFoldSession::make(scheduler, g, profile.services());
    }
    Bytes lastFor(const std::string& peer) const
    {
        // Searches from the newest delivery back. An empty result means nothing has been sent to
        // that peer yet, which the waiting loops below rely on.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (it->first == peer) return it->second;
        }
        return {};
    }
    static Bytes bytesOf(const Json& j)
    {
        const auto text = j.dump();
        return Bytes(text.begin(), text.end());
    }

    RecordingSound sound;
    TestProfile profile;
    ManualScheduler scheduler;
    std::vector<std::pair<std::string, Bytes>> sent;
    std::vector<Bytes> actions;
    int leaves = 0;
    // The sessions are declared last, so the fixture lets go of them before the vectors, scheduler
    // and profile they use.
    std::shared_ptr<StayFoldSession> host;
    std::shared_ptr<StayFoldSession> guest;
};

} // namespace

TEST_F(GuestFixture, TheSameSnapshotTwicePlaysNothingTheSecondTime)
{
    host->start();
    // Stops at a hand that has its result while the stage is still dealing and a banner is up, so
    // there is something to repeat. 2000 steps of 0.05 s are 100 s, room for three of Ana's 30 s
    // waits.
    for (int i = 0; i < 2000 && !(host->banner() && host->stage() == Stage::dealing && host->hand().result); ++i) {
        if (host->canAct()) host->choose(SFChoice::stay);
        scheduler.advance(0.05);
        // Ana never answers in time: her seat folds after 30 s.
    }
    const Bytes state = lastFor("ana");
    ASSERT_FALSE(state.empty());
    guest->applyHostState(state);
    const auto cuesAfterFirst = sound.played.size();
    const auto banner = guest->banner();
    guest->applyHostState(state);
    EXPECT_EQ(sound.played.size(), cuesAfterFirst);
    EXPECT_EQ(guest->banner(), banner);
    EXPECT_EQ(guest->game().names[0], "Ana");
    EXPECT_EQ(guest->game().names[3], "Hana");
}

TEST_F(GuestFixture, TheGuestsTurnCountsDownAndItsMoveGoesToTheHost)
{
    host->start();
    for (int i = 0; i < 2000 && lastFor("ana").empty(); ++i) scheduler.advance(0.05);
    for (int i = 0; i < 4000; ++i) {
        if (host->canAct()) host->choose(SFChoice::stay);
        const auto snap = decodeStayFoldSnapshot(lastFor("ana"));
        if (snap && snap->stage == "yourTurn") break;
        scheduler.advance(0.05);
    }
    // The guest gets only this one snapshot, so the later fall from 30 to 27 comes from its own
    // countdown and not from the host.
    guest->applyHostState(lastFor("ana"));
    ASSERT_EQ(guest->stage(), Stage::yourTurn);
    EXPECT_EQ(guest->turnSecondsLeft(), 30);
    EXPECT_EQ(sound.count(SoundCue::turn), 1);
    ASSERT_TRUE(guest->hint());
    scheduler.advance(3.0);
    EXPECT_EQ(guest->turnSecondsLeft(), 27);
    guest->choose(SFChoice::stay);
    // The guest stops waiting for input at once, before the host has seen the move; until
    // applyRemoteAction below it exists only as bytes in `actions`.
    EXPECT_EQ(guest->stage(), Stage::waiting);
    EXPECT_FALSE(guest->turnSecondsLeft());
    ASSERT_EQ(actions.size(), 1u);
    const auto paid = host->hand().at(1).paid;
    host->applyRemoteAction("mallory", actions[0]); // not at the table
    EXPECT_EQ(host->hand().at(1).paid, paid);
    host->applyRemoteAction("ana", actions[0]);
    // `answered` holds the street a seat last answered on, so equality with the current street
    // shows the move was taken.
    EXPECT_EQ(host->hand().at(1).answered, host->hand().street);
    guest->stop();
    EXPECT_EQ(leaves, 1);
}

TEST_F(GuestFixture, AGuestBooksAFinishedGameOncePerNewerSerial)
{
    host->start();
    for (int i = 0; i < 2000 && lastFor("ana").empty(); ++i) scheduler.advance(0.05);
    const Bytes last = lastFor("ana");
    Json snap = Json::parse(std::string(last.begin(), last.end()));
    const auto xp = [this] { return profile.xp(); };
    const auto start = xp();
    // Changes the stage and serial in a copy of one real snapshot. Stars and names stay the same
    // from call to call, so a booking can only depend on these fields and on `watching`.
    const auto feed = [&](const char* stage, std::int64_t serial, bool watching = false) {
        Json j = snap;
        j["stage"] = stage;
        j["gameSerial"] = serial;
        if (watching) j["watching"] = true;
        guest->applyHostState(bytesOf(j));
    };
    feed("gameOver", 0);
    const auto once = xp() - start;
    EXPECT_TRUE(once == 24 || once == 8);
    feed("gameOver", 0);
    // Leaving gameOver and coming back with the same serial must not book again: the serial
    // decides, not the change of stage.
    feed("dealing", 0);
    feed("gameOver", 0);
    EXPECT_EQ(xp() - start, once);
    feed("dealing", 1);
    feed("gameOver", 1);
    EXPECT_EQ(xp() - start, 2 * once);
    feed("gameOver", 0); // an older game coming back books nothing
    EXPECT_EQ(xp() - start, 2 * once);
    feed("gameOver", 5, true); // a watcher never books
    EXPECT_EQ(xp() - start, 2 * once);
}

TEST_F(GuestFixture, AMalformedSnapshotChangesNothing)
{
    host->start();
    for (int i = 0; i < 2000 && lastFor("ana").empty(); ++i) scheduler.advance(0.05);
    const Bytes last = lastFor("ana");
    Json snap = Json::parse(std::string(last.begin(), last.end()));
    // The seats are 0 to 3, so a turn of 7 spoils an otherwise valid snapshot. The names stay
    // empty because none of it is applied, not even the good parts.
    snap["hand"]["turn"] = 7;
    guest->applyHostState(bytesOf(snap));
    EXPECT_EQ(guest->game().names, std::vector<std::string>(4, ""));
    guest->applyHostState(Bytes{'{'});
    EXPECT_EQ(guest->game().names, std::vector<std::string>(4, ""));
}

// The countdown between hands of an earlier hand does not cut a later wait short.
TEST_F(GuestFixture, AStaleCountdownBetweenHandsDoesNothing)
{
    host->start();
    const auto untilHandDone = [&] {
        for (int i = 0; i < 20000 && host->stage() != Stage::handDone; ++i) {
            if (host->canAct()) host->choose(SFChoice::fold);
            scheduler.advance(0.05);
        }
    };
    untilHandDone();
    ASSERT_EQ(host->stage(), Stage::handDone);
    const auto first = scheduler.now();
    host->advanceHand(); // "Next hand" before the 8 s countdown
    // Ana answers at once so the hand is short.
    for (int i = 0; i < 20000 && host->stage() != Stage::handDone; ++i) {
        if (host->canAct()) host->choose(SFChoice::fold);
        const auto snap = decodeStayFoldSnapshot(lastFor("ana"));
        if (snap && snap->stage == "yourTurn") host->applyRemoteAction("ana", encodeStayFoldAction({SFChoice::fold}));
        scheduler.advance(0.05);
    }
    ASSERT_EQ(host->stage(), Stage::handDone);
    const auto second = scheduler.now();
    // The second hand must end before the first countdown would fall due at 8 s, or there would be
    // no stale countdown left to test.
    ASSERT_LT(toSeconds(second - first), 7.5);
    // If the second hand ended 5 s after the first, this advances 3.2 s, to 8.2 s after the first:
    // past the old countdown, but well inside the new one.
    scheduler.advance(toSeconds(first + seconds(8.2) - second));
    EXPECT_EQ(host->stage(), Stage::handDone);
    EXPECT_EQ(host->game().handNumber, 2);
    // Goes on to 8.1 s after the second hand, where that hand's own countdown must still work.
    scheduler.advance(toSeconds(second + seconds(8.1) - scheduler.now()));
    EXPECT_NE(host->stage(), Stage::handDone);
}
