#pragma once

#include "blackjack/blackjack_services.hpp"

namespace parlorix {

// The table's surroundings in the program: the shared settings, star wallet, card-game records
// and progress. Sound is quiet until the program supplies it.
class StandardBlackjackServices final : public BlackjackServices {
public:
    static StandardBlackjackServices& shared();

    const SettingsStore& settings() const override;
    StarStore& wallet() override;
    CardGameStore& cardGames() override;
    ProgressStore& progress() override;

    void play(Cue cue, double delay, double volume) override;
    void levelHaptic() override;

    // Where cues and the haptic go once the program has a sound player.
    std::function<void(Cue, double delay, double volume)> onPlay;
    std::function<void()> onLevelHaptic;
};

} // namespace parlorix
