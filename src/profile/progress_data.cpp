/*
 * Converts the progress record and its missions to and from JSON, and builds toasts. Writing
 * assembles the nested mission array and achievement object first and then moves them into the
 * outer object. Reading starts from a default ProgressData and overwrites the members it finds, so
 * both directions must use the same member names.
 */
#include "profile/progress_data.hpp"

#include "profile/lenient_json.hpp"
#include "profile/uuid.hpp"

namespace parlorix {

Json toJson(const MissionProgress& m)
{
    return Json{{"id", m.id}, {"count", m.count}, {"done", m.done}};
}

MissionProgress missionProgressFromJson(const Json& j)
{
    MissionProgress m;
    // Read strictly, unlike the other two members, because the id is the link between stored
    // progress and its mission template.
    m.id = json::text(json::member(j, "id"));
    readIfPresent(j, "count", m.count);
    readIfPresent(j, "done", m.done);
    return m;
}

Json toJson(const ProgressData& d)
{
    Json missions = Json::array();
    for (const auto& m : d.missions) {
        missions.push_back(toJson(m));
    }
    Json achievements = Json::object();
    for (const auto& [id, day] : d.achievements) {
        achievements[id] = day;
    }
    Json out{{"xp", d.xp},
             {"handsPlayed", d.handsPlayed},
             {"handsWon", d.handsWon},
             {"achievements", std::move(achievements)},
             {"missionDay", d.missionDay},
             {"missions", std::move(missions)},
             {"lastBonusDay", d.lastBonusDay},
             {"streak", d.streak}};
    // Leaving the member out keeps "no tip yet" distinct from a stored 0 when the value is read
    // back.
    if (d.tips) {
        out["tips"] = *d.tips;
    }
    return out;
}

ProgressData progressDataFromJson(const Json& j)
{
    json::requireObject(j);
    ProgressData d;
    readIfPresent(j, "xp", d.xp);
    readIfPresent(j, "handsPlayed", d.handsPlayed);
    readIfPresent(j, "handsWon", d.handsWon);
    if (const Json* a = json::optionalMember(j, "achievements")) {
        json::requireObject(*a);
        for (auto it = a->begin(); it != a->end(); ++it) {
            d.achievements.emplace(it.key(), json::integer<std::int64_t>(it.value()));
        }
    }
    readIfPresent(j, "missionDay", d.missionDay);
    if (const Json* m = json::optionalMember(j, "missions")) {
        json::requireArray(*m);
        for (const auto& entry : *m) {
            // One entry that fails to parse fails the whole progress value; entries are not
            // skipped one by one.
            d.missions.push_back(missionProgressFromJson(entry));
        }
    }
    readIfPresent(j, "lastBonusDay", d.lastBonusDay);
    readIfPresent(j, "streak", d.streak);
    // Goes through a plain integer because readIfPresent picks its reader from the field's type
    // and has no branch for an optional. An absent or null member leaves d.tips empty.
    std::int64_t tips = 0;
    if (json::optionalMember(j, "tips")) {
        readIfPresent(j, "tips", tips);
        d.tips = tips;
    }
    return d;
}

ProgressToast ProgressToast::make(Kind kind, std::string icon, std::string title, std::string subtitle)
{
    // The initializers follow the member order of ProgressToast. Icon, title and subtitle are all
    // strings, so swapping them would still compile. The new id keeps two toasts with the same
    // text unequal under ==.
    return ProgressToast{newUuid(), kind, std::move(icon), std::move(title), std::move(subtitle)};
}

} // namespace parlorix
