#pragma once

#include "core/tr_noop.hpp"
#include "core/scheduler.hpp"
#include "net/greeting_retry.hpp"
#include "net/net_message.hpp"
#include "net/peer_link.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace parlorix {

// What every guest lobby does with its link to the host, whatever the table: greets the host
// when the link comes up (again every 1.5 s until it answers), hands on only the host's
// messages, and turns the host going into a sentence: could not connect when it never
// answered, the connection lost when it had. A poker guest lobby and a card-table one each own
// one and add what their table needs through the hooks. Owns the link. Main thread only.
class GuestConnection {
public:
    static constexpr const char* kCouldNotConnect =
        trNoop("Could not connect to the table. Both computers must be on the same network, and the "
               "system's discovery service (avahi-daemon) must be running. Try again.");
    static constexpr const char* kLost = trNoop("The connection to the host was lost.");
    // How long a greeting waits for the seat secrets a restarted program kept (the keyring
    // may be slow to answer, or ask for its password): then it goes without them.
    static constexpr double kKeysWaitSeconds = 10;

    GuestConnection(Scheduler& scheduler, std::shared_ptr<PeerLink> link, std::string hostID, std::string name,
                    bool spectate);
    ~GuestConnection();
    GuestConnection(const GuestConnection&) = delete;
    GuestConnection& operator=(const GuestConnection&) = delete;

    // Gives the link its callbacks, each holding the owner weakly: nothing runs once it is gone.
    template <typename Owner>
    void attach(const std::weak_ptr<Owner>& owner)
    {
        link_->onPeerConnected = [owner, this](const std::string& peer) {
            if (auto self = owner.lock()) peerConnected(peer);
        };
        link_->onPeerDisconnected = [owner, this](const std::string& peer) {
            if (auto self = owner.lock()) peerDisconnected(peer);
        };
        link_->onMessage = [owner, this](const std::string& peer, const NetMessage& message) {
            if (auto self = owner.lock()) receive(peer, message);
        };
    }

    // The owner's hooks. `answered`: the host has answered the greeting (a lobby or a table
    // came). `onMessage`: one message from the host. `onLost`: the host went after it had
    // been heard, with the sentence. `changed`: something published changed.
    std::function<bool()> answered;
    std::function<void(const NetMessage& message)> onMessage;
    std::function<void(const std::string& reason)> onLost;
    std::function<void()> changed;

    PeerLink& link() const { return *link_; }
    const std::shared_ptr<PeerLink>& sharedLink() const { return link_; }
    const std::string& hostID() const { return hostID_; }
    const std::string& name() const { return name_; }
    bool spectating() const { return spectate_; }
    bool connected() const { return connected_; }
    bool heard() const { return heard_; }
    bool lostConnection() const { return lostConnection_; }
    bool retrying() const { return greeting_.running(); }
    const std::optional<std::string>& closedReason() const { return closedReason_; }
    void setClosedReason(std::string reason) { closedReason_ = std::move(reason); }
    // The sentence (English, looked up when shown) for a host lost before it ever answered.
    void setCouldNotConnectText(std::string english) { couldNotConnect_ = std::move(english); }
    // Our own end of the link failed (the online service connection): the host going from now
    // on is said with this sentence, already in the local language, not blamed on the host. A
    // host already reported lost (our side noticed its silence before the service noticed its
    // own) is said again with it, so that the table and Settings agree.
    void setOwnProblem(std::string sentence);

    void send(const NetMessage& message) { link_->send(message, hostID_); }
    // Stops greeting, tells the host this guest leaves and closes the link.
    void leave();
    void cancelGreeting() { greeting_.cancel(); }

    // The link's callbacks.
    void peerConnected(const std::string& peer);
    void peerDisconnected(const std::string& peer);
    void receive(const std::string& peer, const NetMessage& message);
    void greetHost();
    // The host named this guest's seat: the secret it handed goes with that name too, since the
    // guest greets under it when it comes back.
    void noteSeatName(const std::string& seatName);

private:
    void greet();
    // What the greeting shows of a seat secret this program holds for the table: nothing
    // without one; else an ask for the host's challenge, or the answer to it.
    std::optional<std::string> proofToShow() const;
    // The secrets kept from before are at hand (or were waited for long enough): greets.
    void keysArrived();
    void notify()
    {
        if (changed) changed();
    }

    Scheduler& scheduler_;
    std::shared_ptr<PeerLink> link_;
    std::string hostID_;
    std::string name_;
    bool spectate_ = false;
    bool connected_ = false;
    bool heard_ = false;
    bool lostConnection_ = false;
    std::optional<std::string> closedReason_;
    std::string couldNotConnect_ = kCouldNotConnect;
    std::string key_;
    std::string challenge_; // the host's, on this connection
    std::optional<std::string> ownProblem_;
    GreetingRetry greeting_;
    ScopedConnection keysLoaded_;
    Task keysWait_;
};

} // namespace parlorix
