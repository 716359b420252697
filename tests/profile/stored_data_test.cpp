// Stored data written by other versions or edited by hand: whatever lies under the profile's
// keys, every store loads, records and saves without failing, and a value it cannot use is
// kept aside before it is replaced.
#include "core/seeded_generator.hpp"
#include "profile/card_game_store.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "profile/star_store.hpp"
#include "profile/stats_store.hpp"

#include "profile_test_support.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <map>

using namespace parlorix;

namespace {

// Real field names, used for object keys and for string values alike, so that random objects often
// hit fields the decoders read, with fitting or unfitting types.
const char* const kMemberNames[] = {
    "xp", "handsPlayed", "handsWon", "achievements", "missionDay", "missions", "lastBonusDay",
    "streak", "tips", "id", "count", "done", "chipsWonTotal", "biggestPot", "bestHandScore",
    "bestHandName", "tournamentsPlayed", "tournamentsWon", "bestPlace", "bestPlacePlayers",
    "blackjack", "spider", "played", "won", "points", "bestPoints", "first_hand", "play10"};

// Builds a random value of bounded depth. At depth 0 only the five scalar cases can be drawn,
// which ends the recursion; above that, two of the eight draws lead to an object and one to an
// array.
Json randomJson(SeededGenerator& g, int depth)
{
    // Limits and signs that arithmetic on counters is most likely to trip over.
    const std::int64_t edge[] = {0, 1, -1, 7, 9479, std::numeric_limits<std::int64_t>::max(),
                                 std::numeric_limits<std::int64_t>::min()};
    switch (g.nextBelow(depth > 0 ? 8 : 5)) {
    case 0: return nullptr;
    case 1: return g.nextBelow(2) == 1;
    case 2: return edge[g.nextBelow(std::size(edge))];
    case 3: return g.nextDouble(-1e6, 1e6);
    case 4: return kMemberNames[g.nextBelow(std::size(kMemberNames))];
    case 5: {
        Json a = Json::array();
        for (std::uint64_t i = g.nextBelow(4); i > 0; --i) a.push_back(randomJson(g, depth - 1));
        return a;
    }
    default: {
        Json o = Json::object();
        for (std::uint64_t i = g.nextBelow(6); i > 0; --i) {
            // A name drawn twice overwrites its earlier value, so the object may end up with fewer
            // members than rounds of the loop.
            o[kMemberNames[g.nextBelow(std::size(kMemberNames))]] = randomJson(g, depth - 1);
        }
        return o;
    }
    }
}

// Wraps random content in one of five stored types. Text and bytes carry the same kind of JSON, as
// the record stores are expected to read both.
Defaults::Value randomValue(SeededGenerator& g)
{
    const std::string text = json::dump(randomJson(g, 3));
    switch (g.nextBelow(5)) {
    case 0: return g.nextBelow(2) == 1;
    // The cast keeps the full 64-bit range, negative numbers included.
    case 1: return static_cast<std::int64_t>(g.next());
    // Reaches well past what a 64-bit integer can hold, about 9.2e18.
    case 2: return g.nextDouble(-1e20, 1e20);
    case 3: return text;
    default: return Bytes(text.begin(), text.end());
    }
}

} // namespace

using StoredData = parlorix::testing::ClockFixture;

TEST_F(StoredData, AnyStoredValueLoadsRecordsAndSaves)
{
    const char* const keys[] = {"wqb.stats.v1", "wqb.progress.v1", "wqb.cardgames.v1",
                                "prx.stars.count", "prx.stars.peak", "wqb.difficulty",
                                "wqb.felt", "wqb.soloClock", "wqb.name", "wqb.avatarSymbol"};
    // The fixed seed repeats the same values on each run, so the round number in the trace is
    // enough to find a failing case again.
    SeededGenerator g(20261215);
    int decoded = 0, keptAside = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        MemoryDefaults d;
        for (const char* key : keys) {
            // Leaves out about a third of the keys, so that missing values are mixed with odd
            // ones.
            if (g.nextBelow(3) != 0) d.set(key, randomValue(g));
        }
        // Taken before the stores exist, because their saves overwrite the originals that the
        // backups are compared with.
        std::map<std::string, Defaults::Value> before;
        for (const auto& key : d.keys()) before.emplace(key, *d.object(key));

        StatsStore stats(d);
        ProgressStore progress(d, clock());
        CardGameStore games(d);
        StarStore stars(d);
        SettingsStore settings(d);

        // The calls from here on make the stores save, which is when unreadable values are
        // replaced. The score is category 6 in bits 20 to 23 without any ranks.
        stats.recordHand(true, 10, 20, 0x600000u);
        stats.recordTournament(1, 6);
        progress.recordHand(true, 400, 10, true, HandCategory::flush, true);
        progress.recordTournament(2, 6, TournamentStructure::turbo);
        progress.claimDailyBonus();
        progress.recordTip();
        games.setRecord(CardGameKind::spider, games.record(CardGameKind::spider).counting(true, 5));
        stars.add(3, 3);
        settings.setSoundOn(false);

        // A value kept aside is the one that was stored; stored data a store cannot decode
        // is always kept aside.
        for (const auto& [key, original] : before) {
            // A missing backup is accepted at this point, since the stored value may have been
            // usable; the three records get the stricter check below.
            const auto kept = d.object(key + ".bad");
            if (kept) {
                EXPECT_TRUE(*kept == original) << key;
            }
        }
        // For the three JSON records the decoding functions themselves decide whether a backup is
        // due.
        const std::pair<const char*, bool (*)(std::string_view)> decoders[] = {
            {"wqb.stats.v1", [](std::string_view t) { return json::decodeText(t, playerStatsFromJson).has_value(); }},
            {"wqb.progress.v1", [](std::string_view t) { return json::decodeText(t, progressDataFromJson).has_value(); }},
            {"wqb.cardgames.v1", [](std::string_view t) { return json::decodeText(t, CardGameStore::decode).has_value(); }},
        };
        for (const auto& [key, decodes] : decoders) {
            const auto it = before.find(key);
            if (it == before.end()) continue;
            // A Boolean or a number leaves both pointers null, so it counts as unreadable and must
            // have been kept aside.
            const auto* bytes = std::get_if<Bytes>(&it->second);
            const auto* text = std::get_if<std::string>(&it->second);
            const bool readable = (bytes && decodes(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))) ||
                                  (text && decodes(*text));
            // Checked in both directions: junk has to be backed up, and a readable record must not
            // be.
            EXPECT_EQ(d.contains(std::string(key) + ".bad"), !readable) << key;
            ++(readable ? decoded : keptAside);
        }
        // And the stores read back what they wrote.
        EXPECT_EQ(StatsStore(d).stats(), stats.stats());
        // Uses the same clock as the first store, so that the day cannot differ between the two.
        EXPECT_EQ(ProgressStore(d, clock()).data(), progress.data());
        EXPECT_EQ(CardGameStore(d).records(), games.records());
        EXPECT_EQ(StarStore(d).stars(), stars.stars());
    }
    // The rounds cover both: stored records another version could have written, and junk.
    EXPECT_GT(decoded, 20);
    EXPECT_GT(keptAside, 20);
}
