/*
 * Backs a session with real settings, wallet, record and progress stores kept in memory, so tests
 * can read what play did to a profile. The session reaches the stores through the overridden
 * accessors, while signal connections count wallet and record changes and the cue and haptic calls
 * are logged. The stores share one defaults object, and the progress store takes its date from a
 * field that tests can set.
 */
#pragma once

#include "blackjack/blackjack_services.hpp"

#include <map>
#include <string>
#include <vector>

namespace parlorix::testing {

// The profile's real stores over an in-memory domain, and a log of the sound and progress calls.
class FakeServices final : public BlackjackServices {
public:
    FakeServices()
    {
        settingsStore.setPlayerName("Pat");
        // A day whose missions count both played and won hands.
        for (int day = 0; day < 30 && !(hasMission(MissionKind::playHands) && hasMission(MissionKind::winHands)); ++day) {
            now = std::chrono::system_clock::time_point(std::chrono::hours(24 * (20000 + day)));
            progressStore.refreshMissions();
        }
        walletWatch = stars.changed.connect([this] { ++walletChanges; });
        gamesWatch = games.changed.connect([this] { ++recordWrites; });
        // Runs after the signals are connected, so whatever the setup wrote is not counted against
        // the test.
        clear();
    }

    // A fresh wallet (10 stars), no records, nothing logged.
    void clear()
    {
        stars.reset();
        games.setRecord(CardGameKind::blackjack, {});
        // Zeroed after the wallet and record resets above, which may themselves fire the changed
        // signals.
        walletChanges = 0;
        recordWrites = 0;
        cues.clear();
        hapticTaps = 0;
        progressStore.reset();
    }

    const SettingsStore& settings() const override { return settingsStore; }
    StarStore& wallet() override { return stars; }
    CardGameStore& cardGames() override { return games; }
    ProgressStore& progress() override { return progressStore; }
    void play(Cue cue, double, double volume) override { cues.push_back({cue, volume}); }
    void levelHaptic() override { ++hapticTaps; }

    CardGameRecord record() const { return games.record(CardGameKind::blackjack); }
    std::int64_t xp() const { return progressStore.data().xp; }
    bool hasMission(MissionKind kind) const
    {
        for (const auto& [t, p] : progressStore.todayMissions()) {
            if (t.kind == kind) return true;
        }
        return false;
    }
    // The count of today's mission of that kind.
    std::int64_t missionCount(MissionKind kind) const
    {
        for (const auto& [t, p] : progressStore.todayMissions()) {
            if (t.kind == kind) return p.count;
        }
        // Tells a day without such a mission from a mission with no progress, which gives 0.
        return -1;
    }
    int count(Cue cue) const
    {
        int n = 0;
        for (const auto& c : cues) n += c.first == cue;
        return n;
    }
    bool played(Cue cue) const { return count(cue) > 0; }

    MemoryDefaults defaults;
    SettingsStore settingsStore{defaults};
    StarStore stars{defaults};
    CardGameStore games{defaults};
    // Declared before progressStore, whose clock callback reads it and could be called as early as
    // the store's construction.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
    ProgressStore progressStore{defaults, [this] { return now; }};
    int walletChanges = 0;
    int recordWrites = 0;
    std::vector<std::pair<Cue, double>> cues;
    int hapticTaps = 0;

private:
    // Declared last and so destroyed first: the callbacks are disconnected before the stores and
    // counters they use go away.
    ScopedConnection walletWatch;
    ScopedConnection gamesWatch;
};

} // namespace parlorix::testing
