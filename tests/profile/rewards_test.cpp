/*
 * Checks the mission and achievement catalogues, then the rewards a ProgressStore hands out over
 * several days: missions, achievements, the daily bonus and tips. Tests move `now` between calls
 * and keep the same store, so a day change reaches it through its clock and earlier steps shape
 * the later ones. Clearing the toasts before an action leaves just that action's toasts to
 * compare. A second store built on the same defaults shows what was really saved.
 */
#include "profile/progress_store.hpp"

#include "profile_test_support.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using Kind = ProgressToast::Kind;
using Lines = std::vector<std::string>;

namespace {

std::vector<std::string> ids(const std::vector<MissionTemplate>& templates)
{
    std::vector<std::string> out;
    for (const auto& t : templates) out.push_back(t.id);
    return out;
}

class RewardsTest : public parlorix::testing::ClockFixture {
protected:
    // Created on the first call, so `now` must already be on the wanted day if the missions dealt
    // at loading matter.
    ProgressStore& store()
    {
        if (!store_) store_ = std::make_unique<ProgressStore>(d, clock());
        return *store_;
    }
    Lines toastLines() const
    {
        Lines out;
        for (const auto& t : store_->toasts()) out.push_back(t.title + " | " + t.subtitle);
        return out;
    }
    // Leaves out other kinds, mainly the level toasts that appear whenever the XP of a reward
    // crosses a level boundary.
    Lines toastLines(Kind kind) const
    {
        Lines out;
        for (const auto& t : store_->toasts()) {
            if (t.kind == kind) out.push_back(t.title + " | " + t.subtitle);
        }
        return out;
    }

    MemoryDefaults d;
    std::unique_ptr<ProgressStore> store_;
};

} // namespace

TEST(Missions, TheDailyPickForEveryResidue)
{
    // Numbering the missions by the first entry of each row, row s holds s, s + 2 and s + 4,
    // wrapping after 8: row 8 is top3, play25, win6.
    const Lines sets[9] = {
        {"play10", "win3", "show2"}, {"play25", "win6", "bigpot"}, {"win3", "show2", "strong2"},
        {"win6", "bigpot", "sng1"},  {"show2", "strong2", "top3"}, {"bigpot", "sng1", "play10"},
        {"strong2", "top3", "play25"}, {"sng1", "play10", "win3"}, {"top3", "play25", "win6"},
    };
    // Days before 2001 (a clock set far back) pick from the same table.
    for (std::int64_t day = -30; day <= 30; ++day) {
        // C++ keeps the sign in a remainder, so 9 is added before the second one: day -1 gives -5,
        // then 4. Stepping by 5 visits all nine rows in nine days.
        const std::int64_t s = ((day * 5) % 9 + 9) % 9;
        EXPECT_EQ(ids(MissionTemplate::forDay(day)), sets[s]) << day;
    }
    EXPECT_EQ(ids(MissionTemplate::forDay(9479)), sets[1]);
    // At the extremes day * 5 does not fit in 64 bits, so the row is not computed here; the pick
    // just has to return three missions.
    EXPECT_EQ(ids(MissionTemplate::forDay(std::numeric_limits<std::int64_t>::min())).size(), 3u);
    EXPECT_EQ(ids(MissionTemplate::forDay(std::numeric_limits<std::int64_t>::max())).size(), 3u);

    ASSERT_EQ(MissionTemplate::all().size(), 9u);
    EXPECT_EQ(MissionTemplate::all()[5],
              (MissionTemplate{"bigpot", MissionKind::bigPot, 1, 60, "dollarsign.circle.fill"}));
    EXPECT_EQ(MissionTemplate::title("strong2"), "Win with two pair or better, twice");
    // An unknown id serves as its own title, so a stored id without a template can still be shown.
    EXPECT_EQ(MissionTemplate::title("unknown"), "unknown");
    for (const auto k : kAllMissionKinds) EXPECT_EQ(missionKindFromRaw(rawValue(k)), k);
    EXPECT_FALSE(missionKindFromRaw("PlayHands"));
}

TEST(Achievements, Catalogue)
{
    ASSERT_EQ(Achievement::all().size(), 17u);
    EXPECT_EQ(Achievement::all().front(), (Achievement{"first_hand", "figure.walk"}));
    EXPECT_EQ(Achievement::all().back(), (Achievement{"generous", "gift.fill"}));
    EXPECT_EQ(Achievement::title("duelist"), "Duelist");
    EXPECT_EQ(Achievement::detail("streak_7"), "Claim the daily bonus 7 days in a row.");
    EXPECT_EQ(Achievement::title("nope"), "nope");
    // Unlike the title, the detail of an unknown id is empty.
    EXPECT_EQ(Achievement::detail("nope"), "");
}

TEST_F(RewardsTest, MissionsAdvanceAndComplete)
{
    now = atDay(9477); // play10, win3, show2
    store().recordHand(false, 10, 10, false, std::nullopt, false);
    EXPECT_EQ(store().data().missions,
              (std::vector<MissionProgress>{{"play10", 1, false}, {"win3", 0, false}, {"show2", 0, false}}));

    // Brings play10 to 9 of 10, so that the next hand alone completes it.
    for (int i = 0; i < 8; ++i) store().recordHand(false, 10, 10, false, std::nullopt, false);
    store().setToasts({});
    const std::int64_t before = store().data().xp;
    store().recordHand(false, 10, 10, false, std::nullopt, false); // the tenth hand
    EXPECT_EQ(toastLines(Kind::mission), Lines{"Mission complete +30 XP | Play 10 hands"});
    EXPECT_EQ(store().data().xp, before + 4 + 30);
    store().recordHand(false, 10, 10, false, std::nullopt, false);
    // A completed mission stops counting: the eleventh hand leaves it at 10 and pays nothing more.
    EXPECT_EQ(store().todayMissions().front().second, (MissionProgress{"play10", 10, true}));

    // A won showdown that completes win3 and show2 at once: two toasts in advance order,
    // after the hand's own XP.
    auto data = store().data();
    // Each of the two missions is put one step short of its goal, so a single hand finishes both.
    data.missions[1].count = 2;
    data.missions[2].count = 1;
    data.xp = 0;
    store().setData(data);
    store().setToasts({});
    store().recordHand(true, 100, 10, true, std::nullopt, false);
    EXPECT_EQ(toastLines(Kind::mission),
              (Lines{"Mission complete +40 XP | Win 3 hands", "Mission complete +50 XP | Win 2 hands at showdown"}));
    // The hand is worth 4 + 8 + 6 = 18. play10 and first_hand were earned earlier and are not paid
    // again.
    EXPECT_EQ(store().data().xp, 18 + 40 + 50 + 50 + 50); // hand, missions, first win, showdown
    EXPECT_EQ(store().toasts().front().title, "Mission complete +40 XP");
}

TEST_F(RewardsTest, MissionsAreDealtPerLocalDay)
{
    // 23.9 and 0.1 hours are 23:54 and 00:06, so twelve minutes lie between the two steps and only
    // the date differs. The fixture's UTC zone makes local midnight fall exactly there.
    now = atDay(9477, 23.9);
    store().advanceMissions(MissionKind::playHands, 3);
    EXPECT_EQ(store().data().missions.front(), (MissionProgress{"play10", 3, false}));
    EXPECT_TRUE(store().toasts().empty());

    now = atDay(9478, 0.1);
    store().refreshMissions();
    EXPECT_EQ(store().data().missionDay, 9478);
    EXPECT_EQ(ids(MissionTemplate::forDay(9478)), (Lines{"bigpot", "sng1", "play10"}));
    EXPECT_EQ(store().data().missions.back(), (MissionProgress{"play10", 0, false})); // progress dropped

    // An entry that matches none of the day's templates is never advanced; a missing entry
    // shows as untouched.
    auto data = store().data();
    // Day 9478 deals bigpot, sng1 and play10. win3 is thus a stray entry, and bigpot has no entry
    // at all.
    data.missions = {{"win3", 0, false}, {"sng1", 0, false}};
    store().setData(data);
    store().advanceMissions(MissionKind::winHands, 5);
    store().advanceMissions(MissionKind::bigPot, 5);
    EXPECT_EQ(store().data().missions, (std::vector<MissionProgress>{{"win3", 0, false}, {"sng1", 0, false}}));
    // Built from the day's templates, not from the stored list, hence three pairs although two
    // entries are stored.
    const auto today = store().todayMissions();
    ASSERT_EQ(today.size(), 3u);
    EXPECT_EQ(today[0].first.id, "bigpot");
    EXPECT_EQ(today[0].second, (MissionProgress{"bigpot", 0, false}));

    // A clock set back deals the earlier day again.
    now = atDay(9400);
    // The stored day is compared for being different, not for being older, so going back also
    // deals again.
    store().refreshMissions();
    EXPECT_EQ(store().data().missionDay, 9400);
}

TEST_F(RewardsTest, AchievementsAreGrantedOnce)
{
    store().unlock("first_hand");
    EXPECT_EQ(toastLines(), Lines{"First Steps | Achievement +50 XP"});
    EXPECT_EQ(store().toasts().front().icon, "figure.walk");
    EXPECT_EQ(store().data().achievements, (std::map<std::string, std::int64_t>{{"first_hand", 9479}}));
    // Neither a repeat nor an unknown id leaves a trace: no toast, no XP, no entry. Both unlock
    // methods check the same record, so the variant without XP cannot grant again either.
    store().unlock("first_hand");
    store().unlock("not_an_achievement");
    store().unlockWithoutXP("first_hand");
    EXPECT_EQ(store().toasts().size(), 1u);
    EXPECT_EQ(store().data().xp, 50);
    EXPECT_EQ(store().data().achievements.size(), 1u);

    // Grants and announces the achievement as usual, but the subtitle carries no XP and the total
    // stays at 50.
    store().unlockWithoutXP("duelist");
    EXPECT_EQ(toastLines().back(), "Duelist | Achievement");
    EXPECT_EQ(store().data().xp, 50);
}

TEST_F(RewardsTest, DailyBonusStreaks)
{
    struct Claim {
        std::int64_t day;
        Lines toasts; // bonus and achievement toasts of this claim
        std::int64_t streak;
    };
    // The rows build on each other through one store. A claim extends the streak only when the
    // last one was the day before, so skipping day 102 starts it again at 1.
    const Claim claims[] = {
        {100, {"Daily bonus +30 XP | Come back tomorrow for more"}, 1},
        {101, {"Daily bonus +40 XP | 2 days in a row"}, 2},
        {101, {}, 2}, // a second claim on the same day does nothing
        {103, {"Daily bonus +30 XP | Come back tomorrow for more"}, 1},
        {104, {"Daily bonus +40 XP | 2 days in a row"}, 2},
        {105, {"Daily bonus +50 XP | 3 days in a row", "Regular Visitor | Achievement +50 XP"}, 3},
        {106, {"Daily bonus +60 XP | 4 days in a row"}, 4},
        {107, {"Daily bonus +70 XP | 5 days in a row"}, 5},
        {108, {"Daily bonus +80 XP | 6 days in a row"}, 6},
        {109, {"Daily bonus +90 XP | 7 days in a row", "Dedicated | Achievement +50 XP"}, 7},
        {110, {"Daily bonus +90 XP | 8 days in a row"}, 8},
    };
    for (const auto& claim : claims) {
        SCOPED_TRACE(claim.day);
        now = atDay(claim.day);
        store().setToasts({});
        const auto xpBefore = store().data().xp;
        store().claimDailyBonus();
        // Level toasts are left out on purpose: the claim on day 103 brings the total to 100 XP
        // and so reaches level 2.
        Lines got = toastLines(Kind::bonus);
        for (const auto& line : toastLines(Kind::achievement)) got.push_back(line);
        EXPECT_EQ(got, claim.toasts);
        EXPECT_EQ(store().data().streak, claim.streak);
        EXPECT_EQ(store().data().lastBonusDay, claim.day);
        if (claim.toasts.empty()) {
            EXPECT_EQ(store().data().xp, xpBefore);
        } else {
            // The bonus is 20 + 10 per streak day, capped at seven days: 30 on the first, 90 from
            // the seventh on. Each toast after the first is an achievement worth 50.
            EXPECT_EQ(store().data().xp - xpBefore,
                      10 * std::min<std::int64_t>(claim.streak, 7) + 20 + 50 * static_cast<std::int64_t>(claim.toasts.size() - 1));
        }
        EXPECT_EQ(store().nextBonusXP(), 30); // after today's claim
        EXPECT_EQ(store().currentStreak(), claim.streak);
    }
    EXPECT_EQ(store().toasts().front().icon, "gift.fill");

    // The next day shows the streak and what a claim would give; after a missed day, nothing.
    now = atDay(111);
    EXPECT_EQ(store().currentStreak(), 8);
    // A claim now would be the ninth in a row, still capped at 90.
    EXPECT_EQ(store().nextBonusXP(), 90);
    now = atDay(112);
    // The gap is worked out from the last claim's day when asked; the stored streak is left alone
    // until the next claim.
    EXPECT_EQ(store().currentStreak(), 0);
    EXPECT_EQ(store().nextBonusXP(), 30);
    EXPECT_EQ(ProgressStore(d, clock()).data().streak, 8); // the stored streak survives the gap
}

TEST_F(RewardsTest, TipsGrantGenerousOnTheFifth)
{
    EXPECT_FALSE(store().data().tips);
    for (int tip = 1; tip <= 7; ++tip) {
        store().recordTip();
        EXPECT_EQ(store().data().tips, tip);
        // Toasts are not cleared in this loop, so a count that stays at 1 for tips 6 and 7 shows
        // there is no second grant.
        EXPECT_EQ(toastLines(Kind::achievement).size(), tip >= 5 ? 1u : 0u) << tip;
    }
    EXPECT_EQ(toastLines(Kind::achievement), Lines{"Generous | Achievement +50 XP"});
    EXPECT_EQ(ProgressStore(d, clock()).data().tips, 7);
}
