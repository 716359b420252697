/*
 * Gives the session tests a cue count over recorded sounds, a profile kept in memory and a sum of
 * star counts. The profile reads the day from a plain variable, so its constructor can move time
 * forward until the missions suit the tests. services() passes pointers to the profile's own
 * stores, so a profile must outlive the sessions made from it.
 */
#pragma once

#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "sound/sound_output.hpp"
#include "stayfold/stay_fold_session.hpp"
#include "support/recording_sound.hpp"

#include <algorithm>
#include <chrono>
#include <vector>

namespace parlorix::testing {

// The shared recording output, with a count of one cue.
struct RecordingSound : testing_sound::RecordingSound {
    int count(SoundCue cue) const
    {
        const auto all = cues();
        return static_cast<int>(std::count(all.begin(), all.end(), cue));
    }
};

// The player's own stores over memory, on a day whose missions count played and won hands.
struct TestProfile {
    TestProfile()
    {
        settings.setPlayerName("Pat");
        // Tries days one at a time, 60 at most. `now` has to move before refreshMissions, which
        // reads the clock through the callback.
        for (int day = 0; day < 60 && !(has(MissionKind::playHands) && has(MissionKind::winHands)); ++day) {
            now = std::chrono::system_clock::time_point(std::chrono::hours(24 * (20000 + day)));
            progress.refreshMissions();
        }
    }
    bool has(MissionKind kind) const
    {
        for (const auto& [t, p] : progress.todayMissions()) {
            if (t.kind == kind) return true;
        }
        return false;
    }
    std::int64_t missionCount(MissionKind kind) const
    {
        for (const auto& [t, p] : progress.todayMissions()) {
            if (t.kind == kind) return p.count;
        }
        // -1 tells a mission that is not offered today from one whose count is still 0.
        return -1;
    }
    std::int64_t xp() const { return progress.data().xp; }
    StayFoldSession::Services services() { return {&settings, &progress}; }

    MemoryDefaults defaults;
    SettingsStore settings{defaults};
    // Declared before `progress`, whose clock callback reads it.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
    ProgressStore progress{defaults, [this] { return now; }};
};

inline std::int64_t sum(const std::vector<std::int64_t>& values)
{
    std::int64_t s = 0;
    for (const auto v : values) s += v;
    return s;
}

} // namespace parlorix::testing
