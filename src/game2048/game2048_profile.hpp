#pragma once

#include "game2048/game2048_services.hpp"

namespace parlorix {

class CardGameStore;
class ProgressStore;
class Scheduler;

// A finished game in the player's profile: the "twenty48" card-game record (played, won,
// points, best points) written back with the whole map, then experience (30 for a win, 6
// otherwise) and the day's "play" and "win" missions.
class Game2048ProfileRewards final : public Game2048Rewards {
public:
    static constexpr std::int64_t kWinXP = 30;
    static constexpr std::int64_t kGameXP = 6;

    Game2048ProfileRewards(CardGameStore& records, ProgressStore& progress);

    void gameFinished(bool won, std::int64_t score) override;

    // Over the program's shared stores.
    static Game2048ProfileRewards& shared();

private:
    CardGameStore& records_;
    ProgressStore& progress_;
};

// Sound and haptics through the program's sound player, and the haptics setting of the shared
// settings store.
class Game2048SoundFeedback final : public Game2048Feedback {
public:
    void play(Game2048Cue cue) override;
    void haptic(int kind) override;
    bool hapticsOn() const override;
    void levelChangeHaptic() override;

    static Game2048SoundFeedback& shared();
};

// The session's surroundings in the program: the standard defaults domain, the shared
// profile stores and the sound player.
Game2048Services standardGame2048Services(Scheduler& scheduler);

} // namespace parlorix
