#include "blackjack/blackjack_profile.hpp"

namespace parlorix {

StandardBlackjackServices& StandardBlackjackServices::shared()
{
    static StandardBlackjackServices instance;
    return instance;
}

const SettingsStore& StandardBlackjackServices::settings() const
{
    return SettingsStore::shared();
}

StarStore& StandardBlackjackServices::wallet()
{
    return StarStore::shared();
}

CardGameStore& StandardBlackjackServices::cardGames()
{
    return CardGameStore::shared();
}

void StandardBlackjackServices::play(Cue cue, double delay, double volume)
{
    if (onPlay) onPlay(cue, delay, volume);
}

void StandardBlackjackServices::levelHaptic()
{
    if (onLevelHaptic) onLevelHaptic();
}

void StandardBlackjackServices::refreshMissions()
{
    if (onRefreshMissions) onRefreshMissions();
}

void StandardBlackjackServices::addXP(std::int64_t amount)
{
    if (onAddXP) onAddXP(amount);
}

void StandardBlackjackServices::advanceMissions(Mission kind, std::int64_t amount)
{
    if (onAdvanceMissions) onAdvanceMissions(kind, amount);
}

void StandardBlackjackServices::saveProgress()
{
    if (onSaveProgress) onSaveProgress();
}

} // namespace parlorix
