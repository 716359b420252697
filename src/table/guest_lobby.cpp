/*
 * Carries a guest from the first greeting to the end of the table. The link's callbacks enter
 * through peerConnected, receive and peerDisconnected; only the host's messages reach handle,
 * which stores the lobby, makes the remote table once and feeds it the states. The greeting waits
 * for an answer only while connected and while lobby_, table_ and closedReason_ are all empty, so
 * setting one of them ends the wait.
 */
#include "table/guest_lobby.hpp"

#include "core/localizer.hpp"
#include "table/seat_desk.hpp"

namespace parlorix {

std::shared_ptr<GuestLobby> GuestLobby::create(Scheduler& scheduler, std::shared_ptr<PeerLink> link, std::string hostID,
                                               std::string name, bool spectate, RemoteTable::Stores stores)
{
    std::shared_ptr<GuestLobby> lobby(
        new GuestLobby(scheduler, std::move(link), std::move(hostID), std::move(name), spectate, stores));
    // The lobby owns the link and the link holds these callbacks: a strong pointer in them would
    // close a cycle and keep both alive. They are set here, after construction, because a weak
    // pointer needs the finished shared one.
    std::weak_ptr<GuestLobby> weak = lobby;
    lobby->link_->onPeerConnected = [weak](const std::string& peer) {
        if (auto self = weak.lock()) {
            self->peerConnected(peer);
        }
    };
    lobby->link_->onPeerDisconnected = [weak](const std::string& peer) {
        if (auto self = weak.lock()) {
            self->peerDisconnected(peer);
        }
    };
    lobby->link_->onMessage = [weak](const std::string& peer, const NetMessage& message) {
        if (auto self = weak.lock()) {
            self->receive(peer, message);
        }
    };
    return lobby;
}

GuestLobby::GuestLobby(Scheduler& scheduler, std::shared_ptr<PeerLink> link, std::string hostID, std::string name,
                       bool spectate, RemoteTable::Stores stores)
    : scheduler_(scheduler), lobbyReceivedAt_(scheduler.now()), link_(std::move(link)), hostID_(std::move(hostID)),
      name_(std::move(name)), spectate_(spectate), stores_(stores), greeting_(scheduler)
{
    greeting_.waiting = [this] { return connected_ && !lobby_ && !table_ && !closedReason_; };
    greeting_.greet = [this] { sendGreeting(); };
    greeting_.onMismatch = [this] {
        closedReason_ = tr(PeerVersions::mismatchReason);
        notify();
    };
}

GuestLobby::~GuestLobby()
{
    // The remote table is given the same link and may outlive the lobby, so the link must not keep
    // callbacks meant for it.
    link_->onPeerConnected = nullptr;
    link_->onPeerDisconnected = nullptr;
    link_->onMessage = nullptr;
}

void GuestLobby::leave()
{
    // Cancelled first so that no repeated greeting follows the Leave, which itself has to go out
    // before the link closes.
    greeting_.cancel();
    link_->send(NetMessage{NetMessage::Leave{}}, hostID_);
    link_->close();
}

void GuestLobby::peerConnected(const std::string& peer)
{
    if (peer == hostID_) {
        greetHost();
    }
}

void GuestLobby::sendGreeting()
{
    // The qualifier is needed: the member of the same name hides the free function.
    parlorix::sendGreeting(*link_, hostID_, name_, spectate_);
}

void GuestLobby::greetHost()
{
    // Set before the greeting begins, since its waiting condition reads this flag.
    connected_ = true;
    notify();
    sendGreeting();
    greeting_.begin();
}

void GuestLobby::receive(const std::string& peer, const NetMessage& message)
{
    if (peer != hostID_) {
        return;
    }
    heard_ = true;
    handle(message);
}

void GuestLobby::makeTable(const GameMode& mode)
{
    table_ = std::make_shared<RemoteTable>(scheduler_, link_, hostID_, name_, mode, stores_);
    // online_ is read only here, so setOnline has to be called before the table is made.
    table_->setPlayedOnline(online_);
}

void GuestLobby::handle(const NetMessage& message)
{
    if (const auto* l = message.as<NetMessage::Lobby>()) {
        lobby_ = l->info;
        lobbyReceivedAt_ = scheduler_.now();
        notify();
    } else if (const auto* r = message.as<NetMessage::Rejected>()) {
        closedReason_ = localizedReason(r->reason);
        notify();
    } else if (const auto* s = message.as<NetMessage::State>()) {
        const bool made = !table_;
        if (made) {
            makeTable(s->state.mode);
        }
        // The first state goes in before notify, so listeners find a table that already has its
        // picture. Later states go to the table without a notify from here.
        table_->receive(s->state);
        if (made) {
            notify();
        }
    } else if (message.as<NetMessage::Started>()) {
        // The mode comes from the last lobby. Without one, the first state makes the table
        // instead; if a state came earlier, the table exists and this changes nothing.
        if (!table_ && lobby_) {
            makeTable(lobby_->mode);
            notify();
        }
    } else if (const auto* c = message.as<NetMessage::HostClosed>()) {
        closedReason_ = localizedReason(c->reason);
        if (table_) {
            table_->setEnded(*closedReason_, false);
        }
        notify();
    } else if (const auto* ask = message.as<NetMessage::SeatAsk>()) {
        if (table_) {
            table_->setSeatPrompt(ask->name);
        }
    } else if (const auto* d = message.as<NetMessage::SeatDeclined>()) {
        if (table_) {
            table_->setSeatNotice(localizedReason(d->reason));
        }
    }
}

void GuestLobby::peerDisconnected(const std::string& peer)
{
    if (peer != hostID_) {
        return;
    }
    connected_ = false;
    // A refusal or closing that came before the disconnect stays the reason, and lostConnection_
    // remains false.
    if (!closedReason_) {
        if (!heard_) {
            closedReason_ = tr(couldNotConnect_);
        } else {
            closedReason_ = tr(kLost);
            lostConnection_ = true;
            if (table_) {
                table_->setEnded(*closedReason_, true);
            }
        }
    }
    notify();
}

} // namespace parlorix
