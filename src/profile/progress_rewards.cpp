// The daily missions, achievements, daily bonus and tips of the progress store.
#include "core/localizer.hpp"
#include "profile/progress_store.hpp"
#include "profile/saturating.hpp"

#include <algorithm>

namespace parlorix {

namespace {

// Returns a pointer into the vector, valid only until the vector is cleared or grows, or null when
// no mission has the id.
MissionProgress* findMission(std::vector<MissionProgress>& missions, std::string_view id)
{
    const auto it = std::find_if(missions.begin(), missions.end(), [&](const auto& m) { return m.id == id; });
    return it == missions.end() ? nullptr : &*it;
}

} // namespace

void ProgressStore::refreshMissions()
{
    const std::int64_t day = today();
    // Compares for equality, so a clock set back to an earlier day also deals a new set.
    // Unfinished progress is dropped with the old list.
    if (data_.missionDay == day) {
        return;
    }
    // The day is stored before the signal, so a listener that calls back into refreshMissions
    // returns at once.
    data_.missionDay = day;
    data_.missions.clear();
    for (const auto& t : MissionTemplate::forDay(day)) {
        data_.missions.push_back({t.id, 0, false});
    }
    dataChanged.emit();
    save();
}

void ProgressStore::advanceMissions(MissionKind kind, std::int64_t amount)
{
    // Uses the day the missions were dealt for, not today(), so the templates match the stored
    // entries even if midnight has passed since the last refresh.
    for (const auto& t : MissionTemplate::forDay(data_.missionDay)) {
        if (t.kind != kind) {
            continue;
        }
        MissionProgress* m = findMission(data_.missions, t.id);
        if (!m || m->done) {
            continue;
        }
        m->count = saturatingAdd(m->count, amount);
        dataChanged.emit();
        if (m->count >= t.goal) {
            // Marked done before the reward is paid, so later calls skip this mission and its XP
            // is given once.
            m->done = true;
            pushToast(ProgressToast::make(ProgressToast::Kind::mission, t.icon,
                                          trf("Mission complete +%lld XP", {static_cast<long long>(t.reward)}),
                                          MissionTemplate::title(t.id)));
            addXP(t.reward);
        }
    }
}

std::vector<std::pair<MissionTemplate, MissionProgress>> ProgressStore::todayMissions() const
{
    std::vector<std::pair<MissionTemplate, MissionProgress>> out;
    for (const auto& t : MissionTemplate::forDay(data_.missionDay)) {
        const auto it = std::find_if(data_.missions.begin(), data_.missions.end(),
                                     [&](const auto& m) { return m.id == t.id; });
        // A template with no stored entry is shown with zero progress. Nothing is dealt here, so
        // callers see the last dealt day until refreshMissions runs.
        out.emplace_back(t, it == data_.missions.end() ? MissionProgress{t.id, 0, false} : *it);
    }
    return out;
}

// Returns the achievement only when this call granted it, which lets the unlock methods run after
// every game without repeating toasts or XP.
const Achievement* ProgressStore::grant(std::string_view id)
{
    if (data_.achievements.contains(std::string(id))) {
        return nullptr;
    }
    const Achievement* a = Achievement::find(id);
    if (!a) {
        return nullptr;
    }
    data_.achievements[a->id] = today();
    dataChanged.emit();
    return a;
}

void ProgressStore::unlock(std::string_view id)
{
    if (const Achievement* a = grant(id)) {
        pushToast(ProgressToast::make(ProgressToast::Kind::achievement, a->icon, Achievement::title(a->id),
                                      trf("Achievement +%lld XP", {50LL})));
        // The amount also appears in the toast text above; change both together. The grant is
        // already recorded here, so a repeated unlock of this id does nothing.
        addXP(50);
    }
}

void ProgressStore::unlockWithoutXP(std::string_view id)
{
    if (const Achievement* a = grant(id)) {
        pushToast(ProgressToast::make(ProgressToast::Kind::achievement, a->icon, Achievement::title(a->id),
                                      tr("Achievement")));
    }
}

void ProgressStore::claimDailyBonus()
{
    refreshMissions();
    const std::int64_t day = today();
    if (data_.lastBonusDay == day) {
        return;
    }
    // A bonus taken yesterday extends the streak; any other gap restarts it at 1. With a last
    // bonus on day 99 and a streak of 6, claiming on day 100 gives 7 and 10 * 7 + 20 = 90 XP.
    // Longer streaks keep counting but still pay 90.
    data_.streak = data_.lastBonusDay == day - 1 ? saturatingAdd(data_.streak, 1) : 1;
    data_.lastBonusDay = day;
    dataChanged.emit();

    // A streak edited below zero by hand counts as none.
    const std::int64_t xp = 10 * std::clamp<std::int64_t>(data_.streak, 0, 7) + 20;
    const std::string subtitle = data_.streak < 2
                                     ? tr("Come back tomorrow for more")
                                     : trf("%lld days in a row", {static_cast<long long>(data_.streak)});
    pushToast(ProgressToast::make(ProgressToast::Kind::bonus, "gift.fill",
                                  trf("Daily bonus +%lld XP", {static_cast<long long>(xp)}), subtitle));
    addXP(xp);
    if (data_.streak >= 3) unlock("streak_3");
    if (data_.streak >= 7) unlock("streak_7");
    save();
}

std::int64_t ProgressStore::currentStreak() const
{
    // Yesterday's bonus still counts because today's may yet be claimed. After a claim on day 99
    // the streak shows through day 100 and reads 0 on day 101, while the stored number stays until
    // the next claim.
    return data_.lastBonusDay >= today() - 1 ? data_.streak : 0;
}

std::int64_t ProgressStore::nextBonusXP() const
{
    const std::int64_t s = data_.lastBonusDay == today() - 1 ? data_.streak : 0;
    return 10 * std::clamp<std::int64_t>(saturatingAdd(s, 1), 1, 7) + 20;
}

void ProgressStore::recordTip()
{
    data_.tips = saturatingAdd(data_.tips.value_or(0), 1);
    dataChanged.emit();
    // Uses >= and leaves repeats to grant, so the sixth and later tips change only the count.
    if (*data_.tips >= 5) {
        unlock("generous");
    }
    save();
}

} // namespace parlorix
