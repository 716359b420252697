#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "net/greeting_retry.hpp"
#include "net/net_message.hpp"
#include "net/peer_link.hpp"
#include "table/remote_table.hpp"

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
    static constexpr const char* kCouldNotConnect =
        "Could not connect to the table. Both computers must be on the same network, and the "
        "system's discovery service (avahi-daemon) must be running. Try again.";
    static constexpr const char* kLost = "The connection to the host was lost.";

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
    const std::optional<std::string>& closedReason() const { return closedReason_; }
    bool connected() const { return connected_; }
    bool lostConnection() const { return lostConnection_; }
    Signal<> changed;

    PeerLink& link() const { return *link_; }
    const std::string& hostID() const { return hostID_; }
    const std::string& name() const { return name_; }
    bool spectating() const { return spectate_; }
    bool heard() const { return heard_; }
    bool retrying() const { return greeting_.running(); }

    // The sentence (English, looked up when shown) for a host lost before it ever answered:
    // nearby it names the discovery service, an online table names the online service.
    void setCouldNotConnectText(std::string english) { couldNotConnect_ = std::move(english); }
    // The host is reached over the online service: its table says so.
    void setOnline(bool online) { online_ = online; }

    // Leaves before or during the game: tells the host and closes the link.
    void leave();

    // The link's callbacks.
    void peerConnected(const std::string& peer);
    void peerDisconnected(const std::string& peer);
    void receive(const std::string& peer, const NetMessage& message);
    void greetHost();

private:
    GuestLobby(Scheduler& scheduler, std::shared_ptr<PeerLink> link, std::string hostID, std::string name,
               bool spectate, RemoteTable::Stores stores);
    void sendGreeting();
    void handle(const NetMessage& message);
    void makeTable(const GameMode& mode);
    void notify() { changed(); }

    Scheduler& scheduler_;
    std::optional<LobbyInfo> lobby_;
    TimePoint lobbyReceivedAt_;
    std::shared_ptr<RemoteTable> table_;
    std::optional<std::string> closedReason_;
    bool connected_ = false;
    bool lostConnection_ = false;
    std::shared_ptr<PeerLink> link_;
    std::string hostID_;
    std::string name_;
    std::string couldNotConnect_ = kCouldNotConnect;
    bool spectate_ = false;
    bool online_ = false;
    bool heard_ = false;
    RemoteTable::Stores stores_;
    GreetingRetry greeting_;
};

} // namespace parlorix
