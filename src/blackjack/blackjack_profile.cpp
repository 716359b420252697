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

ProgressStore& StandardBlackjackServices::progress()
{
    return ProgressStore::shared();
}

void StandardBlackjackServices::play(Cue cue, double delay, double volume)
{
    if (onPlay) onPlay(cue, delay, volume);
}

void StandardBlackjackServices::levelHaptic()
{
    if (onLevelHaptic) onLevelHaptic();
}

} // namespace parlorix
