// The worst a peer can send within the frame cap: every message is decoded or refused in one
// pass, so each of these should take milliseconds, not seconds.
#include "net/hostile_shapes.hpp"
#include "net/net_message.hpp"

#include <benchmark/benchmark.h>

using namespace parlorix;

namespace {

const std::string& helloDocument()
{
    static const std::string text = *encodeMessage(NetMessage{NetMessage::Hello{"Ben"}});
    return text;
}

// One shape, padded into a hello message just under the cap. `deeper` nests one level past
// the cap, so the message is refused.
void decodeShape(benchmark::State& state, std::size_t shapeIndex, bool deeper)
{
    const std::size_t room = kMaxMessageBytes - helloDocument().size() - 16;
    const auto shapes = parlorix::testing::hostileShapes(room, kMaxMessageDepth - (deeper ? 0 : 1));
    const auto& shape = shapes.at(shapeIndex);
    const std::string text = parlorix::testing::withPadding(helloDocument(), shape.json);
    bool decoded = false;
    for (auto _ : state) {
        decoded = decodeMessage(text).has_value();
        benchmark::DoNotOptimize(decoded);
    }
    state.SetLabel(shape.name + (decoded ? ": decoded" : ": refused"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void registerShapes()
{
    const auto shapes = parlorix::testing::hostileShapes(1024, 4);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (const bool deeper : {false, true}) {
            if (deeper && shapes[i].depth < 4) {
                continue; // nesting one level more changes nothing for a flat shape
            }
            const std::string name = "BM_DecodeHostileMessage/" + std::to_string(i) + (deeper ? "/pastCap" : "");
            benchmark::RegisterBenchmark(name.c_str(), [i, deeper](benchmark::State& s) { decodeShape(s, i, deeper); })
                ->Unit(benchmark::kMillisecond);
        }
    }
}

const int registered = (registerShapes(), 0);

// An ordinary state message, for scale.
void BM_DecodeStateMessage(benchmark::State& state)
{
    TableState picture = TableState::initial(GameMode::cash(9));
    for (std::int64_t i = 0; i < 9; ++i) {
        SeatInfo seat;
        seat.id = i;
        seat.name = "Seat " + std::to_string(i);
        seat.stack = 1000;
        picture.seats.push_back(seat);
    }
    picture.log.assign(60, "Seat 3: Raise to 120");
    const std::string text = *encodeMessage(NetMessage{NetMessage::State{picture}});
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeMessage(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeStateMessage)->Unit(benchmark::kMicrosecond);

} // namespace
