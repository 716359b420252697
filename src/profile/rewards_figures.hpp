#pragma once

#include "profile/belt.hpp"
#include "profile/progress_store.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// What the rewards sheet and the profile card show, worked out from the progress store as
// finished, localized strings and numbers.
struct RewardsFigures {
    struct Unlock {
        std::int64_t level = 0;
        std::string text; // "Burgundy felt"
        friend bool operator==(const Unlock&, const Unlock&) = default;
    };

    std::int64_t level = 1;
    std::int64_t into = 0;
    std::int64_t need = 0;
    Belt belt = Belt::white;
    std::string beltTitle;           // "White belt"
    std::string xpLine;              // "0 XP in all · 100 to level 2"
    std::optional<Belt> nextBelt;    // none at the black belt
    std::string nextBeltLine;        // "Next belt: Yellow, at level 5"
    std::string cardLine;            // "0 / 100 XP to level 2"
    bool claimedToday = false;
    std::int64_t streak = 0;
    std::int64_t bonus = 0;
    std::string streakLine;          // "3-day streak" or "Start a streak"
    std::vector<Unlock> unlocks;     // the next five, by level
    std::int64_t earned = 0;
    std::string earnedLine;          // "2 of 17 earned · +50 XP each"
};

// The level from which a belt is worn: 1, 5, 10, 15, 20, 25, 30, 40.
std::int64_t firstLevel(Belt belt);

// counted formats the total XP with the region's digit grouping.
RewardsFigures rewardsFigures(const ProgressStore& progress,
                              const std::function<std::string(std::int64_t)>& counted);

// The locked style items above `level`: felts, card backs, then frames, stably sorted by their
// level, the first `limit`.
std::vector<RewardsFigures::Unlock> nextUnlocks(std::int64_t level, std::size_t limit = 5);

} // namespace parlorix
