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
        walletWatch = stars.changed.connect([this] { ++walletChanges; });
        gamesWatch = games.changed.connect([this] { ++recordWrites; });
        clear();
    }

    // A fresh wallet (10 stars), no records, nothing logged.
    void clear()
    {
        stars.reset();
        games.setRecord(CardGameKind::blackjack, {});
        walletChanges = 0;
        recordWrites = 0;
        cues.clear();
        hapticTaps = 0;
        missionRefreshes = 0;
        xp = 0;
        missions.clear();
        progressSaves = 0;
    }

    const SettingsStore& settings() const override { return settingsStore; }
    StarStore& wallet() override { return stars; }
    CardGameStore& cardGames() override { return games; }
    void play(Cue cue, double, double volume) override { cues.push_back({cue, volume}); }
    void levelHaptic() override { ++hapticTaps; }
    void refreshMissions() override { ++missionRefreshes; }
    void addXP(std::int64_t amount) override { xp += amount; }
    void advanceMissions(Mission kind, std::int64_t amount) override { missions[kind] += amount; }
    void saveProgress() override { ++progressSaves; }

    CardGameRecord record() const { return games.record(CardGameKind::blackjack); }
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
    int walletChanges = 0;
    int recordWrites = 0;
    std::vector<std::pair<Cue, double>> cues;
    int hapticTaps = 0;
    int missionRefreshes = 0;
    std::int64_t xp = 0;
    std::map<Mission, std::int64_t> missions;
    int progressSaves = 0;

private:
    ScopedConnection walletWatch;
    ScopedConnection gamesWatch;
};

} // namespace parlorix::testing
