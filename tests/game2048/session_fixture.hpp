#pragma once

#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "game2048/game2048_session.hpp"

#include <memory>
#include <vector>

namespace parlorix::testing2048 {

struct RecordingFeedback : Game2048Feedback {
    std::vector<Game2048Cue> cues;
    std::vector<int> haptics;
    int levelChanges = 0;
    bool hapticsSetting = true;

    void play(Game2048Cue cue) override { cues.push_back(cue); }
    void haptic(int kind) override { haptics.push_back(kind); }
    bool hapticsOn() const override { return hapticsSetting; }
    void levelChangeHaptic() override { ++levelChanges; }
};

struct RecordingRewards : Game2048Rewards {
    struct Result {
        bool won;
        std::int64_t score;
        friend bool operator==(const Result&, const Result&) = default;
    };
    std::vector<Result> results;
    void gameFinished(bool won, std::int64_t score) override { results.push_back({won, score}); }
};

// A session's surroundings on virtual time: the search runs at once on the calling thread and
// posts its result like the worker does, seeds count up from 100.
struct SessionRig {
    ManualScheduler scheduler;
    MemoryDefaults defaults;
    RecordingFeedback feedback;
    RecordingRewards rewards;
    std::uint64_t nextSeed = 100;

    Game2048Services services();
    std::unique_ptr<Game2048Session> make(bool resume = true, bool watch = false);
    // Stores a saved game the way the session writes it.
    void storeGame(const Game2048& game, bool counted = false, bool keepGoing = false);
    // A session resuming the given game.
    std::unique_ptr<Game2048Session> resume(const Game2048& game)
    {
        storeGame(game);
        return make();
    }
};

// Every animation a session announces, in order.
struct AnimationLog {
    std::vector<Game2048Session::Animation> seen;
    ScopedConnection connection;
    explicit AnimationLog(Game2048Session& session)
        : connection(session.changed.connect([this](Game2048Session::Animation a) { seen.push_back(a); }))
    {
    }
};

// Makes one move that changes the board (the search's choice), or returns false when stuck.
bool playOneMove(Game2048Session& session);

} // namespace parlorix::testing2048
