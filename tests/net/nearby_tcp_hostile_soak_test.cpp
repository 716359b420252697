// Hostile peers drawn from a seeded generator against the Hold'em, 21 and Stay or Fold hosts
// over the real nearby links on 127.0.0.x, beside honest people: a guest playing, a watcher, a
// friend who drops and comes back to his held seat, and a newcomer. The peers connect under odd
// names and under the device names of the honest people and of each other, ask for seats and
// to watch, leave, send bytes nobody speaks, hang up in the middle of a message, read slowly
// and come back from other addresses and devices. One computer among them sits down and
// vanishes again and again, and one plays the host to the returning friend's program. The
// friend and the newcomer each get in within ten seconds. The game's clock is virtual (a minute
// of it per host); the sockets are real.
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
// Whether a hostile peer makes the greetings the fake host learnt from the returning friend's
// program to the real host. The program proves the secret it holds without handing it over,
// so what it told the fake host must take no seat.
constexpr bool kReplayWhatTheFakeHostLearnt = true;

const std::vector<std::string>& oddNames()
{
    static const std::vector<std::string> names{
        "Fred", "Ann", "Hana", "Wes ~0c0c", std::string(300, 'x'), "\xe2\x80\xae" "anA", "A\xcc\x81\xcc\x81\xcc\x81",
        "\xf0\x9f\x83\x8f\xf0\x9f\x83\x8f", "Ann\xe2\x80\x8b", "\x01\x02 ~", "  ", "\xff\xfe broken", "Player 2"};
    return names;
}

// The device names the honest people's programs give.
const std::vector<std::string>& honestDevices()
{
    static const std::vector<std::string> names{"Fred ~0c0c", "Ann ~0c0c", "Wes ~0c0c", "Nina ~0c0c"};
    return names;
}

// The greetings the returning friend's program makes to a fake host that answers under the
// real host's name, for a hostile peer to make again to the real host.
class FakeHost {
public:
    explicit FakeHost(ManualScheduler& clock) : link_(clock, "Hana ~a1b2", nullptr, QHostAddress::LocalHost)
    {
        link_.setOpen(true, {});
        link_.onMessage = [this](const std::string&, const NetMessage& message) {
            if (message.kind() != NetMessage::Kind::version) {
                learnt.push_back(message);
            }
        };
    }
    std::uint16_t port() const { return link_.port(); }
    std::vector<NetMessage> learnt;

private:
    NearbyHostLink link_;
};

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
    Hostiles(Arena& arena, std::uint64_t seed, bool running) : arena_(arena), random_(seed), running_(running) {}
    ~Hostiles()
    {
        for (auto& h : peers_) {
            forget(h);
        }
        forget(sitter_);
    }

    void step()
    {
        if (peers_.size() < kCount && random_.nextBelow(4) == 0) {
            peers_.push_back(open());
        }
        sitAndVanish();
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
    int sat() const { return sat_; }

    // Makes the greetings a fake host learnt, from another computer under the device name of
    // the program it learnt them from.
    void replay(const std::vector<NetMessage>& learnt, const std::string& device)
    {
        Hostile h;
        h.peer = std::make_unique<RawGuest>(arena_.port(), device, true, "127.0.0.77");
        for (const auto& m : learnt) {
            h.peer->send(m);
        }
        h.stepsLeft = 400;
        arena_.raws().push_back(h.peer.get());
        peers_.push_back(std::move(h));
    }

private:
    static constexpr std::size_t kCount = 20;

    std::string draw(const std::vector<std::string>& from) { return from[random_.nextBelow(from.size())]; }

    // One computer sits down under a new name (and often another peer's device name), vanishes
    // a moment later, and does it again. It sits only while the table has a seat besides the
    // one it would take, so an honest newcomer always finds one unless the host holds seats for
    // it beyond its one.
    void sitAndVanish()
    {
        if (sitter_.peer) {
            if (--sitter_.stepsLeft <= 0 || !sitter_.peer->connected()) {
                forget(sitter_);
                sitter_.peer->hangUp();
                sitter_.peer.reset();
            }
            return;
        }
        if (!running_ || random_.nextBelow(20) != 0 || arena_.openSeats() < 2) {
            return;
        }
        ++sat_;
        sitter_.peer = std::make_unique<RawGuest>(arena_.port(), drawDevice(), true, "127.0.0.40");
        sitter_.peer->send(NetMessage{NetMessage::Hello{"Sit" + std::to_string(sat_)}});
        sitter_.stepsLeft = static_cast<int>(5 + random_.nextBelow(40));
        arena_.raws().push_back(sitter_.peer.get());
    }

    // An odd name, a device name an honest program or another hostile peer gave, or one of its own.
    std::string drawDevice()
    {
        switch (random_.nextBelow(4)) {
        case 0: return draw(oddNames());
        case 1: return draw(honestDevices());
        case 2:
            if (!devices_.empty()) {
                return draw(devices_);
            }
            [[fallthrough]];
        default: {
            std::string own = "Hx" + std::to_string(opened_) + " ~" + std::to_string(random_.nextBelow(9999));
            if (devices_.size() < 32) {
                devices_.push_back(own);
            }
            return own;
        }
        }
    }

    Hostile open()
    {
        ++opened_;
        Hostile h;
        const std::string device = drawDevice();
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
    bool running_;
    std::vector<Hostile> peers_;
    Hostile sitter_;
    std::vector<std::string> devices_;
    int opened_ = 0;
    int sat_ = 0;
};

class HostilePeerSoak : public ::testing::TestWithParam<std::string> {};

TEST_P(HostilePeerSoak, honestPeopleArePlayedForAndLetInThroughout)
{
    auto arena = makeArena(GetParam());
    // The card tables seat two or three guests: the one playing all along watches there, beside
    // the watcher, so that a seat is left for the computer that sits down and vanishes.
    const bool cards = GetParam() != "holdem";
    std::optional<Arena::Honest> annPlaying;
    if (!cards) {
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

    Hostiles hostiles(*arena, 58, true);
    std::optional<FakeHost> fake;
    std::optional<Arena::Honest> fredAtFake;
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
        } else if (step == 240) {
            // Fred's program, restarted, first reaches a fake host under the real one's name.
            fake.emplace(arena->clock());
            fredAtFake = arena->honestGuestAt("Fred", false, fake->port());
        } else if (step == 280) {
            fredAtFake->drop();
            if (kReplayWhatTheFakeHostLearnt) {
                hostiles.replay(fake->learnt, "Fred ~0c0c");
            }
        } else if (step == 300) {
            fred = arena->honestGuest("Fred", false);
            fredBackAt = now;
        } else if (step == 600) {
            nina = arena->honestGuest("Nina", false);
            ninaAt = now;
        }
        if (fredBackAt && fredWaited < 0 && fred.atTable() && arena->seated("Fred")) {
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
    std::printf("%s: %d hostile connections, %d sat down and vanished; longest without a picture %.2f s; friend "
                "back after %.2f s, newcomer in after %.2f s; at most %zu peers and %zu records; resident %+.1f MB "
                "over the second half\n",
                arena->name(), hostiles.opened(), hostiles.sat(), longestWithoutPicture, fredWaited, ninaWaited,
                mostPeers, mostRecords, (double(residentAtEnd) - double(residentAtHalf)) / 1e6);
    EXPECT_GT(hostiles.opened(), 100);
    EXPECT_FALSE(fake->learnt.empty()) << "the friend's program greeted the fake host";
    EXPECT_LT(longestWithoutPicture, kPatience) << arena->name();
    EXPECT_GE(fredWaited, 0) << arena->name() << ": the friend never got his seat back";
    EXPECT_LT(fredWaited, kPatience) << arena->name();
    EXPECT_GE(ninaWaited, 0) << arena->name() << ": the newcomer was never let in: " << nina->reason() << "; "
                             << arena->seats();
    EXPECT_LT(ninaWaited, kPatience) << arena->name();
    for (const auto* honest : {&ann, &wes, &fred}) {
        EXPECT_TRUE(honest->atTable()) << arena->name() << ": " << honest->reason();
    }
    // What the host keeps follows the peers there are, not those that came and went; the friend
    // coming back to his held seat may have a place past the cap.
    EXPECT_LE(mostPeers, NearbyHostLink::kMaxGuests + NearbyHostLink::kMaxPending + 1);
    EXPECT_LE(mostRecords, NearbyHostLink::kMaxGuests + NearbyHostLink::kMaxPending + NearbyHostLink::kMaxSilent);
    if (!kSanitized) {
        // The sanitizer keeps freed memory aside on purpose: the figure only means something without it.
        EXPECT_LT(double(residentAtEnd) - double(residentAtHalf), 32e6) << arena->name();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHost, HostilePeerSoak, ::testing::Values("holdem", "blackjack", "stayfold"));

} // namespace
