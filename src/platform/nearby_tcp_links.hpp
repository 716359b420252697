#pragma once

#include "core/scheduler.hpp"
#include "core/tr_noop.hpp"
#include "net/nearby_connection.hpp"
#include "net/peer_ledger.hpp"
#include "net/peer_link.hpp"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QTcpSocket;

namespace parlorix {

// Makes a hosted table findable: DNS-SD on the platform, nothing in the link tests.
class NearbyAdvertiser {
public:
    virtual ~NearbyAdvertiser() = default;
    // Advertises (again, maybe with new information) the table reachable on this port.
    virtual void publish(const std::string& name, std::uint16_t port, const HostLink::DiscoveryInfo& info) = 0;
    virtual void withdraw() = 0;
    // Called when advertising fails, now or later (the discovery service stopped).
    std::function<void()> onFailed;
};

// One TCP connection with its framing and heartbeat. Closing sends what is queued before the
// socket closes, and the socket outlives its link until then, so a goodbye such as "The host
// closed the table." still reaches the peer when the link is dropped right after close().
class NearbySocket {
public:
    NearbySocket(Scheduler& scheduler, QTcpSocket* socket, const std::string& localName);
    ~NearbySocket();
    NearbyConnection& connection() { return *connection_; }
    const NearbyConnection& connection() const { return *connection_; }
    QTcpSocket* socket() const { return socket_; }
    // Starts the connection once the socket is connected.
    void start();

private:
    QTcpSocket* socket_;
    std::unique_ptr<NearbyConnection> connection_;
    QObject context_; // the socket's signals reach this object only while it lives
};

// The host's side of a nearby table: a TCP server for guests and an advertiser. Every accepted
// connection is named with the peer's own name and a number no other connection of this link
// had, so a guest that reconnects while its old connection is still dying gets a fresh id and
// no late disconnect of the old one can be taken for the new one; the id never equals this
// computer's own peer name. Main thread only.
class NearbyHostLink final : public HostLink {
public:
    // Guests after whom the table takes no more (the host is the eighth at the table), but for
    // a friend coming back to the seat it holds for him (returnsToHeldSeat).
    static constexpr std::size_t kMaxGuests = 7;
    // Connections that have not introduced themselves yet, beyond which new ones are refused.
    static constexpr std::size_t kMaxSilent = 16;
    // Refusals sent to one peer after which it is dropped: a guest is refused once or twice
    // (the table is full, the versions differ) and stops asking.
    static constexpr int kMaxRefusals = 8;
    // The time a connection has to introduce itself, and then to ask for a seat, before a
    // newcomer may take its place: a peer on the network does either at once.
    static constexpr auto kGrace = std::chrono::seconds(2);
    // A peer that introduced itself (or was refused) must ask for a seat or to watch within
    // this time, or it gives its place up.
    static constexpr auto kAskWithin = std::chrono::seconds(15);
    // Seat changes (greeting, watching, asking for a seat, leaving) one peer may make over all
    // its connections, counted by the address it comes from (a computer is one address on the
    // network): a few at once, then this many a second. The device name a peer introduces
    // itself with is never charged: anybody may say it, so a stranger saying a friend's would
    // spend her budget. A connection that has this many more refused is let go.
    static constexpr double kSeatChangesBurst = 4;
    static constexpr double kSeatChangesPerSecond = 2;
    static constexpr int kMaxSeatChangesRefused = 64;
    // Newcomers let in past the places until they say what they want, one per address: one
    // who asks to play takes the place of a peer that only watches or holds its place idle, or
    // comes back to the seat the table holds for him; one who asks to watch, or says nothing
    // within the grace, is told the table is full. When this many wait already, the one that
    // has waited longest gives way to the newest: a waiting connection never costs anybody a
    // place, since one that means to play asks at once.
    static constexpr std::size_t kMaxPending = 4;
    static constexpr const char* kFull = "The table is full.";

    NearbyHostLink(Scheduler& scheduler, std::string localName, std::unique_ptr<NearbyAdvertiser> advertiser,
                   QHostAddress listenOn = QHostAddress::Any);
    ~NearbyHostLink() override;

    void send(const NetMessage& message, const std::string& to) override;
    // Sends one encoded frame to several peers; a state for many watchers is encoded once.
    void sendFrame(const std::string& frame, const std::vector<std::string>& to);
    void close() override;
    void setOpen(bool open, const DiscoveryInfo& info) override;
    void refresh() override;
    // The peer name the connection introduced itself with: the guest computer's own.
    std::string deviceOf(const std::string& peer) const override;
    // The network address the connection comes from.
    std::string addressOf(const std::string& peer) const override;
    // This computer's address and port that the peer's connection reached.
    std::string hostEndOf(const std::string& peer) const override;

    // A user-facing text when the table cannot be listened on or advertised.
    std::function<void(const std::string& text)> onProblem;

    bool isOpen() const { return open_; }
    const DiscoveryInfo& lastInfo() const { return lastInfo_; }
    std::uint16_t port() const;
    std::vector<std::string> connectedPeers() const;

    static constexpr const char* kCannotAdvertise =
        trNoop("Others cannot see this table. Check that both computers are on the same network and that "
        "the system's discovery service (avahi-daemon) is running.");

private:
    // What a peer last asked for, as far as the link can tell from its messages and the
    // host's refusals.
    enum class Wish : std::uint8_t { none, play, watch };
    struct Guest {
        std::unique_ptr<NearbySocket> socket;
        std::string id; // empty until the guest introduced itself
        std::string address;
        std::string device; // the name it introduced itself with
        int refusals = 0;
        TimePoint since{};       // connected, introduced, or last granted or lost a wish (or when idle before)
        Wish wish = Wish::none;  // what the host granted: none until it answers, or after a refusal
        Wish asked = Wish::none; // what it asked for last, until the host refuses it
        bool pending = false;   // let in past the places, until it asks
        bool letGo = false;     // being dropped
        int seatChangesRefused = 0;
        // When the host first challenged it to prove a seat secret (seat_proof.hpp).
        std::optional<TimePoint> challenged;
    };
    std::size_t silentCount() const;
    std::size_t placesTaken() const;
    std::size_t pendingCount() const;
    // The host has just challenged the peer, which answers with its greeting: it is not idle
    // meanwhile, however idle it was before.
    bool answering(const Guest& guest) const;
    // Of the connections still waiting (silent ones, or newcomers let in past the places), the
    // one that makes room for a new one: the oldest of the address that has the most waiting,
    // so one computer's connections give way before anybody else's.
    Guest* givingWay(bool pendingOnes);
    // The peer holding a place longest without having asked for a seat, once it had time to.
    Guest* idlest();
    bool dropIdle();
    // Makes room for a newcomer who asks to play: an idle peer goes first, else the peer that
    // came last of those that only watch.
    bool makeRoomForPlayer(const Guest& newcomer);
    // A pending newcomer asked: true when it may stay (a place is free or was made, or it
    // comes back to a seat held for it).
    bool admit(Guest& guest, const NetMessage& message);
    void letGo(Guest& guest);
    // The host let the peer in or showed it the table: what it asked for is its wish.
    void granted(Guest& guest);
    // Tells the peer the table is full and lets it go.
    void turnAway(Guest& guest);
    static std::string addressKey(const std::string& address);
    // What a peer's budget and idleness are kept under: the address it comes from, which it
    // cannot choose, and never the device name it says.
    std::vector<std::string> ledgerKeys(const Guest& guest) const;
    // The peer's stay is over: this connection goes once what is queued has left, and its
    // address is refused from now on.
    void shutOut(Guest& guest);
    void watchIdle();
    void accept();
    void received(std::uint64_t serial, const NetMessage& message);
    void introduced(std::uint64_t serial, const std::string& name);
    void ended(std::uint64_t serial);
    void problem();
    bool listen();

    Scheduler& scheduler_;
    std::string localName_;
    std::unique_ptr<NearbyAdvertiser> advertiser_;
    QHostAddress listenOn_;
    QTcpServer server_;
    bool open_ = false;
    bool closed_ = false;
    DiscoveryInfo lastInfo_;
    std::uint64_t nextSerial_ = 1;
    std::map<std::uint64_t, Guest> guests_;
    PeerLedger ledger_;
    std::set<std::string> shutOut_; // address keys of peers the host removed
    Task idleWatch_;
    QObject context_;
};

// Where a found table's host listens: every address DNS-SD resolved for it, tried in order.
struct NearbyEndpoint {
    std::vector<QHostAddress> addresses;
    std::uint16_t port = 0;
};

// A guest's link to one host. Connected once the host has accepted and introduced itself; a
// refusal, a failed or timed-out connection, the host closing or going silent all end in one
// onPeerDisconnected with the host's name. Not reused after that.
class NearbyGuestLink final : public PeerLink {
public:
    // The time a host has to accept before the attempt counts as failed.
    static constexpr auto kConnectTimeout = std::chrono::seconds(30);

    NearbyGuestLink(Scheduler& scheduler, std::string localName, std::string hostName, NearbyEndpoint endpoint);
    ~NearbyGuestLink() override;

    void send(const NetMessage& message, const std::string& to) override;
    void close() override;
    // The host's address and port this link reached.
    std::string hostEndOf(const std::string& peer) const override;

    const std::string& hostName() const { return hostName_; }
    bool isConnected() const { return connected_; }

private:
    void tryNext();
    void lost();

    Scheduler& scheduler_;
    std::string localName_;
    std::string hostName_;
    NearbyEndpoint endpoint_;
    std::size_t nextAddress_ = 0;
    std::unique_ptr<NearbySocket> socket_;
    bool connected_ = false;
    bool over_ = false;
    Task timeout_;
    QObject context_;
};

} // namespace parlorix
