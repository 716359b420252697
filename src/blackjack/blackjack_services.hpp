#pragma once

#include "core/defaults.hpp"
#include "profile/card_game_store.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "profile/star_store.hpp"

#include <cstdint>

namespace parlorix {

// What a 21 table uses of the player's profile, settings and sound: the settings, the star
// wallet, the card-game records and the progress are the profile's own stores; sound comes
// through the small calls below.
class BlackjackServices {
public:
    enum class Cue { deal, flip, chip, check, turn, win, bigWin, lose, shuffle };

    virtual ~BlackjackServices() = default;

    virtual const SettingsStore& settings() const = 0;
    // The player's own wallet; a watched table makes a throwaway one of its own.
    virtual StarStore& wallet() = 0;
    virtual CardGameStore& cardGames() = 0;
    // Experience and the daily missions.
    virtual ProgressStore& progress() = 0;

    // Sound and the level-change haptic (the caller checks the haptics setting).
    virtual void play(Cue cue, double delay, double volume) = 0;
    virtual void levelHaptic() = 0;
};

} // namespace parlorix
