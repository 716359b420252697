#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// What a daily mission counts. Stored as its raw text, which equals the case name.
enum class MissionKind : std::uint8_t { playHands, winHands, winShowdown, bigPot, strongHand, playTournament, topThree };

inline constexpr MissionKind kAllMissionKinds[] = {
    MissionKind::playHands,  MissionKind::winHands,       MissionKind::winShowdown, MissionKind::bigPot,
    MissionKind::strongHand, MissionKind::playTournament, MissionKind::topThree};

std::string_view rawValue(MissionKind kind);
std::optional<MissionKind> missionKindFromRaw(std::string_view raw);

// One of the nine mission templates; three of them are dealt each day.
struct MissionTemplate {
    std::string id;
    MissionKind kind = MissionKind::playHands;
    std::int64_t goal = 0;   // the count that completes the mission
    std::int64_t reward = 0; // XP
    std::string icon;        // symbol name

    // The fixed table, in the order the daily pick walks.
    static const std::vector<MissionTemplate>& all();
    // The day's three missions: from (day × 5) mod 9 in steps of 2, skipping a kind already
    // picked. Any day number gives a set, also one before 2001 (a clock set far back).
    static std::vector<MissionTemplate> forDay(std::int64_t day);
    // The localized title of a template id ("Play 10 hands"); an unknown id comes back as is.
    static std::string title(std::string_view id);

    friend bool operator==(const MissionTemplate&, const MissionTemplate&) = default;
};

// One of the seventeen one-time awards.
struct Achievement {
    std::string id;
    std::string icon;

    // The catalogue, in the order the Rewards screen lists it.
    static const std::vector<Achievement>& all();
    static const Achievement* find(std::string_view id);
    // The localized title; an id outside the catalogue comes back as is.
    static std::string title(std::string_view id);
    // The localized description; empty for an id outside the catalogue.
    static std::string detail(std::string_view id);

    friend bool operator==(const Achievement&, const Achievement&) = default;
};

} // namespace parlorix
