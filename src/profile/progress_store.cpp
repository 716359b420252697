/*
 * Turns finished hands and tournaments into XP, mission progress, achievements and toasts. The
 * recording methods first refresh the missions, so that progress counts towards the current day,
 * then pay XP and advance missions, then unlock achievements, and save last. XP from missions and
 * achievements comes back through addXP, so one recorded game can raise the level more than once.
 * Toasts pass through pushToast, which either publishes them or queues them while a hold is
 * active.
 */
#include "profile/progress_store.hpp"

#include "core/counted_text.hpp"
#include "core/localizer.hpp"
#include "profile/cosmetics.hpp"
#include "profile/day_number.hpp"
#include "profile/saturating.hpp"

#include <algorithm>
#include <cmath>

namespace parlorix {

namespace {

// T(n): the XP total at which level n + 1 begins. Wide arithmetic, so any stored total works.
__int128 threshold(std::int64_t n)
{
    // T(n) is 100n + 25n(n - 1), so T(1) = 100, T(2) = 250 and T(3) = 450. Near the largest 64-bit
    // total the next threshold can exceed 64 bits, which the wide type absorbs.
    const __int128 w = n;
    return 100 * w + 25 * w * (w - 1);
}


} // namespace

ProgressStore::ProgressStore(Defaults& defaults, Clock now)
    : stored_(defaults, "wqb.progress.v1"), now_(std::move(now))
{
    data_ = stored_.load(&progressDataFromJson).value_or(ProgressData{});
    // Needs data_ and now_ in place: it compares the stored mission day with today and saves if it
    // deals a new set.
    refreshMissions();
}

ProgressStore& ProgressStore::shared()
{
    static ProgressStore instance(standardDefaults());
    return instance;
}

void ProgressStore::setData(ProgressData data)
{
    data_ = std::move(data);
    dataChanged.emit();
}

void ProgressStore::setToasts(std::vector<ProgressToast> toasts)
{
    toasts_ = std::move(toasts);
    toastsChanged.emit();
}

std::int64_t ProgressStore::today() const
{
    return localDayNumber(now_());
}

void ProgressStore::save()
{
    stored_.save(toJson(data_));
}

std::int64_t ProgressStore::levelForXP(std::int64_t xp)
{
    if (xp < 100) {
        return 1;
    }
    // Start near the root of 25n² + 75n = xp, then settle on the smallest n with xp < T(n).
    auto n = static_cast<std::int64_t>((-75.0 + std::sqrt(5625.0 + 100.0 * static_cast<double>(xp))) / 50.0);
    // The floating-point root is only a first guess; the two loops correct it with exact integers.
    // For 250 XP the root gives 2, and since 250 >= T(2) the second loop moves to level 3.
    n = std::max<std::int64_t>(n, 1);
    while (n > 1 && xp < threshold(n - 1)) --n;
    while (xp >= threshold(n)) ++n;
    return n;
}

ProgressStore::LevelProgress ProgressStore::levelProgress(std::int64_t xp)
{
    const std::int64_t level = levelForXP(xp);
    // For 300 XP the level is 3, which starts at T(2) = 250 and ends at T(3) = 450, giving 50 into
    // a span of 200. Level 1 uses T(0) = 0.
    const __int128 below = threshold(level - 1);
    return {level, static_cast<std::int64_t>(xp - below),
            static_cast<std::int64_t>(threshold(level) - below)};
}

void ProgressStore::holdToasts(bool hold)
{
    // The count stops at zero, so an unmatched release cannot cancel a later hold.
    holds_ = std::max(0, holds_ + (hold ? 1 : -1));
    if (holds_ == 0) letOutToasts();
}

void ProgressStore::letOutToasts()
{
    // The queue is taken out before publishing, so toasts pushed by a listener under a hold go
    // into a new queue and do not disturb this loop. The hold count is not consulted: a direct
    // call lets toasts out even while a hold lasts.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& toast : waiting) {
        publishToast(std::move(toast));
    }
}

void ProgressStore::pushToast(ProgressToast toast)
{
    if (holds_ > 0) {
        waiting_.push_back(std::move(toast));
        toastWaiting.emit();
        return;
    }
    publishToast(std::move(toast));
}

void ProgressStore::publishToast(ProgressToast toast)
{
    // Copied first because the toast is moved into the list before onCelebrate needs its kind.
    const auto kind = toast.kind;
    toasts_.push_back(std::move(toast));
    toastsChanged.emit();
    if (onCelebrate) {
        onCelebrate(kind);
    }
}

void ProgressStore::addXP(std::int64_t amount)
{
    const std::int64_t oldLevel = levelForXP(data_.xp);
    data_.xp = saturatingAdd(data_.xp, amount);
    const std::int64_t newLevel = levelForXP(data_.xp);
    dataChanged.emit();
    if (newLevel <= oldLevel) {
        return;
    }
    const Belt oldBelt = beltForLevel(oldLevel);
    const Belt newBelt = beltForLevel(newLevel);
    // Covers all levels passed in one jump: from 2 to 5 it names the burgundy felt (3), the
    // midnight cards (4) and the silver frame (5) in the single toast.
    const auto unlocked = unlocksBetween(oldLevel, newLevel);
    std::string subtitle = trf("%@ belt", {title(newBelt)});
    if (!unlocked.empty()) {
        subtitle = trf("%@ · unlocked %@", {subtitle, listText(unlocked)});
    }
    const std::string heading = newBelt == oldBelt
                                    ? trf("Level %lld", {static_cast<long long>(newLevel)})
                                    : trf("Level %lld: %@ belt!", {static_cast<long long>(newLevel), title(newBelt)});
    pushToast(ProgressToast::make(ProgressToast::Kind::level, "arrow.up.circle.fill", heading, subtitle));
    if (newLevel >= 10) {
        // Grants without XP, so addXP does not call itself from here. Later level rises reach this
        // line again and grant ignores them.
        unlockWithoutXP("belt_orange");
    }
}

void ProgressStore::recordHand(bool won, std::int64_t pot, std::int64_t bigBlind, bool showdown,
                               std::optional<HandCategory> category, bool allIn)
{
    refreshMissions();
    // The hand counts send no signal of their own; addXP, called in both branches below, emits
    // dataChanged after they change.
    data_.handsPlayed = saturatingAdd(data_.handsPlayed, 1);
    const bool bigPot = pot >= saturatingMul(20, bigBlind);
    // Guards the uses of *category below: it is read only when a showdown supplied a value.
    const bool shown = showdown && category.has_value();
    if (won) {
        data_.handsWon = saturatingAdd(data_.handsWon, 1);
        // A win starts at 22, gains 6 at showdown and loses 10 if the pot is under 20 big blinds.
        // A full house shown in a big pot earns 22 + 6 + 20 = 48, a small uncontested pot 12. The
        // category bonuses exclude each other, and the >= tests rely on HandCategory running from
        // weak to strong.
        std::int64_t xp = 22;
        if (showdown) xp += 6;
        if (!bigPot) xp -= 10;
        if (shown) {
            if (*category >= HandCategory::fourOfAKind) xp += 40;
            else if (*category == HandCategory::fullHouse) xp += 20;
            else if (*category == HandCategory::flush) xp += 10;
        }
        addXP(xp);
        advanceMissions(MissionKind::playHands, 1);
        advanceMissions(MissionKind::winHands, 1);
        if (showdown) advanceMissions(MissionKind::winShowdown, 1);
        if (bigPot) advanceMissions(MissionKind::bigPot, 1);
        if (shown && *category >= HandCategory::twoPair) advanceMissions(MissionKind::strongHand, 1);
    } else {
        addXP(4);
        advanceMissions(MissionKind::playHands, 1);
    }

    unlock("first_hand");
    if (data_.handsPlayed >= 100) unlock("hands_100");
    if (won) {
        unlock("first_win");
        if (data_.handsWon >= 50) unlock("wins_50");
        if (showdown) {
            unlock("showdown");
            // These tests overlap on purpose of the ordering: four of a kind meets all three and
            // can unlock each of them in one hand.
            if (shown && *category >= HandCategory::flush) unlock("flush");
            if (shown && *category >= HandCategory::fullHouse) unlock("boat");
            if (shown && *category >= HandCategory::fourOfAKind) unlock("quads");
        }
        if (pot >= saturatingMul(30, bigBlind)) unlock("big_pot");
        if (allIn) unlock("all_in_win");
    }
    save();
}

void ProgressStore::recordTournament(std::int64_t place, std::int64_t players, TournamentStructure structure)
{
    refreshMissions();
    const std::int64_t xp = prize(place, players, structure);
    // The paid places grow with the field: first only for up to 3 players, the top two for 4 to 6,
    // the top three from 7 on.
    const bool inTheMoney = players <= 3 ? place < 2 : players <= 6 ? place < 3 : place <= 3;

    const std::string subtitle = inTheMoney ? tr("In the money")
                                            : trf("Out of %lld players", {static_cast<long long>(players)});
    const std::string icon = inTheMoney ? (place == 1 ? "crown.fill" : "medal.fill") : "flag.checkered";
    const auto x = static_cast<long long>(xp);
    std::string heading;
    switch (place) {
    case 1: heading = trf("You won! +%lld XP", {x}); break;
    case 2: heading = trf("Finished 2nd +%lld XP", {x}); break;
    case 3: heading = trf("Finished 3rd +%lld XP", {x}); break;
    default: heading = trf("Finished %lldth +%lld XP", {static_cast<long long>(place), x}); break;
    }
    // Pushed before addXP so that the result comes ahead of any level toast it causes.
    pushToast(ProgressToast::make(ProgressToast::Kind::xp, icon, heading, subtitle));
    addXP(xp);

    advanceMissions(MissionKind::playTournament, 1);
    // Looks at the place alone, so third of three advances this mission without being in the
    // money.
    if (place <= 3) advanceMissions(MissionKind::topThree, 1);

    if (place == 1) {
        unlock("champion");
        if (players == 2) unlock("duelist");
    }
    if (inTheMoney) unlock("podium");
    save();
}

void ProgressStore::reset()
{
    setData(ProgressData{});
    setToasts({});
    // Held toasts are in neither data_ nor toasts_, so they are dropped separately; otherwise
    // ending the hold would announce erased progress. The hold count itself stays, as the screen
    // that set it will still release it.
    waiting_.clear();
    refreshMissions();
    save();
}

} // namespace parlorix
