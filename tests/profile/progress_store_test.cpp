/*
 * Drives a ProgressStore with XP, poker hands, sit-and-gos and stored JSON, then compares the
 * toasts, totals and saved bytes that result. The fixture builds the store on first use, over
 * in-memory defaults and a clock that reads `now` at the moment of each call. Building it loads
 * the saved data and deals the day's missions, so looping tests drop the store, empty the defaults
 * and set `now` or the stored bytes before they call store() again. The level, belt and prize
 * tables need no store and run as plain tests.
 */
#include "profile/progress_store.hpp"

#include "profile_test_support.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace parlorix;
using Kind = ProgressToast::Kind;

namespace {

class ProgressStoreTest : public parlorix::testing::ClockFixture {
protected:
    // Built lazily so that a test can move `now` or fill `d` first. After store_.reset() the next
    // call loads again from whatever `d` holds then.
    ProgressStore& store()
    {
        if (!store_) {
            store_ = std::make_unique<ProgressStore>(d, clock());
            // Attached after construction, so loading is not recorded, only what the test does
            // from here on.
            store_->onCelebrate = [this](Kind k) { celebrated.push_back(k); };
        }
        return *store_;
    }
    ProgressStore& storeWithXP(std::int64_t xp)
    {
        auto data = store().data();
        data.xp = xp;
        // setData takes the total as given: it raises no level toast and grants no belt. The
        // toasts a test sees therefore come from the action that follows.
        store().setData(data);
        return store();
    }
    // Being const, this reads store_ directly, so store() must have run at least once before it.
    std::vector<std::string> toastLines() const
    {
        std::vector<std::string> out;
        for (const auto& t : store_->toasts()) out.push_back(t.title + " | " + t.subtitle);
        return out;
    }
    // Picking one kind keeps side effects out of a comparison. A hand that earns 418 XP with its
    // achievements also passes levels 2 and 3, and those toasts would otherwise be in the list.
    std::vector<std::string> titlesOf(Kind kind) const
    {
        std::vector<std::string> out;
        for (const auto& t : store_->toasts()) {
            if (t.kind == kind) out.push_back(t.title);
        }
        return out;
    }
    // Shows what was saved, not what the store holds in memory. If nothing was saved, value()
    // throws and the test fails.
    Json storedJson() const
    {
        const auto bytes = d.data("wqb.progress.v1").value();
        return Json::parse(std::string(bytes.begin(), bytes.end()));
    }

    // The store saves into this object, so it is declared first: members are destroyed in reverse
    // order and the store goes before its storage.
    MemoryDefaults d;
    std::unique_ptr<ProgressStore> store_;
    std::vector<Kind> celebrated;
};

using Lines = std::vector<std::string>;

} // namespace

// Level n spans 100 + 50 * (n - 1) XP, so level L starts at 25 * (L - 1) * (L + 2). For level 10
// that is 25 * 9 * 12 = 2700. Negative totals count as level 1.
TEST(ProgressLevels, LevelsAndBeltsAtTheirBoundaries)
{
    const std::pair<std::int64_t, std::int64_t> levels[] = {
        {std::numeric_limits<std::int64_t>::min(), 1}, {-50, 1}, {0, 1}, {99, 1}, {100, 2},
        {249, 2}, {250, 3}, {449, 3}, {450, 4}, {699, 4}, {700, 5}, {999, 5}, {1000, 6}, {2699, 9}, {2700, 10},
        {40949, 39}, {40950, 40}};
    for (const auto& [xp, level] : levels) {
        EXPECT_EQ(ProgressStore::levelForXP(xp), level) << xp;
    }
    // Any stored total has a level, found without walking there.
    const std::int64_t top = ProgressStore::levelForXP(std::numeric_limits<std::int64_t>::max());
    // Solving 25 * L * L for the largest 64-bit total gives a level near 607 million, so the bound
    // is close enough to catch a result cut short by overflow.
    EXPECT_GT(top, 600'000'000);
    EXPECT_EQ(ProgressStore::levelProgress(std::numeric_limits<std::int64_t>::max()).span, 100 + 50 * (top - 1));

    // The fields are level, XP into the level, and the level's span: 260 is 10 past the start of
    // level 3 at 250, which runs 200 XP up to 450.
    EXPECT_EQ(ProgressStore::levelProgress(260), (ProgressStore::LevelProgress{3, 10, 200}));
    EXPECT_EQ(ProgressStore::levelProgress(0), (ProgressStore::LevelProgress{1, 0, 100}));
    EXPECT_EQ(ProgressStore::levelProgress(2700), (ProgressStore::LevelProgress{10, 0, 550}));

    // Belts change at levels 5, 10, 15, 20, 25 and 30; red then lasts ten levels, and black starts
    // at 40 with no upper end.
    const std::pair<std::int64_t, Belt> belts[] = {
        {-3, Belt::white}, {1, Belt::white},  {4, Belt::white},  {5, Belt::yellow}, {9, Belt::yellow},
        {10, Belt::orange}, {14, Belt::orange}, {15, Belt::green}, {19, Belt::green}, {20, Belt::blue},
        {25, Belt::brown}, {29, Belt::brown}, {30, Belt::red},   {39, Belt::red},   {40, Belt::black},
        {1000, Belt::black}};
    for (const auto& [level, belt] : belts) {
        EXPECT_EQ(beltForLevel(level), belt) << level;
    }
    EXPECT_EQ(title(Belt::orange), "Orange");
    EXPECT_EQ(color(Belt::white), SrgbColor::grey(0.92));
    // Black is the highest belt with raw value 7, so 8 gives an empty result instead of being
    // clamped.
    EXPECT_EQ(beltFromRaw(7), Belt::black);
    EXPECT_FALSE(beltFromRaw(8));
}

TEST_F(ProgressStoreTest, LevelRiseToasts)
{
    struct Row {
        std::int64_t from, add;
        Lines toasts;
    };
    // The belt is named in the title only when the rise changes it: 690 + 20 = 710 passes 700 and
    // moves white to yellow, while 990 + 20 = 1010 stays yellow. The subtitle lists what was
    // unlocked on the levels passed, and has no such part when there is nothing, as at level 11.
    const Row rows[] = {
        {0, 99, {}},
        {90, 20, {"Level 2 | White belt · unlocked Bronze frame"}},
        {690, 20, {"Level 5: Yellow belt! | Yellow belt · unlocked Silver frame"}},
        // Level 5 runs from 700 to 999 XP, so 990 is already level 5 and 1010 is level 6.
        {990, 20, {"Level 6 | Yellow belt · unlocked Charcoal felt"}},
        {130, 200, {"Level 3 | White belt · unlocked Burgundy felt"}},
        {440, 10, {"Level 4 | White belt · unlocked Midnight cards"}},
        // One toast for a rise over several levels, for the final level.
        {0, 700, {"Level 5: Yellow belt! | Yellow belt · unlocked Burgundy felt, Midnight cards, Bronze frame, Silver frame"}},
        {2650, 50,
         {"Level 10: Orange belt! | Orange belt · unlocked Amethyst felt, Gold frame",
          "Orange Belt | Achievement"}},
        {3250, 0, {}},
        // Level 10 reached without the grant (data edited by hand): the next rise grants it.
        {3200, 50, {"Level 11 | Orange belt", "Orange Belt | Achievement"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.from);
        // Both steps are needed: with only the store dropped, the next one would load the previous
        // row's XP and achievements.
        store_.reset();
        d.removeAll();
        storeWithXP(row.from).addXP(row.add);
        EXPECT_EQ(toastLines(), row.toasts);
        EXPECT_EQ(store().data().xp, row.from + row.add); // the belt grant adds no XP
        for (const auto& t : store().toasts()) EXPECT_EQ(t.id.size(), 36u);
    }
}

TEST_F(ProgressStoreTest, OrangeBeltIsGrantedOnceAndAnAchievementCanLiftTheLevel)
{
    // 2660 + 50 = 2710 passes the 2700 where level 10 starts. One unlock thus sets off a chain:
    // its own toast, the level toast, then the belt achievement, in that order.
    storeWithXP(2660).unlock("first_hand"); // 50 XP reach level 10
    EXPECT_EQ(toastLines(), (Lines{"First Steps | Achievement +50 XP",
                                   "Level 10: Orange belt! | Orange belt · unlocked Amethyst felt, Gold frame",
                                   "Orange Belt | Achievement"}));
    EXPECT_EQ(store().data().xp, 2710);
    EXPECT_EQ(celebrated, (std::vector<Kind>{Kind::achievement, Kind::level, Kind::achievement}));

    store().setToasts({});
    // 2710 + 600 = 3310 lies between the starts of level 11 (3250) and level 12 (3850).
    store().addXP(600); // level 11: no second grant
    EXPECT_EQ(titlesOf(Kind::achievement), Lines{});
    EXPECT_EQ(titlesOf(Kind::level), Lines{"Level 11"});
}

// A hand gives 4 XP, a win 8 more, a won showdown 6 more and a won pot of 20 big blinds 10 more.
// At a won showdown a flush adds 10, a full house 20, and quads or a straight flush 40.
TEST_F(ProgressStoreTest, RecordingPokerHands)
{
    // Day 9479 deals play25, win6 and bigpot.
    store().recordHand(false, 100, 10, false, std::nullopt, false);
    // 4 XP for playing the hand and 50 for the first_hand achievement it unlocks.
    EXPECT_EQ(store().data().xp, 4 + 50);
    EXPECT_EQ(store().data().handsPlayed, 1);
    EXPECT_EQ(store().data().handsWon, 0);
    EXPECT_EQ(store().data().missions,
              (std::vector<MissionProgress>{{"play25", 1, false}, {"win6", 0, false}, {"bigpot", 0, false}}));
    EXPECT_EQ(toastLines(), Lines{"First Steps | Achievement +50 XP"});
    EXPECT_EQ(storedJson()["handsPlayed"], 1); // saved

    struct Row {
        const char* name;
        bool won;
        std::int64_t pot;
        bool showdown;
        std::optional<HandCategory> category;
        bool allIn;
        std::int64_t xp;
        Lines achievements;
    };
    // Quads in a pot of 40 big blinds: 4 + 8 + 6 + 40 + 10 = 68. Better hands also unlock the
    // achievements of the lesser ones, from the flush up. Big Fish needs 30 big blinds, so a pot
    // of 20 earns the XP but not the achievement. The losing all-in shows that category, pot and
    // all-in count for nothing without a win.
    const Row rows[] = {
        {"won, no showdown, 10 big blinds", true, 100, false, std::nullopt, false, 12, {"First Steps", "First Blood"}},
        {"won, 20 big blinds", true, 200, false, std::nullopt, false, 22, {"First Steps", "First Blood"}},
        {"showdown with quads, 40 big blinds", true, 400, true, HandCategory::fourOfAKind, false, 68,
         {"First Steps", "First Blood", "Show and Tell", "Flush with Success", "Full House Party", "Quad Squad", "Big Fish"}},
        {"showdown with a straight flush", true, 100, true, HandCategory::straightFlush, false, 58,
         {"First Steps", "First Blood", "Show and Tell", "Flush with Success", "Full House Party", "Quad Squad"}},
        {"showdown with a full house", true, 100, true, HandCategory::fullHouse, false, 38,
         {"First Steps", "First Blood", "Show and Tell", "Flush with Success", "Full House Party"}},
        {"showdown with a flush", true, 100, true, HandCategory::flush, false, 28,
         {"First Steps", "First Blood", "Show and Tell", "Flush with Success"}},
        {"showdown with a straight", true, 100, true, HandCategory::straight, false, 18,
         {"First Steps", "First Blood", "Show and Tell"}},
        {"showdown without a category", true, 100, true, std::nullopt, false, 18,
         {"First Steps", "First Blood", "Show and Tell"}},
        {"category without showdown counts nothing", true, 100, false, HandCategory::fourOfAKind, false, 12,
         {"First Steps", "First Blood"}},
        {"all-in win, 30 big blinds", true, 300, false, std::nullopt, true, 22,
         {"First Steps", "First Blood", "Big Fish", "Nerves of Steel"}},
        {"all-in loss", false, 300, true, HandCategory::fourOfAKind, true, 4, {"First Steps"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        store_.reset();
        d.removeAll();
        // Set before store() is called, because building the store deals the missions. On day 9479
        // the bigpot mission would complete in some rows and add 60 XP to the expected total.
        now = atDay(9477); // play10, win3, show2: no mission completes with one hand
        store().recordHand(row.won, row.pot, 10, row.showdown, row.category, row.allIn);
        EXPECT_EQ(titlesOf(Kind::achievement), row.achievements);
        EXPECT_EQ(store().data().xp, row.xp + 50 * static_cast<std::int64_t>(row.achievements.size()));
        EXPECT_EQ(store().data().handsWon, row.won ? 1 : 0);
    }
}

TEST_F(ProgressStoreTest, BlindsFromAPeerCannotWrapTheBigPotThresholds)
{
    // A snapshot's big blind is whatever the host sent: 20 or 30 of it must not wrap into a
    // small or negative threshold that makes every pot "big".
    constexpr auto top = std::numeric_limits<std::int64_t>::max();
    constexpr auto bottom = std::numeric_limits<std::int64_t>::min();
    struct Row {
        std::int64_t pot;
        std::int64_t bigBlind;
        bool bigPot;
    };
    // Wrapped in 64 bits, top / 10 times 20 would be -16, which a pot of 100 passes. With top / 25
    // the product with 20 still fits and only the one with 30 wraps, so both thresholds are
    // covered. The negative blind would wrap the other way, to a huge positive threshold, yet its
    // pot must count as big.
    const Row rows[] = {{100, top / 10, false}, {100, top, false},
                        {100, top / 25, false}, {100, bottom / 20 - 1, true}, {top, 1, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bigBlind);
        store_.reset();
        d.removeAll();
        now = atDay(9477);
        store().recordHand(true, row.pot, row.bigBlind, false, std::nullopt, false);
        // A big pot adds 10 XP to the hand and Big Fish to the two first-time achievements: 22 +
        // 150 = 172, against 12 + 100 = 112.
        EXPECT_EQ(store().data().xp, (row.bigPot ? 22 : 12) + 50 * (row.bigPot ? 3 : 2));
        EXPECT_GT(store().data().xp, 0);
    }
}

TEST_F(ProgressStoreTest, HundredHandsAndFiftyWins)
{
    auto data = store().data();
    // One win brings the counts to 99 hands and 50 wins, and the loss after it to 100 hands, so
    // each achievement shows up on its own hand.
    data.handsPlayed = 98;
    data.handsWon = 49;
    // Already held, so that the first-time achievements stay out of the compared lists.
    data.achievements = {{"first_hand", 1}, {"first_win", 1}};
    store().setData(data);
    store().recordHand(true, 10, 10, false, std::nullopt, false);
    EXPECT_EQ(titlesOf(Kind::achievement), Lines{"Pot Collector"});
    store().recordHand(false, 10, 10, false, std::nullopt, false);
    EXPECT_EQ(titlesOf(Kind::achievement), (Lines{"Pot Collector", "Regular player"}));
    // The value stored with an achievement is the day number on which it was granted.
    EXPECT_EQ(store().data().achievements.at("wins_50"), 9479);
}

TEST_F(ProgressStoreTest, RecordingSitAndGos)
{
    struct Row {
        std::int64_t place, players;
        TournamentStructure structure;
        std::int64_t day;
        std::string toast, icon;
        std::int64_t xp;
        Lines missions, achievements;
    };
    // Being paid decides On the Podium: second of 6 gets it, second of 2 does not. The top3
    // mission of day 9476 looks at the place alone, so third of 6 completes it without being paid.
    // Day 9473 deals sng1, which any finish can complete, and day 9477 has no tournament mission.
    const Row rows[] = {
        {3, 6, TournamentStructure::standard, 9476, "Finished 3rd +10 XP | Out of 6 players", "flag.checkered", 10,
         {"Mission complete +80 XP"}, {}},
        {2, 6, TournamentStructure::standard, 9477, "Finished 2nd +84 XP | In the money", "medal.fill", 84, {}, {"On the Podium"}},
        {1, 2, TournamentStructure::standard, 9477, "You won! +80 XP | In the money", "crown.fill", 80, {},
         {"Champion", "Duelist", "On the Podium"}},
        {1, 2, TournamentStructure::deep, 9477, "You won! +120 XP | In the money", "crown.fill", 120, {},
         {"Champion", "Duelist", "On the Podium"}},
        {2, 2, TournamentStructure::deep, 9477, "Finished 2nd +10 XP | Out of 2 players", "flag.checkered", 10, {}, {}},
        {3, 9, TournamentStructure::turbo, 9473, "Finished 3rd +54 XP | In the money", "medal.fill", 54,
         {"Mission complete +40 XP"}, {"On the Podium"}},
        {1, 5, TournamentStructure::turbo, 9477, "You won! +98 XP | In the money", "crown.fill", 98, {}, {"Champion", "On the Podium"}},
        {5, 9, TournamentStructure::turbo, 9477, "Finished 5th +10 XP | Out of 9 players", "flag.checkered", 10, {}, {}},
        {4, 9, TournamentStructure::standard, 9476, "Finished 4th +10 XP | Out of 9 players", "flag.checkered", 10, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.toast);
        store_.reset();
        d.removeAll();
        now = atDay(row.day);
        store().recordTournament(row.place, row.players, row.structure);
        ASSERT_FALSE(store().toasts().empty());
        // The tournament's own toast comes before those for missions and achievements, whatever
        // else the result sets off.
        const auto& first = store().toasts().front();
        EXPECT_EQ(first.kind, Kind::xp);
        EXPECT_EQ(first.title + " | " + first.subtitle, row.toast);
        EXPECT_EQ(first.icon, row.icon);
        EXPECT_EQ(titlesOf(Kind::mission), row.missions);
        EXPECT_EQ(titlesOf(Kind::achievement), row.achievements);
        // Two rows complete a mission: top3 on day 9476 is worth 80 XP, sng1 on day 9473 is worth
        // 40.
        std::int64_t missionXP = row.missions.empty() ? 0 : (row.day == 9476 ? 80 : 40);
        EXPECT_EQ(store().data().xp, row.xp + missionXP + 50 * static_cast<std::int64_t>(row.achievements.size()));
        EXPECT_TRUE(d.contains("wqb.progress.v1"));
    }
}

TEST_F(ProgressStoreTest, StoredDataReadingAndBackups)
{
    struct Row {
        const char* stored;
        bool readable;
    };
    // Missing keys, unknown keys and a null tips are accepted. One value of the wrong type, even
    // inside a mission, makes the whole record unreadable: nothing is salvaged from the other
    // fields.
    const Row rows[] = {
        {R"({})", true},
        {R"({"xp": 300, "achievements": {"first_hand": 9000}, "streak": 2, "lastBonusDay": 9478})", true},
        {R"({"xp": 300, "missions": [{"id": "play25"}], "missionDay": 9479})", true},
        {R"({"xp": 300, "tips": null, "unknown": {"a": 1}})", true},
        {R"({"xp": "300"})", false},
        {R"({"xp": 1.5})", false},
        {R"({"achievements": []})", false},
        {R"({"achievements": {"first_hand": "today"}})", false},
        {R"({"missions": [{"count": 3}]})", false},
        {R"({"missions": {"id": "play25"}})", false},
        {R"({"missions": [{"id": "play25", "done": 1}]})", false},
        {R"({"tips": "five"})", false},
        {R"([300])", false},
        {"\xFF\xFE", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        store_.reset();
        d.removeAll();
        d.setData("wqb.progress.v1", Bytes(row.stored, row.stored + std::strlen(row.stored)));
        // The unreadable rows are not parsed here, since some are not JSON and parse would throw.
        const Json stored = row.readable ? Json::parse(row.stored) : Json();
        // Called for its side effect: building the store loads the bytes, sets unreadable ones
        // aside and deals missions if the stored day is not today.
        store();
        if (row.readable) {
            EXPECT_EQ(store().data().xp, stored.value("xp", 0));
            EXPECT_FALSE(store().data().tips);
            EXPECT_FALSE(d.contains("wqb.progress.v1.bad"));
        } else {
            EXPECT_EQ(store().data().xp, 0);
            // Dealing today's missions saved a fresh value, after keeping the old one aside.
            const auto kept = d.data("wqb.progress.v1.bad");
            ASSERT_TRUE(kept);
            EXPECT_EQ(std::string(kept->begin(), kept->end()), row.stored);
        }
        EXPECT_EQ(store().data().missionDay, 9479);
        // For the row with a null tips this also proves the record was written again without the
        // key.
        EXPECT_FALSE(storedJson().contains("tips"));
    }

    // Today's missions stored today are kept as they are; nothing is written while loading.
    d.removeAll();
    store_.reset();
    const char* today = R"({"xp": 30, "missionDay": 9479, "missions": [{"id": "play25", "count": 4}]})";
    d.setData("wqb.progress.v1", Bytes(today, today + std::strlen(today)));
    EXPECT_EQ(store().data().missions, (std::vector<MissionProgress>{{"play25", 4, false}}));
    // Equal length means the text is untouched: a fresh save would write the other fields too and
    // be longer.
    EXPECT_EQ(d.data("wqb.progress.v1")->size(), std::strlen(today));
}

TEST_F(ProgressStoreTest, JsonRoundTripAndReset)
{
    ProgressData full;
    full.xp = 1234;
    full.handsPlayed = 40;
    full.handsWon = 17;
    full.achievements = {{"first_hand", 9001}, {"boat", 9400}};
    full.missionDay = 9479;
    full.missions = {{"play25", 25, true}, {"win6", 2, false}, {"bigpot", 0, false}};
    full.lastBonusDay = 9478;
    full.streak = 4;
    full.tips = 3;
    EXPECT_EQ(progressDataFromJson(toJson(full)), full);
    EXPECT_EQ(toJson(full)["tips"], 3);
    full.tips.reset();
    EXPECT_FALSE(toJson(full).contains("tips"));
    // The eight fields other than tips are written even when they are zero or empty; tips appears
    // only when it has a value.
    EXPECT_EQ(toJson(full).size(), 8u);

    store().setData(full);
    // 1234 + 5000 = 6234 goes from level 6 to level 15, so there are toasts for reset() to clear.
    store().addXP(5000);
    ASSERT_FALSE(store().toasts().empty());
    store().reset();
    EXPECT_TRUE(store().toasts().empty());
    EXPECT_EQ(store().data().xp, 0);
    EXPECT_TRUE(store().data().achievements.empty());
    EXPECT_EQ(store().data().missionDay, 9479);
    EXPECT_EQ(store().data().missions.size(), 3u);
    // A second store over the same defaults reads equal data, so reset() saved its result,
    // including the newly dealt missions.
    EXPECT_EQ(ProgressStore(d, clock()).data(), store().data());
}

TEST(TournamentPrizes, PoolsAndPaidPlaces)
{
    struct Row {
        std::int64_t players;
        TournamentStructure structure;
        std::vector<std::int64_t> prizes; // places 1 to 4
    };
    // The pool is 30 XP a player for turbo, 40 for standard and 60 for deep. Fields of 2 and 3 pay
    // one place, 5 and 6 split 65/35, 7 and 9 split 50/30/20, and unpaid places get 10. Shares are
    // rounded one by one: 5 turbo players make 150, split as 97.5 and 52.5, which become 98 and
    // 53, one more than the pool.
    const Row rows[] = {
        {6, TournamentStructure::standard, {156, 84, 10, 10}},
        {9, TournamentStructure::turbo, {135, 81, 54, 10}},
        {2, TournamentStructure::deep, {120, 10, 10, 10}},
        {5, TournamentStructure::turbo, {98, 53, 10, 10}},
        {3, TournamentStructure::standard, {120, 10, 10, 10}},
        {7, TournamentStructure::deep, {210, 126, 84, 10}},
    };
    for (const auto& row : rows) {
        for (std::int64_t place = 1; place <= 4; ++place) {
            EXPECT_EQ(prize(place, row.players, row.structure), row.prizes[place - 1])
                << place << " of " << row.players << " " << rawValue(row.structure);
        }
    }
    // A place below 1 is treated as unpaid and gets the flat 10, not the winner's share.
    EXPECT_EQ(prize(0, 6, TournamentStructure::standard), 10);
}
