#include "table/hosting/guest_connection.hpp"

#include "core/localizer.hpp"
#include "net/seat_keys.hpp"
#include "net/seat_proof.hpp"

namespace parlorix {

GuestConnection::GuestConnection(Scheduler& scheduler, std::shared_ptr<PeerLink> link, std::string hostID,
                                 std::string name, bool spectate)
    : scheduler_(scheduler), link_(std::move(link)), hostID_(std::move(hostID)), name_(std::move(name)), spectate_(spectate),
      greeting_(scheduler)
{
    greeting_.waiting = [this] { return connected_ && !(answered && answered()) && !closedReason_; };
    greeting_.greet = [this] { greet(); };
    greeting_.onMismatch = [this] {
        closedReason_ = tr(PeerVersions::mismatchReason);
        notify();
    };
}

GuestConnection::~GuestConnection()
{
    link_->onPeerConnected = nullptr;
    link_->onPeerDisconnected = nullptr;
    link_->onMessage = nullptr;
}

void GuestConnection::leave()
{
    greeting_.cancel();
    keysLoaded_.disconnect();
    keysWait_.cancel();
    send(NetMessage{NetMessage::Leave{}});
    link_->close();
}

void GuestConnection::peerConnected(const std::string& peer)
{
    if (peer == hostID_) {
        greetHost();
    }
}

void GuestConnection::greetHost()
{
    connected_ = true;
    notify();
    SeatKeys& keys = SeatKeys::shared();
    if (!keys.ready()) {
        // A greeting without the secret this program kept from before its restart would seat
        // its player as a newcomer, and the held seat would stay empty.
        keysLoaded_ = keys.loaded.connect([this] { keysArrived(); });
        keysWait_ = scheduler_.schedule(seconds(kKeysWaitSeconds), [this] { keysArrived(); });
        keys.load();
        return;
    }
    greet();
    greeting_.begin();
}

void GuestConnection::keysArrived()
{
    keysLoaded_.disconnect();
    keysWait_.cancel();
    if (connected_ && !closedReason_) {
        greet();
        greeting_.begin();
    }
}

void GuestConnection::greet()
{
    sendGreeting(*link_, hostID_, name_, spectate_, proofToShow());
}

std::optional<std::string> GuestConnection::proofToShow() const
{
    const std::string key = SeatKeys::shared().keyFor(hostID_, name_);
    if (key.empty()) {
        return std::nullopt;
    }
    // The secret itself never goes out: whoever answers under the host's name would learn it.
    // Until the host's challenge comes, the greeting only asks for it.
    if (challenge_.empty()) {
        return std::string();
    }
    return seatProof(key, challenge_, link_->hostEndOf(hostID_));
}

void GuestConnection::noteSeatName(const std::string& seatName)
{
    SeatKeys::shared().remember(hostID_, seatName, key_);
}

void GuestConnection::receive(const std::string& peer, const NetMessage& message)
{
    // Only the host speaks to a guest; anything else on the link is nobody's business here.
    if (peer != hostID_) {
        return;
    }
    heard_ = true;
    // The host's challenge on this connection is answered at once, and only the first one: a
    // returning guest greets with the proof of its seat secret.
    if (const auto* challenge = message.as<NetMessage::Challenge>()) {
        if (challenge_.empty() && isSeatChallenge(challenge->nonce) && !spectate_ && !(answered && answered())) {
            challenge_ = challenge->nonce;
            greet();
        }
        return;
    }
    // The table is over for this guest (closed, or he was removed): nothing is held there.
    if (message.as<NetMessage::HostClosed>()) {
        SeatKeys::shared().forget(hostID_);
    }
    if (const auto* started = message.as<NetMessage::Started>(); started && !started->key.empty()) {
        key_ = started->key;
        SeatKeys::shared().remember(hostID_, name_, key_);
    }
    if (onMessage) {
        onMessage(message);
    }
}

void GuestConnection::setOwnProblem(std::string sentence)
{
    ownProblem_ = std::move(sentence);
    if (lostConnection_ && closedReason_ == tr(kLost)) {
        closedReason_ = ownProblem_;
        if (onLost) {
            onLost(*closedReason_);
        }
        notify();
    }
}

void GuestConnection::peerDisconnected(const std::string& peer)
{
    if (peer != hostID_) {
        return;
    }
    connected_ = false;
    // A refusal or a closing stays the reason.
    if (!closedReason_) {
        if (!heard_) {
            closedReason_ = ownProblem_ ? *ownProblem_ : tr(couldNotConnect_);
        } else {
            closedReason_ = ownProblem_ ? *ownProblem_ : tr(kLost);
            lostConnection_ = true;
            if (onLost) {
                onLost(*closedReason_);
            }
        }
    }
    notify();
}

} // namespace parlorix
