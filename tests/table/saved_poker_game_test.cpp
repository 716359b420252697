/*
 * Checks how a saved poker game is turned into JSON and back, and how its store keeps one such
 * game in memory and on disk. The store takes a snapshot and announces the change, then writes the
 * file once 0.6 s pass without another save; flush writes early and discard drops both game and
 * file. A manual scheduler stands in for the clock, so delayed writes run only when a test
 * advances it. The store cases read the file back apart from the store, to tell what was written
 * from what is merely held in memory.
 */
#include "table/saved_poker_store.hpp"

#include "core/atomic_file.hpp"
#include "core/manual_scheduler.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace parlorix;
namespace fs = std::filesystem;

namespace {

// A sample that fills both kinds of optional data: Ben is out in fourth place with no chips, the
// others have no place yet. The half second in savedAt shows that fractions of a second survive
// the round trip.
SavedPokerGame savedGame()
{
    SavedPokerGame g(GameMode::sitAndGo(6, TournamentStructure::turbo));
    g.hosted = true;
    g.tableName = "Friday table";
    g.hostName = "Ana";
    g.seats = {{"Ana", SavedPokerGame::Seat::Role::local, 1500, std::nullopt, 0.5, 0.5, 0.1},
               {"Ben", SavedPokerGame::Seat::Role::person, 0, 4, 0.5, 0.5, 0.1},
               {"Bot", SavedPokerGame::Seat::Role::bot, 2750, std::nullopt, 0.62, 0.48, 0.125},
               {"Cy", SavedPokerGame::Seat::Role::bot, 1250, std::nullopt, 0.3, 0.7, 0.05}};
    g.button = 2;
    g.handNumber = 17;
    g.placed = 1;
    g.timeBanks = {{0, 2}, {3, 1}};
    g.summary = "Turbo · 6 players, hand 17";
    g.savedAt = json::fromReferenceSeconds(787'000'000.5);
    return g;
}

std::optional<SavedPokerGame> read(const Json& j)
{
    // A decoding failure becomes an empty optional, so the failure cases can be plain EXPECT_FALSE
    // checks.
    return json::tryDecode([&] { return savedPokerGameFromJson(j); });
}

// A private folder per test, so no test reaches the user's files.
class SavedPokerStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::path(PARLORIX_TEST_OUTPUT) / "saved-poker" / info->name();
        // Nothing is removed after a test, so files from an earlier run may still be here. A
        // leftover .bad copy would change the numbering that the unreadable-file case expects.
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "saved-poker.json";
    }

    std::optional<SavedPokerGame> onDisk() const
    {
        // A missing file and one that can't be decoded both give no game, so a case that must tell
        // them apart also checks fs::exists.
        const auto bytes = readFile(file);
        return bytes ? decodeSavedPokerGame(*bytes) : std::nullopt;
    }

    // As a fixture member the scheduler outlives the stores created inside the test bodies, which
    // hold on to it.
    ManualScheduler scheduler;
    fs::path folder;
    fs::path file;
};

// The hand number has to change along with the time, because the store ignores a snapshot that
// differs only in its time.
SavedPokerGame later(SavedPokerGame g, std::int64_t hand)
{
    g.handNumber = hand;
    g.savedAt += std::chrono::seconds(hand);
    return g;
}

} // namespace

TEST(SavedPokerGame, WritesItsDocumentedFormAndReadsItBack)
{
    const SavedPokerGame g = savedGame();
    const Json j = toJson(g);
    // JSON object keys are strings, so the seat numbers of the time banks are written as text.
    EXPECT_EQ(j["timeBanks"], Json::parse(R"({"0":2,"3":1})"));
    EXPECT_EQ(j["savedAt"], 787'000'000.5);
    EXPECT_EQ(j["seats"][2]["role"], "bot");
    // A seat without a place leaves the key out instead of writing null.
    EXPECT_FALSE(j["seats"][0].contains("place"));
    EXPECT_EQ(j["seats"][1]["place"], 4);
    EXPECT_EQ(read(j), g);
    EXPECT_EQ(decodeSavedPokerGame(*encodeSavedPokerGame(g)), g);

    SavedPokerGame profileNaN = g;
    // JSON has no way to write NaN. Encoding gives nothing at all, so a file that couldn't be
    // loaded again is never produced.
    profileNaN.seats[2].bluff = std::nan("");
    EXPECT_FALSE(encodeSavedPokerGame(profileNaN));
}

TEST(SavedPokerGame, DecodingFailures)
{
    const Json good = toJson(savedGame());
    // Each key is removed from a fresh copy of a good document, so a failure can only come from
    // that key. The seat's place is not in either list because it is optional.
    for (const char* key : {"mode", "hosted", "tableName", "hostName", "seats", "button",
                            "handNumber", "placed", "timeBanks", "summary", "savedAt"}) {
        Json j = good;
        j.erase(key);
        EXPECT_FALSE(read(j)) << "without " << key;
    }
    for (const char* key : {"name", "role", "stack", "looseness", "aggression", "bluff"}) {
        Json j = good;
        j["seats"][1].erase(key);
        EXPECT_FALSE(read(j)) << "seat without " << key;
    }
    // The sample has four seats, so 4 is the first index out of range although its mode was made
    // for 6. The last two cases show that values are not converted: 0.5 is not cut to 0, and 1 is
    // not taken for true.
    const std::pair<const char*, std::function<void(Json&)>> cases[] = {
        {"role unknown", [](Json& j) { j["seats"][0]["role"] = "guest"; }},
        {"time bank key not a number", [](Json& j) { j["timeBanks"] = {{"three", 1}}; }},
        {"time bank key with a sign", [](Json& j) { j["timeBanks"] = {{"+3", 1}}; }},
        {"time banks of a seat beyond the table", [](Json& j) { j["timeBanks"] = {{"4", 1}}; }},
        {"time banks of a negative seat", [](Json& j) { j["timeBanks"] = {{"-1", 1}}; }},
        {"button beyond the table", [](Json& j) { j["button"] = 4; }},
        {"negative button", [](Json& j) { j["button"] = -1; }},
        {"date as a text", [](Json& j) { j["savedAt"] = "2026-12-16"; }},
        {"stack fractional", [](Json& j) { j["seats"][0]["stack"] = 0.5; }},
        {"hosted as a number", [](Json& j) { j["hosted"] = 1; }},
    };
    for (const auto& [what, breakIt] : cases) {
        Json j = good;
        breakIt(j);
        EXPECT_FALSE(read(j)) << what;
    }
    // Text that isn't complete JSON must end as no game, not as an exception reaching the caller.
    EXPECT_FALSE(decodeSavedPokerGame(std::string(100, '[')));
}

TEST_F(SavedPokerStoreTest, ABurstOfSavesWritesOnceWithTheLastSnapshot)
{
    SavedPokerStore store(scheduler, file);
    int announced = 0;
    ScopedConnection c = store.changed.connect([&] { ++announced; });

    // The first save would be due at 0.6 s. The second, at 0.5 s, moves that to 1.1 s, so there is
    // still no file at 1.0 s and the one write holds hand 2.
    store.save(later(savedGame(), 1));
    scheduler.advance(0.5);
    store.save(later(savedGame(), 2));
    scheduler.advance(0.5);
    EXPECT_FALSE(fs::exists(file)); // each change restarts the 0.6 s wait
    scheduler.advance(0.1);
    EXPECT_EQ(onDisk(), later(savedGame(), 2));
    // Listeners hear of each save, while the disk sees only the last one.
    EXPECT_EQ(announced, 2);

    // A store opened later finds it.
    SavedPokerStore reopened(scheduler, file);
    EXPECT_EQ(reopened.game(), later(savedGame(), 2));
}

TEST_F(SavedPokerStoreTest, ASnapshotThatDiffersOnlyInItsTimeChangesNothing)
{
    SavedPokerStore store(scheduler, file);
    store.save(savedGame());
    scheduler.advance(1.0);
    int announced = 0;
    // Connected after the first save has been written, so only the repeated one could be counted.
    ScopedConnection c = store.changed.connect([&] { ++announced; });
    SavedPokerGame same = savedGame();
    same.savedAt += std::chrono::hours(5);
    store.save(same);
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(store.hasPendingWrite());
    // The older time stays: the repeated snapshot is dropped whole, not merged.
    EXPECT_EQ(store.game()->savedAt, savedGame().savedAt);
}

TEST_F(SavedPokerStoreTest, DiscardRemovesTheFileAndCancelsAPendingSave)
{
    SavedPokerStore store(scheduler, file);
    store.save(savedGame());
    scheduler.advance(1.0);
    ASSERT_TRUE(fs::exists(file));

    // Now there is both a file on disk and a newer write waiting, and discard has to deal with
    // both. If the wait survived, the next advance would bring the file back.
    store.save(later(savedGame(), 3));
    store.discard();
    EXPECT_FALSE(store.game());
    scheduler.advance(1.0);
    EXPECT_FALSE(fs::exists(file));

    int announced = 0;
    ScopedConnection c = store.changed.connect([&] { ++announced; });
    store.discard(); // nothing stored: nothing happens
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(store.hasPendingWrite());
}

TEST_F(SavedPokerStoreTest, AnUnreadableFileMeansNoGameAndIsKeptAside)
{
    // This is valid JSON but lacks most of the required keys, so unreadable also covers text that
    // parses and then fails to decode.
    ASSERT_TRUE(atomicWrite(file, R"({"mode":{"cash":{"players":6}},"hosted":false})"));
    SavedPokerStore store(scheduler, file);
    EXPECT_FALSE(store.game());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readFile(folder / "saved-poker.json.bad"),
              R"({"mode":{"cash":{"players":6}},"hosted":false})");

    store.discard(); // nothing stored
    scheduler.advance(1.0);
    EXPECT_TRUE(fs::exists(folder / "saved-poker.json.bad"));

    // Moving the bad file aside frees the usual name, so saving works as normal and leaves the
    // copy alone.
    store.save(savedGame());
    scheduler.advance(1.0);
    EXPECT_EQ(onDisk(), savedGame());
    EXPECT_TRUE(fs::exists(folder / "saved-poker.json.bad"));

    // A second unreadable file is kept too: the earlier copy moves up a number.
    ASSERT_TRUE(atomicWrite(file, "{truncated"));
    SavedPokerStore again(scheduler, file);
    EXPECT_FALSE(again.game());
    EXPECT_EQ(readFile(folder / "saved-poker.json.bad"), "{truncated");
    EXPECT_EQ(readFile(folder / "saved-poker.json.bad.2"),
              R"({"mode":{"cash":{"players":6}},"hosted":false})");
}

TEST_F(SavedPokerStoreTest, ASeatWithoutPlaceLoads)
{
    Json j = toJson(savedGame());
    j["seats"][1].erase("place");
    ASSERT_TRUE(atomicWrite(file, j.dump()));
    SavedPokerStore store(scheduler, file);
    ASSERT_TRUE(store.game());
    EXPECT_FALSE(store.game()->seats[1].place);
}

TEST_F(SavedPokerStoreTest, FlushWritesAPendingSaveAtOnce)
{
    SavedPokerStore store(scheduler, file);
    store.save(savedGame());
    // The scheduler has not been advanced, so the write happens inside flush itself.
    store.flush();
    EXPECT_EQ(onDisk(), savedGame());
    EXPECT_FALSE(store.hasPendingWrite());
    store.discard();
    // With the game discarded nothing is waiting, and flush must not write it again.
    store.flush();
    EXPECT_FALSE(fs::exists(file));
    scheduler.advance(1.0); // the cancelled write does not run again
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SavedPokerStoreTest, ADestroyedStoreWritesNothingMore)
{
    {
        SavedPokerStore store(scheduler, file);
        // Destroying a store cancels its waiting write and does not flush it. Code that wants the
        // last snapshot kept has to call flush first.
        store.save(savedGame());
    }
    scheduler.advance(1.0);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SavedPokerStoreTest, WithoutALocationTheStoreWorksInMemoryOnly)
{
    SavedPokerStore store(scheduler, std::nullopt);
    int announced = 0;
    ScopedConnection c = store.changed.connect([&] { ++announced; });
    store.save(savedGame());
    EXPECT_EQ(store.game(), savedGame());
    EXPECT_FALSE(store.hasPendingWrite());
    store.discard();
    EXPECT_FALSE(store.game());
    EXPECT_EQ(announced, 2);
    // With no location no timer is started either, yet the game and the announcements work as
    // usual.
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(SavedPokerStoreTest, TheFileLivesInTheApplicationSupportFolderUnlessUnderTheTestRunner)
{
    const char* oldData = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards oldData is only
    // tested for null, to tell a variable that was unset from one that was empty.
    const std::string saved = oldData ? oldData : "";
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    EXPECT_EQ(SavedPokerStore::fileURL(), folder / "Parlorix" / "saved-poker.json");
    // SetUp made only the outer folder, so fileURL creates the application folder itself.
    EXPECT_TRUE(fs::is_directory(folder / "Parlorix"));

    setenv("XCTestConfigurationFilePath", "", 1);
    // While this variable is set there is no location, which keeps a store under the test runner
    // in memory and away from a real save.
    EXPECT_FALSE(SavedPokerStore::fileURL());
    unsetenv("XCTestConfigurationFilePath");
    // The environment belongs to the whole process, so later tests would see the changed folder if
    // it were not put back.
    if (oldData) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}
