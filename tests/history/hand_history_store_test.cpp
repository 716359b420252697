#include "history/hand_history_store.hpp"
#include "history_fixtures.hpp"

#include "core/atomic_file.hpp"
#include "core/manual_scheduler.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using parlorix::testing::sampleHand;
using parlorix::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

HandRecord plain(std::int64_t n, bool favorite = false)
{
    HandRecord r;
    r.id = "id-" + std::to_string(n);
    r.handNumber = n;
    r.favorite = favorite;
    return r;
}

std::vector<std::int64_t> numbers(const HandHistoryStore& store)
{
    std::vector<std::int64_t> out;
    for (const HandRecord& r : store.records()) out.push_back(r.handNumber);
    return out;
}

std::vector<HandRecord> onDisk(const fs::path& file)
{
    const auto bytes = readFile(file);
    return bytes ? decodeHandRecords(*bytes).records : std::vector<HandRecord>{};
}

} // namespace

TEST(HandHistoryStore, KeepsTheNewestFiftyOfEachGroup)
{
    ManualScheduler scheduler;
    HandHistoryStore store(scheduler, std::nullopt);
    ASSERT_TRUE(store.loaded());
    for (int i = 1; i <= 51; ++i) store.add(plain(i));
    EXPECT_EQ(store.records().size(), 50u);
    EXPECT_EQ(store.records().front().handNumber, 51);
    EXPECT_EQ(store.records().back().handNumber, 2); // the oldest unstarred went

    // 50 starred and 50 others; one more star makes 51 + 49, all kept until the next add.
    for (int i = 101; i <= 150; ++i) store.add(plain(i, true));
    ASSERT_EQ(store.records().size(), 100u);
    store.toggleFavorite("id-51");
    EXPECT_EQ(store.records().size(), 100u);
    store.add(plain(200));
    const auto& rs = store.records();
    EXPECT_EQ(std::count_if(rs.begin(), rs.end(), [](auto& r) { return r.favorite; }), 50);
    EXPECT_EQ(std::count_if(rs.begin(), rs.end(), [](auto& r) { return !r.favorite; }), 50);
    // The hand starred last is the oldest starred one, so it went; every unstarred one stayed.
    EXPECT_EQ(store.record("id-51"), nullptr);
    EXPECT_NE(store.record("id-101"), nullptr);
    EXPECT_NE(store.record("id-2"), nullptr);
}

TEST(HandHistoryStore, ReadsOffTheMainThreadAndWritesEveryChangeInOrder)
{
    TempFolder dir;
    const fs::path file = dir.path() / "hands.json";
    ASSERT_TRUE(atomicWrite(file, encodeHandRecords({sampleHand(2), sampleHand(1)})));

    ManualScheduler scheduler;
    HandHistoryStore store(scheduler, file);
    int changes = 0;
    auto connection = store.changed.connect([&] { ++changes; });

    // A hand finished before the file is in stands in front of the file's hands.
    store.add(plain(3));
    EXPECT_FALSE(store.loaded());
    store.flush();
    EXPECT_TRUE(store.loaded());
    EXPECT_EQ(numbers(store), (std::vector<std::int64_t>{3, 2, 1}));
    EXPECT_EQ(onDisk(file).size(), 3u);
    scheduler.runPosted(); // the posted hand-over finds the file already in
    EXPECT_EQ(numbers(store), (std::vector<std::int64_t>{3, 2, 1}));

    store.toggleFavorite("no such hand");
    store.toggleFavorite(sampleHand(1).id);
    store.add(plain(4));
    store.flush();
    const auto disk = onDisk(file);
    ASSERT_EQ(disk.size(), 4u);
    EXPECT_EQ(disk, store.records());
    EXPECT_TRUE(disk[3].favorite);
    EXPECT_EQ(changes, 4); // add, load, star, add: the unknown id changed nothing
}

TEST(HandHistoryStore, ALoadReportedThroughTheSchedulerPublishesTheRecords)
{
    TempFolder dir;
    const fs::path file = dir.path() / "hands.json";
    ASSERT_TRUE(atomicWrite(file, encodeHandRecords({sampleHand(5)})));
    ManualScheduler scheduler;
    HandHistoryStore store(scheduler, file);
    bool published = false;
    auto connection = store.changed.connect([&] { published = store.loaded(); });
    // The read finishes on the writer thread and is handed over as a posted task.
    for (int i = 0; i < 2000 && !store.loaded(); ++i) {
        scheduler.runPosted();
        if (!store.loaded()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(published);
    EXPECT_EQ(numbers(store), (std::vector<std::int64_t>{5}));
    EXPECT_FALSE(fs::exists(file.string() + ".bad")); // nothing was written or moved
}

TEST(HandHistoryStore, ADamagedFileKeepsItsGoodRecordsAndACopy)
{
    TempFolder dir;
    const fs::path file = dir.path() / "hands.json";
    const std::string damaged = "[" + json::dump(toJson(sampleHand(8))) + R"(,{"won":true}])";
    ASSERT_TRUE(atomicWrite(file, damaged));
    ASSERT_TRUE(atomicWrite(file.string() + ".bad", "an earlier copy"));

    ManualScheduler scheduler;
    {
        HandHistoryStore store(scheduler, file);
        store.flush();
        EXPECT_EQ(numbers(store), (std::vector<std::int64_t>{8}));
        EXPECT_EQ(readFile(file), damaged); // reading writes nothing
        store.add(plain(9));
        store.flush();
        EXPECT_EQ(onDisk(file).size(), 2u);
        store.add(plain(10));
    } // the destructor finishes the queued write
    EXPECT_EQ(onDisk(file).size(), 3u);
    EXPECT_EQ(readFile(file.string() + ".bad"), damaged);
    EXPECT_EQ(readFile(file.string() + ".bad.2"), "an earlier copy");
    EXPECT_FALSE(fs::exists(file.string() + ".bad.3")); // set aside once, not at every write
}

// A damaged file far past the size cap (4 GB of nothing: a sparse file) gives nothing, is
// looked at no further than a few times the cap, never read whole, and is kept aside before
// the first write like any damaged file.
TEST(HandHistoryStore, AHugeFileIsRefusedWithoutBeingReadWhole)
{
    TempFolder dir;
    const fs::path file = dir.path() / "hands.json";
    ASSERT_TRUE(atomicWrite(file, "["));
    const std::uintmax_t huge = std::uintmax_t{4} << 30;
    fs::resize_file(file, huge);

    ManualScheduler scheduler;
    HandHistoryStore store(scheduler, file);
    store.flush();
    EXPECT_TRUE(store.records().empty());
    store.add(plain(1));
    store.flush();
    EXPECT_EQ(onDisk(file).size(), 1u);
    EXPECT_EQ(fs::file_size(file.string() + ".bad"), huge);

    // The cap itself: a file read with one gives at most one byte past it.
    EXPECT_EQ(readFile(file.string() + ".bad", 1000)->size(), 1001u);
    EXPECT_EQ(readFile("/dev/zero", 5000)->size(), 5001u); // no size to go by, and no end
    EXPECT_EQ(readFile(file, 1u << 20), readFile(file)); // a short file comes whole
}

TEST(HandHistoryStore, WithoutAFileItKeepsHandsInMemory)
{
    TempFolder dir;
    ManualScheduler scheduler;
    HandHistoryStore missing(scheduler, dir.path() / "none" / "hands.json");
    missing.flush();
    EXPECT_TRUE(missing.loaded());
    EXPECT_TRUE(missing.records().empty());

    HandHistoryStore memory(scheduler, std::nullopt);
    memory.add(plain(1));
    memory.flush();
    EXPECT_EQ(memory.records().size(), 1u);
}

// However large the hands, the file never grows past what its reader takes: the newest hands
// that fit are kept, in memory as in the file, and all of them read back after a restart.
TEST(HandHistoryStore, HandsThatWouldOutgrowTheFileDropTheOldestToFit)
{
    TempFolder dir;
    const fs::path file = dir.path() / "hands.json";
    const auto bulky = [](std::int64_t n, std::size_t bytes) {
        HandRecord r = sampleHand(n);
        r.id = "id-" + std::to_string(n);
        r.frames.front().caption = std::string(bytes, 'x');
        return r;
    };
    ManualScheduler scheduler;
    std::vector<HandRecord> kept;
    {
        HandHistoryStore store(scheduler, file);
        store.flush();
        for (std::int64_t n = 1; n <= 20; ++n) store.add(bulky(n, 1u << 20)); // 1 MB each
        // One larger than everything kept together drops itself, not the others.
        store.add(bulky(21, json::kDefaultMaxBytes));
        store.add(plain(22));
        store.flush();
        kept = store.records();
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.front().handNumber, 22);
        EXPECT_EQ(kept[1].handNumber, 20);
        EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const HandRecord& r) { return r.handNumber == 21; }), 0);
        EXPECT_LT(kept.size(), 17u); // sixteen 1 MB hands do not fit beside each other
        EXPECT_GE(kept.size(), 15u);
    }
    EXPECT_LE(fs::file_size(file), json::kDefaultMaxBytes);
    HandHistoryStore again(scheduler, file);
    again.flush();
    EXPECT_EQ(again.records(), kept);
    EXPECT_FALSE(fs::exists(file.string() + ".bad"));

    // The writer alone holds to a bound too, leaving out a record that would pass it and
    // keeping the older ones after it.
    const std::vector<HandRecord> three{plain(1), bulky(2, 4000), plain(3)};
    const std::string whole = encodeHandRecords(three);
    std::string out;
    std::string written;
    encodeHandRecords(three, out, [&](std::string_view piece) { written += piece; }, whole.size() - 2000);
    EXPECT_LT(written.size(), whole.size());
    const auto read = decodeHandRecords(written);
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[1].handNumber, 3);
}

// A file an earlier version wrote past the reader's size (five hands after one of 19 MB) keeps
// the hands it can read rather than none, and is kept aside whole before it is replaced.
TEST(HandHistoryStore, AFileOverTheSizeKeepsEveryHandItCanRead)
{
    TempFolder dir;
    const fs::path file = dir.path() / "hands.json";
    HandRecord huge = sampleHand(6);
    huge.frames.front().caption = std::string(19u << 20, 'x');
    std::string text = "[" + json::dump(toJson(huge));
    for (std::int64_t n = 5; n >= 1; --n) text += "," + json::dump(toJson(sampleHand(n)));
    text += ",{\"won\":true}, not json ]"; // a record that does not read, and text that is no JSON
    ASSERT_TRUE(atomicWrite(file, text));
    ASSERT_GT(text.size(), json::kDefaultMaxBytes);

    ManualScheduler scheduler;
    HandHistoryStore store(scheduler, file);
    store.flush();
    EXPECT_EQ(numbers(store), (std::vector<std::int64_t>{5, 4, 3, 2, 1}));
    EXPECT_EQ(store.records()[0], sampleHand(5));
    store.add(plain(7));
    store.flush();
    EXPECT_EQ(onDisk(file).size(), 6u);
    EXPECT_EQ(fs::file_size(file.string() + ".bad"), text.size());

    // Not a list at all, or one never closed: what was read stands.
    ASSERT_TRUE(atomicWrite(file, "{" + std::string(json::kDefaultMaxBytes, ' ') + "}"));
    EXPECT_TRUE(readLongHandRecords(file, HandHistoryStore::kKeepBytes, HandHistoryStore::kScanBytes).records.empty());
    const std::string open = "[" + json::dump(toJson(sampleHand(1))) + "," + json::dump(toJson(sampleHand(2)));
    ASSERT_TRUE(atomicWrite(file, open));
    const auto read = readLongHandRecords(file, HandHistoryStore::kKeepBytes, HandHistoryStore::kScanBytes);
    EXPECT_EQ(read.records, (std::vector<HandRecord>{sampleHand(1)})); // the second never ended
    EXPECT_TRUE(read.damaged);
}

// Hands that end faster than the file is written (a host can end one with every other picture)
// queue one list for the writer at most, not a copy of the whole history each.
TEST(HandHistoryStore, SavesFasterThanTheWriterQueueOneListAtMost)
{
    TempFolder dir;
    const fs::path file = dir.path() / "hands.json";
    ManualScheduler scheduler;
    HandHistoryStore store(scheduler, file);
    store.flush();
    HandRecord big = sampleHand(1);
    big.frames.front().caption = std::string(1u << 20, 'x'); // every save writes megabytes
    for (std::int64_t n = 1; n <= 10; ++n) {
        big.id = "big-" + std::to_string(n);
        store.add(big);
    }
    std::size_t mostWaiting = 0;
    for (std::int64_t n = 11; n <= 200; ++n) {
        store.add(plain(n));
        mostWaiting = std::max(mostWaiting, store.waitingWrites());
    }
    EXPECT_LE(mostWaiting, 1u);
    store.flush();
    EXPECT_EQ(onDisk(file).size(), store.records().size()); // the last list is the one written
    EXPECT_EQ(onDisk(file).front().handNumber, 200);
}
