// Online play's cost on the wire: packing one table state for ten links (each link packs its
// own copy: deflate, then base64 into stanza parts), and the stanza bytes a host sends its
// guests during a hand at 4 and 8 players. The chat server lets a client send about 10 KB/s
// with a 2 s burst; the counters say how much of that a hand uses.
#include "core/manual_scheduler.hpp"
#include "net/online_link.hpp"
#include "poker/table_state.hpp"

#include <benchmark/benchmark.h>

using namespace parlorix;

namespace {

// Counts what would go on the wire: each part's text plus the stanza around it (a headline
// message with our element and its attributes, about 230 bytes).
class CountingService final : public OnlineService {
public:
    static constexpr std::size_t kStanzaOverhead = 230;
    std::uint64_t bytes = 0;
    std::uint64_t stanzas = 0;
    std::vector<OnlineFriend> friends() const override { return {}; }
    void loadFriends(FriendsDone) override {}
    void loadPhoto(const std::string&, PhotoDone) override {}
    bool isFriend(std::string_view) const override { return true; }
    bool isAvailable(std::string_view) const override { return true; }
    void sendEnvelope(const std::string& to, const OnlineEnvelope& e) override
    {
        bytes += kStanzaOverhead + to.size() + e.match.size() + e.part.text.size();
        ++stanzas;
    }
    void sendPresence(const std::string&) override {}
};

// A mid-hand picture as a guest sees it: every seat named, blinds posted, a full log.
TableState handState(int players, int step)
{
    TableState s = TableState::initial(GameMode::cash(players));
    const char* names[] = {"Ana", "Ben", "Cid", "Dora", "Emil", "Fay", "Gus", "Hal", "Ivy"};
    for (int i = 0; i < players; ++i) {
        SeatInfo seat;
        seat.id = i;
        seat.name = names[i];
        seat.stack = 2000 - 37 * i - step * 11;
        seat.bet = (i + step) % players == 0 ? 40 : 20;
        seat.inHand = i % 3 != 2 || step < 4;
        seat.folded = !seat.inHand;
        seat.hasCards = seat.inHand;
        seat.isBot = i >= 4;
        if (step % players == i) {
            seat.lastAction = "Raise to " + std::to_string(40 + step * 20);
        }
        s.seats.push_back(seat);
    }
    s.seats[1].cards = std::vector<Card>{{14, Suit::hearts}, {9, Suit::clubs}};
    s.mySeat = 1;
    s.pot = 60 + step * 45;
    s.smallBlind = 10;
    s.bigBlind = 20;
    s.handNumber = 17;
    for (int i = 0; i < 60; ++i) {
        s.log.push_back("Hand " + std::to_string(10 + i / 6) + " · " + names[i % players] + " raises to "
                        + std::to_string(40 + i * 10));
    }
    if (step > 8) {
        s.board = {{2, Suit::spades}, {11, Suit::hearts}, {7, Suit::diamonds}};
    }
    return s;
}

void packStateForTenLinks(benchmark::State& state)
{
    ManualScheduler scheduler;
    CountingService service;
    std::vector<std::shared_ptr<OnlineLink>> links;
    for (int i = 0; i < 10; ++i) {
        const std::string id = "guest" + std::to_string(i) + "@chat.example";
        links.push_back(OnlineLink::create(service, scheduler, "m", {{id, id + "/pc"}}));
    }
    const NetMessage message{NetMessage::State{handState(9, 5)}};
    for (auto _ : state) {
        for (std::size_t i = 0; i < links.size(); ++i) {
            links[i]->send(message, "guest" + std::to_string(i) + "@chat.example");
        }
    }
    state.counters["json_bytes"] = static_cast<double>(encodeMessage(message)->size());
    state.counters["wire_bytes_per_link"] =
        static_cast<double>(service.bytes) / static_cast<double>(state.iterations() * links.size());
}
BENCHMARK(packStateForTenLinks)->Unit(benchmark::kMicrosecond);

// One hand: every action sends each guest its own picture. About 6 actions per player plus
// the deal, the streets and the showdown.
void bytesPerHand(benchmark::State& state)
{
    const int players = static_cast<int>(state.range(0));
    const int guests = players - 1;
    const int steps = players * 6 + 8;
    ManualScheduler scheduler;
    CountingService service;
    std::map<std::string, std::string> peers;
    for (int g = 0; g < guests; ++g) {
        const std::string id = "guest" + std::to_string(g) + "@chat.example";
        peers.emplace(id, id + "/pc");
    }
    std::vector<NetMessage> pictures;
    for (int step = 0; step < steps; ++step) {
        pictures.push_back(NetMessage{NetMessage::State{handState(players, step)}});
    }
    std::uint64_t handBytes = 0;
    for (auto _ : state) {
        auto link = OnlineLink::create(service, scheduler, "m", peers);
        const auto before = service.bytes;
        for (const auto& picture : pictures) {
            for (const auto& [id, address] : peers) {
                link->send(picture, id);
            }
        }
        handBytes = service.bytes - before;
    }
    state.counters["guests"] = guests;
    state.counters["pictures_per_guest"] = steps;
    state.counters["host_bytes_per_hand"] = static_cast<double>(handBytes);
    // At the table's pace (an action about every 1.5 s) the host's send rate during the hand.
    state.counters["host_bytes_per_s"] = static_cast<double>(handBytes) / (steps * 1.5);
}
BENCHMARK(bytesPerHand)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
void packSteps(benchmark::State& state)
{
    const NetMessage message{NetMessage::State{handState(9, 5)}};
    const std::string json = *encodeMessage(message);
    const int which = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (which == 0) {
            benchmark::DoNotOptimize(encodeMessage(message));
        } else if (which == 1) {
            benchmark::DoNotOptimize(deflateText(json));
        } else {
            benchmark::DoNotOptimize(packOnlineMessage(json, 1));
        }
    }
    state.SetLabel(which == 0 ? "json" : which == 1 ? "deflate" : "pack");
}
BENCHMARK(packSteps)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
} // namespace
