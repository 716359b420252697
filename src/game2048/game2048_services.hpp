#pragma once

#include "core/scheduler.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace parlorix {

class Defaults;

// The sounds a 2048 game makes.
enum class Game2048Cue : std::uint8_t { deal, chip, chips, flip, shuffle, bigWin, lose, blocked };

// Sound and haptics. `haptic` follows the sound player's kinds (1 the alignment pattern) and
// honours the haptics setting itself; the level-change pattern is performed at once by
// `levelChangeHaptic`, which the session calls only while `hapticsOn` is true.
class Game2048Feedback {
public:
    virtual ~Game2048Feedback() = default;
    virtual void play(Game2048Cue cue) = 0;
    virtual void haptic(int kind) = 0;
    virtual bool hapticsOn() const = 0;
    virtual void levelChangeHaptic() = 0;
};

// Where a finished game goes in the player's profile: the 2048 card-game record, experience
// and the daily missions.
class Game2048Rewards {
public:
    virtual ~Game2048Rewards() = default;
    virtual void gameFinished(bool won, std::int64_t score) = 0;
};

// Runs a job away from the main thread. The job hands its result back itself, through
// Scheduler::post.
using BackgroundRunner = std::function<void(std::function<void()> job)>;

// One worker thread at a time for the computer player's search: a new job first waits for the
// previous one (a search takes about a millisecond), and destruction waits for the last, so
// no job outlives the session that started it.
class SearchWorker {
public:
    SearchWorker();
    ~SearchWorker();
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    void run(std::function<void()> job);
    BackgroundRunner runner();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Everything the session talks to outside its own rules. Missing pieces fall back to quiet
// stand-ins: no sound, no rewards, a worker thread for the search, the system's random seed.
struct Game2048Services {
    Scheduler& scheduler;
    Defaults& defaults;
    Game2048Feedback* feedback = nullptr;
    Game2048Rewards* rewards = nullptr;
    BackgroundRunner runInBackground;
    std::function<std::uint64_t()> newSeed;
};

} // namespace parlorix
