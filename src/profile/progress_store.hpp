#pragma once

#include "core/defaults.hpp"
#include "core/signal.hpp"
#include "poker/hand_value.hpp"
#include "poker/game_mode.hpp"
#include "profile/belt.hpp"
#include "profile/progress_data.hpp"
#include "profile/rewards.hpp"
#include "profile/stored_json.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace parlorix {

// The player's progress across every game: experience, level and belt, the day's missions,
// achievements, the daily bonus and tips, kept as one JSON value under "wqb.progress.v1",
// and the queue of toasts announcing what was earned. The recording operations save at their
// end; the building blocks they use (addXP, advanceMissions, unlock, pushToast) do not.
// Main thread only.
class ProgressStore {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct LevelProgress {
        std::int64_t level = 1;
        std::int64_t into = 0; // XP earned inside the level
        std::int64_t span = 0; // XP the whole level takes
        friend bool operator==(const LevelProgress&, const LevelProgress&) = default;
    };

    // The system clock, the store's clock unless a test gives its own.
    static std::chrono::system_clock::time_point systemNow() { return std::chrono::system_clock::now(); }

    // Loads the stored progress (or starts fresh) and deals today's missions.
    explicit ProgressStore(Defaults& defaults, Clock now = &ProgressStore::systemNow);
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    static ProgressStore& shared();

    const ProgressData& data() const { return data_; }
    const std::vector<ProgressToast>& toasts() const { return toasts_; }
    // Publish the new value; do not save. The toast view removes shown toasts this way.
    void setData(ProgressData data);
    void setToasts(std::vector<ProgressToast> toasts);

    // Called with the kind of every pushed toast (the root view plays a sound for it).
    std::function<void(ProgressToast::Kind)> onCelebrate;

    // The local day number of the current date: days since 2001-01-01 in the user's zone.
    std::int64_t today() const;

    void save();
    // Adds XP; a rise in level pushes one toast for the final level. Does not save.
    void addXP(std::int64_t amount);
    void pushToast(ProgressToast toast);
    // A screen that shows what earned a toast a moment after the store learns it (a poker table
    // still turning the card that decides a hand) holds the toasts while it is shown: pushed
    // toasts then wait, their chimes with them, until it lets them out, in the order they came.
    // Holds nest; the last one to end lets out whatever still waits.
    void holdToasts(bool hold);
    void letOutToasts();
    // A toast was pushed while held.
    Signal<> toastWaiting;

    // One finished poker hand of the player. Saves.
    void recordHand(bool won, std::int64_t pot, std::int64_t bigBlind, bool showdown,
                    std::optional<HandCategory> category, bool allIn);
    // One finished sit-and-go of the player. Saves.
    void recordTournament(std::int64_t place, std::int64_t players, TournamentStructure structure);
    // Clears all progress and toasts, deals today's missions and saves.
    void reset();

    static std::int64_t levelForXP(std::int64_t xp);
    static LevelProgress levelProgress(std::int64_t xp);

    // Missions, achievements, the daily bonus and tips.
    void refreshMissions();
    void advanceMissions(MissionKind kind, std::int64_t amount);
    std::vector<std::pair<MissionTemplate, MissionProgress>> todayMissions() const;
    void unlock(std::string_view id);
    void unlockWithoutXP(std::string_view id);
    void claimDailyBonus();
    std::int64_t currentStreak() const;
    std::int64_t nextBonusXP() const;
    void recordTip();

    const std::string& key() const { return stored_.key(); }

    Signal<> dataChanged;
    Signal<> toastsChanged;

private:
    // Records the grant with today's day; nothing when it was granted before or is no achievement.
    const Achievement* grant(std::string_view id);
    void publishToast(ProgressToast toast);

    StoredJson stored_;
    Clock now_;
    ProgressData data_;
    std::vector<ProgressToast> toasts_;
    int holds_ = 0;
    std::vector<ProgressToast> waiting_;
};

} // namespace parlorix
