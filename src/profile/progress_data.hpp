#pragma once

#include "core/json_support.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// The progress of one of the day's missions.
struct MissionProgress {
    std::string id; // a mission template id
    std::int64_t count = 0;
    bool done = false;

    friend bool operator==(const MissionProgress&, const MissionProgress&) = default;
};

// Everything the player has earned across games: experience, poker hand counts, achievements
// with the day of their grant, the day's missions, the daily bonus streak and the tips.
struct ProgressData {
    std::int64_t xp = 0;
    std::int64_t handsPlayed = 0;
    std::int64_t handsWon = 0;
    std::map<std::string, std::int64_t> achievements; // id → day number of the grant
    std::int64_t missionDay = 0;                        // 0 = never dealt
    std::vector<MissionProgress> missions;
    std::int64_t lastBonusDay = 0; // 0 = never claimed
    std::int64_t streak = 0;
    std::optional<std::int64_t> tips; // absent until the first tip

    friend bool operator==(const ProgressData&, const ProgressData&) = default;
};

// "id" is required; "count" and "done" read as 0 and false when missing.
Json toJson(const MissionProgress& m);
MissionProgress missionProgressFromJson(const Json& j);

// Every member is written but "tips" while it has no value. Reading is lenient: a missing
// member gives the fresh value's field; a member of the wrong type fails.
Json toJson(const ProgressData& d);
ProgressData progressDataFromJson(const Json& j);

// A short notice of something earned, shown one at a time by the toast overlay.
struct ProgressToast {
    enum class Kind : std::uint8_t { xp, level, mission, achievement, bonus };

    std::string id; // fresh for every toast
    Kind kind = Kind::xp;
    std::string icon;
    std::string title;    // already localized
    std::string subtitle; // already localized

    // A toast with a fresh identifier.
    static ProgressToast make(Kind kind, std::string icon, std::string title, std::string subtitle);

    friend bool operator==(const ProgressToast&, const ProgressToast&) = default;
};

} // namespace parlorix
