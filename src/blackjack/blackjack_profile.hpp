#pragma once

#include "blackjack/blackjack_services.hpp"

namespace parlorix {

// The table's surroundings in the program: the shared settings, star wallet, card-game records
// and progress; cues and the level-change haptic go to the program's sound player.
class StandardBlackjackServices final : public BlackjackServices {
public:
    static StandardBlackjackServices& shared();

    const SettingsStore& settings() const override;
    StarStore& wallet() override;
    CardGameStore& cardGames() override;
    ProgressStore& progress() override;

    void play(Cue cue, double delay, double volume) override;
    void levelHaptic() override;
};

} // namespace parlorix
