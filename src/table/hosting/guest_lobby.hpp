#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "net/greeting_retry.hpp"
#include "table/hosting/guest_connection.hpp"
#include "net/net_message.hpp"
#include "net/peer_link.hpp"
#include "table/hosting/remote_table.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace parlorix {

// The guest's side of a poker table hosted by another device, from the moment the link to the
// host comes up: greets the host as a player or a watcher (again every 1.5 s until it
// answers), publishes the host's lobby, makes the remote table when the game starts and feeds
// it, and turns a refusal, a closing or a lost link into a sentence for the screen. Owns its
// link. Every change is announced through `changed`. Main thread only.
class GuestLobby : public std::enable_shared_from_this<GuestLobby> {
public:
    static constexpr double kRetrySeconds = GreetingRetry::kSeconds;
    static constexpr int kRetries = GreetingRetry::kTimes;
    static constexpr const char* kCouldNotConnect = GuestConnection::kCouldNotConnect;
    static constexpr const char* kLost = GuestConnection::kLost;

    static std::shared_ptr<GuestLobby> create(Scheduler& scheduler, std::shared_ptr<PeerLink> link, std::string hostID,
                                              std::string name, bool spectate,
                                              RemoteTable::Stores stores = RemoteTable::Stores::shared());
    ~GuestLobby();
    GuestLobby(const GuestLobby&) = delete;
    GuestLobby& operator=(const GuestLobby&) = delete;

    // Published.
    const std::optional<LobbyInfo>& lobby() const { return lobby_; }
    TimePoint lobbyReceivedAt() const { return lobbyReceivedAt_; }
    const std::shared_ptr<RemoteTable>& table() const { return table_; }
    const std::optional<std::string>& closedReason() const { return host_.closedReason(); }
    bool connected() const { return host_.connected(); }
    bool lostConnection() const { return host_.lostConnection(); }
    Signal<> changed;

    PeerLink& link() const { return host_.link(); }
    const std::string& hostID() const { return host_.hostID(); }
    const std::string& name() const { return host_.name(); }
    // The name of the seat the host gave this guest (it numbers a name already at the table,
    // "Ann 2"); the name asked for until a picture shows the guest's seat. A guest who lost
    // the connection greets again under it, so the host gives the held seat back.
    const std::string& seatName() const { return seatName_; }
    bool spectating() const { return host_.spectating(); }
    bool heard() const { return host_.heard(); }
    bool retrying() const { return host_.retrying(); }

    // The sentence (English, looked up when shown) for a host lost before it ever answered:
    // nearby it names the discovery service, an online table names the online service.
    void setCouldNotConnectText(std::string english) { host_.setCouldNotConnectText(std::move(english)); }
    // Our own connection to the service failed, with the service's sentence: see GuestConnection.
    void setOwnProblem(std::string sentence) { host_.setOwnProblem(std::move(sentence)); }
    // The host is reached over the online service: its table says so.
    void setOnline(bool online) { online_ = online; }

    // Leaves before or during the game: tells the host and closes the link.
    void leave() { host_.leave(); }

    // The link's callbacks.
    void peerConnected(const std::string& peer) { host_.peerConnected(peer); }
    void peerDisconnected(const std::string& peer) { host_.peerDisconnected(peer); }
    void receive(const std::string& peer, const NetMessage& message) { host_.receive(peer, message); }
    void greetHost() { host_.greetHost(); }

private:
    GuestLobby(Scheduler& scheduler, std::shared_ptr<PeerLink> link, std::string hostID, std::string name,
               bool spectate, RemoteTable::Stores stores);
    void handle(const NetMessage& message);
    void makeTable(const GameMode& mode);
    void notify() { changed(); }

    Scheduler& scheduler_;
    std::optional<LobbyInfo> lobby_;
    TimePoint lobbyReceivedAt_;
    std::shared_ptr<RemoteTable> table_;
    std::string seatName_;
    bool online_ = false;
    RemoteTable::Stores stores_;
    GuestConnection host_;
};

} // namespace parlorix
