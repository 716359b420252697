#pragma once

#include "blackjack/blackjack_services.hpp"

#include <map>
#include <string>
#include <vector>

namespace parlorix::testing {

class FakeWallet final : public BlackjackWallet {
public:
    explicit FakeWallet(std::int64_t stars = 10) : stars_(stars) {}
    std::int64_t stars() const override { return stars_; }
    bool spend(std::int64_t n) override
    {
        if (n < 0 || stars_ < n) return false;
        stars_ -= n;
        return true;
    }
    void add(std::int64_t amount, std::int64_t win) override
    {
        stars_ += amount;
        biggestWin = std::max(biggestWin, win);
        ++adds;
    }
    void setStars(std::int64_t s) { stars_ = s; }

    std::int64_t biggestWin = 0;
    int adds = 0;

private:
    std::int64_t stars_;
};

// Records everything the table asks of the profile, settings and sound.
class FakeServices final : public BlackjackServices {
public:
    Difficulty difficulty() const override { return difficultySetting; }
    Speed speed() const override { return speedSetting; }
    int soloClock() const override { return clockSeconds; }
    bool hapticsOn() const override { return haptics; }
    std::string displayName() const override { return name; }
    BlackjackWallet& sharedWallet() override { return wallet; }
    std::unique_ptr<BlackjackWallet> makeWatchWallet() override
    {
        ++watchWalletsMade;
        return std::make_unique<FakeWallet>(10);
    }
    void play(Cue cue, double, double volume) override { cues.push_back({cue, volume}); }
    void levelHaptic() override { ++hapticTaps; }
    BlackjackRecord record() const override { return stored; }
    void storeRecord(const BlackjackRecord& r) override
    {
        stored = r;
        ++recordWrites;
    }
    void refreshMissions() override { ++missionRefreshes; }
    void addXP(std::int64_t amount) override { xp += amount; }
    void advanceMissions(Mission kind, std::int64_t amount) override { missions[kind] += amount; }
    void saveProgress() override { ++progressSaves; }

    bool played(Cue cue) const
    {
        for (const auto& c : cues) {
            if (c.first == cue) return true;
        }
        return false;
    }
    int count(Cue cue) const
    {
        int n = 0;
        for (const auto& c : cues) n += c.first == cue;
        return n;
    }

    Difficulty difficultySetting = Difficulty::normal;
    Speed speedSetting = Speed::normal;
    int clockSeconds = 30;
    bool haptics = true;
    std::string name = "Pat";
    FakeWallet wallet{10};
    int watchWalletsMade = 0;
    std::vector<std::pair<Cue, double>> cues;
    int hapticTaps = 0;
    BlackjackRecord stored;
    int recordWrites = 0;
    int missionRefreshes = 0;
    std::int64_t xp = 0;
    std::map<Mission, std::int64_t> missions;
    int progressSaves = 0;
};

} // namespace parlorix::testing
