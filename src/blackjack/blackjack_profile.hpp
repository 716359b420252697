#pragma once

#include "blackjack/blackjack_services.hpp"

namespace parlorix {

// The table's surroundings in the program: the shared settings, star wallet and card-game
// records. Sound and progress are quiet until the program supplies them through the setters.
class StandardBlackjackServices final : public BlackjackServices {
public:
    static StandardBlackjackServices& shared();

    const SettingsStore& settings() const override;
    StarStore& wallet() override;
    CardGameStore& cardGames() override;

    void play(Cue cue, double delay, double volume) override;
    void levelHaptic() override;
    void refreshMissions() override;
    void addXP(std::int64_t amount) override;
    void advanceMissions(Mission kind, std::int64_t amount) override;
    void saveProgress() override;

    // Where cues and progress go once the program has them.
    std::function<void(Cue, double delay, double volume)> onPlay;
    std::function<void()> onLevelHaptic;
    std::function<void()> onRefreshMissions;
    std::function<void(std::int64_t)> onAddXP;
    std::function<void(Mission, std::int64_t)> onAdvanceMissions;
    std::function<void()> onSaveProgress;
};

} // namespace parlorix
