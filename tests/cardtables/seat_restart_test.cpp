// A friend whose program crashed and started again, at a running nearby table: what his
// program kept of the seat secret decides whether he gets his held seat back.

#include "nearby_play.hpp"
#include "net/seat_keys.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

// A keyring that answers when the test says so (a slow one, or one waiting for its password).
class SlowStore final : public SeatSecretStore {
public:
    void read(std::function<void(std::optional<std::string>)> done) override { pending = std::move(done); }
    void write(const std::string& text) override { inner.write(text); }
    void answer()
    {
        auto done = std::move(pending);
        pending = nullptr;
        inner.read(std::move(done));
    }
    std::function<void(std::optional<std::string>)> pending;
    MemorySeatSecretStore inner;
};

// Keys of one run of the program over a store that outlives it; the test's own clock.
struct ProgramRun {
    explicit ProgramRun(SeatSecretStore& store) : keys([] { return std::int64_t(1'000'000); })
    {
        keys.keepIn(store);
        SeatKeys::setShared(&keys);
    }
    ~ProgramRun() { SeatKeys::setShared(nullptr); }
    SeatKeys keys;
};

// Bob and Ann play with a computer player; Bob's program dies (his link and lobby with it).
struct BobsCrash {
    std::unique_ptr<Device> bobsProfile; // outlives the world's programs
    World w;
    JoinModel* bob = nullptr;
    std::int64_t seat = -1;

    void playUntilTheCrash()
    {
        w.openHost();
        bob = &w.addGuest("Bob");
        JoinModel& ann = w.addGuest("Ann");
        w.join(*bob);
        w.join(ann);
        w.host->addBot();
        w.startGame();
        w.runHands(1);
        seat = seatOf(*w.host, "Bob");
        ASSERT_GE(seat, 0);
        World::dropConnection(*bob);
        w.run(0.5);
        ASSERT_TRUE(w.host->session()->players[seat].kind.isBot()) << "the seat is held for Bob";
        bobsProfile = std::move(w.guests.front().device);
        w.guests.erase(w.guests.begin());
    }
    // His program again, over the same profile: it finds the table and greets it.
    std::shared_ptr<JoinModel> restart()
    {
        auto model = w.openProgram(*bobsProfile, "Bob");
        w.guests.push_back(World::Guest{nullptr, model});
        w.join(*model);
        w.run(1);
        return model;
    }
    bool hasHisSeat(const JoinModel& model) const
    {
        const auto& lobby = model.lobby();
        return lobby && lobby->table() && lobby->table()->state().mySeat == seat
            && w.host->session()->players[seat].kind.isRemote() && w.host->session()->players[seat].name == "Bob";
    }
};

} // namespace

TEST(SeatAfterRestart, TheSecretKeptBeyondTheProgramGetsTheHeldSeatBack)
{
    MemorySeatSecretStore keyring;
    BobsCrash crash;
    {
        ProgramRun first(keyring);
        crash.playUntilTheCrash();
    }
    ASSERT_FALSE(keyring.kept.empty()) << "the secret was kept";
    ProgramRun second(keyring);
    auto back = crash.restart();
    EXPECT_TRUE(crash.hasHisSeat(*back));

    // The table closes: nothing is held there any more, and nothing stays kept.
    crash.w.host->close();
    crash.w.run(0.5);
    EXPECT_EQ(keyring.kept, "");
    EXPECT_EQ(second.keys.keyFor("Hana ~a1b2", "Bob"), "");
}

TEST(SeatAfterRestart, WithNothingKeptHeComesBackAsANewcomer)
{
    MemorySeatSecretStore kept, empty;
    BobsCrash crash;
    {
        ProgramRun first(kept);
        crash.playUntilTheCrash();
    }
    ProgramRun second(empty);
    auto back = crash.restart();
    ASSERT_TRUE(back->lobby());
    EXPECT_FALSE(crash.hasHisSeat(*back));
    EXPECT_TRUE(crash.w.host->session()->players[crash.seat].kind.isBot()) << "the seat stays held";
}

// The keyring answers late: the greeting waits for it rather than go without the secret (the
// host would seat a newcomer). A keyring that never answers holds the greeting 10 s at most.
TEST(SeatAfterRestart, TheGreetingWaitsForTheKeyringsAnswer)
{
    MemorySeatSecretStore kept;
    BobsCrash crash;
    {
        ProgramRun first(kept);
        crash.playUntilTheCrash();
    }
    SlowStore slow;
    slow.inner.kept = kept.kept;
    {
        ProgramRun second(slow);
        auto back = crash.restart();
        ASSERT_TRUE(slow.pending) << "the keyring was asked";
        crash.w.run(5);
        EXPECT_FALSE(back->lobby()->table()) << "nothing was said before the answer";
        slow.answer();
        crash.w.run(1);
        EXPECT_TRUE(crash.hasHisSeat(*back));
        back->leave();
        crash.w.run(0.5);
    }

    SlowStore silent;
    ProgramRun third(silent);
    auto again = crash.restart(); // 1.5 s
    crash.w.run(7);
    EXPECT_FALSE(again->lobby()->table());
    crash.w.run(2);
    EXPECT_TRUE(again->lobby()->table()) << "the greeting went without the keyring";
}
