/*
 * Turns the progress store's data into the numbers and localized lines of a RewardsFigures. Level,
 * progress within the level and belt all derive from the same XP total, and nextUnlocks then
 * gathers the style items above that level. The store is only read, so the result is a snapshot to
 * be worked out again after progress changes.
 */
#include "profile/rewards_figures.hpp"

#include "core/localizer.hpp"
#include "core/tr_noop.hpp"
#include "profile/cosmetics.hpp"
#include "profile/rewards.hpp"

#include <algorithm>

namespace parlorix {

std::int64_t firstLevel(Belt belt)
{
    // Indexed by the belt's raw value, so each entry has to stand at its belt's number.
    // beltForLevel decides which belt is worn, so its limits have to agree with these.
    static constexpr std::int64_t kFirst[] = {1, 5, 10, 15, 20, 25, 30, 40};
    return kFirst[static_cast<std::size_t>(rawValue(belt))];
}

namespace {

template <typename T, std::size_t N>
void addLocked(std::vector<RewardsFigures::Unlock>& out, const T (&all)[N], std::int64_t level, const char* pattern)
{
    for (const T item : all) {
        // An item that unlocks exactly at the current level is already open and is left out.
        if (unlockLevel(item) > level) out.push_back({unlockLevel(item), trf(pattern, {title(item)})});
    }
}

} // namespace

std::vector<RewardsFigures::Unlock> nextUnlocks(std::int64_t level, std::size_t limit)
{
    std::vector<RewardsFigures::Unlock> out;
    addLocked(out, kAllFeltStyles, level, trNoop("%@ felt"));
    addLocked(out, kAllCardBackStyles, level, trNoop("%@ cards"));
    addLocked(out, kAllAvatarFrames, level, trNoop("%@ avatar frame"));
    // For equal levels a stable sort keeps the order of the calls above, so a felt comes before a
    // frame of the same level.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
    if (out.size() > limit) out.resize(limit);
    return out;
}

RewardsFigures rewardsFigures(const ProgressStore& progress, const std::function<std::string(std::int64_t)>& counted)
{
    RewardsFigures f;
    const auto& data = progress.data();
    const auto lp = ProgressStore::levelProgress(data.xp);
    f.level = ProgressStore::levelForXP(data.xp);
    f.into = lp.into;
    f.need = lp.span;
    f.belt = beltForLevel(f.level);
    f.beltTitle = trf("%@ belt", {title(f.belt)});
    f.xpLine = trf("%@ XP in all \u00B7 %lld to level %lld",
                   {counted(data.xp), static_cast<long long>(f.need - f.into), static_cast<long long>(f.level + 1)});
    // The black belt has no successor: its raw value plus one would name no belt and index past
    // the table in firstLevel.
    if (f.belt != Belt::black) {
        f.nextBelt = static_cast<Belt>(rawValue(f.belt) + 1);
        f.nextBeltLine = trf("Next belt: %@, at level %lld",
                             {title(*f.nextBelt), static_cast<long long>(firstLevel(*f.nextBelt))});
    }
    f.cardLine = trf("%lld / %lld XP to level %lld", {static_cast<long long>(f.into), static_cast<long long>(f.need),
                                                       static_cast<long long>(f.level + 1)});
    f.claimedToday = data.lastBonusDay == progress.today();
    f.streak = progress.currentStreak();
    f.bonus = progress.nextBonusXP();
    f.streakLine = f.streak > 0 ? trf("%lld-day streak", {static_cast<long long>(f.streak)}) : tr("Start a streak");
    f.unlocks = nextUnlocks(f.level);
    // Counting over the catalogue, not over the stored ids, ignores ids it does not know, so the
    // count cannot exceed the total shown beside it.
    for (const auto& a : Achievement::all()) {
        if (data.achievements.count(a.id)) ++f.earned;
    }
    f.earnedLine = trf("%lld of %lld earned \u00B7 +%lld XP each",
                       {static_cast<long long>(f.earned), static_cast<long long>(Achievement::all().size()), 50LL});
    return f;
}

} // namespace parlorix
