#pragma once

#include "cardtables/card_session.hpp"
#include "cardtables/card_table_core.hpp"
#include "net/peer_link.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace parlorix::testing {

// A host link that keeps what it was asked to do.
class RecordingHostLink final : public HostLink {
public:
    struct Sent {
        std::string to;
        NetMessage message;
    };
    std::vector<Sent> sent;
    // One entry per setOpen call, the newest at the back; its size shows whether an unchanged
    // announcement was held back.
    std::vector<std::pair<bool, DiscoveryInfo>> opened;
    int refreshes = 0;
    int closes = 0;

    void send(const NetMessage& message, const std::string& to) override { sent.push_back({to, message}); }
    void close() override { ++closes; }
    void setOpen(bool open, const DiscoveryInfo& info) override { opened.emplace_back(open, info); }
    void refresh() override { ++refreshes; }

    // Messages of one kind sent to one peer.
    template <typename T>
    std::vector<T> to(const std::string& peer) const
    {
        std::vector<T> out;
        for (const auto& s : sent) {
            if (s.to == peer) {
                // Messages of other kinds give a null pointer and are passed over. What remains is
                // copied in sending order, so at(0) is the first one sent.
                if (const auto* m = s.message.as<T>()) {
                    out.push_back(*m);
                }
            }
        }
        return out;
    }
    void deliver(const std::string& from, const NetMessage& message)
    {
        if (onMessage) onMessage(from, message);
    }
    // The version goes before the hello because the host refuses a hello from a peer whose version
    // it has not heard.
    void greet(const std::string& peer, const std::string& name, std::int64_t version = 3, const std::string& key = {})
    {
        deliver(peer, NetMessage{NetMessage::Version{version}});
        deliver(peer, NetMessage{NetMessage::Hello{name, key}});
    }
    // A guest coming back on a new connection `peer`, showing the secret the host handed its
    // earlier connection `was`.
    void greetBack(const std::string& peer, const std::string& was, const std::string& name)
    {
        std::string key;
        // The loop runs to the end, so the last secret handed to that connection wins. If none was
        // sent, the key stays empty and the greeting is that of a stranger.
        for (const auto& s : sent) {
            if (const auto* started = s.message.as<NetMessage::Started>(); started && s.to == was) {
                key = started->key;
            }
        }
        greet(peer, name, 3, key);
    }
};

// A game session with the plain seat rules of a card table: newcomers and returning people
// take computer seats, watchers are added; it records what the host asked of it.
class FakeCardSession final : public CardSession {
public:
    FakeCardSession(Scheduler& scheduler, std::optional<CardTableSetup> setup, std::optional<CardGuestPort> port)
        : core(scheduler, std::move(setup), std::move(port))
    {
        // Looks up tableChanged at the time of the change, so it may be assigned after
        // construction.
        core.onChange = [this] {
            if (tableChanged) tableChanged();
        };
        // Acts only for requests from a remote peer; without a peer there is no connection to
        // seat.
        core.desk().perform = [this](const SeatDesk::Request& r) {
            if (r.requester.peer) seat(r.seat, *r.requester.peer, r.requesterName);
        };
    }

    CardGameKind gameKind() const override { return CardGameKind::stayFold; }
    CardTableCore& net() override { return core; }
    void start() override { ++starts; }
    void stop() override
    {
        ++stops;
        core.stop();
        // Only a guest-side session has a port, and through it the lobby learns of the departure.
        // On the host side the core is stopped and nothing more happens.
        if (core.port() && core.port()->leave) core.port()->leave();
    }
    void applyRemoteAction(const std::string& peer, const Bytes& data) override { actions.emplace_back(peer, data); }
    void remotePlayerLeft(const std::string& peer) override
    {
        core.peerLeft(peer);
        left.push_back(peer);
    }
    bool seatNewcomer(const std::string& peer, const std::string& name) override
    {
        if (core.seatOfPeer(peer)) return false;
        // Free seats leave out those still held for someone, so a newcomer cannot take a held
        // seat. The first one in seat order is used.
        const auto free = core.freeBotSeats();
        if (free.empty()) return false;
        seat(free.front(), peer, name);
        // Asks the core again instead of assuming success, since seatPeer may leave the table
        // unchanged.
        return core.seatOfPeer(peer) == free.front();
    }
    bool reclaimSeat(const std::string& peer, const std::string& name) override
    {
        if (core.seatOfPeer(peer)) return false;
        // Matches by name alone and knows nothing of secrets, so any proof of identity must be
        // settled before this call.
        const auto held = core.vacatedSeat(name);
        if (!held) return false;
        seat(*held, peer, name);
        return core.seatOfPeer(peer) == held;
    }
    void addWatcher(const std::string& peer, const std::string&) override { core.addWatcher(peer); }

    void applyHostState(const Bytes& data) override { states.push_back(data); }
    bool isWatching() const override { return false; }
    std::vector<std::string> names() const override { return core.table() ? core.table()->names : std::vector<std::string>{}; }
    std::vector<bool> seatIsBot() const override { return {}; }
    std::optional<std::string> ownSeatName() const override { return ownName; }
    int homeView() const override { return 0; }
    int seatForView(int view) const override { return view; }

    // Needs a host-side core, because it reads the table without checking for one.
    void seat(std::int64_t s, const std::string& peer, const std::string& name)
    {
        std::vector<std::string> others;
        for (std::size_t i = 0; i < core.table()->names.size(); ++i) {
            // The seat being taken is left out of the comparison. Ana returning to her own seat
            // stays Ana, whereas an Ana put in another seat becomes Ana 2.
            if (static_cast<std::int64_t>(i) != s) others.push_back(core.table()->names[i]);
        }
        const auto unique = uniqueSeatName(name, others);
        core.seatPeer(s, peer);
        // Renames the seat only if the peer really sits there; otherwise the present holder would
        // get the wrong name.
        if (core.seatOfPeer(peer) == s) core.setSeatName(unique, s);
    }

    CardTableCore core;
    int starts = 0;
    int stops = 0;
    std::vector<std::pair<std::string, Bytes>> actions;
    std::vector<std::string> left;
    std::vector<Bytes> states;
    std::optional<std::string> ownName;
};

} // namespace parlorix::testing
