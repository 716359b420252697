// Hostile peers drawn from a seeded generator against the Hold'em, 21 and Stay or Fold hosts
// over the real nearby links on 127.0.0.x, beside honest people: a guest playing, a watcher, a
// friend who drops and comes back to his held seat, and a newcomer. The peers connect under odd
// names, ask for seats and to watch, leave, send bytes nobody speaks, hang up in the middle of
// a message, read slowly and come back from other addresses and devices. The game's clock is
// virtual (a minute of it per host); the sockets are real.
#include "core/seeded_generator.hpp"
#include "net/nearby_tcp_arenas.hpp"

#include <gtest/gtest.h>

#include <cstdio>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The longest an honest person may wait: for a picture of the table, or to be let in.
constexpr double kPatience = 10;

const std::vector<std::string>& oddNames()
{
    static const std::vector<std::string> names{
        "Fred", "Ann", "Hana", "Wes ~0c0c", std::string(300, 'x'), "\xe2\x80\xae" "anA", "A\xcc\x81\xcc\x81\xcc\x81",
        "\xf0\x9f\x83\x8f\xf0\x9f\x83\x8f", "Ann\xe2\x80\x8b", "\x01\x02 ~", "  ", "\xff\xfe broken", "Player 2"};
    return names;
}

// One hostile peer: a connection of its own under a drawn device name and address, and what it
// does at each step.
struct Hostile {
    std::unique_ptr<RawGuest> peer;
    bool slowReader = false;
    bool watching = false; // asked to watch
    int stepsLeft = 0;
};

class Hostiles {
public:
    Hostiles(Arena& arena, std::uint64_t seed) : arena_(arena), random_(seed) {}
    ~Hostiles()
    {
        for (auto& h : peers_) {
            forget(h);
        }
    }

    void step()
    {
        if (peers_.size() < kCount && random_.nextBelow(4) == 0) {
            peers_.push_back(open());
        }
        for (auto& h : peers_) {
            if (!h.peer) {
                continue;
            }
            if (--h.stepsLeft <= 0 || !h.peer->connected()) {
                end(h);
                continue;
            }
            if (random_.nextBelow(10) == 0) {
                act(h);
            }
            if (h.slowReader) {
                h.peer->pump(256);
            }
        }
        std::erase_if(peers_, [](const Hostile& h) { return !h.peer; });
    }
    int opened() const { return opened_; }

private:
    static constexpr std::size_t kCount = 20;

    std::string draw(const std::vector<std::string>& from) { return from[random_.nextBelow(from.size())]; }

    Hostile open()
    {
        ++opened_;
        Hostile h;
        const std::string device = random_.nextBelow(3) == 0 ? draw(oddNames()) : "Hx" + std::to_string(opened_) + " ~" + std::to_string(random_.nextBelow(9999));
        const std::string from = "127.0.0." + std::to_string(40 + random_.nextBelow(60));
        // A third speak another version (or none): their greetings are refused.
        h.peer = std::make_unique<RawGuest>(arena_.port(), device, random_.nextBelow(3) != 0, from.c_str());
        h.slowReader = random_.nextBelow(4) == 0;
        h.stepsLeft = static_cast<int>(20 + random_.nextBelow(400));
        // A slow reader is pumped here, a bit at a time; the others with everyone.
        if (!h.slowReader) {
            arena_.raws().push_back(h.peer.get());
        }
        act(h);
        return h;
    }

    void act(Hostile& h)
    {
        RawGuest& p = *h.peer;
        switch (random_.nextBelow(9)) {
        case 0:
            p.send(NetMessage{NetMessage::Spectate{draw(oddNames())}});
            h.watching = true;
            break;
        case 1:
        case 2:
            // Asking for a seat without sitting or watching: the host grants nothing. (A peer
            // let in to watch may take a free computer seat like anybody: it stays out of them
            // here so the newcomer finds one.)
            if (!h.watching) {
                p.send(NetMessage{NetMessage::AskSeat{static_cast<std::int64_t>(random_.nextBelow(12)) - 2, draw(oddNames())}});
            }
            break;
        case 3:
            p.send(NetMessage{NetMessage::Leave{}});
            break;
        case 4:
            // A greeting without the version said first, or a second one.
            p.send(NetMessage{NetMessage::Version{protocolVersion + 1}});
            p.send(NetMessage{NetMessage::Hello{draw(oddNames()), "0123456789abcdef0123456789abcdef"}});
            break;
        case 5:
            p.send(NetMessage{NetMessage::SeatReply{random_.nextBelow(2) == 0}});
            p.send(NetMessage{NetMessage::Emote{static_cast<std::int64_t>(random_.nextBelow(1000))}});
            break;
        case 6:
            p.sendBytes(encodeFrame(static_cast<FrameKind>(7 + random_.nextBelow(100)), "?"));
            break;
        case 7:
            p.send(NetMessage{NetMessage::Spectate{draw(oddNames())}});
            h.watching = true;
            p.hangUpMidWrite();
            break;
        default:
            p.heartbeat();
            break;
        }
    }

    void end(Hostile& h)
    {
        forget(h);
        if (random_.nextBelow(2) == 0) {
            h.peer->hangUp();
        }
        h.peer.reset();
    }

    void forget(Hostile& h)
    {
        if (h.peer) {
            std::erase(arena_.raws(), h.peer.get());
        }
    }

    Arena& arena_;
    SeededGenerator random_;
    std::vector<Hostile> peers_;
    int opened_ = 0;
};

class HostilePeerSoak : public ::testing::TestWithParam<std::string> {};

TEST_P(HostilePeerSoak, honestPeopleArePlayedForAndLetInThroughout)
{
    auto arena = makeArena(GetParam());
    const bool blackjack = GetParam() == "blackjack";
    // 21 seats two guests: the one playing all along watches there, beside the watcher.
    std::optional<Arena::Honest> annPlaying;
    if (!blackjack) {
        annPlaying = arena->honestGuest("Ann", false);
    }
    auto fred = arena->honestGuest("Fred", false);
    arena->run(2);
    ASSERT_TRUE(arena->inLobby("Fred"));
    arena->start();
    auto ann = annPlaying ? *annPlaying : arena->honestGuest("Ann", true);
    auto wes = arena->honestGuest("Wes", true);
    arena->run(2);
    ASSERT_TRUE(ann.atTable());
    ASSERT_TRUE(fred.atTable());
    ASSERT_TRUE(wes.atTable());

    Hostiles hostiles(*arena, 58);
    std::optional<Arena::Honest> nina;
    std::optional<TimePoint> fredBackAt;
    std::optional<TimePoint> ninaAt;
    double longestWithoutPicture = 0;
    double fredWaited = -1;
    double ninaWaited = -1;
    std::size_t mostPeers = 0;
    std::size_t mostRecords = 0;
    std::size_t residentAtHalf = 0;
    const TimePoint begin = arena->clock().now();
    constexpr double kSeconds = 60;
    for (int step = 0; step < static_cast<int>(kSeconds / 0.05); ++step) {
        const double at = toSeconds(arena->clock().now() - begin);
        hostiles.step();
        arena->run(0.05);
        const TimePoint now = arena->clock().now();
        for (const auto* honest : {&ann, &wes}) {
            longestWithoutPicture = std::max(longestWithoutPicture, toSeconds(now - honest->lastPicture()));
        }
        if (step == 200) {
            fred.drop();
        } else if (step == 300) {
            fred = arena->honestGuest("Fred", false);
            fredBackAt = now;
        } else if (step == 600) {
            nina = arena->honestGuest("Nina", false);
            ninaAt = now;
        }
        if (fredBackAt && fredWaited < 0 && arena->seated("Fred")) {
            fredWaited = toSeconds(now - *fredBackAt);
        }
        if (ninaAt && ninaWaited < 0 && nina->atTable()) {
            ninaWaited = toSeconds(now - *ninaAt);
        }
        mostPeers = std::max(mostPeers, arena->link().connectedPeers().size());
        mostRecords = std::max(mostRecords, arena->peerRecords());
        if (at >= kSeconds / 2 && residentAtHalf == 0) {
            residentAtHalf = residentBytes();
        }
    }
    const std::size_t residentAtEnd = residentBytes();
    std::printf("%s: %d hostile connections; longest without a picture %.2f s; friend back after %.2f s, "
                "newcomer in after %.2f s; at most %zu peers and %zu records; resident %+.1f MB over the second half\n",
                arena->name(), hostiles.opened(), longestWithoutPicture, fredWaited, ninaWaited, mostPeers, mostRecords,
                (double(residentAtEnd) - double(residentAtHalf)) / 1e6);
    EXPECT_GT(hostiles.opened(), 100);
    EXPECT_LT(longestWithoutPicture, kPatience) << arena->name();
    EXPECT_GE(fredWaited, 0) << arena->name() << ": the friend never got his seat back";
    EXPECT_LT(fredWaited, kPatience) << arena->name();
    EXPECT_GE(ninaWaited, 0) << arena->name() << ": the newcomer was never let in: " << nina->reason() << "; "
                             << arena->seats();
    EXPECT_LT(ninaWaited, kPatience) << arena->name();
    for (const auto* honest : {&ann, &wes, &fred}) {
        EXPECT_TRUE(honest->atTable()) << arena->name() << ": " << honest->reason();
    }
    // What the host keeps follows the peers there are, not those that came and went.
    EXPECT_LE(mostPeers, NearbyHostLink::kMaxGuests + NearbyHostLink::kMaxPending);
    EXPECT_LE(mostRecords, NearbyHostLink::kMaxGuests + NearbyHostLink::kMaxPending + NearbyHostLink::kMaxSilent);
    if (!kSanitized) {
        // The sanitizer keeps freed memory aside on purpose: the figure only means something without it.
        EXPECT_LT(double(residentAtEnd) - double(residentAtHalf), 32e6) << arena->name();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHost, HostilePeerSoak, ::testing::Values("holdem", "blackjack", "stayfold"));

} // namespace
