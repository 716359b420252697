// The kept hands at their fullest: 100 hands of 25 frames each at a nine-seat table. How long
// the file takes to encode, decode, write in the background and read at first use, and what
// the main thread itself pays when it asks for a save (the copy handed to the writer). And
// what recording a hand costs a picture, a short hand and one that never ends.

#include "core/atomic_file.hpp"
#include "core/manual_scheduler.hpp"
#include "history/hand_history_store.hpp"
#include "history/hand_record.hpp"
#include "history/hand_recorder.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace parlorix {
namespace {

constexpr int kHands = 100;
constexpr int kFrames = 25;

Card cardAt(int i) { return Card{2 + i % 13, static_cast<Suit>(i / 13 % 4)}; }

TableState frame(int hand, int step)
{
    TableState s = TableState::initial(GameMode::sitAndGo(9, TournamentStructure::standard));
    s.seats.clear();
    for (int seat = 0; seat < 9; ++seat) {
        SeatInfo info;
        info.id = seat;
        info.name = "Player " + std::to_string(seat + 1);
        info.stack = 1500 - 20 * step + 7 * seat;
        info.bet = step % 4 == 0 ? 0 : 40 * (seat % 3);
        info.inHand = seat < 9 - step / 4;
        info.folded = !info.inHand;
        info.isBot = seat != 0;
        info.hasCards = info.inHand;
        if (seat == 0 || step == kFrames - 1) {
            info.cards = std::vector<Card>{cardAt(2 * seat + hand), cardAt(2 * seat + hand + 19)};
        }
        info.lastAction = step % 2 == 0 ? "Call 40" : "Raise to 120";
        s.seats.push_back(info);
    }
    s.mySeat = 0;
    for (int b = 0; b < std::min(5, step / 5 + (step >= 5 ? 2 : 0)); ++b) s.board.push_back(cardAt(40 + b));
    s.pot = 60 + 80 * step;
    s.button = hand % 9;
    s.handNumber = hand + 1;
    s.smallBlind = 20;
    s.bigBlind = 40;
    if (step == kFrames - 1) s.banner = {"Player 3 wins 2,060", "Two Pair, Kings and Nines"};
    return s;
}

std::vector<HandRecord> fullHistory()
{
    std::vector<HandRecord> records;
    for (int h = 0; h < kHands; ++h) {
        HandRecord r;
        r.id = "00000000-0000-4000-8000-" + std::to_string(100000000000 + h);
        r.date = std::chrono::system_clock::now();
        r.handNumber = h + 1;
        r.modeTitle = "Sit & Go";
        r.smallBlind = 20;
        r.bigBlind = 40;
        r.holeCards = {cardAt(h), cardAt(h + 19)};
        r.net = -120;
        r.pot = 2060;
        r.summary = "Two Pair, Kings and Nines";
        for (int f = 0; f < kFrames; ++f) {
            r.frames.push_back({frame(h, f), "Player " + std::to_string(f % 9 + 1) + " raises to 120"});
        }
        r.favorite = h % 2 == 0; // 50 starred and 50 others: all kept
        records.push_back(std::move(r));
    }
    return records;
}

std::filesystem::path benchFolder()
{
    auto dir = std::filesystem::temp_directory_path() /
               ("parlorix-history-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// A store holding the full history, its file written.
struct FullStore {
    ManualScheduler scheduler;
    std::filesystem::path dir = benchFolder();
    std::filesystem::path path = dir / HandHistoryStore::kFileName;
    std::unique_ptr<HandHistoryStore> store;

    FullStore()
    {
        std::filesystem::remove(path);
        store = std::make_unique<HandHistoryStore>(scheduler, path);
        store->flush();
        for (auto& r : fullHistory()) store->add(std::move(r));
        store->flush();
    }
    ~FullStore()
    {
        store.reset();
        std::filesystem::remove_all(dir);
    }
};

// A hand of range(0) pictures, each with a new action, recorded from its deal: the rate per
// picture stays that of a short hand however long the hand runs (a hand keeps at most
// HandRecorder::kMaxFrames frames, and the open record is never copied whole).
void BM_RecordALongHand(benchmark::State& state)
{
    ManualScheduler scheduler;
    HandHistoryStore store(scheduler, std::nullopt);
    TableState deal = frame(0, 0);
    deal.board.clear();
    for (SeatInfo& seat : deal.seats) seat.lastAction.reset();
    std::size_t frames = 0;
    for (auto _ : state) {
        HandRecorder recorder(store);
        recorder.observe(deal);
        TableState s = deal;
        s.action = ActedInfo{0, 1, ActedInfo::Kind::call, false, 40, 0};
        for (std::int64_t seq = 1; seq <= state.range(0); ++seq) {
            s.action->seq = seq;
            recorder.observe(s);
        }
        frames = recorder.current()->frames.size();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_RecordALongHand)->Arg(20)->Arg(250)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_EncodeHistory(benchmark::State& state)
{
    const auto records = fullHistory();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto text = encodeHandRecords(records);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["file_KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_EncodeHistory)->Unit(benchmark::kMillisecond);

// As the store encodes: in pieces of some 64 KB through the buffer of the previous save.
void BM_EncodeHistoryInPieces(benchmark::State& state)
{
    const auto records = fullHistory();
    std::string buffer;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        encodeHandRecords(records, buffer, [&](std::string_view piece) {
            bytes += piece.size();
            benchmark::DoNotOptimize(piece.data());
        });
    }
    state.counters["file_KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_EncodeHistoryInPieces)->Unit(benchmark::kMillisecond);

// The same text through a tree per record, as the file was written before the direct writer.
void BM_EncodeHistoryThroughTree(benchmark::State& state)
{
    const auto records = fullHistory();
    for (auto _ : state) {
        std::string text = "[";
        for (const HandRecord& r : records) {
            if (text.size() > 1) text += ',';
            text += json::dump(toJson(r));
        }
        text += ']';
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_EncodeHistoryThroughTree)->Unit(benchmark::kMillisecond);

// The atomic replace of the file alone: temporary file, fsync, rename, fsync of the folder.
void BM_AtomicWrite(benchmark::State& state)
{
    const auto text = encodeHandRecords(fullHistory());
    const auto dir = benchFolder();
    for (auto _ : state) atomicWrite(dir / HandHistoryStore::kFileName, text);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AtomicWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// For comparison only: the same replace without the two fsyncs (not durable; the store never
// writes this way).
void BM_WriteAndRenameWithoutSync(benchmark::State& state)
{
    const auto text = encodeHandRecords(fullHistory());
    const auto dir = benchFolder();
    const auto path = dir / HandHistoryStore::kFileName;
    const auto temp = dir / "hands.json.tmp";
    for (auto _ : state) {
        if (FILE* f = std::fopen(temp.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
            std::filesystem::rename(temp, path);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteAndRenameWithoutSync)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeHistory(benchmark::State& state)
{
    const auto text = encodeHandRecords(fullHistory());
    for (auto _ : state) {
        auto read = decodeHandRecords(text);
        if (read.records.size() != static_cast<std::size_t>(kHands)) state.SkipWithError("lost hands");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_DecodeHistory)->Unit(benchmark::kMillisecond);

// The whole background save: the snapshot, the encoding and the atomic write.
void BM_BackgroundSave(benchmark::State& state)
{
    FullStore full;
    for (auto _ : state) {
        full.store->save();
        full.store->flush();
    }
}
BENCHMARK(BM_BackgroundSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first save after the program starts: the store's buffer is still empty.
void BM_FirstSaveOfASession(benchmark::State& state)
{
    FullStore full;
    full.store.reset();
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<HandHistoryStore>(full.scheduler, full.path);
        store->flush();
        state.ResumeTiming();
        store->save();
        store->flush();
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstSaveOfASession)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the main thread pays for a save: handing a copy of the list to the writer.
void BM_SaveOnMainThread(benchmark::State& state)
{
    FullStore full;
    for (auto _ : state) {
        full.store->save();
        state.PauseTiming();
        full.store->flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveOnMainThread)->Unit(benchmark::kMillisecond);

// Reading the file's bytes alone (the first part of the first load).
void BM_ReadFile(benchmark::State& state)
{
    FullStore full;
    full.store.reset();
    for (auto _ : state) {
        auto bytes = readFile(full.path);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first use of the store: reading and decoding the file on the writer, then taking it in.
void BM_FirstLoad(benchmark::State& state)
{
    FullStore full;
    full.store.reset();
    for (auto _ : state) {
        HandHistoryStore store(full.scheduler, full.path);
        store.flush();
        if (store.records().size() != static_cast<std::size_t>(kHands)) state.SkipWithError("lost hands");
    }
}
BENCHMARK(BM_FirstLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace parlorix
