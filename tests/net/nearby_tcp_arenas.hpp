#pragma once

// The Hold'em, 21 and Stay or Fold hosts behind one face, for tests that put each through the
// same peers over the real nearby links: peers of the test's own making (pumped at every
// step), guests on the program's own lobbies, the host's lobby and its running table.
#include "net/nearby_tcp_cards.hpp"
#include "net/nearby_tcp_table.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parlorix::testing {

class Arena {
public:
    virtual ~Arena() = default;
    virtual const char* name() const = 0;
    virtual std::uint16_t port() const = 0;
    virtual std::vector<RawGuest*>& raws() = 0;
    virtual ManualScheduler& clock() = 0;
    virtual void run(double seconds) = 0;
    virtual void start() = 0;
    // A person connected now sits under this name at the running table.
    virtual bool seated(const std::string& name) const = 0;
    // A guest of this name waits in the lobby.
    virtual bool inLobby(const std::string& name) const = 0;
    // The host's "Remove" on the lobby guest of this name.
    virtual void removeFromLobby(const std::string& name) = 0;
    // A guest of the program's own lobby on a link of its own from 127.0.0.1, under a device
    // name made of its name (so it comes back as the same device); to the host, or to whatever
    // answers under the host's name at `at`.
    struct Honest {
        // When it last saw a picture of the table (the lobby or the game).
        std::function<TimePoint()> lastPicture;
        // The host let it in at the running table.
        std::function<bool()> atTable;
        // Its link goes, as when its program quits.
        std::function<void()> drop;
        // Why the table ended for it, if it did.
        std::function<std::string()> reason;
    };
    virtual Honest honestGuest(const std::string& name, bool spectate, std::optional<NearbyEndpoint> at = {}) = 0;
    // The same guest's program reaching whatever answers on `port` of this computer under the
    // host's name.
    Honest honestGuestAt(const std::string& name, bool spectate, std::uint16_t port)
    {
        return honestGuest(name, spectate, NearbyEndpoint{{QHostAddress(QHostAddress::LocalHost)}, port});
    }
    virtual NearbyHostLink& link() = 0;
    // Who sits where at the running table, for the failure messages.
    virtual std::string seats() const = 0;
    // Seats a newcomer could take at the running table now.
    virtual std::size_t openSeats() const = 0;
    // Something the host keeps per peer, to see that it does not grow with the peers that came
    // and went.
    virtual std::size_t peerRecords() const = 0;
};

// A guest's link as the program's own, noting when a picture of the table came through it.
class PictureWatch final : public PeerLink {
public:
    PictureWatch(std::shared_ptr<PeerLink> inner, ManualScheduler& clock) : inner_(std::move(inner)), clock_(clock)
    {
        seen_ = std::make_shared<TimePoint>(clock.now());
        inner_->onPeerConnected = [this](const std::string& p) {
            if (onPeerConnected) onPeerConnected(p);
        };
        inner_->onPeerDisconnected = [this](const std::string& p) {
            if (onPeerDisconnected) onPeerDisconnected(p);
        };
        inner_->onMessage = [this](const std::string& from, const NetMessage& m) {
            using K = NetMessage::Kind;
            if (m.kind() == K::state || m.kind() == K::lobby || m.kind() == K::cardState || m.kind() == K::cardLobby) {
                *seen_ = clock_.now();
            }
            if (onMessage) onMessage(from, m);
        };
    }
    ~PictureWatch() override
    {
        inner_->onPeerConnected = nullptr;
        inner_->onPeerDisconnected = nullptr;
        inner_->onMessage = nullptr;
    }
    void send(const NetMessage& message, const std::string& to) override { inner_->send(message, to); }
    void close() override { inner_->close(); }
    std::string hostEndOf(const std::string& peer) const override { return inner_->hostEndOf(peer); }
    std::function<TimePoint()> lastPicture() const
    {
        return [seen = seen_] { return *seen; };
    }

private:
    std::shared_ptr<PeerLink> inner_;
    ManualScheduler& clock_;
    std::shared_ptr<TimePoint> seen_;
};

inline std::shared_ptr<PictureWatch> watchedGuestLink(ManualScheduler& clock, const std::string& device, std::uint16_t port,
                                                     std::optional<NearbyEndpoint> at = {})
{
    auto link = std::make_shared<NearbyGuestLink>(
        clock, device, "Hana ~a1b2", at ? *at : NearbyEndpoint{{QHostAddress(QHostAddress::LocalHost)}, port});
    return std::make_shared<PictureWatch>(std::move(link), clock);
}

// An honest guest's face, from its link and its lobby (Hold'em's or a card table's); `atTable`
// says whether the host let it in at the running table.
template <class Lobby>
Arena::Honest honestFace(const std::shared_ptr<PictureWatch>& link, std::weak_ptr<Lobby> lobby,
                         std::function<bool()> atTable)
{
    return {link->lastPicture(), std::move(atTable), [link] { link->close(); },
            [lobby] {
                auto l = lobby.lock();
                return l && l->closedReason() ? *l->closedReason() : std::string();
            }};
}

class PokerArena final : public Arena {
public:
    TcpTable t;

    const char* name() const override { return "Hold'em"; }
    std::uint16_t port() const override { return t.hostLink->port(); }
    std::vector<RawGuest*>& raws() override { return t.raws; }
    ManualScheduler& clock() override { return t.clock; }
    void run(double seconds) override { t.run(seconds); }
    void start() override
    {
        t.host->start(true);
        t.run(1);
    }
    bool seated(const std::string& who) const override { return remoteSeatNamed(*t.host->session(), who) >= 0; }
    bool inLobby(const std::string& who) const override
    {
        const auto& g = t.host->guests();
        return std::any_of(g.begin(), g.end(), [&](const TableHost::Guest& x) { return x.name == who; });
    }
    void removeFromLobby(const std::string& who) override
    {
        for (const auto& g : t.host->guests()) {
            if (g.name == who) {
                t.host->removeGuest(std::string(g.id));
                return;
            }
        }
    }
    Honest honestGuest(const std::string& who, bool spectate, std::optional<NearbyEndpoint> at = {}) override
    {
        auto link = watchedGuestLink(t.clock, who + " ~0c0c", port(), std::move(at));
        TcpTable::Guest g;
        g.lobby = GuestLobby::create(t.clock, link, "Hana ~a1b2", who, spectate, g.device->stores());
        std::weak_ptr<GuestLobby> lobby = g.lobby;
        t.guests.push_back(std::move(g));
        return honestFace(link, lobby, [lobby] {
            auto l = lobby.lock();
            return l && l->table() && !l->table()->endedReason();
        });
    }
    NearbyHostLink& link() override { return *t.hostLink; }
    std::size_t peerRecords() const override { return t.host->peerVersions().versions.size(); }
    std::size_t openSeats() const override { return t.host->session()->openSeats().size(); }
    std::string seats() const override
    {
        std::string out;
        for (const auto& p : t.host->session()->players) {
            out += p.name + (p.kind.isRemote() ? " (remote) " : p.kind.isBot() ? " (computer) " : " (host) ");
        }
        return out;
    }
};

class CardArena final : public Arena {
public:
    CardTcpTable t;

    explicit CardArena(CardGameKind kind) : t(kind) {}
    const char* name() const override { return t.kind == CardGameKind::blackjack ? "21" : "Stay or Fold"; }
    std::uint16_t port() const override { return t.port(); }
    std::vector<RawGuest*>& raws() override { return t.raws; }
    ManualScheduler& clock() override { return t.clock; }
    void run(double seconds) override { t.run(seconds); }
    void start() override { t.start(); }
    bool seated(const std::string& who) const override
    {
        const CardTableCore& core = t.host->session()->session->net();
        const auto& table = *core.table();
        for (std::size_t i = 0; i < table.names.size(); ++i) {
            if (table.names[i] == who && table.kinds[i].isRemote()) {
                return true;
            }
        }
        return false;
    }
    bool inLobby(const std::string& who) const override
    {
        const auto g = t.host->guestSlots();
        return std::any_of(g.begin(), g.end(), [&](const CardTableHost::GuestSlot& x) { return x.name == who; });
    }
    void removeFromLobby(const std::string& who) override
    {
        for (const auto& g : t.host->guestSlots()) {
            if (g.name == who) {
                t.host->removeGuest(g.slot);
                return;
            }
        }
    }
    Honest honestGuest(const std::string& who, bool spectate, std::optional<NearbyEndpoint> at = {}) override
    {
        auto link = watchedGuestLink(t.clock, who + " ~0c0c", port(), std::move(at));
        t.guests.push_back(CardGuestLobby::create(t.clock, link, "Hana ~a1b2", who, spectate, t.kind, t.makers));
        std::weak_ptr<CardGuestLobby> lobby = t.guests.back();
        return honestFace(link, lobby, [lobby] {
            auto l = lobby.lock();
            return l && l->session() && !l->closedReason();
        });
    }
    NearbyHostLink& link() override { return *t.hostLink; }
    std::size_t peerRecords() const override { return t.host->peerVersions().versions.size(); }
    std::size_t openSeats() const override { return t.host->session()->session->net().freeBotSeats().size(); }
    std::string seats() const override
    {
        const CardTableCore& core = t.host->session()->session->net();
        const auto& table = *core.table();
        std::string out;
        for (std::size_t i = 0; i < table.names.size(); ++i) {
            const auto& k = table.kinds[i];
            out += table.names[i] + (k.isRemote() ? " (remote) " : k.isBot() ? " (computer) " : " (host) ");
        }
        return out + std::to_string(core.watchers().size()) + " watching";
    }
};

inline std::unique_ptr<Arena> makeArena(const std::string& which)
{
    if (which == "holdem") {
        return std::make_unique<PokerArena>();
    }
    return std::make_unique<CardArena>(which == "blackjack" ? CardGameKind::blackjack : CardGameKind::stayFold);
}

// A peer of the test's own making on `from`, pumped with the arena's.
inline std::unique_ptr<RawGuest> rawPeer(Arena& arena, const std::string& device, const std::string& from)
{
    auto peer = std::make_unique<RawGuest>(arena.port(), device, true, from.c_str());
    arena.raws().push_back(peer.get());
    return peer;
}

// A peer of the test's own that greets the host under `name`, once the host has had a second
// to answer.
inline std::unique_ptr<RawGuest> greetedPeer(Arena& arena, const std::string& name, const std::string& device,
                                      const std::string& from)
{
    auto peer = rawPeer(arena, device, from);
    peer->send(NetMessage{NetMessage::Hello{name}});
    arena.run(1);
    return peer;
}

// Runs the arena until `done` holds, at most `limit` virtual seconds; the seconds it took, or
// -1 when it never held.
inline double secondsUntil(Arena& arena, const std::function<bool()>& done, double limit = 10,
                    const std::function<void()>& eachSecond = {})
{
    const TimePoint from = arena.clock().now();
    for (double t = 0; t <= limit; t += 0.25) {
        if (done()) {
            return toSeconds(arena.clock().now() - from);
        }
        if (eachSecond && static_cast<int>(t * 4) % 4 == 0) {
            eachSecond();
        }
        arena.run(0.25);
    }
    return done() ? toSeconds(arena.clock().now() - from) : -1;
}

} // namespace parlorix::testing
